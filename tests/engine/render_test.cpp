// Materials (shared, per-renderer copies, property blocks, files), procedural meshes, particles,
// trails and render components in scene files.
#include "engine/render/render.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/backend/headless/harness.h"
#include "engine/core/log.h"
#include "engine/scene/enabled_components.h"
#include "engine/scene/resources.h"
#include "engine/scene/world.h"
#include "tests/support/temp_content.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// A world over a content folder of its own, with files written by the test.
class RenderTest : public ::testing::Test {
 protected:
  RenderTest() : h(content_.Options()) {}

  void Write(const std::string& rel, const std::string& text) { content_.Write(rel, text); }
  // Makes an object with a box to draw. The material may be null, which the test of the renderer
  // list uses.
  MeshRenderer* MakeRenderer(const std::string& name, std::shared_ptr<Material> m, Transform* parent = nullptr) {
    GameObject* go = h.world().CreateObject(name, parent);
    auto* r = go->AddComponent<MeshRenderer>();
    r->mesh = Mesh::Get("box");
    r->sharedMaterial = std::move(m);
    return r;
  }

  // Must stay declared before the harness: members are built in this order, and the constructor
  // takes the harness options from the content folder. Destruction runs the other way round, so
  // the folder outlasts the world.
  TempContent content_{"render_test"};
  Harness h;
};

const Color kRed{1, 0, 0, 1}, kBlue{0, 0, 1, 1}, kGreen{0, 1, 0, 1};

// Two renderers start on one material. A change to it shows in both, until one asks for material()
// and gets a copy that only it draws with.
TEST_F(RenderTest, SharedMaterialChangesEveryUserWhilePerRendererCopyChangesOne) {
  auto shared = std::make_shared<Material>();
  shared->color = kRed;
  MeshRenderer* a = MakeRenderer("A", shared);
  MeshRenderer* b = MakeRenderer("B", shared);

  // "_Color" and the color field are one value: it is set by name here and read through the field
  // below.
  shared->SetColor("_Color", kBlue);
  EXPECT_EQ(a->DrawnColor("_Color"), kBlue);
  EXPECT_EQ(b->DrawnColor("_Color"), kBlue);

  // The first call makes the copy and puts it in sharedMaterial, so later calls return the same
  // pointer.
  Material* own = a->material();
  EXPECT_EQ(a->material(), own) << "the copy is made once";
  own->SetColor("_Color", kGreen);
  own->SetColor("_EmissionColor", kRed);
  EXPECT_EQ(a->DrawnColor("_Color"), kGreen);
  EXPECT_EQ(a->DrawnColor("_EmissionColor"), kRed);
  EXPECT_EQ(b->DrawnColor("_Color"), kBlue);
  EXPECT_EQ(shared->color, kBlue);
  // A property added to the copy must not appear in the material it was copied from.
  EXPECT_FALSE(shared->HasColor("_EmissionColor"));
  EXPECT_EQ(a->sharedMaterial.get(), own) << "the copy becomes the renderer's material";

  // Assigning another shared material and asking again makes a fresh copy of that one.
  // The old copy is held, so that the new one cannot be made at its address.
  std::shared_ptr<Material> oldCopy = a->sharedMaterial;
  // Replacing sharedMaterial drops the renderer's claim to its old copy, so the next material()
  // call has to copy again, this time from the blue material.
  a->sharedMaterial = shared;
  EXPECT_NE(a->material(), oldCopy.get());
  EXPECT_NE(a->material(), shared.get());
  EXPECT_EQ(a->material()->color, kBlue);
}

