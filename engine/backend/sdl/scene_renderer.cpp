#include "engine/backend/sdl/scene_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>

#include "engine/backend/sdl/gl_draw.h"
#include "engine/render/camera.h"
#include "engine/render/render.h"
#include "engine/scene/enabled_components.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace engine {

namespace {

// ---- shaders ------------------------------------------------------------------------------

// Every mesh program reads its placement and look per instance; output is premultiplied.
const char* kMeshInputs = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec3 iNormal0;
layout(location = 7) in vec3 iNormal1;
layout(location = 8) in vec3 iNormal2;
layout(location = 9) in vec4 iColor;
layout(location = 10) in vec4 iEmissionGloss;
uniform mat4 uViewProj;
vec3 WorldPosition() {
  vec4 p = vec4(aPos, 1.0);
  return vec3(dot(iModel0, p), dot(iModel1, p), dot(iModel2, p));
}
vec3 WorldNormal() { return normalize(vec3(dot(iNormal0, aNormal), dot(iNormal1, aNormal), dot(iNormal2, aNormal))); }
)";

// One directional light, a sky/ground ambient and a highlight.
const char* kShade = R"(
uniform int uLit;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCamPos;
void Shade(vec3 n, vec3 w, float gloss, out vec3 light, out vec3 specular) {
  if (uLit == 0) {
    light = vec3(1.0);
    specular = vec3(0.0);
    return;
  }
  float diffuse = max(dot(n, uLightDir), 0.0);
  vec3 h = normalize(uLightDir + normalize(uCamPos - w));
  specular = uLightColor * (pow(max(dot(n, h), 0.0), 8.0 + 56.0 * gloss) * gloss * 0.6);
  light = uAmbient * (0.8 + 0.2 * n.y) + uLightColor * diffuse;
}
)";

// The textured look: the texture's plain colour times the instance colour, lit.
const char* kTexturedColor = R"(
uniform sampler2D uTex;
vec4 Lit(vec4 base, vec3 light, vec3 add, vec2 uv) {
  vec4 t = texture(uTex, uv);
  base *= vec4(t.a > 0.0 ? t.rgb / t.a : vec3(0.0), t.a);
  return vec4((base.rgb * light + add) * base.a, base.a);
}
)";

// Per vertex (software renderers): an untextured mesh's whole colour is found per vertex, so a
// pixel only interpolates it.
const char* kVertexLitVertex = R"(
#ifdef TEXTURED
out vec3 vLight;
out vec3 vAdd;
out vec2 vUv;
flat out vec4 vBase;
#else
out vec4 vColor;
#endif
void main() {
  vec3 w = WorldPosition();
  vec3 light, specular;
  Shade(WorldNormal(), w, iEmissionGloss.w, light, specular);
  vec3 add = specular + iEmissionGloss.rgb;
#ifdef TEXTURED
  vLight = light;
  vAdd = add;
  vUv = aUv;
  vBase = iColor;
#else
  vColor = vec4((iColor.rgb * light + add) * iColor.a, iColor.a);
#endif
  gl_Position = uViewProj * vec4(w, 1.0);
}
)";
// vBase is flat because the vertices of one instance share its colour, so there is nothing to
// interpolate. Light and highlight stay separate until here, since the texture colour scales the
// light but not what is added to it.
const char* kVertexLitFragment = R"(
out vec4 fragColor;
#ifdef TEXTURED
in vec3 vLight;
in vec3 vAdd;
in vec2 vUv;
flat in vec4 vBase;
void main() { fragColor = Lit(vBase, vLight, vAdd, vUv); }
#else
in vec4 vColor;
void main() { fragColor = vColor; }
#endif
)";

// Per pixel (graphics hardware): the normal is interpolated and the highlight found per pixel.
const char* kPixelLitVertex = R"(
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
flat out vec4 vBase;
flat out vec4 vEmissionGloss;
void main() {
  vWorld = WorldPosition();
  vNormal = WorldNormal();
  vUv = aUv;
  vBase = iColor;
  vEmissionGloss = iEmissionGloss;
  gl_Position = uViewProj * vec4(vWorld, 1.0);
}
)";
// The normal is normalised again because interpolation shortens it: halfway between two unit
// normals at right angles its length is about 0.71, which would dim both the diffuse light and the
// highlight.
const char* kPixelLitFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
flat in vec4 vBase;
flat in vec4 vEmissionGloss;
out vec4 fragColor;
void main() {
  vec3 light, specular;
  Shade(normalize(vNormal), vWorld, vEmissionGloss.w, light, specular);
  vec3 add = specular + vEmissionGloss.rgb;
#ifdef TEXTURED
  fragColor = Lit(vBase, light, add, vUv);
#else
  fragColor = vec4((vBase.rgb * light + add) * vBase.a, vBase.a);
#endif
}
)";

// The ground shadow: the instances' meshes flattened onto the ground along the light.
const char* kShadowVertex = R"(
uniform mat4 uFlatten;
void main() { gl_Position = uViewProj * (uFlatten * vec4(WorldPosition(), 1.0)); }
)";
const char* kShadowFragment = R"(uniform vec4 uColor;
out vec4 fragColor;
void main() { fragColor = uColor; }
)";

const char* kSpriteVertex = R"(layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";
const char* kSpriteFragment = R"(in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
out vec4 fragColor;
void main() { fragColor = texture(uTex, vUv) * vColor; }
)";

