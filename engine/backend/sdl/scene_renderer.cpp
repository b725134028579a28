#include "engine/backend/sdl/scene_renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/backend/sdl/gl_draw.h"
#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "engine/render/render.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace engine {

namespace {

// Lit per vertex (one directional light, a sky/ground ambient and a highlight), which keeps the
// per-pixel work small for software renderers; output premultiplied.
const char* kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uViewProj;
uniform mat4 uModel;
uniform mat3 uNormalMat;
uniform int uLit;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCamPos;
uniform float uGloss;
out vec3 vLight;
out vec3 vSpec;
out vec2 vUv;
void main() {
  vec4 w = uModel * vec4(aPos, 1.0);
  vUv = aUv;
  if (uLit == 1) {
    vec3 n = normalize(uNormalMat * aNormal);
    float diffuse = max(dot(n, uLightDir), 0.0);
    vec3 h = normalize(uLightDir + normalize(uCamPos - w.xyz));
    float specular = pow(max(dot(n, h), 0.0), 8.0 + 56.0 * uGloss) * uGloss * 0.6;
    vLight = uAmbient * (0.8 + 0.2 * n.y) + uLightColor * diffuse;
    vSpec = uLightColor * specular;
  } else {
    vLight = vec3(1.0);
    vSpec = vec3(0.0);
  }
  gl_Position = uViewProj * w;
}
)";

const char* kMeshFragment = R"(
in vec3 vLight;
in vec3 vSpec;
in vec2 vUv;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform sampler2D uTex;
out vec4 fragColor;
void main() {
  vec4 base = uColor;
#ifdef TEXTURED
  vec4 t = texture(uTex, vUv);
  base *= vec4(t.a > 0.0 ? t.rgb / t.a : vec3(0.0), t.a);
#endif
  vec3 c = base.rgb * vLight + vSpec + uEmission;
  fragColor = vec4(c * base.a, base.a);
}
)";

const char* kSpriteVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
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
const char* kSpriteFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
out vec4 fragColor;
void main() { fragColor = texture(uTex, vUv) * vColor; }
)";

// The sky gradient at the far plane: drawn after the opaque meshes, only where none of them is.
const char* kSkyVertex = R"(#version 330 core
layout(location = 0) in vec2 aPos;
uniform vec3 uTop;
uniform vec3 uBottom;
out vec3 vColor;
void main() {
  vColor = mix(uBottom, uTop, aPos.y * 0.5 + 0.5);
  gl_Position = vec4(aPos, 1.0, 1.0);
}
)";
const char* kSkyFragment = R"(#version 330 core
in vec3 vColor;
out vec4 fragColor;
void main() { fragColor = vec4(vColor, 1.0); }
)";

constexpr int kLabelPixels = 64;  // raster size of world labels

bool Visible(const Component* c, uint32_t cullingMask) {
  return c->isActiveAndEnabled() && (cullingMask >> (c->gameObject()->layer & 31) & 1u);
}

void SetMatrix(GLint loc, const Matrix4x4& m) { glUniformMatrix4fv(loc, 1, GL_FALSE, &m.m[0][0]); }

float Determinant3(const Matrix4x4& m) {
  return m.m[0][0] * (m.m[1][1] * m.m[2][2] - m.m[2][1] * m.m[1][2]) -
         m.m[1][0] * (m.m[0][1] * m.m[2][2] - m.m[2][1] * m.m[0][2]) +
         m.m[2][0] * (m.m[0][1] * m.m[1][2] - m.m[1][1] * m.m[0][2]);
}

// Flattens points onto the plane y = h along the light's direction of travel `d` (d.y < 0).
Matrix4x4 ShadowMatrix(Vector3 d, float h) {
  Matrix4x4 s;
  s.m[1][0] = -d.x / d.y;
  s.m[1][1] = 0;
  s.m[1][2] = -d.z / d.y;
  s.m[3][0] = h * d.x / d.y;
  s.m[3][1] = h;
  s.m[3][2] = h * d.z / d.y;
  return s;
}

}  // namespace