// A block lies over the material for one renderer only: a property is looked up in the block first
// and then in the material.
TEST_F(RenderTest, PropertyBlockOverridesOneRendererAndLeavesTheMaterial) {
  auto shared = std::make_shared<Material>();
  shared->color = kRed;
  shared->SetColor("_EmissionColor", kBlue);
  shared->SetFloat("_Glossiness", 0.25f);
  MeshRenderer* a = MakeRenderer("A", shared);
  MeshRenderer* b = MakeRenderer("B", shared);
  // Compared after the block is set, to show that drawing with overrides does not count as a
  // change to the material.
  uint64_t before = shared->revision();

  MaterialPropertyBlock block;
  a->GetPropertyBlock(block);
  // A renderer without overrides hands out an empty block.
  EXPECT_TRUE(block.isEmpty());
  block.SetColor("_Color", kGreen);
  block.SetFloat("_Glossiness", 0.9f);
  a->SetPropertyBlock(block);

  EXPECT_EQ(a->DrawnColor("_Color"), kGreen);
  EXPECT_EQ(a->DrawnColor("_EmissionColor"), kBlue) << "properties the block lacks come from the material";
  EXPECT_FLOAT_EQ(a->DrawnFloat("_Glossiness"), 0.9f);
  EXPECT_EQ(b->DrawnColor("_Color"), kRed);
  EXPECT_EQ(shared->color, kRed);
  EXPECT_FLOAT_EQ(shared->GetFloat("_Glossiness"), 0.25f);
  EXPECT_EQ(shared->revision(), before);

  // Setting an empty block takes the overrides away, and the material's red shows again.
  block.Clear();
  a->SetPropertyBlock(block);
  EXPECT_EQ(a->DrawnColor("_Color"), kRed);
}

// Instantiate copies the pointers to mesh and material, not what they point to. Plain fields such
// as castShadows are copied by value.
TEST_F(RenderTest, CopiesKeepMaterialReferencesAndMakeTheirOwnCopyOnRequest) {
  auto shared = std::make_shared<Material>();
  GameObject* tpl = h.world().CreateTemplateRoot("Good");
  auto* r = tpl->AddComponent<MeshRenderer>();
  r->sharedMaterial = shared;
  r->mesh = Mesh::Get("sphere");
  r->castShadows = false;

  GameObject* copy = Instantiate(*tpl);
  auto* rc = copy->GetComponent<MeshRenderer>();
  EXPECT_EQ(rc->sharedMaterial, shared);
  EXPECT_EQ(rc->mesh, Mesh::Get("sphere"));
  EXPECT_FALSE(rc->castShadows);

  // A live renderer with its own material: the copy draws with that same material until it asks
  // for its own, and changing the copy's own one leaves the original alone.
  Material* own = rc->material();
  own->color = kGreen;
  auto* rc2 = Instantiate(*copy)->GetComponent<MeshRenderer>();
  EXPECT_EQ(rc2->sharedMaterial.get(), own);
  // The copy holds the very pointer that the first renderer counts as its own, so material() must
  // know whose copy it is and not just that one exists. Otherwise blue would land in both.
  rc2->material()->color = kBlue;
  EXPECT_EQ(own->color, kGreen);
  // The material began as white, and neither the green nor the blue change reached it.
  EXPECT_EQ(shared->color, Color::white());
}

