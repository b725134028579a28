// Triangle meshes. The engine makes its meshes in code, by name:
//   "box" (1 x 1 x 1), "roundedBox" (1 x 1 x 1, corner radius 0.1), "sphere" (radius 0.5),
//   "cylinder" (radius 0.5, height 2), "capsule" (radius 0.5, height 2), "cone" (radius 0.5,
//   height 1, base at y = 0), "torus" (radius 0.5, tube 0.15, in the xz plane), "plane" (10 x 10
//   in xz, facing +y), "quad" (1 x 1 in xy, facing -z, towards a camera looking along +z).
// All are centred on the origin unless said otherwise. Mesh::Get(name) returns one shared mesh
// per name; the factories make meshes with other sizes. "cylinder@8", "cone@8" and "torus@12" (any
// count of facets round; a torus's tube turns in 4 facets up to 12, else 8) are those round meshes
// made that coarse and drawn so at every size: for small parts seen only small, where even the
// stand-ins below keep more facets than show. A content path "Meshes/NAME" in a data
// file names the same shared meshes.
//
// Mesh::Combine makes one mesh of several placed ones: an object of a few fixed parts drawn in one
// draw instead of one per part. A content path naming no built-in mesh ("Tugwick/Meshes/Pin3")
// loads such a mesh from NAME.json: {"parts": [{"mesh": "Meshes/cone@8", "position": [x, y, z],
// "rotation": [Euler degrees], "scale": [x, y, z], "castShadows": false}, ...]}, each part placed
// as a child object of those fields would be.
//
// The round named meshes carry coarser stand-ins (`lods`) that the renderer draws when the mesh is
// small on screen: each is used up to the size at which its facets would stray half a pixel from
// the true curve, so a shelf of small goods costs a small share of the triangles of the fine mesh.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/asset.h"
#include "engine/core/math.h"

namespace engine {

class Mesh : public Asset {
 public:
  std::vector<Vector3> vertices;
  std::vector<Vector3> normals;
  std::vector<Vector2> uv;
  std::vector<uint32_t> triangles;  // three indices per triangle, clockwise seen from outside

  // A coarser stand-in, drawn while the mesh's bounding sphere is at most `maxPixels` across.
  struct Lod {
    float maxPixels = 0;
    std::shared_ptr<Mesh> mesh;
  };
  std::vector<Lod> lods;  // from the finest to the coarsest (decreasing maxPixels)
  // Round about its y axis only (cylinders, cones, rings): how finely it is drawn follows its girth
  // on screen, however long it is stretched along y.
  bool roundAboutY = false;

  // What is flattened onto the ground for its shadow in place of the coarsest stand-in (a combined
  // mesh's parts that cast one); null: the coarsest stand-in.
  std::shared_ptr<Mesh> shadowCaster;

  // This mesh or the coarsest stand-in that holds at `pixels` across on screen.
  const Mesh& ForScreenSize(float pixels) const;
  const Mesh& coarsest() const { return lods.empty() ? *this : *lods.back().mesh; }
  const Mesh& shadowMesh() const { return shadowCaster ? *shadowCaster : coarsest(); }

  const Bounds& bounds() const { return bounds_; }
  void RecalculateBounds();
  uint64_t id() const { return id_; }
  uint64_t revision = 0;  // bump after changing the arrays so backends upload again

  // The shared mesh of that name; null (logged) for an unknown name.
  static std::shared_ptr<Mesh> Get(const std::string& name);
  static bool IsProceduralName(const std::string& name);

  static std::shared_ptr<Mesh> Box(Vector3 size);
  static std::shared_ptr<Mesh> RoundedBox(Vector3 size, float radius, int segments = 4);
  static std::shared_ptr<Mesh> Sphere(float radius, int segments = 24, int rings = 16);
  static std::shared_ptr<Mesh> Cylinder(float radius, float height, int segments = 24);
  static std::shared_ptr<Mesh> Capsule(float radius, float height, int segments = 24, int rings = 8);
  static std::shared_ptr<Mesh> Cone(float radius, float height, int segments = 24);
  static std::shared_ptr<Mesh> Torus(float radius, float tube, int segments = 32, int sides = 12);
  static std::shared_ptr<Mesh> Plane(Vector2 size, int subdivisions = 1);
  static std::shared_ptr<Mesh> Quad(Vector2 size);

  // A part of a combined mesh: `mesh` as placed by `placement` (a child's local matrix).
  struct Part {
    std::shared_ptr<Mesh> mesh;
    Matrix4x4 placement;
    bool castsShadow = true;
  };
  // The parts as one mesh, drawn in their full detail (without stand-ins). Its box holds each
  // part's box as placed, so what was fitted to the parts' boxes fits it the same. Parts without
  // a mesh are left out.
  static std::shared_ptr<Mesh> Combine(const std::vector<Part>& parts);

  Mesh();

 private:
  Bounds bounds_;
  uint64_t id_;
};

}  // namespace engine