SceneRenderer::SceneRenderer(GlDraw& draw) : draw_(draw) {
  // Two variants: without a texture the per-pixel work is a multiply-add.
  for (int textured = 0; textured < 2; ++textured) {
    std::string fragment = std::string("#version 330 core\n") + (textured ? "#define TEXTURED\n" : "") + kMeshFragment;
    MeshProgram& p = meshPrograms_[textured];
    p.id = CompileProgram(kMeshVertex, fragment.c_str(), textured ? "textured meshes" : "meshes");
    auto loc = [&](const char* n) { return glGetUniformLocation(p.id, n); };
    p.u = {loc("uViewProj"), loc("uModel"), loc("uNormalMat"), loc("uColor"),      loc("uEmission"), loc("uTex"),
           loc("uLit"),      loc("uLightDir"), loc("uLightColor"), loc("uAmbient"), loc("uCamPos"), loc("uGloss")};
  }
  spriteProgram_ = CompileProgram(kSpriteVertex, kSpriteFragment, "world sprites");
  spriteViewProj_ = glGetUniformLocation(spriteProgram_, "uViewProj");
  skyProgram_ = CompileProgram(kSkyVertex, kSkyFragment, "sky");
  skyTop_ = glGetUniformLocation(skyProgram_, "uTop");
  skyBottom_ = glGetUniformLocation(skyProgram_, "uBottom");
  const float corners[8] = {-1, -1, 1, -1, -1, 1, 1, 1};
  glGenVertexArrays(1, &skyVao_);
  glGenBuffers(1, &skyVbo_);
  glBindVertexArray(skyVao_);
  glBindBuffer(GL_ARRAY_BUFFER, skyVbo_);
  glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
  glBindVertexArray(0);

  glGenVertexArrays(1, &spriteVao_);
  glGenBuffers(1, &spriteVbo_);
  glBindVertexArray(spriteVao_);
  glBindBuffer(GL_ARRAY_BUFFER, spriteVbo_);
  const GLsizei stride = sizeof(SpriteVertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(5 * sizeof(float)));
  glBindVertexArray(0);

  // A soft round dot for particles.
  const int n = 64;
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
  glDeleteBuffers(1, &spriteVbo_);
  glDeleteTextures(1, &discTexture_);
  for (MeshProgram& p : meshPrograms_) glDeleteProgram(p.id);
  glDeleteProgram(spriteProgram_);
  glDeleteProgram(skyProgram_);
  glDeleteVertexArrays(1, &skyVao_);
  glDeleteBuffers(1, &skyVbo_);
}

SceneRenderer::GpuMesh* SceneRenderer::Upload(const Mesh& mesh) {
  if (mesh.vertices.empty() || mesh.triangles.empty()) return nullptr;
  GpuMesh& g = meshes_[mesh.id()];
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
    Vector3 n = i < mesh.normals.size() ? mesh.normals[i] : Vector3::up();
    Vector2 uv = i < mesh.uv.size() ? mesh.uv[i] : Vector2{};
    data.insert(data.end(), {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y});
  }
  glBindVertexArray(g.vao);
  glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(), GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.triangles.size() * sizeof(uint32_t)), mesh.triangles.data(),
               GL_STATIC_DRAW);
  const GLsizei stride = 8 * sizeof(float);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
  glBindVertexArray(0);
  g.count = static_cast<GLsizei>(mesh.triangles.size());
  g.revision = mesh.revision;
  return &g;
}

void SceneRenderer::DrawBackground(Camera& camera, int width, int height) {
  BackgroundImage* picture = camera.GetComponent<BackgroundImage>();
  if (picture && !(picture->isActiveAndEnabled() && picture->texture)) picture = nullptr;
  const bool gradient = !picture && (camera.clearFlags == CameraClear::Gradient || camera.clearFlags == CameraClear::Skybox);
  const Color c = camera.backgroundColor;
  glClearColor(c.r, c.g, c.b, 1);
  glClearStencil(0);
  glDepthMask(GL_TRUE);
  if (camera.clearFlags == CameraClear::Nothing) {
    glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    return;
  }
  // A gradient is drawn later behind everything, so the colour under it needs no clearing.
  glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT | (gradient ? 0 : GL_COLOR_BUFFER_BIT));
  if (!picture) return;
  const Texture& t = *picture->texture;
  // Cover the screen, cropping the picture's longer side.
  float w = static_cast<float>(width), h = static_cast<float>(height);
  float screenAspect = w / std::max(1.0f, h);
  float picAspect = static_cast<float>(t.width) / std::max(1, t.height);
  Rect uv{0, 0, 1, 1};
  if (picAspect > screenAspect) { uv.width = screenAspect / picAspect; uv.x = (1 - uv.width) / 2; }
  else { uv.height = picAspect / screenAspect; uv.y = (1 - uv.height) / 2; }
  glDisable(GL_DEPTH_TEST);
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  draw_.quads.Begin(width, height);
  draw_.quads.DrawTexture(draw_.textures.Get(t), {0, 0, w, h}, picture->color, uv);
  draw_.quads.End();
}