// A file can give colours as a hex string or as an array. An array of three numbers gets alpha 1,
// so [0, 0, 0.5] loads as (0, 0, 0.5, 1).
TEST_F(RenderTest, MaterialFilesLoadAndBadOnesAreNamed) {
  Write("Materials/Red.json",
        R"({"shader": "Standard", "color": "#FF0000", "colors": {"_EmissionColor": [0, 0, 0.5]},
            "floats": {"_Glossiness": 0.4}, "transparent": true})");
  auto m = h.world().resources().Load<Material>("Materials/Red");
  ASSERT_TRUE(m);
  EXPECT_EQ(m->name, "Red");
  EXPECT_EQ(m->GetColor("_Color"), kRed);
  EXPECT_EQ(m->GetColor("_EmissionColor"), Color(0, 0, 0.5f, 1));
  EXPECT_FLOAT_EQ(m->GetFloat("_Glossiness"), 0.4f);
  // Blending follows from "transparent" in the file; the colour itself has full alpha.
  EXPECT_TRUE(m->isBlended());
  EXPECT_EQ(h.world().resources().Load<Material>("Materials/Red"), m) << "loaded once and shared";

  struct Bad {
    const char* text;
    const char* says;
  };
  // Each entry pairs a faulty text with the part of the message that names the fault: wrong
  // top-level type, misspelt key, unreadable colour, and a number given as a string.
  const Bad bad[] = {
      {"[1, 2]", "not a JSON object"},
      {R"({"colour": "#FF0000"})", "unknown key \"colour\""},
      {R"({"color": "red"})", "field \"color\""},
      {R"({"floats": {"_Glossiness": "high"}})", "floats._Glossiness"},
  };
  int i = 0;
  for (const Bad& b : bad) {
    std::string name = "Bad" + std::to_string(i++);
    Write("Materials/" + name + ".json", b.text);
    // A new capture for each file, so that a message about an earlier one cannot satisfy the
    // checks.
    LogCapture log;
    EXPECT_FALSE(h.world().resources().Load<Material>("Materials/" + name)) << b.text;
    EXPECT_TRUE(log.Contains(LogLevel::Error, b.says)) << b.text;
    EXPECT_TRUE(log.Contains(LogLevel::Error, name + ".json")) << b.text;
  }
}

// Runs the whole way from text to drawn state: the scene names a mesh and a material file, and the
// loaded renderer holds both.
TEST_F(RenderTest, SceneFilesNameMeshesAndMaterials) {
  Write("Materials/Blue.json", R"({"color": [0, 0, 1]})");
  Write("Scenes/Shop.json", R"({"objects": [
    {"name": "Crate", "position": [0, 1, 0], "scale": [2, 2, 2], "components": [
      {"type": "MeshRenderer", "mesh": "roundedBox", "material": "Materials/Blue", "castShadows": false}]},
    {"name": "Label", "components": [{"type": "TextMesh", "text": "货架 🍎", "size": 0.3, "color": "#FFCC00"}]},
    {"name": "Sun", "rotation": [50, 30, 0], "components": [{"type": "Light", "intensity": 1.2}]}
  ]})");
  ASSERT_TRUE(h.LoadScene("Shop"));
  auto* r = GameObject::Find("Crate")->GetComponent<MeshRenderer>();
  ASSERT_TRUE(r && r->mesh && r->sharedMaterial);
  EXPECT_EQ(r->DrawnColor("_Color"), kBlue);
  EXPECT_FALSE(r->castShadows);
  // World bounds: a mesh 1 wide scaled by 2 is 2 wide, and its centre sits at the object's height
  // of 1.
  Bounds b = r->bounds();
  EXPECT_NEAR(b.center.y, 1, 1e-4);
  EXPECT_NEAR(b.size().x, 2, 1e-4);
  EXPECT_EQ(GameObject::Find("Label")->GetComponent<TextMesh>()->text, "货架 🍎");
  ASSERT_TRUE(Light::main());
  EXPECT_LT(Light::main()->direction().y, 0) << "pitched down, the light shines downwards";
}

