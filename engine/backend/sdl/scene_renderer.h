// Draws the world as the main camera sees it: background, lit meshes, ground shadows, blended
// meshes back to front, then labels, pictures, particles and trails.
#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"

namespace engine {

class World;
class Mesh;
class Camera;
class MeshRenderer;
struct GlDraw;

class SceneRenderer {
 public:
  explicit SceneRenderer(GlDraw& draw);
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  void Draw(World& world, int width, int height);
  // Draw calls of the last frame (for the frame-time overlay and benchmarks).
  int drawCalls() const { return drawCalls_; }

 private:
  struct GpuMesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei count = 0;
    uint64_t revision = 0;
    int64_t lastUsed = 0;
  };
  struct SpriteVertex {
    float x, y, z, u, v, r, g, b, a;
  };
  struct SpriteBatch {
    GLuint texture;
    float sortKey;
    int order;
    std::vector<SpriteVertex> vertices;
  };
  GpuMesh* Upload(const Mesh& mesh);
  void DrawBackground(Camera& camera, int width, int height);
  void DrawSky(Camera& camera);
  void DrawMesh(const MeshRenderer& r, const Matrix4x4& model, bool shadowPass, const Matrix4x4* shadowModel = nullptr);
  void DrawSprites(const std::vector<SpriteBatch>& batches, const Matrix4x4& viewProj);
  void CollectSprites(World& world, Camera& camera, std::vector<SpriteBatch>& out);

  GlDraw& draw_;
  struct MeshUniforms {
    GLint viewProj, model, normalMat, color, emission, tex, lit, lightDir, lightColor, ambient, camPos, gloss;
  };
  struct MeshProgram {
    GLuint id = 0;
    MeshUniforms u{};
  };
  void UseMeshProgram(bool textured);
  MeshProgram meshPrograms_[2];  // without, with a texture
  int currentProgram_ = -1;
  MeshUniforms mu_{};            // of the program in use
  GLuint spriteProgram_ = 0;
  GLuint spriteVao_ = 0, spriteVbo_ = 0;
  GLuint skyProgram_ = 0, skyVao_ = 0, skyVbo_ = 0;
  GLint skyTop_ = -1, skyBottom_ = -1;
  GLuint discTexture_ = 0;
  GLint spriteViewProj_ = -1;
  std::unordered_map<uint64_t, GpuMesh> meshes_;
  int64_t frame_ = 0;
  int drawCalls_ = 0;
};

}  // namespace engine