constexpr int kLabelPixels = 64;  // raster size of world labels
// First attribute location of the per-instance data. It must agree with the layout numbers in
// kMeshInputs: three model rows at 3 to 5, three normal rows at 6 to 8, colour at 9, emission with
// gloss at 10.
constexpr int kInstanceAttribute = 3;
constexpr float kGroundTolerance = 0.02f;  // a receiver's top this close to the ground is on it
const std::string kColorName = "_Color";
const std::string kEmissionName = "_EmissionColor";
const std::string kGlossName = "_Glossiness";

// Layer 5 tests bit 5 of the mask. The & 31 keeps the shift within the 32 bits, as a larger shift
// would be undefined; layer 37 would also test bit 5.
bool InMask(const Component* c, uint32_t cullingMask) { return cullingMask >> (c->gameObject()->layer & 31) & 1u; }

// Matrix4x4 is indexed [column][row], which is the order GL expects, hence no transpose.
void SetMatrix(GLint loc, const Matrix4x4& m) { glUniformMatrix4fv(loc, 1, GL_FALSE, &m.m[0][0]); }

// Flattens points onto the plane y = h along the light's direction of travel `d` (d.y < 0).
Matrix4x4 ShadowMatrix(Vector3 d, float h) {
  // A point p travels t = (h - p.y) / d.y along d, so x becomes p.x + d.x * t, and z likewise.
  // With d = (1, -2, 0) and h = 0, m[1][0] is 0.5 and the point (0, 4, 0) lands at (2, 0, 0). The
  // elements not set here must start as those of the identity matrix.
  Matrix4x4 s;
  s.m[1][0] = -d.x / d.y;
  s.m[1][1] = 0;
  s.m[1][2] = -d.z / d.y;
  s.m[3][0] = h * d.x / d.y;
  s.m[3][1] = h;
  s.m[3][2] = h * d.z / d.y;
  return s;
}

// The six planes (a, b, c, d: inside where a x + b y + c z + d >= 0) of a view-projection.
struct Frustum {
  float planes[6][4];
  explicit Frustum(const Matrix4x4& vp) {
    // Reads the matrix by rows although it is stored by columns; the planes are sums and
    // differences of rows.
    auto row = [&](int r, int k) { return vp.m[k][r]; };
    for (int i = 0; i < 3; ++i)
      for (int s = 0; s < 2; ++s) {
        float* p = planes[i * 2 + s];
        float sign = s == 0 ? 1.0f : -1.0f;
        // Clip space keeps -w <= x <= w, and the same for y and z. Row 3 plus row i gives the
        // lower bound and row 3 minus row i the upper one, so planes 0 and 1 are the left and
        // right sides.
        for (int k = 0; k < 4; ++k) p[k] = row(3, k) + sign * row(i, k);
        // Scaling to a unit normal makes the plane equation a true distance, which Sees compares
        // with a radius. A plane without a normal is left as it is, to avoid dividing by zero.
        float len = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
        if (len > 0)
          for (float& v : planes[i * 2 + s]) v /= len;
      }
  }
  // A sphere is rejected when it lies wholly beyond one plane: with radius 1, a distance of -0.8
  // stays and -1.2 goes. One just outside a corner may pass; that costs a draw but loses nothing
  // visible.
  bool Sees(Vector3 c, float radius) const {
    for (const auto& p : planes)
      if (p[0] * c.x + p[1] * c.y + p[2] * c.z + p[3] < -radius) return false;
    return true;
  }
};

// The signed volume scale of the upper 3x3 part: a scale of (2, 2, 2) gives 8 and (-1, 1, 1) gives
// -1. The sign tells a mirrored placement, and a value near zero one squashed flat.
float Determinant3(const Matrix4x4& m) {
  return m.m[0][0] * (m.m[1][1] * m.m[2][2] - m.m[2][1] * m.m[1][2]) -
         m.m[1][0] * (m.m[0][1] * m.m[2][2] - m.m[2][1] * m.m[0][2]) +
         m.m[2][0] * (m.m[0][1] * m.m[1][2] - m.m[1][1] * m.m[0][2]);
}

// The world box of a local box under an affine placement.
Bounds WorldBox(const Matrix4x4& m, const Bounds& local) {
  Vector3 c = m.MultiplyPoint3x4(local.center);
  const Vector3& e = local.extents;
  // Each world axis adds up the absolute share of the three local axes, which gives the smallest
  // axis-aligned box around the turned one. A cube with extents of 1 turned 45 degrees about y
  // gets about 1.41 in x and z.
  Vector3 ext{std::fabs(m.m[0][0]) * e.x + std::fabs(m.m[1][0]) * e.y + std::fabs(m.m[2][0]) * e.z,
              std::fabs(m.m[0][1]) * e.x + std::fabs(m.m[1][1]) * e.y + std::fabs(m.m[2][1]) * e.z,
              std::fabs(m.m[0][2]) * e.x + std::fabs(m.m[1][2]) * e.y + std::fabs(m.m[2][2]) * e.z};
  return {c, ext};
}

}  // namespace

// ---- set-up ---------------------------------------------------------------------------------