// A combined mesh file draws its parts as child objects with those fields would: each part's
// vertices and normals placed so (a mirroring part's triangles still facing out), its box that of
// the children's boxes, and its ground shadow cast by the coarsest stand-ins of the parts that cast
// one. Loaded once and shared; a bad file is named and loads nothing.
TEST_F(RenderTest, CombinedMeshFilesPlaceTheirPartsAsChildObjectsWould) {
  // One placement text goes into both the mesh file and the scene, so the two descriptions cannot
  // drift apart.
  struct Part {
    const char* mesh;
    const char* placement;  // the fields that place it
    bool casts;
  };
  // The parts are chosen for their difficulties: uneven scale, a rotation together with uneven
  // scale, a part that casts no shadow, and a mirroring scale of -2 on one axis, which reverses
  // the winding of triangles.
  const Part parts[] = {
      {"cylinder", R"("position": [0, 2, 0], "scale": [1, 3, 1])", true},
      {"cone@8", R"("position": [1, 5, 0], "rotation": [0, 0, 218], "scale": [2, 1, 0.5])", true},
      {"cylinder@6", R"("position": [0, 4.5, 0], "scale": [2, 0.2, 2])", false},
      {"torus@10", R"("position": [0, -1, 0], "rotation": [90, 0, 0], "scale": [-2, 2, 2])", true},
  };
  std::string file, scene;
  for (const Part& p : parts) {
    std::string casts = p.casts ? "" : R"(, "castShadows": false)";
    // The same part is written twice: as an entry of the combined file, where the mesh is named by
    // its "Meshes/" path, and as a child object with a renderer in the scene.
    file +=
        std::string(file.empty() ? "" : ", ") + R"({"mesh": "Meshes/)" + p.mesh + "\", " + p.placement + casts + "}";
    scene += std::string(scene.empty() ? "" : ", ") + R"({"name": ")" + p.mesh + "\", " + p.placement +
             R"(, "components": [{"type": "MeshRenderer", "mesh": ")" + p.mesh + "\"" + casts + "}]}";
  }
  Write("Meshes/Hook.json", R"({"parts": [)" + file + "]}");
  Write("Scenes/Parts.json", R"({"objects": [{"name": "Hook", "children": [)" + scene + "]}]}");
  ASSERT_TRUE(h.LoadScene("Parts"));
  auto combined = h.world().resources().Load<Mesh>("Meshes/Hook");
  ASSERT_TRUE(combined);
  EXPECT_EQ(h.world().resources().Load<Mesh>("Meshes/Hook"), combined) << "loaded once and shared";

  // The index runs on across all children and is not reset. The combined mesh must therefore hold
  // the parts' vertices one after another in file order, with none merged or dropped.
  size_t at = 0, shadowTriangles = 0;
  Bounds box;
  bool first = true;
  for (Transform* child : GameObject::Find("Hook")->transform()->children()) {
    auto* r = child->GetComponent<MeshRenderer>();
    SCOPED_TRACE(child->gameObject()->name);
    ASSERT_TRUE(r && r->mesh);
    const Matrix4x4& m = child->localToWorldMatrix();
    const Matrix4x4 inv = m.inverse();
    for (size_t v = 0; v < r->mesh->vertices.size(); ++v, ++at) {
      ASSERT_LT(at, combined->vertices.size());
      Vector3 p = m.MultiplyPoint3x4(r->mesh->vertices[v]), n = r->mesh->normals[v];
      // Normals take the inverse transpose of the placement, which keeps them at right angles to
      // the surface under uneven scale. A scale of (1, 3, 1) turns (0.6, 0.8, 0) into (0.6, 0.267,
      // 0) before it is brought back to length 1.
      Vector3 turned{inv.m[0][0] * n.x + inv.m[0][1] * n.y + inv.m[0][2] * n.z,
                     inv.m[1][0] * n.x + inv.m[1][1] * n.y + inv.m[1][2] * n.z,
                     inv.m[2][0] * n.x + inv.m[2][1] * n.y + inv.m[2][2] * n.z};
      EXPECT_LT((combined->vertices[at] - p).magnitude(), 1e-4f);
      EXPECT_LT((combined->normals[at] - turned.normalized()).magnitude(), 1e-4f);
    }
    // The expected shadow counts only casting parts, each in its coarsest form; the flat
    // "cylinder@6" adds nothing.
    if (r->castShadows) shadowTriangles += r->mesh->coarsest().triangles.size();
    const Bounds b = r->bounds();
    // Starts from the first child's box, so that the default value of the variable takes no part
    // in the union.
    if (first) box = b;
    box.Encapsulate(b.min());
    box.Encapsulate(b.max());
    first = false;
  }
  // Catches vertices left over in the combined mesh, which the loop above would not notice.
  EXPECT_EQ(at, combined->vertices.size());
  EXPECT_LT((combined->bounds().min() - box.min()).magnitude(), 1e-4f);
  EXPECT_LT((combined->bounds().max() - box.max()).magnitude(), 1e-4f);
  int wrong = 0;
  for (size_t t = 0; t < combined->triangles.size(); t += 3) {
    const uint32_t* v = &combined->triangles[t];
    const auto& p = combined->vertices;
    // The cross product of two edges gives the side a triangle faces by its winding. It must agree
    // with the sum of its corner normals; a product of 0 counts as wrong too, so triangles without
    // area are caught.
    Vector3 face = Vector3::Cross(p[v[1]] - p[v[0]], p[v[2]] - p[v[0]]);
    Vector3 normals = combined->normals[v[0]] + combined->normals[v[1]] + combined->normals[v[2]];
    if (Vector3::Dot(face, normals) <= 0) ++wrong;
  }
  EXPECT_EQ(wrong, 0) << "every triangle faces where its normals point";
  // One part casts no shadow, so the full mesh cannot serve as its own caster and a separate one
  // is needed.
  ASSERT_TRUE(combined->shadowCaster);
  EXPECT_EQ(&combined->shadowMesh(), combined->shadowCaster.get());
  EXPECT_EQ(combined->shadowCaster->triangles.size(), shadowTriangles);
  auto plain = Mesh::Combine({{Mesh::Get("box"), Matrix4x4::TRS({1, 0, 0}, {}, {2, 1, 1})}});
  EXPECT_EQ(&plain->shadowMesh(), plain.get()) << "all parts cast, in their one detail: the mesh itself";

  struct Bad {
    const char* text;
    const char* says;
  };
  // Every message must name the fault, and the loop below also looks for the file's name in the
  // log.
  const Bad bad[] = {
      {"[1, 2]", "expected an object"},
      {R"({"parts": []})", "no parts"},
      {R"({"parts": [{"position": [0, 1, 0]}]})", "a part has no mesh"},
      {R"({"parts": [{"mesh": "Meshes/teapot"}]})", "teapot"},
      {R"({"parts": [{"mesh": "Meshes/box", "colour": "red"}]})", "colour"},
  };
  int i = 0;
  for (const Bad& b : bad) {
    std::string name = "Bad" + std::to_string(i++);
    Write("Meshes/" + name + ".json", b.text);
    LogCapture log;
    EXPECT_FALSE(h.world().resources().Load<Mesh>("Meshes/" + name)) << b.text;
    EXPECT_TRUE(log.Contains(LogLevel::Error, b.says)) << b.text;
    EXPECT_TRUE(log.Contains(LogLevel::Error, name + ".json")) << b.text;
  }
}