void SceneRenderer::DrawSky(Camera& camera) {
  if (camera.clearFlags != CameraClear::Gradient && camera.clearFlags != CameraClear::Skybox) return;
  BackgroundImage* picture = camera.GetComponent<BackgroundImage>();
  if (picture && picture->isActiveAndEnabled() && picture->texture) return;
  Color top = camera.backgroundColor, bottom = camera.backgroundColorBottom;
  if (auto& pipeline = GraphicsSettings::renderPipelineAsset(); pipeline && camera.clearFlags == CameraClear::Skybox) {
    top = pipeline->skyTop;
    bottom = pipeline->skyBottom;
  }
  glUseProgram(skyProgram_);
  glUniform3f(skyTop_, top.r, top.g, top.b);
  glUniform3f(skyBottom_, bottom.r, bottom.g, bottom.b);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  glBindVertexArray(skyVao_);
  glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
  glBindVertexArray(0);
  glEnable(GL_CULL_FACE);
  ++drawCalls_;
}

void SceneRenderer::UseMeshProgram(bool textured) {
  if (currentProgram_ == (textured ? 1 : 0)) return;
  currentProgram_ = textured ? 1 : 0;
  glUseProgram(meshPrograms_[currentProgram_].id);
  mu_ = meshPrograms_[currentProgram_].u;
}

void SceneRenderer::DrawMesh(const MeshRenderer& r, const Matrix4x4& model, bool shadowPass, const Matrix4x4* shadowModel) {
  GpuMesh* g = Upload(*r.mesh);
  if (!g) return;
  Matrix4x4 inv = model.inverse();
  float nm[9];
  for (int c = 0; c < 3; ++c)
    for (int row = 0; row < 3; ++row) nm[c * 3 + row] = inv.m[row][c];
  GLuint tex = 0;
  if (!shadowPass) {
    if (auto t = r.DrawnTexture()) tex = draw_.textures.Get(*t);
    UseMeshProgram(tex != 0);
  }
  SetMatrix(mu_.model, model);
  glUniformMatrix3fv(mu_.normalMat, 1, GL_FALSE, nm);
  if (!shadowPass) {
    Color c = r.DrawnColor("_Color");
    Color e = r.DrawnColor("_EmissionColor");
    glUniform4f(mu_.color, c.r, c.g, c.b, c.a);
    glUniform3f(mu_.emission, e.r, e.g, e.b);
    glUniform1f(mu_.gloss, Mathf::Clamp01(r.DrawnFloat("_Glossiness", 0.3f)));
    bool unlit = r.sharedMaterial && r.sharedMaterial->shader == "Unlit";
    glUniform1i(mu_.lit, unlit ? 0 : 1);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, tex ? tex : draw_.quads.whiteTexture());
  }
  // A mirrored model turns its triangles over; the flattening of a shadow keeps the model's.
  glFrontFace(Determinant3(shadowPass ? *shadowModel : model) < 0 ? GL_CCW : GL_CW);
  glBindVertexArray(g->vao);
  glDrawElements(GL_TRIANGLES, g->count, GL_UNSIGNED_INT, nullptr);
  ++drawCalls_;
}

void SceneRenderer::DrawSprites(const std::vector<SpriteBatch>& batches, const Matrix4x4& viewProj) {
  // One upload for every batch: re-filling a buffer between draws makes a software renderer
  // finish the draws queued so far.
  std::vector<SpriteVertex> all;
  for (const SpriteBatch& b : batches) all.insert(all.end(), b.vertices.begin(), b.vertices.end());
  if (all.empty()) return;
  glUseProgram(spriteProgram_);
  SetMatrix(spriteViewProj_, viewProj);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(spriteVao_);
  glBindBuffer(GL_ARRAY_BUFFER, spriteVbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(all.size() * sizeof(SpriteVertex)), all.data(), GL_STREAM_DRAW);
  GLint first = 0;
  for (const SpriteBatch& b : batches) {
    if (b.vertices.empty()) continue;
    glBindTexture(GL_TEXTURE_2D, b.texture ? b.texture : draw_.quads.whiteTexture());
    glDrawArrays(GL_TRIANGLES, first, static_cast<GLsizei>(b.vertices.size()));
    first += static_cast<GLint>(b.vertices.size());
    ++drawCalls_;
  }
  glBindVertexArray(0);
}

