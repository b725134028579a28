// OpenGL helpers of the desktop backend, shared by the world renderer and the screen-widget drawer:
// shader programs, engine textures on the GPU, text rasterised with SDL_ttf (Chinese from
// WenQuanYi Micro Hei, emoji in colour from Noto Color Emoji), and a batch of screen-space quads.
//
// Conventions: every GL texture made here holds premultiplied alpha; screen points are pixels of
// the drawable with the origin bottom-left (as the engine's Screen and Input use); colours given
// to the draw calls are plain (not premultiplied) engine colours.
//
//   void MyOverlay::Draw(engine::World& world, engine::GlDraw& draw, int w, int h) {
//     draw.quads.DrawRect({20, 20, 200, 80}, engine::Color(1, 0.8f, 0.2f), 16);   // rounded
//     const engine::TextImage& t = draw.text.Get("开始 ▶ 🍎", {.pixelSize = 36});
//     draw.quads.DrawTexture(t.texture, {40, 40, float(t.width), float(t.height)});
//   }
#pragma once

#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/backend/sdl/gl.h"
#include "engine/core/math.h"

typedef struct _TTF_Font TTF_Font;
struct SDL_Surface;

namespace engine {

class Texture;

// Compiles and links a program (each source after kGlslHeader); 0 (with a log line naming `name`) on failure.
GLuint CompileProgram(const char* vertexSource, const char* fragmentSource, const char* name);

// A program compiled the first time it is used: a scene that never draws with it never pays for
// it (on a software renderer a program and the variants compiled at its first draws take megabytes
// and tens of milliseconds). `located` reads its uniform locations once it is compiled.
class LazyProgram {
 public:
  LazyProgram(std::string vertexSource, std::string fragmentSource, const char* name,
              std::function<void(GLuint)> located = {});
  ~LazyProgram();
  LazyProgram(const LazyProgram&) = delete;
  LazyProgram& operator=(const LazyProgram&) = delete;
  // Compiles it on the first call (a failure is logged once and leaves 0), then glUseProgram.
  GLuint Use();
  bool compiled() const { return id_ != 0; }

 private:
  std::string vertex_, fragment_;
  const char* name_;
  std::function<void(GLuint)> located_;
  GLuint id_ = 0;
  bool tried_ = false;
};

// Uploads RGBA8 pixels (rows from the top) as a premultiplied texture; `into` 0 makes a new one.
GLuint UploadTexture(const uint8_t* rgba, int width, int height, bool smooth, GLuint into = 0);

// A buffer refilled every frame. Its storage is kept and grown when too small, so refilling it
// allocates nothing in the driver; a second fill within one frame takes fresh storage instead, as
// overwriting what queued draws still read would make a software renderer finish them first.
class StreamBuffer {
 public:
  StreamBuffer();
  ~StreamBuffer();
  StreamBuffer(const StreamBuffer&) = delete;
  StreamBuffer& operator=(const StreamBuffer&) = delete;
  // Binds the buffer to GL_ARRAY_BUFFER and fills it with `bytes` of `data`.
  void Fill(const void* data, size_t bytes);
  void EndFrame() { filledThisFrame_ = false; }
  GLuint id() const { return id_; }

 private:
  GLuint id_ = 0;
  size_t capacity_ = 0;
  bool filledThisFrame_ = false;
};

// Engine textures on the GPU, uploaded on first use and again when their revision changes;
// textures not drawn for a few seconds' worth of frames are freed.
class TextureCache {
 public:
  ~TextureCache();
  GLuint Get(const Texture& texture);
  void EndFrame();
  size_t size() const { return entries_.size(); }  // pictures on the GPU

 private:
  struct Entry {
    GLuint name = 0;
    uint64_t revision = 0;
    int64_t lastUsed = 0;
  };
  std::unordered_map<uint64_t, Entry> entries_;
  int64_t frame_ = 0;
};

enum class TextAlign { Left, Center, Right };

struct TextStyle {
  int pixelSize = 32;  // line height basis in pixels
  bool bold = false;
  Color color = Color::white();  // alpha is ignored here: fade text with the tint when drawing
  int wrapWidth = 0;             // pixels; 0: lines break only at '\n'
  TextAlign align = TextAlign::Left;
};

struct TextImage {
  GLuint texture = 0;
  int width = 0, height = 0;  // pixels
  int lineCount = 0;
};

// Text to textures, cached by text and style (least recently used ones are freed).
class TextRenderer {
 public:
  TextRenderer();
  ~TextRenderer();
  TextRenderer(const TextRenderer&) = delete;
  TextRenderer& operator=(const TextRenderer&) = delete;