SceneRenderer::SceneRenderer(GlDraw& draw, FillPath path) : draw_(draw), path_(path) {
  const bool perPixel = path_ == FillPath::Full;
  for (int textured = 0; textured < 2; ++textured) {
    std::string head = textured ? "#define TEXTURED\n" : "";
    std::string vertex = head + kMeshInputs + kShade + (perPixel ? kPixelLitVertex : kVertexLitVertex);
    std::string fragment =
        head + kShade + (textured ? kTexturedColor : "") + (perPixel ? kPixelLitFragment : kVertexLitFragment);
    MeshProgram& p = meshPrograms_[textured];
    p.program.emplace(vertex, fragment, textured ? "textured meshes" : "meshes", [&p](GLuint id) {
      auto loc = [&](const char* n) { return glGetUniformLocation(id, n); };
      p.u = {loc("uViewProj"),   loc("uTex"),     loc("uLit"),   loc("uLightDir"),
             loc("uLightColor"), loc("uAmbient"), loc("uCamPos")};
    });
  }
  shadowProgram_.emplace(std::string(kMeshInputs) + kShadowVertex, kShadowFragment, "ground shadows",
                         [this](GLuint id) {
                           shadowViewProj_ = glGetUniformLocation(id, "uViewProj");
                           shadowFlatten_ = glGetUniformLocation(id, "uFlatten");
                           shadowColor_ = glGetUniformLocation(id, "uColor");
                         });
  spriteProgram_.emplace(kSpriteVertex, kSpriteFragment, "world sprites",
                         [this](GLuint id) { spriteViewProj_ = glGetUniformLocation(id, "uViewProj"); });

  glGenVertexArrays(1, &spriteVao_);
  glBindVertexArray(spriteVao_);
  glBindBuffer(GL_ARRAY_BUFFER, spriteBuffer_.id());
  const GLsizei stride = sizeof(SpriteVertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(5 * sizeof(float)));
  glBindVertexArray(0);

  // A soft round dot for particles, 63 pixels across: no power of two, as most labels, so the
  // sprites' program needs no variant of its own for it (see QuadBatch's white texture).
  const int n = 63;
  std::vector<uint8_t> px(n * n * 4);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
      float a = Mathf::Clamp01((1 - std::sqrt(dx * dx + dy * dy)) * 2.5f);
      uint8_t* p = &px[(y * n + x) * 4];
      p[0] = p[1] = p[2] = 255;
      p[3] = static_cast<uint8_t>(a * 255);
    }
  discTexture_ = UploadTexture(px.data(), n, n, true);
}

SceneRenderer::~SceneRenderer() {
  for (auto& [id, m] : meshes_) {
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ibo);
  }
  glDeleteVertexArrays(1, &spriteVao_);
  glDeleteTextures(1, &discTexture_);
}

// Gives the GPU copy of a mesh, made on first use and refilled when its revision differs. Batches
// keep the returned pointer until the frame's draws are done, so entries must not be removed from
// meshes_ between CollectMeshes and the last DrawBatch.
SceneRenderer::GpuMesh* SceneRenderer::Upload(const Mesh& mesh) {
  // An empty mesh gets no entry and yields null: look then drops the candidate, and DrawBatch
  // skips a null shadow mesh.
  if (mesh.vertices.empty() || mesh.triangles.empty()) return nullptr;
  GpuMesh& g = meshes_[mesh.id()];
  // Stamped before the early return, so that an unchanged mesh still counts as used and is not
  // freed at the end of Draw.
  g.lastUsed = frame_;
  if (g.vao && g.revision == mesh.revision) return &g;
  if (!g.vao) {
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ibo);
  }
  std::vector<float> data;
  data.reserve(mesh.vertices.size() * 8);
  for (size_t i = 0; i < mesh.vertices.size(); ++i) {
    Vector3 p = mesh.vertices[i];
    // Vertices beyond the end of a shorter normal or uv list get an upward normal and uv (0, 0),
    // so the interleaved layout of 8 floats per vertex holds for incomplete meshes too.
    Vector3 n = i < mesh.normals.size() ? mesh.normals[i] : Vector3::up();
    Vector2 uv = i < mesh.uv.size() ? mesh.uv[i] : Vector2{};
    data.insert(data.end(), {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y});
  }
  glBindVertexArray(g.vao);
  glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(), GL_STATIC_DRAW);
  // The index buffer binding belongs to the bound vertex array, so the array has to be bound first
  // and stay bound until this is done. DrawBatch relies on it and binds no index buffer.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.triangles.size() * sizeof(uint32_t)),
               mesh.triangles.data(), GL_STATIC_DRAW);
  const GLsizei stride = 8 * sizeof(float);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
  // The instance attributes advance once per instance; DrawBatch points them at the batch's run.
  for (int a = kInstanceAttribute; a < kInstanceAttribute + 8; ++a) {
    glEnableVertexAttribArray(static_cast<GLuint>(a));
    glVertexAttribDivisor(static_cast<GLuint>(a), 1);
  }
  glBindVertexArray(0);
  g.count = static_cast<GLsizei>(mesh.triangles.size());
  g.revision = mesh.revision;
  return &g;
}

// ---- the frame's meshes -------------------------------------------------------------------