// Every procedural mesh and each of its coarser stand-ins: expected size, unit normals pointing out
// of the solid, triangles that face where their normals point. Stand-ins have fewer triangles, are
// each used below the size of the one before, and the mesh drawn large is the mesh itself.
TEST(MeshTest, ProceduralMeshesHaveTheirSizeAndFaceOutwards) {
  struct Case {
    const char* name;
    Vector3 size;
    // Tells whether normals may be tested against the centre. On the inner side of a torus they
    // point towards it, and on a flat plane or quad the product is 0, so those shapes have this
    // off.
    bool convex;
  };
  const Case cases[] = {
      {"box", {1, 1, 1}, true},
      {"roundedBox", {1, 1, 1}, true},
      {"sphere", {1, 1, 1}, true},
      {"cylinder", {1, 2, 1}, true},
      {"capsule", {1, 2, 1}, true},
      {"cone", {1, 1, 1}, true},
      {"torus", {1.3f, 0.3f, 1.3f}, false},
      {"cylinder@8", {1, 2, 1}, true},
      {"cone@12", {1, 1, 1}, true},
      {"torus@12", {1.3f, 0.3f, 1.3f}, false},
      {"plane", {10, 0, 10}, false},
      {"quad", {1, 1, 0}, false},
  };
  auto check = [](const Case& c, const Mesh* m) {
    ASSERT_EQ(m->vertices.size(), m->normals.size());
    ASSERT_EQ(m->vertices.size(), m->uv.size());
    ASSERT_EQ(m->triangles.size() % 3, 0u);
    ASSERT_FALSE(m->triangles.empty());
    Vector3 size = m->bounds().size();
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(size[k], c.size[k], 1e-3) << "axis " << k;
    for (const Vector3& n : m->normals) EXPECT_NEAR(n.magnitude(), 1, 1e-4);
    int inward = 0;
    // The convex flag is part of the loop condition: for other shapes the loop does not run and
    // the count stays 0.
    for (size_t v = 0; c.convex && v < m->vertices.size(); ++v)
      if (Vector3::Dot(m->normals[v], m->vertices[v] - m->bounds().center) <= 0) ++inward;
    EXPECT_EQ(inward, 0);
    int wrong = 0;
    for (size_t t = 0; t < m->triangles.size(); t += 3) {
      uint32_t a = m->triangles[t], b = m->triangles[t + 1], d = m->triangles[t + 2];
      // Indices are checked against the vertex count before they are used to read vertices.
      ASSERT_LT(std::max({a, b, d}), m->vertices.size());
      Vector3 face = Vector3::Cross(m->vertices[b] - m->vertices[a], m->vertices[d] - m->vertices[a]);
      if (Vector3::Dot(face, m->normals[a] + m->normals[b] + m->normals[d]) <= 0) ++wrong;
    }
    EXPECT_EQ(wrong, 0);
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto m = Mesh::Get(c.name);
    ASSERT_TRUE(m);
    // Asking again for the same name returns the same mesh, not an equal one.
    EXPECT_EQ(Mesh::Get(c.name), m);
    check(c, m.get());
    EXPECT_EQ(&m->ForScreenSize(1e6f), m.get());
    EXPECT_EQ(&m->ForScreenSize(1), &m->coarsest());
    size_t triangles = m->triangles.size();
    float maxPixels = 1e30f;
    for (size_t i = 0; i < m->lods.size(); ++i) {
      SCOPED_TRACE("stand-in " + std::to_string(i));
      const Mesh::Lod& lod = m->lods[i];
      check(c, lod.mesh.get());
      EXPECT_LT(lod.mesh->triangles.size(), triangles);
      EXPECT_LT(lod.maxPixels, maxPixels);
      EXPECT_GT(lod.maxPixels, 8) << "a stand-in holds at sizes the eye can see";
      EXPECT_EQ(&m->ForScreenSize(lod.maxPixels), lod.mesh.get());
      triangles = lod.mesh->triangles.size();
      maxPixels = lod.maxPixels;
    }
  }
  LogCapture log;
  // Facets on a mesh that has none, a missing count, too few facets, trailing text and a negative
  // count are all refused, each with an error that repeats the name.
  for (const char* unknown : {"teapot", "box@8", "cylinder@", "cylinder@2", "cone@8x", "torus@-12"}) {
    EXPECT_FALSE(Mesh::Get(unknown)) << unknown;
    EXPECT_TRUE(log.Contains(LogLevel::Error, unknown)) << unknown;
  }
}

