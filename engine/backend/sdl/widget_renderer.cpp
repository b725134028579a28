#include "engine/backend/sdl/widget_renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/backend/sdl/gl_draw.h"
#include "engine/render/texture.h"
#include "engine/scene/world.h"
#include "engine/ui/ui.h"

namespace engine {

namespace {

// A part of a widget's local rectangle and the matching part of its picture.
struct Piece {
  Rect local;
  Rect uv;  // v = 0 at the bottom
};

Rect SpriteUv(const Sprite* sprite) {
  if (!sprite || !sprite->texture || sprite->texture->width <= 0 || sprite->texture->height <= 0) return {0, 0, 1, 1};
  const Texture& t = *sprite->texture;
  Rect r = sprite->rect;
  if (r.width <= 0 || r.height <= 0) return {0, 0, 1, 1};
  float w = static_cast<float>(t.width), h = static_cast<float>(t.height);
  // Sprite rectangles count rows from the top; texture coordinates from the bottom.
  return {r.x / w, 1 - (r.y + r.height) / h, r.width / w, r.height / h};
}

// Shrinks `r` to the picture's proportions, centred.
Rect KeepAspect(Rect r, Vector2 native) {
  if (native.x <= 0 || native.y <= 0 || r.width <= 0 || r.height <= 0) return r;
  float want = native.x / native.y, have = r.width / r.height;
  if (have > want) {
    float w = r.height * want;
    return {r.x + (r.width - w) / 2, r.y, w, r.height};
  }
  float h = r.width / want;
  return {r.x, r.y + (r.height - h) / 2, r.width, h};
}

// The filled part of a horizontal or vertical fill.
Piece LinearFill(Piece p, FillMethod method, int origin, float amount) {
  bool horizontal = method == FillMethod::Horizontal;
  bool fromFar = origin == 1;  // right, or top
  float& pos = horizontal ? p.local.x : p.local.y;
  float& size = horizontal ? p.local.width : p.local.height;
  float& upos = horizontal ? p.uv.x : p.uv.y;
  float& usize = horizontal ? p.uv.width : p.uv.height;
  if (fromFar) {
    pos += size * (1 - amount);
    upos += usize * (1 - amount);
  }
  size *= amount;
  usize *= amount;
  return p;
}

bool CoversNoPixel(const WidgetItem& item) {
  const Vector2* c = item.corners;
  Vector2 d0 = c[2] - c[0], d1 = c[3] - c[1];
  return std::fabs(d0.x * d1.y - d0.y * d1.x) * 0.5f < 0.25f;  // the quad's area, from its diagonals
}

Vector2 ToScreen(const Matrix4x4& m, float x, float y) {
  Vector3 p = m.MultiplyPoint3x4({x, y, 0});
  return {p.x, p.y};
}

// The screen rectangle of an upright quad (corners counter-clockwise from the bottom left); false
// when it is turned or mirrored.
bool UprightRect(const Vector2 c[4], Rect& out) {
  constexpr float kSlack = 0.5f;
  if (std::fabs(c[0].y - c[1].y) > kSlack || std::fabs(c[0].x - c[3].x) > kSlack || c[2].x <= c[0].x ||
      c[2].y <= c[0].y)
    return false;
  out = {c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
  return true;
}

Rect Grow(Rect r, float by) { return {r.x - by, r.y - by, r.width + 2 * by, r.height + 2 * by}; }

Color Darker(Color c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }

// The raised look under an image's face: the soft shadow, the outline and the darker band.
// `face` and the sizes are in pixels; returns where the face itself goes.
void DrawRaised(QuadBatch& quads, Rect face, Color tint, float radius, float depth, float outline, Color outlineColor,
                float shadow) {
  Rect whole{face.x, face.y - depth, face.width, face.height + depth};  // the face with its band
  if (shadow > 0) {
    // Rings of falling alpha, widest first, make the shadow's soft edge.
    constexpr int kRings = 5;
    for (int i = kRings; i >= 1; --i) {
      float reach = shadow * static_cast<float>(i) / kRings;
      Rect r = Grow(whole, reach);
      r.y -= shadow * 0.35f;
      quads.DrawRect(r, Color{0, 0, 0, 0.07f * tint.a}, radius + reach);
    }
  }
  if (outline > 0)
    quads.DrawRect(Grow(whole, outline), Color{outlineColor.r, outlineColor.g, outlineColor.b, outlineColor.a * tint.a},
                   radius + outline);
  if (depth > 0) quads.DrawRect(whole, Darker(tint, 0.68f), radius);
}

// True when the item paints every pixel of a width x height screen in one opaque colour (a loading
// screen's backdrop): nothing drawn before it can be seen.
bool HidesScreen(const WidgetItem& item, int width, int height) {
  auto* image = dynamic_cast<const Image*>(item.graphic.get());
  if (!image || !image->rectTransform() || image->sprite.get() || image->type != ImageType::Simple || item.alpha < 1 ||
      image->drawColor().a < 1 || image->cornerRadius > 0 || image->depth > 0 || image->outlineWidth > 0 ||
      image->shadow > 0)
    return false;
  const Rect& l = item.rect;
  const Matrix4x4& m = image->rectTransform()->localToWorldMatrix();
  auto screen = [&](float x, float y) { return item.Pressed(ToScreen(m, x, y)); };
  Vector2 corners[4] = {screen(l.x, l.y), screen(l.x + l.width, l.y), screen(l.x + l.width, l.y + l.height),
                        screen(l.x, l.y + l.height)};
  Rect r;
  return UprightRect(corners, r) && r.x <= 0 && r.y <= 0 && r.x + r.width >= static_cast<float>(width) &&
         r.y + r.height >= static_cast<float>(height);
}

}  // namespace

void WidgetRenderer::Draw(World& world, GlDraw& draw, int width, int height) {
  UISystem& ui = world.System<engine::UISystem>();
  ui.Refresh();  // the placement and looks as of this frame's changes
  const std::vector<WidgetItem>& items = ui.drawList();
  // Widgets under a screen-wide opaque one are not drawn: their text is not laid out nor their
  // pictures loaded before they can be seen (a first frame under the loading screen comes sooner).
  size_t first = items.size();
  while (first > 0 && !HidesScreen(items[first - 1], width, height)) --first;
  if (first > 0) --first;
  for (size_t i = first; i < items.size(); ++i) {
    const WidgetItem& item = items[i];
    const Graphic* g = item.graphic.get();
    if (!g || item.alpha <= 0) continue;
    if (auto* image = dynamic_cast<const Image*>(g))
      DrawImage(draw, *image, item);
    else if (auto* text = dynamic_cast<const Text*>(g))
      DrawText(draw, *text, item);
  }
}

void WidgetRenderer::DrawImage(GlDraw& draw, const Image& image, const WidgetItem& item) {
  const RectTransform* rt = image.rectTransform();
  // An image scaled to nothing (its panel closed, or not yet grown in) shows nothing: its picture
  // is neither decoded nor uploaded.
  if (!rt || CoversNoPixel(item)) return;
  Color tint = image.drawColor();
  tint.a *= item.alpha;
  if (tint.a <= 0) return;
  const Sprite* sprite = image.sprite.get();
  GLuint texture = sprite && sprite->texture ? draw.textures.Get(*sprite->texture) : draw.quads.whiteTexture();
  Piece piece{item.rect, SpriteUv(sprite)};
  if (image.preserveAspect && sprite) piece.local = KeepAspect(piece.local, image.nativeSize());
  const Matrix4x4& m = rt->localToWorldMatrix();
  auto screen = [&](float x, float y) { return item.Pressed(ToScreen(m, x, y)); };
  const float pixelsPerUnit =
      item.rect.width > 0 ? Vector2::Distance(item.corners[0], item.corners[3]) / item.rect.width * item.pressScale : 1;

  if (image.type == ImageType::Filled) {
    float amount = image.fillAmount;
    if (amount <= 0) return;
    if (image.fillMethod == FillMethod::Horizontal || image.fillMethod == FillMethod::Vertical) {
      piece = LinearFill(piece, image.fillMethod, image.fillOrigin, amount);
    } else {
      // Radial fills sweep around the centre from the bottom, right, top or left edge.
      static const float kStart[4] = {180, 90, 0, 270};
      Vector2 a = screen(piece.local.x, piece.local.y);
      Vector2 b = screen(piece.local.x + piece.local.width, piece.local.y + piece.local.height);
      Rect r{std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
      draw.quads.DrawRadial(texture, r, piece.uv, tint, amount, kStart[std::clamp(image.fillOrigin, 0, 3)],
                            image.fillClockwise);
      return;
    }
  }
  const Rect& l = piece.local;
  const Rect& uv = piece.uv;
  // Counter-clockwise from the bottom left.
  Vector2 corners[4] = {screen(l.x, l.y), screen(l.x + l.width, l.y), screen(l.x + l.width, l.y + l.height),
                        screen(l.x, l.y + l.height)};
  bool raised = image.cornerRadius > 0 || image.depth > 0 || image.outlineWidth > 0 || image.shadow > 0;
  Rect face;
  if (raised && UprightRect(corners, face)) {
    float scale = pixelsPerUnit;
    float radius = image.cornerRadius * scale;
    DrawRaised(draw.quads, face, tint, radius, image.depth * scale, image.outlineWidth * scale, image.outlineColor,
               image.shadow * scale);
    draw.quads.DrawTexture(texture, face, tint, uv, radius);
    return;
  }
  Vector2 uvs[4] = {
      {uv.x, uv.y}, {uv.x + uv.width, uv.y}, {uv.x + uv.width, uv.y + uv.height}, {uv.x, uv.y + uv.height}};
  draw.quads.DrawQuad(texture, corners, uvs, tint);
}

void WidgetRenderer::DrawText(GlDraw& draw, const Text& text, const WidgetItem& item) {
  if (text.text.empty()) return;
  Color c = text.drawColor();
  float a = c.a * item.alpha;
  if (a <= 0) return;
  const Rect& local = item.rect;
  Vector2 lo = item.Pressed(item.corners[0]), hi = item.Pressed(item.corners[2]);
  Rect box{std::min(lo.x, hi.x), std::min(lo.y, hi.y), std::fabs(hi.x - lo.x), std::fabs(hi.y - lo.y)};
  float pixelsPerUnit = local.width > 0 ? box.width / local.width : 1;
  if (box.width <= 0 || pixelsPerUnit <= 0) return;

  Vector2 frac = AnchorFraction(text.alignment);
  TextStyle style;
  style.pixelSize = std::max(1, static_cast<int>(std::lround(static_cast<float>(text.fontSize) * pixelsPerUnit)));
  style.bold = text.bold;
  style.color = {c.r, c.g, c.b, 1};
  style.wrapWidth = static_cast<int>(std::ceil(box.width));
  style.align = frac.x == 0 ? TextAlign::Left : frac.x == 1 ? TextAlign::Right : TextAlign::Center;
  const TextImage& img = draw.text.Get(text.text, style);
  if (!img.texture || img.width <= 0) return;
  float w = static_cast<float>(img.width), h = static_cast<float>(img.height);
  // The text block sits in the box by the alignment; emoji keep their colours (only alpha tints).
  Rect at{std::round(box.x + (box.width - w) * frac.x), std::round(box.y + (box.height - h) * frac.y), w, h};
  draw.quads.DrawTexture(img.texture, at, Color(1, 1, 1, a));
}

}  // namespace engine