void SceneRenderer::CollectMeshes(World& world, Camera& camera, int height, bool shadows, Vector3 travel,
                                  float ground) {
  candidates_.clear();
  opaque_.clear();
  blended_.clear();
  instances_.clear();
  anyReceiver_ = false;
  const Matrix4x4 viewProj = camera.projectionMatrix() * camera.worldToCameraMatrix();
  const Frustum frustum(viewProj);
  const Vector3 camPos = camera.transform()->position(), camFwd = camera.transform()->forward();
  // Pixels per world unit at a distance of one unit (perspective) or anywhere (orthographic).
  const float pixelsPerUnit =
      camera.orthographic ? static_cast<float>(height) / (2 * camera.orthographicSize)
                          : static_cast<float>(height) / (2 * std::tan(camera.fieldOfView * Mathf::Deg2Rad / 2));
  // How far a shadow reaches sideways per unit of height above the ground.
  const float shadowReach = shadows ? std::sqrt(travel.x * travel.x + travel.z * travel.z) / -travel.y : 0;

  for (MeshRenderer* r : EnabledComponents<MeshRenderer>::List(world)) {
    if (!r->mesh || !InMask(r, camera.cullingMask)) continue;
    const Matrix4x4& m = r->transform()->localToWorldMatrix();
    const Bounds box = WorldBox(m, r->mesh->bounds());
    const float radius = box.extents.magnitude();
    // A blended material whose colour is fully opaque and has no picture to let light through
    // covers what is behind it: it is drawn with the opaque meshes, in depth order.
    const Color color = r->DrawnColor(kColorName);
    if (color.a <= 0.001f) continue;
    const bool blended = color.a < 0.999f || (r->sharedMaterial && r->sharedMaterial->isBlended() && r->DrawnTexture());
    const bool visible = frustum.Sees(box.center, radius);
    // What lies on the ground (its top on the plane) is a floor: it takes shadows and casts none.
    const bool onGround = !blended && r->receiveShadows && std::fabs(box.max().y - ground) <= kGroundTolerance;
    bool casts = shadows && r->castShadows && !onGround && box.min().y >= ground - 0.01f;
    if (casts && !visible) {
      // Off screen, its shadow may still fall in view.
      float above = box.center.y - ground;
      Vector3 foot = box.center + travel * (above / -travel.y);
      casts = frustum.Sees(foot, radius * (1 + shadowReach));
    }
    if (!visible && !casts) continue;
    const float depth = Vector3::Dot(box.center - camPos, camFwd);
    // Stand-ins go by the size the mesh's curve is drawn at: its bounding sphere under the largest
    // scale of its round axes (a long thin shank is as round as its girth).
    auto axis = [&](int c) { return Vector3{m.m[c][0], m.m[c][1], m.m[c][2]}.magnitude(); };
    const float round = r->mesh->roundAboutY ? std::max(axis(0), axis(2)) : std::max({axis(0), axis(1), axis(2)});
    const float across = 2 * r->mesh->bounds().extents.magnitude() * round;
    const float pixels = camera.orthographic ? across * pixelsPerUnit
                         : depth > 1e-3f     ? across * pixelsPerUnit / depth
                                             : 1e9f;
    candidates_.push_back({r, &r->mesh->ForScreenSize(pixels), depth, blended, visible, casts, onGround});
    if (visible && onGround) anyReceiver_ = true;
  }
  if (!anyReceiver_)
    for (Candidate& c : candidates_) c.casts = false;

  // The instance data of one candidate.
  auto fill = [&](const Candidate& c, Instance& in) {
    const Matrix4x4& m = c.renderer->transform()->localToWorldMatrix();
    for (int row = 0; row < 3; ++row)
      for (int k = 0; k < 4; ++k) in.model[row * 4 + k] = m.m[k][row];
    // Normals go by the inverse transpose: its columns are the cross products of the columns.
    Vector3 a{m.m[0][0], m.m[0][1], m.m[0][2]}, b{m.m[1][0], m.m[1][1], m.m[1][2]}, cc{m.m[2][0], m.m[2][1], m.m[2][2]};
    Vector3 cols[3] = {Vector3::Cross(b, cc), Vector3::Cross(cc, a), Vector3::Cross(a, b)};
    float inv = 1 / Vector3::Dot(a, cols[0]);
    for (int row = 0; row < 3; ++row)
      for (int k = 0; k < 3; ++k) in.normal[row * 3 + k] = cols[k][row] * inv;
    Color col = c.renderer->DrawnColor(kColorName);
    Color e = c.renderer->DrawnColor(kEmissionName);
    in.color[0] = col.r, in.color[1] = col.g, in.color[2] = col.b, in.color[3] = col.a;
    in.emission[0] = e.r, in.emission[1] = e.g, in.emission[2] = e.b;
    in.gloss = Mathf::Clamp01(c.renderer->DrawnFloat(kGlossName, 0.3f));
  };
  // The look of one candidate; false when there is nothing to draw.
  auto look = [&](const Candidate& c, Batch& b) {
    const MeshRenderer& r = *c.renderer;
    const float det = Determinant3(r.transform()->localToWorldMatrix());
    auto texture = r.DrawnTexture();
    b.key = c.mesh;
    b.mesh = Upload(*c.mesh);
    b.shadowMesh = Upload(r.mesh->shadowMesh());
    b.texture = texture ? draw_.textures.Get(*texture) : 0;
    b.lit = !(r.sharedMaterial && r.sharedMaterial->shader == "Unlit");
    b.mirrored = det < 0;
    b.casts = c.casts;
    b.receives = c.receives;
    b.visible = c.visible;
    b.depth = c.depth;
    b.queue = r.sharedMaterial ? r.sharedMaterial->renderQueue : 0;
    b.count = 0;
    return b.mesh != nullptr && std::fabs(det) > 1e-20f;  // a placement scaled to nothing shows nothing
  };
  auto sameLook = [](const Batch& x, const Batch& y) {
    return x.key == y.key && x.texture == y.texture && x.lit == y.lit && x.mirrored == y.mirrored &&
           x.casts == y.casts && x.receives == y.receives && x.visible == y.visible;
  };
  auto depthOf = [&](int i) { return candidates_[static_cast<size_t>(i)].depth; };

  // Opaque: near to far (hidden pixels then fail the depth test before they are shaded), one
  // batch per look, batches in the order of their nearest instance.
  order_.clear();
  for (int i = 0; i < static_cast<int>(candidates_.size()); ++i)
    if (!candidates_[static_cast<size_t>(i)].blended) order_.push_back(i);
  std::sort(order_.begin(), order_.end(),
            [&](int x, int y) { return depthOf(x) != depthOf(y) ? depthOf(x) < depthOf(y) : x < y; });
  batchOf_.assign(candidates_.size(), -1);
  for (int i : order_) {
    Batch b{};
    if (!look(candidates_[static_cast<size_t>(i)], b)) continue;
    int found = static_cast<int>(opaque_.size()) - 1;
    while (found >= 0 && !sameLook(opaque_[static_cast<size_t>(found)], b)) --found;
    if (found < 0) {
      found = static_cast<int>(opaque_.size());
      opaque_.push_back(b);
    }
    ++opaque_[static_cast<size_t>(found)].count;
    batchOf_[static_cast<size_t>(i)] = found;
  }
  int next = 0;
  for (Batch& b : opaque_) {
    b.first = next;
    next += b.count;
    b.count = 0;
  }
  instances_.resize(static_cast<size_t>(next));
  for (int i : order_) {
    int k = batchOf_[static_cast<size_t>(i)];
    if (k < 0) continue;
    Batch& b = opaque_[static_cast<size_t>(k)];
    fill(candidates_[static_cast<size_t>(i)], instances_[static_cast<size_t>(b.first + b.count++)]);
  }

  // Blended: by queue, then far to near; neighbours of one look share a draw (instances are drawn
  // in their order, so the result is the same).
  order_.clear();
  for (int i = 0; i < static_cast<int>(candidates_.size()); ++i)
    if (candidates_[static_cast<size_t>(i)].blended) order_.push_back(i);
  auto queueOf = [&](int i) {
    const auto& m = candidates_[static_cast<size_t>(i)].renderer->sharedMaterial;
    return m ? m->renderQueue : 0;
  };
  std::sort(order_.begin(), order_.end(), [&](int x, int y) {
    if (queueOf(x) != queueOf(y)) return queueOf(x) < queueOf(y);
    return depthOf(x) != depthOf(y) ? depthOf(x) > depthOf(y) : x < y;
  });
  for (int i : order_) {
    Batch b{};
    if (!look(candidates_[static_cast<size_t>(i)], b)) continue;
    if (blended_.empty() || !sameLook(blended_.back(), b) || blended_.back().queue != b.queue) {
      b.first = static_cast<int>(instances_.size());
      blended_.push_back(b);
    }
    ++blended_.back().count;
    instances_.emplace_back();
    fill(candidates_[static_cast<size_t>(i)], instances_.back());
  }
  // One upload for the frame: refilling a buffer between draws makes a software renderer finish
  // the draws queued so far.
  instanceBuffer_.Fill(instances_.data(), instances_.size() * sizeof(Instance));
}