// "NAME@FACETS" is that round mesh in so many facets round, drawn so at every size.
TEST(MeshTest, RoundMeshesInAGivenCountOfFacets) {
  // The counts are whole multiples of the facets: 32 / 8 is 4 triangles per facet for the
  // cylinder, 16 / 8 is 2 for the cone and 96 / 12 is 8 for the torus.
  const std::pair<const char*, size_t> cases[] = {{"cylinder@8", 32}, {"cone@8", 16}, {"torus@12", 96}};
  for (const auto& [name, triangles] : cases) {
    SCOPED_TRACE(name);
    auto m = Mesh::Get(name);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->triangles.size() / 3, triangles);
    EXPECT_TRUE(m->lods.empty());
  }
}

// The renderer walks the renderers in play instead of every component of the world: the list must
// follow enabling, deactivation, destruction and copies of templates.
TEST_F(RenderTest, RenderersInPlayAreListedAndOnlyThey) {
  // Compares pointers only and does not look into the renderer, so it can also be asked about one
  // that has been destroyed.
  auto listed = [](MeshRenderer* r) {
    const auto& list = EnabledComponents<MeshRenderer>::List();
    return std::find(list.begin(), list.end(), r) != list.end();
  };
  MeshRenderer* a = MakeRenderer("A", nullptr);
  GameObject* parent = h.world().CreateObject("Parent");
  MeshRenderer* child = MakeRenderer("Child", nullptr, parent->transform());
  EXPECT_TRUE(listed(a));
  EXPECT_TRUE(listed(child));

  // Two different ways out of play: the component itself is disabled, or an object above it is
  // made inactive. Both must be undone without the renderer being added again by hand.
  a->SetEnabled(false);
  parent->SetActive(false);
  EXPECT_FALSE(listed(a));
  EXPECT_FALSE(listed(child)) << "an inactive parent takes its children out of play";
  a->SetEnabled(true);
  parent->SetActive(true);
  EXPECT_TRUE(listed(a));
  EXPECT_TRUE(listed(child));

  GameObject* templ = h.world().CreateTemplateRoot("Template");
  auto* inTemplate = templ->AddComponent<MeshRenderer>();
  EXPECT_FALSE(listed(inTemplate)) << "templates are never drawn";
  GameObject* copy = Instantiate(*templ);
  MeshRenderer* copied = copy->GetComponent<MeshRenderer>();
  // The copy of a template is live, so it is listed although its source is not.
  EXPECT_TRUE(listed(copied));

  Destroy(copy);
  EXPECT_FALSE(listed(copied)) << "gone from the moment it is destroyed, before its memory";
  h.Frame();
  // Only A and Child remain. The exact count also catches double entries and anything left of the
  // template or its copy, which a search for single pointers would miss.
  EXPECT_EQ(EnabledComponents<MeshRenderer>::List().size(), 2u);
}