  // The texture of `text` (UTF-8; '\n' breaks lines). Empty text gives an empty image.
  const TextImage& Get(const std::string& text, const TextStyle& style);
  // The size the text would take, without making a texture.
  Vector2 Measure(const std::string& text, const TextStyle& style);
  // The lines `text` breaks into at the style's wrap width.
  std::vector<std::string> Lines(const std::string& text, const TextStyle& style);
  // False when no font file was found (text then draws nothing).
  bool available();
  // The font file text is drawn with; empty when none was found.
  const std::string& fontPath() {
    available();
    return fontPath_;
  }
  void EndFrame();

 private:
  struct Layout;
  struct FontFile;
  static TTF_Font* OpenFont(const std::string& path, int pixelSize, std::unique_ptr<FontFile>& file);
  TTF_Font* Font(int pixelSize, bool bold);
  TTF_Font* Emoji();
  Layout LayoutText(const std::string& text, const TextStyle& style);
  SDL_Surface* Rasterise(const Layout& layout, const TextStyle& style);

  struct StyleKey {
    int pixelSize, wrapWidth;
    uint8_t align;
    bool bold;
    uint8_t r, g, b;
    bool operator==(const StyleKey&) const = default;
  };
  static StyleKey KeyOf(const TextStyle& style);
  bool ColourFree(const std::string& text);
  static uint64_t HashOf(const std::string& text, const StyleKey& key);
  struct Cached {
    uint64_t hash;
    std::string text;
    StyleKey style;
    TextImage image;
  };
  std::list<Cached> lru_;
  std::unordered_map<uint64_t, std::list<Cached>::iterator> byKey_;
  std::unique_ptr<FontFile> fontFile_, emojiFile_;  // each outlives its face
  bool laidOut_ = false;                            // text laid out since the files' pages were dropped
  void ReleaseFontPages();
  TTF_Font* font_ = nullptr;
  int fontSize_ = 0;
  bool triedFont_ = false;
  TTF_Font* emoji_ = nullptr;
  bool triedEmoji_ = false;
  bool initialised_ = false;
  std::string fontPath_, emojiPath_;
};

// A vertex of the screen-space batch.
struct QuadVertex {
  float x, y, u, v;
  float r, g, b, a;      // premultiplied
  float lx, ly, hx, hy;  // position from the rounded rectangle's centre, and its half size
  float radius;          // corner radius in pixels (0: square)
};

// Screen-space drawing in pixels of a target `width` x `height`, batched by texture.
class QuadBatch {
 public:
  QuadBatch();
  ~QuadBatch();
  void Begin(int width, int height);
  // A rectangle of colour, with rounded corners when `cornerRadius` > 0.
  void DrawRect(Rect r, Color c, float cornerRadius = 0);
  // A rectangle of colour shaded from `bottom` along its lower edge to `top` along its upper one.
  void DrawGradient(Rect r, Color bottom, Color top);
  // A texture (or part `uv` of it, v = 0 at the bottom) stretched over `r`, tinted.
  void DrawTexture(GLuint texture, Rect r, Color tint = Color::white(), Rect uv = {0, 0, 1, 1}, float cornerRadius = 0);
  // Any quad: corners counter-clockwise from bottom-left, with their texture coordinates.
  void DrawQuad(GLuint texture, const Vector2 corners[4], const Vector2 uvs[4], Color tint);
  // A radial fill: the part `fill` (0..1) of `r` swept from `startDegrees` (0 = up, 90 = right)
  // clockwise or not, of the texture region `uv`.
  void DrawRadial(GLuint texture, Rect r, Rect uv, Color tint, float fill, float startDegrees, bool clockwise);
  // Triangles (three vertices each) with one texture.
  void DrawTriangles(GLuint texture, const std::vector<QuadVertex>& vertices);
  // Limits drawing to `r` (scissor) until ClearClip; nested clips are the caller's business.
  void SetClip(Rect r);
  void ClearClip();
  // Draws what was queued (one upload for all of it: refilling a buffer between draws makes a
  // software renderer finish the draws before).
  void Flush();
  void End();
  void EndFrame() { vertexBuffer_.EndFrame(); }
  GLuint whiteTexture() const { return white_; }

 private:
  struct Command {
    GLuint texture;
    int clip;  // index into clips_, -1: none
    GLint first;
    GLsizei count;
  };
  void Add(GLuint texture, const QuadVertex* v, size_t n);
  QuadVertex Vertex(float x, float y, float u, float v, Color premul) const;
  GLuint program_ = 0, vao_ = 0, white_ = 0;
  StreamBuffer vertexBuffer_;
  GLint screenLoc_ = -1;
  std::vector<QuadVertex> vertices_;
  std::vector<Command> commands_;
  std::vector<Rect> clips_;
  int clip_ = -1;
  int width_ = 1, height_ = 1;
};

// The helpers handed to overlays.
struct GlDraw {
  QuadBatch quads;
  TextRenderer text;
  TextureCache textures;
};

}  // namespace engine