void SceneRenderer::UseMeshProgram(bool textured) {
  if (currentProgram_ == (textured ? 1 : 0)) return;
  currentProgram_ = textured ? 1 : 0;
  MeshProgram& p = meshPrograms_[currentProgram_];
  p.program->Use();
  if (p.frameSet == frame_) return;
  p.frameSet = frame_;
  const MeshFrame& f = meshFrame_;
  SetMatrix(p.u.viewProj, f.viewProj);
  glUniform3f(p.u.lightDir, f.lightDir.x, f.lightDir.y, f.lightDir.z);
  glUniform3f(p.u.lightColor, f.lightColor.r, f.lightColor.g, f.lightColor.b);
  glUniform3f(p.u.ambient, f.ambient.r, f.ambient.g, f.ambient.b);
  glUniform3f(p.u.camPos, f.camPos.x, f.camPos.y, f.camPos.z);
  glUniform1i(p.u.tex, 0);
}

// Draws one batch with a single instanced call. For a shadow the caller must have bound the shadow
// program and set its uniforms, as nothing here touches the program in that case.
void SceneRenderer::DrawBatch(const Batch& b, bool shadow) {
  GpuMesh* g = shadow ? b.shadowMesh : b.mesh;
  if (!g) return;
  glBindVertexArray(g->vao);
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_.id());
  const GLsizei stride = sizeof(Instance);
  // The draw call used here has no starting instance, so the attribute pointers are moved to the
  // batch's run instead: a batch with first = 4 starts 4 * sizeof(Instance) bytes in.
  const size_t base = static_cast<size_t>(b.first) * sizeof(Instance);
  auto at = [&](size_t offset) { return reinterpret_cast<const void*>(base + offset); };
  for (int row = 0; row < 3; ++row) {
    glVertexAttribPointer(static_cast<GLuint>(kInstanceAttribute + row), 4, GL_FLOAT, GL_FALSE, stride,
                          at(offsetof(Instance, model) + static_cast<size_t>(row) * 4 * sizeof(float)));
    glVertexAttribPointer(static_cast<GLuint>(kInstanceAttribute + 3 + row), 3, GL_FLOAT, GL_FALSE, stride,
                          at(offsetof(Instance, normal) + static_cast<size_t>(row) * 3 * sizeof(float)));
  }
  glVertexAttribPointer(kInstanceAttribute + 6, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(Instance, color)));
  // Reads four floats from the start of emission, the fourth being the gloss. The two must
  // therefore stay next to each other, in this order, in Instance.
  glVertexAttribPointer(kInstanceAttribute + 7, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(Instance, emission)));
  if (!shadow) {
    UseMeshProgram(b.texture != 0);
    glUniform1i(meshPrograms_[currentProgram_].u.lit, b.lit ? 1 : 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, b.texture ? b.texture : draw_.quads.whiteTexture());
  }
  // A mirrored placement turns its triangles over; the flattening of a shadow keeps the model's.
  glFrontFace(b.mirrored ? GL_CCW : GL_CW);
  glDrawElementsInstanced(GL_TRIANGLES, g->count, GL_UNSIGNED_INT, nullptr, b.count);
  ++drawCalls_;
  // Counts shadow draws as well, while meshesDrawn_ leaves them out. Ten instances of a mesh with
  // 36 indices add 120 triangles.
  triangles_ += static_cast<int64_t>(g->count / 3) * b.count;
  if (!shadow) meshesDrawn_ += b.count;
}