void SceneRenderer::CollectSprites(World& world, Camera& camera, std::vector<SpriteBatch>& out) {
  Transform* ct = camera.transform();
  Vector3 camPos = ct->position(), camRight = ct->right(), camUp = ct->up(), camFwd = ct->forward();
  auto depth = [&](Vector3 p) { return Vector3::Dot(p - camPos, camFwd); };
  auto quad = [](std::vector<SpriteVertex>& v, Vector3 c, Vector3 right, Vector3 up, Color col, Rect uv) {
    Color p{col.r * col.a, col.g * col.a, col.b * col.a, col.a};
    auto at = [&](float fx, float fy) {
      Vector3 q = c + right * (fx - 0.5f) + up * (fy - 0.5f);
      return SpriteVertex{q.x, q.y, q.z, uv.x + fx * uv.width, uv.y + fy * uv.height, p.r, p.g, p.b, p.a};
    };
    SpriteVertex a = at(0, 0), b = at(1, 0), cc = at(1, 1), d = at(0, 1);
    v.insert(v.end(), {a, b, cc, a, cc, d});
  };
  const uint32_t mask = camera.cullingMask;

  for (TextMesh* t : world.FindObjectsOfType<TextMesh>()) {
    if (!Visible(t, mask) || t->text.empty() || t->color.a <= 0) continue;
    TextStyle style;
    style.pixelSize = kLabelPixels;
    style.bold = t->bold;
    style.color = t->color;
    style.align = TextAlign::Center;
    const TextImage& img = draw_.text.Get(t->text, style);
    if (!img.texture) continue;
    Transform* tr = t->transform();
    Vector3 scale = tr->lossyScale();
    float perPixel = t->size / kLabelPixels;
    Vector3 right = (t->faceCamera ? camRight : tr->right()) * (img.width * perPixel * scale.x);
    Vector3 up = (t->faceCamera ? camUp : tr->up()) * (img.height * perPixel * scale.y);
    SpriteBatch b{img.texture, depth(tr->position()), t->sortingOrder, {}};
    quad(b.vertices, tr->position(), right, up, {1, 1, 1, t->color.a}, {0, 0, 1, 1});
    out.push_back(std::move(b));
  }
  for (SpriteRenderer* s : world.FindObjectsOfType<SpriteRenderer>()) {
    if (!Visible(s, mask) || !s->sprite || !s->sprite->texture || s->color.a <= 0) continue;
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
    SpriteBatch b{draw_.textures.Get(tex), depth(tr->position()), s->sortingOrder, {}};
    quad(b.vertices, centre, right, up, s->color, uv);
    out.push_back(std::move(b));
  }
  SpriteBatch particles{discTexture_, 0, 1000, {}};
  for (ParticleSystem* ps : world.FindObjectsOfType<ParticleSystem>()) {
    if (!Visible(ps, mask)) continue;
    for (const Particle& p : ps->particles())
      quad(particles.vertices, p.position, camRight * p.size, camUp * p.size, p.color, {0, 0, 1, 1});
  }
  SpriteBatch trails{draw_.quads.whiteTexture(), 0, 1000, {}};
  const double now = world.time().time;
  for (TrailRenderer* tr : world.FindObjectsOfType<TrailRenderer>()) {
    if (!Visible(tr, mask) || tr->positionCount() < 2 || tr->time <= 0) continue;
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
      trails.vertices.insert(trails.vertices.end(), {sv(l0, c0), sv(r0, c0), sv(r1, c1), sv(l0, c0), sv(r1, c1), sv(l1, c1)});
    }
  }
  // Labels and pictures by sorting order, then far to near; particles and trails last.
  std::stable_sort(out.begin(), out.end(), [](const SpriteBatch& a, const SpriteBatch& b) {
    return a.order != b.order ? a.order < b.order : a.sortKey > b.sortKey;
  });
  if (!trails.vertices.empty()) out.push_back(std::move(trails));
  if (!particles.vertices.empty()) out.push_back(std::move(particles));
}

