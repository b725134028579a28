#include "engine/render/mesh.h"

#include <atomic>
#include <cstdlib>
#include <functional>
#include <map>
#include <mutex>

#include "engine/core/log.h"

namespace engine {

static std::atomic<uint64_t> nextMeshId{1};

Mesh::Mesh() : id_(nextMeshId++) {}

void Mesh::RecalculateBounds() {
  if (vertices.empty()) {
    bounds_ = {};
    return;
  }
  Vector3 lo = vertices[0], hi = vertices[0];
  for (const Vector3& v : vertices) {
    lo = Vector3::Min(lo, v);
    hi = Vector3::Max(hi, v);
  }
  bounds_ = {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}

const Mesh& Mesh::ForScreenSize(float pixels) const {
  const Mesh* chosen = this;
  for (const Lod& lod : lods)
    if (pixels <= lod.maxPixels) chosen = lod.mesh.get();
  return *chosen;
}

namespace {

// `parts` (each through `pick`) as one mesh, and the box of the parts' boxes as placed.
template <class Pick>
std::shared_ptr<Mesh> Merge(const std::vector<Mesh::Part>& parts, Pick pick, Bounds& box) {
  auto out = std::make_shared<Mesh>();
  bool first = true;
  for (const Mesh::Part& part : parts) {
    const Mesh* mesh = pick(part);
    if (!mesh) continue;
    const Matrix4x4& m = part.placement;
    // Normals go by the inverse transpose: its columns are the cross products of the columns.
    const Vector3 a{m.m[0][0], m.m[0][1], m.m[0][2]}, b{m.m[1][0], m.m[1][1], m.m[1][2]},
        c{m.m[2][0], m.m[2][1], m.m[2][2]};
    const Vector3 bc = Vector3::Cross(b, c), ca = Vector3::Cross(c, a), ab = Vector3::Cross(a, b);
    const float det = Vector3::Dot(a, bc);
    const uint32_t base = static_cast<uint32_t>(out->vertices.size());
    for (size_t i = 0; i < mesh->vertices.size(); ++i) {
      out->vertices.push_back(m.MultiplyPoint3x4(mesh->vertices[i]));
      Vector3 n = i < mesh->normals.size() ? mesh->normals[i] : Vector3::up();
      out->normals.push_back(((bc * n.x + ca * n.y + ab * n.z) * (det < 0 ? -1.0f : 1.0f)).normalized());
      out->uv.push_back(i < mesh->uv.size() ? mesh->uv[i] : Vector2{});
    }
    // A mirroring placement turns the triangles over: swapped back, they stay clockwise from outside.
    for (size_t t = 0; t + 2 < mesh->triangles.size(); t += 3) {
      const uint32_t* v = &mesh->triangles[t];
      out->triangles.insert(out->triangles.end(),
                            {base + v[0], det < 0 ? base + v[2] : base + v[1], det < 0 ? base + v[1] : base + v[2]});
    }
    const Bounds& local = mesh->bounds();
    for (int i = 0; i < 8; ++i) {
      Vector3 corner{i & 1 ? local.extents.x : -local.extents.x, i & 2 ? local.extents.y : -local.extents.y,
                     i & 4 ? local.extents.z : -local.extents.z};
      Vector3 p = m.MultiplyPoint3x4(local.center + corner);
      if (first)
        box = {p, {}};
      else
        box.Encapsulate(p);
      first = false;
    }
  }
  return out;
}

}  // namespace

std::shared_ptr<Mesh> Mesh::Combine(const std::vector<Part>& parts) {
  Bounds combinedBox;
  std::shared_ptr<Mesh> combined = Merge(
      parts, [](const Part& p) { return p.mesh.get(); }, combinedBox);
  // The shadow as the parts' own would be: the coarsest stand-in of each part that casts one.
  bool shadowDiffers = false;
  for (const Part& p : parts)
    if (p.mesh && (!p.castsShadow || !p.mesh->lods.empty())) shadowDiffers = true;
  if (shadowDiffers) {
    Bounds shadowBox;
    combined->shadowCaster = Merge(
        parts, [](const Part& p) { return p.mesh && p.castsShadow ? &p.mesh->coarsest() : nullptr; }, shadowBox);
    combined->shadowCaster->bounds_ = shadowBox;
  }
  combined->bounds_ = combinedBox;
  return combined;
}

namespace {

// The widest (in pixels) a mesh can be drawn whose round part, `radiusShare` of the mesh's
// bounding diameter, turns in `facetsPerTurn` facets that stray at most half a pixel from the curve.
float MaxPixels(float radiusShare, int facetsPerTurn) {
  return 0.5f / (radiusShare * (1 - std::cos(Mathf::PI / static_cast<float>(facetsPerTurn))));
}

// `mesh` with the stand-ins make(d) for each detail d (coarser ones later); the round part of
// `radius` turns in facetsPerTurn(d) facets in each.
template <class Make, class Turn>
std::shared_ptr<Mesh> WithLods(std::shared_ptr<Mesh> mesh, float radius, std::initializer_list<int> details, Make make,
                               Turn facetsPerTurn) {
  const float share = radius / (2 * mesh->bounds().extents.magnitude());
  for (int d : details) mesh->lods.push_back({MaxPixels(share, facetsPerTurn(d)), make(d)});
  return mesh;
}

std::shared_ptr<Mesh> RoundAboutY(std::shared_ptr<Mesh> mesh) {
  mesh->roundAboutY = true;
  return mesh;
}

// Collects vertices and triangles; every triangle is turned to face the way its vertex normals
// point, so the shape builders need not care about winding.
struct Builder {
  std::shared_ptr<Mesh> mesh = std::make_shared<Mesh>();
  uint32_t Add(Vector3 p, Vector3 n, Vector2 uv) {
    mesh->vertices.push_back(p);
    mesh->normals.push_back(n.normalized());
    mesh->uv.push_back(uv);
    return static_cast<uint32_t>(mesh->vertices.size() - 1);
  }
  void Triangle(uint32_t a, uint32_t b, uint32_t c) {
    const auto& v = mesh->vertices;
    const auto& n = mesh->normals;
    Vector3 face = Vector3::Cross(v[b] - v[a], v[c] - v[a]);
    if (face.sqrMagnitude() < 1e-14f) return;  // degenerate (a pole or a zero-length strip)
    if (Vector3::Dot(face, n[a] + n[b] + n[c]) < 0) std::swap(b, c);
    mesh->triangles.insert(mesh->triangles.end(), {a, b, c});
  }
  void QuadIdx(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {  // a b c d around the quad
    Triangle(a, b, c);
    Triangle(a, c, d);
  }
  std::shared_ptr<Mesh> Done() {
    mesh->RecalculateBounds();
    return mesh;
  }
};

// A profile point of a shape turned around the y axis: distance from the axis, height, and the
// normal's outward and upward parts.
struct ProfilePoint {
  float r, y, nr, ny;
};

// Turns a profile around the y axis. Consecutive points form a band; a point repeated with another
// normal makes a sharp edge.
std::shared_ptr<Mesh> Lathe(const std::vector<ProfilePoint>& profile, int segments) {
  Builder b;
  const int rows = static_cast<int>(profile.size());
  for (int i = 0; i < rows; ++i) {
    for (int s = 0; s <= segments; ++s) {
      float u = static_cast<float>(s) / segments;
      float a = u * 2 * Mathf::PI;
      float c = std::cos(a), sn = std::sin(a);
      const ProfilePoint& p = profile[static_cast<size_t>(i)];
      b.Add({p.r * c, p.y, p.r * sn}, {p.nr * c, p.ny, p.nr * sn},
            {u, rows > 1 ? 1.0f - static_cast<float>(i) / (rows - 1) : 0});
    }
  }
  const uint32_t stride = static_cast<uint32_t>(segments + 1);
  for (int i = 0; i + 1 < rows; ++i)
    for (int s = 0; s < segments; ++s) {
      uint32_t a = static_cast<uint32_t>(i) * stride + static_cast<uint32_t>(s);
      b.QuadIdx(a, a + 1, a + 1 + stride, a + stride);
    }
  return b.Done();
}

std::vector<ProfilePoint> Arc(float cy, float radius, float fromDeg, float toDeg, int steps) {
  std::vector<ProfilePoint> out;
  for (int i = 0; i <= steps; ++i) {
    float a = (fromDeg + (toDeg - fromDeg) * static_cast<float>(i) / steps) * Mathf::Deg2Rad;
    out.push_back({radius * std::cos(a), cy + radius * std::sin(a), std::cos(a), std::sin(a)});
  }
  return out;
}

// Positions along one side of a rounded box: the flat part spans [-inner, inner], the rounded
// ends add `segments` steps each.
std::vector<float> RoundedSteps(float half, float radius, int segments) {
  std::vector<float> out;
  float inner = half - radius;
  for (int k = 0; k <= segments; ++k) out.push_back(-half + radius * (1 - std::cos(Mathf::PI / 2 * k / segments)));
  if (inner > 0) out.back() = -inner;
  for (int k = segments; k >= 0; --k) out.push_back(half - radius * (1 - std::cos(Mathf::PI / 2 * k / segments)));
  if (inner > 0) out[static_cast<size_t>(segments + 1)] = inner;
  return out;
}

}  // namespace

std::shared_ptr<Mesh> Mesh::Box(Vector3 size) { return RoundedBox(size, 0, 1); }

std::shared_ptr<Mesh> Mesh::RoundedBox(Vector3 size, float radius, int segments) {
  Vector3 h = size * 0.5f;
  radius = std::clamp(radius, 0.0f, std::min({h.x, h.y, h.z}));
  if (radius <= 0) segments = 1;
  Builder b;
  Vector3 inner = h - Vector3{radius, radius, radius};
  // Each face is a grid on the box's surface; grid points in the rounded margin are pushed onto
  // the rounded edge around the inner box.
  for (int axis = 0; axis < 3; ++axis) {
    for (int sign = -1; sign <= 1; sign += 2) {
      int ua = (axis + 1) % 3, va = (axis + 2) % 3;
      std::vector<float> us = radius > 0 ? RoundedSteps(h[ua], radius, segments) : std::vector<float>{-h[ua], h[ua]};
      std::vector<float> vs = radius > 0 ? RoundedSteps(h[va], radius, segments) : std::vector<float>{-h[va], h[va]};
      uint32_t base = static_cast<uint32_t>(b.mesh->vertices.size());
      for (size_t j = 0; j < vs.size(); ++j)
        for (size_t i = 0; i < us.size(); ++i) {
          Vector3 p;
          p[axis] = sign * h[axis];
          p[ua] = us[i];
          p[va] = vs[j];
          Vector3 n, pos = p;
          if (radius > 0) {
            Vector3 core{std::clamp(p.x, -inner.x, inner.x), std::clamp(p.y, -inner.y, inner.y),
                         std::clamp(p.z, -inner.z, inner.z)};
            n = (p - core).normalized();
            pos = core + n * radius;
          } else {
            n[axis] = static_cast<float>(sign);
          }
          b.Add(pos, n, {static_cast<float>(i) / (us.size() - 1), static_cast<float>(j) / (vs.size() - 1)});
        }
      const uint32_t stride = static_cast<uint32_t>(us.size());
      for (uint32_t j = 0; j + 1 < vs.size(); ++j)
        for (uint32_t i = 0; i + 1 < us.size(); ++i) {
          uint32_t a = base + j * stride + i;
          b.QuadIdx(a, a + 1, a + 1 + stride, a + stride);
        }
    }
  }
  return b.Done();
}

std::shared_ptr<Mesh> Mesh::Sphere(float radius, int segments, int rings) {
  return Lathe(Arc(0, radius, 90, -90, rings), segments);
}

std::shared_ptr<Mesh> Mesh::Cylinder(float radius, float height, int segments) {
  float t = height / 2;
  return Lathe(
      {{0, t, 0, 1}, {radius, t, 0, 1}, {radius, t, 1, 0}, {radius, -t, 1, 0}, {radius, -t, 0, -1}, {0, -t, 0, -1}},
      segments);
}

std::shared_ptr<Mesh> Mesh::Capsule(float radius, float height, int segments, int rings) {
  float straight = std::max(0.0f, height / 2 - radius);
  std::vector<ProfilePoint> p = Arc(straight, radius, 90, 0, rings);
  std::vector<ProfilePoint> lower = Arc(-straight, radius, 0, -90, rings);
  p.insert(p.end(), lower.begin(), lower.end());
  return Lathe(p, segments);
}

std::shared_ptr<Mesh> Mesh::Cone(float radius, float height, int segments) {
  float len = std::sqrt(radius * radius + height * height);
  float nr = height / len, ny = radius / len;
  return Lathe({{0, height, nr, ny}, {radius, 0, nr, ny}, {radius, 0, 0, -1}, {0, 0, 0, -1}}, segments);
}

std::shared_ptr<Mesh> Mesh::Torus(float radius, float tube, int segments, int sides) {
  std::vector<ProfilePoint> p = Arc(0, tube, 0, 360, sides);
  for (ProfilePoint& q : p) q.r += radius;
  return Lathe(p, segments);
}

std::shared_ptr<Mesh> Mesh::Plane(Vector2 size, int subdivisions) {
  Builder b;
  int n = std::max(1, subdivisions);
  for (int j = 0; j <= n; ++j)
    for (int i = 0; i <= n; ++i) {
      float u = static_cast<float>(i) / n, v = static_cast<float>(j) / n;
      b.Add({(u - 0.5f) * size.x, 0, (v - 0.5f) * size.y}, Vector3::up(), {u, v});
    }
  const uint32_t stride = static_cast<uint32_t>(n + 1);
  for (uint32_t j = 0; j < static_cast<uint32_t>(n); ++j)
    for (uint32_t i = 0; i < static_cast<uint32_t>(n); ++i) {
      uint32_t a = j * stride + i;
      b.QuadIdx(a, a + 1, a + 1 + stride, a + stride);
    }
  return b.Done();
}

std::shared_ptr<Mesh> Mesh::Quad(Vector2 size) {
  Builder b;
  float x = size.x / 2, y = size.y / 2;
  uint32_t a = b.Add({-x, -y, 0}, Vector3::back(), {0, 0});
  b.Add({x, -y, 0}, Vector3::back(), {1, 0});
  b.Add({x, y, 0}, Vector3::back(), {1, 1});
  b.Add({-x, y, 0}, Vector3::back(), {0, 1});
  b.QuadIdx(a, a + 1, a + 2, a + 3);
  return b.Done();
}

// The round named meshes in `facets` facets round, by name (a torus's tube in 4 facets up to 12
// round, else 8), for the "NAME@FACETS" names and the stand-ins alike.
static std::shared_ptr<Mesh> InFacets(const std::string& name, int facets) {
  if (name == "cylinder") return Mesh::Cylinder(0.5f, 2, facets);
  if (name == "cone") return Mesh::Cone(0.5f, 1, facets);
  if (name == "torus") return Mesh::Torus(0.5f, 0.15f, facets, facets > 12 ? 8 : 4);
  return nullptr;
}

// The named meshes with their stand-ins (a rounded box of s segments turns a quarter in 2s facets).
// Facet counts are multiples of four (rings of a sphere even), so every stand-in keeps the size.
static const std::map<std::string, std::function<std::shared_ptr<Mesh>()>>& Makers() {
  static const std::map<std::string, std::function<std::shared_ptr<Mesh>()>> makers = {
      {"box",
       [] {
         return Mesh::Box({1, 1, 1});
       }},
      {"roundedBox",
       [] {
         return WithLods(
             Mesh::RoundedBox({1, 1, 1}, 0.1f, 3), 0.1f, {2, 1},
             [](int s) {
               return Mesh::RoundedBox({1, 1, 1}, 0.1f, s);
             },
             [](int s) { return 8 * s; });
       }},
      {"sphere",
       [] {
         return WithLods(
             Mesh::Sphere(0.5f), 0.5f, {16, 12, 8}, [](int n) { return Mesh::Sphere(0.5f, n, n / 2); },
             [](int n) { return n; });
       }},
      {"cylinder",
       [] {
         return RoundAboutY(WithLods(
             Mesh::Cylinder(0.5f, 2), 0.5f, {16, 12, 8}, [](int n) { return InFacets("cylinder", n); },
             [](int n) { return n; }));
       }},
      {"capsule",
       [] {
         return WithLods(
             Mesh::Capsule(0.5f, 2), 0.5f, {16, 12, 8},
             [](int n) { return Mesh::Capsule(0.5f, 2, n, std::max(2, n / 3)); }, [](int n) { return n; });
       }},
      {"cone",
       [] {
         return RoundAboutY(WithLods(
             Mesh::Cone(0.5f, 1), 0.5f, {16, 12, 8}, [](int n) { return InFacets("cone", n); },
             [](int n) { return n; }));
       }},
      {"torus",
       [] {
         return RoundAboutY(WithLods(
             // Turns of four (the size kept on every axis); the coarsest a ring of a few pixels.
             Mesh::Torus(0.5f, 0.15f), 0.65f, {20, 12, 8},
             [](int n) { return Mesh::Torus(0.5f, 0.15f, n, n > 8 ? 8 : 4); }, [](int n) { return n; }));
       }},
      {"plane",
       [] {
         return Mesh::Plane({10, 10});
       }},
      {"quad",
       [] {
         return Mesh::Quad({1, 1});
       }},
  };
  return makers;
}

// "cone@8": the round mesh "cone" in 8 facets round, without finer stand-ins; null when it is not one.
static std::shared_ptr<Mesh> MakeInFacets(const std::string& name) {
  size_t at = name.find('@');
  if (at == std::string::npos) return nullptr;
  int facets = std::atoi(name.c_str() + at + 1);
  if (facets < 3 || facets > 256 || name.substr(at + 1) != std::to_string(facets)) return nullptr;
  return InFacets(name.substr(0, at), facets);
}

bool Mesh::IsProceduralName(const std::string& name) { return Makers().count(name) != 0 || MakeInFacets(name); }

std::shared_ptr<Mesh> Mesh::Get(const std::string& name) {
  static std::mutex mutex;
  static std::map<std::string, std::shared_ptr<Mesh>> made;
  std::lock_guard lock(mutex);
  if (auto it = made.find(name); it != made.end()) return it->second;
  auto maker = Makers().find(name);
  std::shared_ptr<Mesh> mesh = maker != Makers().end() ? maker->second() : MakeInFacets(name);
  if (!mesh) {
    Log::Error(
        "unknown mesh \"{}\" (box, roundedBox, sphere, cylinder, capsule, cone, torus, plane, quad; "
        "cylinder, cone or torus@FACETS)",
        name);
    return nullptr;
  }
  mesh->name = name;
  mesh->path = name;  // how data files name a built-in mesh, so written files name it again
  made[name] = mesh;
  return mesh;
}

}  // namespace engine