// ---- background ---------------------------------------------------------------------------

void SceneRenderer::DrawBackground(Camera& camera, int width, int height) {
  // A disabled picture, or one without a texture, counts as none. DrawSky makes the same test, and
  // the two must agree: the colour clear is skipped for a gradient on the promise that DrawSky
  // will cover the screen.
  BackgroundImage* picture = camera.GetComponent<BackgroundImage>();
  if (picture && !(picture->isActiveAndEnabled() && picture->texture)) picture = nullptr;
  const bool gradient =
      !picture && (camera.clearFlags == CameraClear::Gradient || camera.clearFlags == CameraClear::Skybox);
  const Color c = camera.backgroundColor;
  glClearColor(c.r, c.g, c.b, 1);
  glClearStencil(0);
  // glClear obeys the depth mask; if it were off, the depth of the last frame would stay and hide
  // new meshes.
  glDepthMask(GL_TRUE);
  // Keeps the colours already in the target, but depth and stencil must still start afresh for
  // this frame's tests.
  if (camera.clearFlags == CameraClear::Nothing) {
    glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    return;
  }
  // A gradient covers every pixel, so the colour under it needs no clearing.
  glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT | (gradient ? 0 : GL_COLOR_BUFFER_BIT));
  if (!picture) return;
  const Texture& t = *picture->texture;
  // Cover the screen, cropping the picture's longer side.
  float w = static_cast<float>(width), h = static_cast<float>(height);
  float screenAspect = w / std::max(1.0f, h);
  float picAspect = static_cast<float>(t.width) / std::max(1, t.height);
  Rect uv{0, 0, 1, 1};
  // A 2:1 picture on a 16:9 screen keeps 0.889 of its width, starting at u = 0.056, so equal
  // strips are cut from left and right. A narrower picture loses top and bottom instead.
  if (picAspect > screenAspect) {
    uv.width = screenAspect / picAspect;
    uv.x = (1 - uv.width) / 2;
  } else {
    uv.height = picAspect / screenAspect;
    uv.y = (1 - uv.height) / 2;
  }
  // The picture is painted flat before any mesh. Draw turns the depth test back on and blending
  // off before the opaque meshes.
  glDisable(GL_DEPTH_TEST);
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  draw_.quads.Begin(width, height);
  draw_.quads.DrawTexture(draw_.textures.Get(t), {0, 0, w, h}, picture->color, uv);
  draw_.quads.End();
}

void SceneRenderer::DrawSky(Camera& camera, int width, int height) {
  if (camera.clearFlags != CameraClear::Gradient && camera.clearFlags != CameraClear::Skybox) return;
  BackgroundImage* picture = camera.GetComponent<BackgroundImage>();
  if (picture && picture->isActiveAndEnabled() && picture->texture) return;
  Color top = camera.backgroundColor, bottom = camera.backgroundColorBottom;
  if (auto& pipeline = GraphicsSettings::renderPipelineAsset(); pipeline && camera.clearFlags == CameraClear::Skybox) {
    top = pipeline->skyTop;
    bottom = pipeline->skyBottom;
  }
  top.a = bottom.a = 1;
  // With the screen quads' program, which every frame has already: a program of its own would
  // hold about half a megabyte on a software renderer.
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  draw_.quads.Begin(width, height);
  draw_.quads.DrawGradient({0, 0, static_cast<float>(width), static_cast<float>(height)}, bottom, top);
  draw_.quads.End();
  currentProgram_ = -1;
  glEnable(GL_CULL_FACE);
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  ++drawCalls_;
}

// ---- sprites ------------------------------------------------------------------------------