// Emission and particles end separately: emission stops after the duration of 0.2 s, while each
// particle lives for 0.5 s.
TEST_F(RenderTest, ParticleBurstLivesOutItsLifetime) {
  GameObject* go = h.world().CreateObject("Sparks");
  go->transform()->SetPosition({1, 2, 3});
  auto* ps = go->AddComponent<ParticleSystem>();
  ps->burstCount = 12;
  ps->startLifetime = 0.5f;
  ps->duration = 0.2f;
  ps->startColor = kRed;
  ps->endColor = Color(1, 0, 0, 0);
  EXPECT_FALSE(ps->isPlaying());
  ps->Play();
  EXPECT_EQ(ps->particleCount(), 12);
  EXPECT_EQ(ps->particles()[0].position, Vector3(1, 2, 3));
  // 0.25 s lies between the two: emission is over, but all particles are still alive and partly
  // faded from alpha 1 towards 0.
  h.RunFor(0.25);
  EXPECT_FALSE(ps->isEmitting());
  EXPECT_TRUE(ps->isPlaying()) << "particles in flight";
  for (const Particle& p : ps->particles()) EXPECT_LT(p.color.a, 1);
  // 0.65 s in total is past the lifetime, so nothing is left and the system counts as stopped.
  h.RunFor(0.4);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->isPlaying());

  // When looping, the burst repeats every 0.2 s. After 0.45 s the bursts from 0, 0.2 and 0.4 are
  // all younger than 0.5 s; the check asks for at least two bursts' worth, 2 * 12 = 24.
  ps->loop = true;
  ps->Play();
  h.RunFor(0.45);  // two more bursts at 0.2 and 0.4
  EXPECT_GE(ps->particleCount(), 24);
  // Passing true also removes the living particles; otherwise the system would still be playing,
  // as it was above with particles in flight.
  ps->Stop(true);
  EXPECT_FALSE(ps->isPlaying());
}