void SceneRenderer::Draw(World& world, int width, int height) {
  ++frame_;
  drawCalls_ = 0;
  glViewport(0, 0, width, height);
  Camera* camera = Camera::main();
  if (!camera) {
    auto cams = world.FindObjectsOfType<Camera>();
    camera = cams.empty() ? nullptr : cams.front();
  }
  if (!camera) {
    glClearColor(0.1f, 0.1f, 0.12f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    return;
  }
  DrawBackground(*camera, width, height);

  const Matrix4x4 viewProj = camera->projectionMatrix() * camera->worldToCameraMatrix();
  const Vector3 camPos = camera->transform()->position(), camFwd = camera->transform()->forward();
  // The scene's own light; else the active pipeline's; else the built-in one (the defaults of a
  // pipeline asset).
  Light* light = Light::main();
  static const RenderPipelineAsset builtIn;
  const RenderPipelineAsset& look =
      GraphicsSettings::renderPipelineAsset() ? *GraphicsSettings::renderPipelineAsset() : builtIn;
  Vector3 travel = light ? light->direction() : look.lightDirection();
  Color lc = light ? light->color * light->intensity : look.lightColor * look.lightIntensity;
  Color amb = light ? light->ambient : look.ambient;

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  for (const MeshProgram& p : meshPrograms_) {
    glUseProgram(p.id);
    SetMatrix(p.u.viewProj, viewProj);
    glUniform3f(p.u.lightDir, -travel.x, -travel.y, -travel.z);
    glUniform3f(p.u.lightColor, lc.r, lc.g, lc.b);
    glUniform3f(p.u.ambient, amb.r, amb.g, amb.b);
    glUniform3f(p.u.camPos, camPos.x, camPos.y, camPos.z);
    glUniform1i(p.u.tex, 0);
  }
  currentProgram_ = -1;

  struct Item {
    const MeshRenderer* r;
    const Matrix4x4* model;
    float depth;
    int queue;
  };
  std::vector<Item> opaque, blended;
  for (MeshRenderer* r : world.FindObjectsOfType<MeshRenderer>()) {
    if (!Visible(r, camera->cullingMask) || !r->mesh) continue;
    const Matrix4x4& m = r->transform()->localToWorldMatrix();
    Item it{r, &m, Vector3::Dot(r->transform()->position() - camPos, camFwd), 0};
    bool isBlended = r->DrawnColor("_Color").a < 0.999f || (r->sharedMaterial && r->sharedMaterial->isBlended());
    if (isBlended) {
      if (r->DrawnColor("_Color").a <= 0.001f) continue;
      it.queue = r->sharedMaterial ? r->sharedMaterial->renderQueue : 0;
      blended.push_back(it);
    } else {
      opaque.push_back(it);
    }
  }

  // Near to far, so hidden pixels fail the depth test before they are shaded.
  std::sort(opaque.begin(), opaque.end(), [](const Item& a, const Item& b) { return a.depth < b.depth; });
  glDisable(GL_BLEND);
  for (const Item& it : opaque) DrawMesh(*it.r, *it.model, false);
  DrawSky(*camera);
  currentProgram_ = -1;
  UseMeshProgram(false);
  glDepthMask(GL_TRUE);

  // Ground shadows: every caster flattened onto the ground plane, each pixel darkened once.
  float strength = light ? light->shadowStrength : look.shadowStrength;
  if (strength > 0 && travel.y < -0.1f) {
    const float ground = light ? light->shadowPlaneY : 0.0f;
    const Matrix4x4 flatten = ShadowMatrix(travel, ground + 0.002f);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_STENCIL_TEST);
    glStencilFunc(GL_EQUAL, 0, 0xff);
    glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
    glDepthMask(GL_FALSE);
    glUniform1i(mu_.lit, 0);
    glUniform4f(mu_.color, 0, 0, 0, strength);
    glUniform3f(mu_.emission, 0, 0, 0);
    auto castShadow = [&](const Item& it) {
      if (!it.r->castShadows || it.r->bounds().min().y < ground - 0.01f) return;
      // Only the triangles facing the light: flattened, they already cover the whole shadow.
      DrawMesh(*it.r, flatten * *it.model, true, it.model);
    };
    for (const Item& it : opaque) castShadow(it);
    for (const Item& it : blended) castShadow(it);
    glDisable(GL_STENCIL_TEST);
    glDepthMask(GL_TRUE);
  }

  // Blended meshes: far to near, without writing depth.
  std::stable_sort(blended.begin(), blended.end(), [](const Item& a, const Item& b) {
    return a.queue != b.queue ? a.queue < b.queue : a.depth > b.depth;
  });
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  for (const Item& it : blended) DrawMesh(*it.r, *it.model, false);

  std::vector<SpriteBatch> sprites;
  CollectSprites(world, *camera, sprites);
  glDisable(GL_CULL_FACE);
  DrawSprites(sprites, viewProj);
  glDepthMask(GL_TRUE);
  glEnable(GL_CULL_FACE);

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