void SceneRenderer::DrawSprites(const Matrix4x4& viewProj) {
  // Batches by sorting order, then far to near, then as collected; neighbours of one texture
  // become one draw. One upload for all of them.
  std::sort(spriteBatches_.begin(), spriteBatches_.end(), [](const SpriteBatch& a, const SpriteBatch& b) {
    if (a.order != b.order) return a.order < b.order;
    if (a.sortKey != b.sortKey) return a.sortKey > b.sortKey;
    return a.index < b.index;
  });
  spriteVertices_.clear();
  spriteDraws_.clear();
  for (const SpriteBatch& b : spriteBatches_) {
    if (b.count == 0) continue;
    GLuint texture = b.texture ? b.texture : draw_.quads.whiteTexture();
    if (spriteDraws_.empty() || spriteDraws_.back().texture != texture)
      spriteDraws_.push_back({texture, static_cast<GLint>(spriteVertices_.size()), 0});
    spriteVertices_.insert(spriteVertices_.end(), spriteScratch_.begin() + b.first,
                           spriteScratch_.begin() + b.first + b.count);
    spriteDraws_.back().count += b.count;
  }
  if (spriteVertices_.empty()) return;
  spriteProgram_->Use();
  currentProgram_ = -1;
  SetMatrix(spriteViewProj_, viewProj);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(spriteVao_);
  spriteBuffer_.Fill(spriteVertices_.data(), spriteVertices_.size() * sizeof(SpriteVertex));
  for (const SpriteDraw& d : spriteDraws_) {
    glBindTexture(GL_TEXTURE_2D, d.texture);
    glDrawArrays(GL_TRIANGLES, d.first, d.count);
    ++drawCalls_;
  }
  glBindVertexArray(0);
}

void SceneRenderer::CollectSprites(World& world, Camera& camera) {
  spriteScratch_.clear();
  spriteBatches_.clear();
  Transform* ct = camera.transform();
  Vector3 camPos = ct->position(), camRight = ct->right(), camUp = ct->up(), camFwd = ct->forward();
  auto depth = [&](Vector3 p) { return Vector3::Dot(p - camPos, camFwd); };
  std::vector<SpriteVertex>& v = spriteScratch_;
  auto quad = [&](Vector3 c, Vector3 right, Vector3 up, Color col, Rect uv) {
    Color p{col.r * col.a, col.g * col.a, col.b * col.a, col.a};
    auto at = [&](float fx, float fy) {
      Vector3 q = c + right * (fx - 0.5f) + up * (fy - 0.5f);
      return SpriteVertex{q.x, q.y, q.z, uv.x + fx * uv.width, uv.y + fy * uv.height, p.r, p.g, p.b, p.a};
    };
    SpriteVertex a = at(0, 0), b = at(1, 0), cc = at(1, 1), d = at(0, 1);
    v.insert(v.end(), {a, b, cc, a, cc, d});
  };
  auto begin = [&](GLuint texture, float sortKey, int order) {
    spriteBatches_.push_back(
        {texture, sortKey, order, static_cast<int>(spriteBatches_.size()), static_cast<int>(v.size()), 0});
  };
  auto end = [&] { spriteBatches_.back().count = static_cast<int>(v.size()) - spriteBatches_.back().first; };
  const uint32_t mask = camera.cullingMask;

  for (TextMesh* t : EnabledComponents<TextMesh>::List(world)) {
    if (!InMask(t, mask) || t->text.empty() || t->color.a <= 0) continue;
    TextStyle style;
    style.pixelSize = kLabelPixels;
    style.bold = t->bold;
    style.color = Color::white();  // the colour is the quad's tint, so colour emoji take it as well
    style.align = TextAlign::Center;
    const TextImage& img = draw_.text.Get(t->text, style);
    if (!img.texture) continue;
    Transform* tr = t->transform();
    Vector3 scale = tr->lossyScale();
    float perPixel = t->size / kLabelPixels;
    Vector3 right = (t->faceCamera ? camRight : tr->right()) * (img.width * perPixel * scale.x);
    Vector3 up = (t->faceCamera ? camUp : tr->up()) * (img.height * perPixel * scale.y);
    begin(img.texture, depth(tr->position()), t->sortingOrder);
    quad(tr->position(), right, up, t->color, {0, 0, 1, 1});
    end();
  }
  for (SpriteRenderer* s : EnabledComponents<SpriteRenderer>::List(world)) {
    if (!InMask(s, mask) || !s->sprite || !s->sprite->texture || s->color.a <= 0) continue;
    const Sprite& sp = *s->sprite;
    const Texture& tex = *sp.texture;
    Transform* tr = s->transform();
    Vector3 scale = tr->lossyScale();
    Vector2 size = s->size();
    Vector3 right = (s->faceCamera ? camRight : tr->right()) * (size.x * scale.x * (s->flipX ? -1.0f : 1.0f));
    Vector3 up = (s->faceCamera ? camUp : tr->up()) * (size.y * scale.y);
    Vector3 centre = tr->position() + right * (0.5f - sp.pivot.x) + up * (0.5f - sp.pivot.y);
    float tw = static_cast<float>(std::max(1, tex.width)), th = static_cast<float>(std::max(1, tex.height));
    Rect uv{sp.rect.x / tw, 1 - (sp.rect.y + sp.rect.height) / th, sp.rect.width / tw, sp.rect.height / th};
    begin(draw_.textures.Get(tex), depth(tr->position()), s->sortingOrder);
    quad(centre, right, up, s->color, uv);
    end();
  }
  // Trails, then particles, after every label and picture.
  const double now = world.time().time;
  begin(draw_.quads.whiteTexture(), 0, 1 << 30);
  for (TrailRenderer* tr : EnabledComponents<TrailRenderer>::List(world)) {
    if (!InMask(tr, mask) || tr->positionCount() < 2 || tr->time <= 0) continue;
    const auto& pts = tr->points();
    auto edge = [&](size_t i, Vector3& l, Vector3& r, Color& c) {
      Vector3 along = (pts[std::min(i + 1, pts.size() - 1)].position - pts[i == 0 ? 0 : i - 1].position).normalized();
      Vector3 side = Vector3::Cross(along, (camPos - pts[i].position).normalized()).normalized();
      float age = Mathf::Clamp01(static_cast<float>((now - pts[i].time) / tr->time));
      float w = Mathf::LerpUnclamped(tr->width, tr->endWidth, age) * 0.5f;
      l = pts[i].position - side * w;
      r = pts[i].position + side * w;
      c = Color::Lerp(tr->startColor, tr->endColor, age);
      c = {c.r * c.a, c.g * c.a, c.b * c.a, c.a};
    };
    for (size_t i = 0; i + 1 < pts.size(); ++i) {
      Vector3 l0, r0, l1, r1;
      Color c0, c1;
      edge(i, l0, r0, c0);
      edge(i + 1, l1, r1, c1);
      auto sv = [](Vector3 p, Color c) { return SpriteVertex{p.x, p.y, p.z, 0.5f, 0.5f, c.r, c.g, c.b, c.a}; };
      v.insert(v.end(), {sv(l0, c0), sv(r0, c0), sv(r1, c1), sv(l0, c0), sv(r1, c1), sv(l1, c1)});
    }
  }
  end();
  begin(discTexture_, 0, 1 << 30);
  for (ParticleSystem* ps : EnabledComponents<ParticleSystem>::List(world)) {
    if (!InMask(ps, mask)) continue;
    for (const Particle& p : ps->particles())
      quad(p.position, camRight * p.size, camUp * p.size, p.color, {0, 0, 1, 1});
  }
  end();
}

