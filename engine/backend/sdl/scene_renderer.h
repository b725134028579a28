// Draws the world as the main camera sees it: background, lit meshes, ground shadows, blended
// meshes back to front, then labels, pictures, particles and trails.
//
// Meshes that share a mesh, texture and shader are drawn in one instanced call, their placement
// and colours (material or property block) as instance data; the ground shadow is drawn from the
// same instances, on the pixels of the surfaces that lie on the ground plane. Renderers outside
// the view are skipped and round meshes drawn small use their coarser stand-ins (Mesh::lods).
// Every list a frame fills keeps its storage, so a steady frame makes no heap allocation.
#pragma once

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/backend/sdl/gl.h"
#include "engine/backend/sdl/gl_draw.h"
#include "engine/core/math.h"

namespace engine {

class World;
class Mesh;
class Camera;
class MeshRenderer;

// How pixels are filled. Software renderers (llvmpipe and the like) pay for every pixel on the
// processor: they light per vertex. Graphics hardware gets the full look: lighting and highlights
// per pixel.
enum class FillPath { Full, Software };

class SceneRenderer {
 public:
  SceneRenderer(GlDraw& draw, FillPath path);
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  void Draw(World& world, int width, int height);
  FillPath fillPath() const { return path_; }
  // Of the last frame (for benchmarks and the frame-time overlay): draw calls, triangles drawn
  // (shadows included) and meshes drawn.
  int drawCalls() const { return drawCalls_; }
  int64_t triangles() const { return triangles_; }
  int meshesDrawn() const { return meshesDrawn_; }

 private:
  struct GpuMesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei count = 0;
    uint64_t revision = 0;
    int64_t lastUsed = 0;
  };
  // Per-instance data, as the mesh programs read it (attributes 3 to 10).
  struct Instance {
    float model[12];  // rows of the placement (3 x 4)
    float normal[9];  // rows of the normals' matrix (inverse transpose)
    float color[4];   // plain "_Color"
    float emission[3];
    float gloss;
  };
  // One draw: `count` instances from `first` of one mesh with one look.
  struct Batch {
    GpuMesh* mesh;
    GpuMesh* shadowMesh;  // the coarsest stand-in, for the flattened shadow
    const Mesh* key;      // the mesh drawn (a stand-in or the mesh itself)
    GLuint texture;       // 0: none
    bool lit, mirrored, casts, receives, visible;
    int first, count;
    float depth;  // of the nearest instance (blended: of this one)
    int queue;    // blended only: the material's render queue
  };
  struct SpriteVertex {
    float x, y, z, u, v, r, g, b, a;
  };
  struct SpriteBatch {
    GLuint texture;
    float sortKey;
    int order, index;  // index: collection order, for a stable sort
    int first, count;  // in spriteScratch_
  };

  GpuMesh* Upload(const Mesh& mesh);
  void CollectMeshes(World& world, Camera& camera, int height, bool shadows, Vector3 travel, float ground);
  void DrawBackground(Camera& camera, int width, int height);
  void DrawSky(Camera& camera, int width, int height);
  void UseMeshProgram(bool textured);
  void DrawBatch(const Batch& b, bool shadow);
  void CollectSprites(World& world, Camera& camera);
  void DrawSprites(const Matrix4x4& viewProj);

  GlDraw& draw_;
  FillPath path_;
  struct MeshUniforms {
    GLint viewProj, tex, lit, lightDir, lightColor, ambient, camPos;
  };
  struct MeshProgram {
    std::optional<LazyProgram> program;
    MeshUniforms u{};
    int64_t frameSet = 0;  // the frame whose camera and light it was last given
  };
  MeshProgram meshPrograms_[2];  // without, with a texture
  int currentProgram_ = -1;
  // The frame's camera and light, given to each mesh program at its first use in the frame.
  struct MeshFrame {
    Matrix4x4 viewProj;
    Vector3 lightDir, camPos;
    Color lightColor, ambient;
  } meshFrame_;
  std::optional<LazyProgram> shadowProgram_;
  GLint shadowViewProj_ = -1, shadowFlatten_ = -1, shadowColor_ = -1;
  StreamBuffer instanceBuffer_;
  std::optional<LazyProgram> spriteProgram_;
  GLuint spriteVao_ = 0;
  StreamBuffer spriteBuffer_;
  GLuint discTexture_ = 0;
  GLint spriteViewProj_ = -1;
  std::unordered_map<uint64_t, GpuMesh> meshes_;

  // The frame's lists, cleared and refilled every frame.
  struct Candidate {
    const MeshRenderer* renderer;
    const Mesh* mesh;
    float depth;
    bool blended, visible, casts, receives;
  };
  std::vector<Candidate> candidates_;
  std::vector<int> order_;
  std::vector<int> batchOf_;
  std::vector<Batch> opaque_, blended_;
  std::vector<Instance> instances_;
  bool anyReceiver_ = false;
  std::vector<SpriteVertex> spriteScratch_, spriteVertices_;
  std::vector<SpriteBatch> spriteBatches_;
  struct SpriteDraw {
    GLuint texture;
    GLint first;
    GLsizei count;
  };
  std::vector<SpriteDraw> spriteDraws_;

  int64_t frame_ = 0;
  int drawCalls_ = 0;
  int64_t triangles_ = 0;
  int meshesDrawn_ = 0;
};

}  // namespace engine