TEST_F(RenderTest, TrailKeepsTheRecentPathOnly) {
  GameObject* go = h.world().CreateObject("Hook");
  auto* trail = go->AddComponent<TrailRenderer>();
  trail->time = 0.5f;
  // Moves 0.1 per frame, so the last position is 29 * 0.1 = 2.9, which the newest point must
  // match.
  for (int i = 0; i < 30; ++i) {
    go->transform()->SetPosition({i * 0.1f, 0, 0});
    h.Frame(0.05);
  }
  // 30 frames of 0.05 s: only points from the last half second remain.
  ASSERT_GT(trail->positionCount(), 5);
  // Half a second holds 10 steps of 0.05 s, which have 11 points counting both ends.
  EXPECT_LE(trail->positionCount(), 11);
  EXPECT_NEAR(trail->points().back().position.x, 2.9f, 1e-4);
  // Without new points the old ones still age: after 0.6 s, longer than the trail's 0.5 s, none is
  // left.
  trail->emitting = false;
  h.RunFor(0.6, 0.05);
  EXPECT_EQ(trail->positionCount(), 0);
  trail->emitting = true;
  h.Frame(0.05);
  // Clear takes effect at once, without waiting for a frame.
  trail->Clear();
  EXPECT_EQ(trail->positionCount(), 0);
}

TEST(TextureTest, DecodesPicturesAndRefusesOthers) {
  // A 1x1 red PNG.
  const uint8_t png[] = {0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48,
                         0x44, 0x52, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x02, 0x00, 0x00,
                         0x00, 0x90, 0x77, 0x53, 0xde, 0x00, 0x00, 0x00, 0x0c, 0x49, 0x44, 0x41, 0x54, 0x08,
                         0xd7, 0x63, 0xf8, 0xcf, 0xc0, 0x00, 0x00, 0x03, 0x01, 0x01, 0x00, 0x18, 0xdd, 0x8d,
                         0xb0, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};
  auto t = Texture::FromEncoded(png, sizeof png);
  ASSERT_TRUE(t);
  EXPECT_EQ(t->width, 1);
  EXPECT_EQ(t->GetPixel(0, 0), kRed);
  std::string error;
  const uint8_t junk[] = {1, 2, 3, 4};
  // Bytes that are no picture give no texture at all, and the reason goes into the optional error
  // string.
  EXPECT_FALSE(Texture::FromEncoded(junk, sizeof junk, &error));
  EXPECT_FALSE(error.empty());

  // Released pixels decode again; pixels changed in code are the only copy and stay.
  t->ReleasePixels();
  EXPECT_EQ(t->GetPixel(0, 0), kRed);
  // After this the encoded bytes no longer match the picture, so a release that dropped the pixels
  // would bring red back.
  t->SetPixel(0, 0, Color::blue());
  t->ReleasePixels();
  EXPECT_EQ(t->GetPixel(0, 0), Color::blue());

  // An intact header over a broken body: a texture of that size without pixels, reading clear.
  std::vector<uint8_t> broken(png, png + 41);
  broken.resize(sizeof png, 0);
  auto b = Texture::FromEncoded(broken.data(), broken.size());
  // Unlike the junk above, this still yields a texture, so callers must not take a non-null result
  // to mean that pixels exist.
  ASSERT_TRUE(b);
  EXPECT_EQ(b->width, 1);
  EXPECT_TRUE(b->pixels().empty());
  EXPECT_EQ(b->GetPixel(0, 0), Color::clear());
}

}  // namespace