// ---- the frame ----------------------------------------------------------------------------

void SceneRenderer::Draw(World& world, int width, int height) {
  ++frame_;
  drawCalls_ = 0;
  triangles_ = 0;
  meshesDrawn_ = 0;
  glViewport(0, 0, width, height);
  Camera* camera = Camera::main();
  if (!camera) {
    const auto& cams = EnabledComponents<Camera>::List(world);
    camera = cams.empty() ? nullptr : cams.front();
  }
  if (!camera) {
    glClearColor(0.1f, 0.1f, 0.12f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    return;
  }
  DrawBackground(*camera, width, height);

  const Matrix4x4 viewProj = camera->projectionMatrix() * camera->worldToCameraMatrix();
  const Vector3 camPos = camera->transform()->position();
  // The scene's own light; else the active pipeline's; else the built-in one (the defaults of a
  // pipeline asset).
  Light* light = Light::main();
  static const RenderPipelineAsset builtIn;
  const RenderPipelineAsset& look =
      GraphicsSettings::renderPipelineAsset() ? *GraphicsSettings::renderPipelineAsset() : builtIn;
  Vector3 travel = light ? light->direction() : look.lightDirection();
  Color lc = light ? light->color * light->intensity : look.lightColor * look.lightIntensity;
  Color amb = light ? light->ambient : look.ambient;
  const float strength = light ? light->shadowStrength : look.shadowStrength;
  const float ground = light ? light->shadowPlaneY : 0.0f;
  CollectMeshes(world, *camera, height, strength > 0 && travel.y < -0.1f, travel, ground);
  // Ground shadows fall only on what lies on the ground plane (a floor), never into the air.
  const bool shadows = anyReceiver_;

  meshFrame_ = {viewProj, -travel, camPos, lc, amb};
  currentProgram_ = -1;

  // The sky first, as a plain fill of whole tiles (what a software renderer fills fastest).
  DrawSky(*camera, width, height);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  // The floors go last and mark the pixels of theirs left in view: nothing stands behind a
  // floor's top, so what covers it is drawn by then. The rest is drawn without the stencil test,
  // which a software renderer would run on every pixel.
  for (const Batch& b : opaque_)
    if (b.visible && !(shadows && b.receives)) DrawBatch(b, false);
  if (shadows) {
    glEnable(GL_STENCIL_TEST);
    glStencilFunc(GL_ALWAYS, 1, 0xff);
    glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    for (const Batch& b : opaque_)
      if (b.visible && b.receives) DrawBatch(b, false);
  }

  if (shadows) {
    // Every caster flattened onto the ground, each marked pixel darkened once.
    shadowProgram_->Use();
    currentProgram_ = -1;
    SetMatrix(shadowViewProj_, viewProj);
    SetMatrix(shadowFlatten_, ShadowMatrix(travel, ground + 0.002f));
    glUniform4f(shadowColor_, 0, 0, 0, strength);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glStencilFunc(GL_EQUAL, 1, 0xff);
    glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
    glDepthMask(GL_FALSE);
    // Only the triangles facing the light: flattened, they already cover the whole shadow.
    for (const Batch& b : opaque_)
      if (b.casts) DrawBatch(b, true);
    for (const Batch& b : blended_)
      if (b.casts) DrawBatch(b, true);
    glDisable(GL_STENCIL_TEST);
    glDepthMask(GL_TRUE);
  }

  // Blended meshes: far to near, without writing depth.
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  for (const Batch& b : blended_)
    if (b.visible) DrawBatch(b, false);

  CollectSprites(world, *camera);
  glDisable(GL_CULL_FACE);
  DrawSprites(viewProj);
  glDepthMask(GL_TRUE);
  glEnable(GL_CULL_FACE);
  glBindVertexArray(0);
  instanceBuffer_.EndFrame();
  spriteBuffer_.EndFrame();

  for (auto it = meshes_.begin(); it != meshes_.end();) {
    if (frame_ - it->second.lastUsed > 600) {
      glDeleteVertexArrays(1, &it->second.vao);
      glDeleteBuffers(1, &it->second.vbo);
      glDeleteBuffers(1, &it->second.ibo);
      it = meshes_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine
