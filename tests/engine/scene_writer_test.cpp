// Writing object trees as template files: what is written reads back as the same tree, and what
// a file cannot hold is left out with a log line.
#include "engine/scene/scene_writer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/backend/headless/harness.h"
#include "engine/core/log.h"
#include "engine/platform/debug_panel.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/fields.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_reader.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

using namespace engine;

namespace {

// Has one field of each kind the writer is tried on: a number, a colour, a reference to an object
// and a list of references to transforms.
struct Wiring : Component {
  float speed = 0;
  Color tint;
  Handle<GameObject> target;
  std::vector<Handle<Transform>> route;
  static void Describe(Fields<Wiring>& f) {
    f.Field("speed", &Wiring::speed)
        .Field("tint", &Wiring::tint)
        .Field("target", &Wiring::target)
        .Field("route", &Wiring::route);
  }
};
// Never passed to Register, so the writer has no name to store it under.
struct Unnamed : Component {};

// Equal JSON, numbers within a rounding of their float (rotations go through Euler angles).
bool Same(const Json& a, const Json& b) {
  // Comes before the type check, so that 2 and 2.0 match although JSON keeps whole and floating
  // numbers as different types. The tolerance grows with the value: 0.0001 near 0, about 0.009 at
  // 90.
  if (a.is_number() && b.is_number())
    return std::abs(a.get<double>() - b.get<double>()) <= 1e-4 * (1 + std::abs(a.get<double>()));
  // With equal sizes it is enough to look up the keys of a in b: an extra key in b would mean that
  // one of a's is absent.
  if (a.type() != b.type() || a.size() != b.size()) return false;
  if (a.is_object()) {
    for (auto it = a.begin(); it != a.end(); ++it)
      if (!b.contains(it.key()) || !Same(it.value(), b[it.key()])) return false;
    return true;
  }
  if (a.is_array()) {
    for (size_t i = 0; i < a.size(); ++i)
      if (!Same(a[i], b[i])) return false;
    return true;
  }
  return a == b;
}

// Every object of two trees, side by side, as the object view reads them.
void ExpectSameTrees(const GameObject& a, const GameObject& b, const std::string& path = "") {
  SCOPED_TRACE(path + a.name);
  Json ja = ShowObject(a), jb = ShowObject(b);
  EXPECT_TRUE(Same(ja, jb)) << ja.dump() << "\n" << jb.dump();
  // Must hold before the loop, which uses a's child count to index the children of b.
  ASSERT_EQ(a.transform()->childCount(), b.transform()->childCount());
  for (int i = 0; i < a.transform()->childCount(); ++i) {
    EXPECT_EQ(a.transform()->GetChild(i)->gameObject()->name, b.transform()->GetChild(i)->gameObject()->name);
    ExpectSameTrees(*a.transform()->GetChild(i)->gameObject(), *b.transform()->GetChild(i)->gameObject(),
                    path + a.name + "/");
  }
}

}  // namespace

TEST(SceneWriter, AWrittenTreeReadsBackAsTheSameTree) {
  // Has to come before writing and reading, since both know a component by its registered name.
  Register<Wiring>("Wiring");
  Harness h;
  World& w = h.world();
  GameObject* root = w.CreateTemplateRoot("Machine");
  GameObject* arm = w.CreateTemplateRoot("Arm");
  // Parented before its local values are set, so that those are relative to Machine whatever
  // moving it under a parent may do to them.
  arm->transform()->SetParent(root->transform());
  arm->tag = "Player";
  arm->layer = 7;
  arm->SetActive(false);
  arm->transform()->localPosition = Vector3(0.1f, -2, 3.25f);
  arm->transform()->localRotation = Quaternion::Euler({0, 90, 0});
  arm->transform()->localScale = Vector3(2, 2, 2);
  GameObject* hand = w.CreateTemplateRoot("Hand");
  hand->transform()->SetParent(arm->transform());
  auto* renderer = hand->AddComponent<MeshRenderer>();
  renderer->mesh = Mesh::Get("box");
  LoadContext ctx("test");
  // static_pointer_cast checks nothing at run time. It is right here because the load was asked
  // for a Material through typeid.
  renderer->sharedMaterial =
      std::static_pointer_cast<Material>(LoadAssetResource("Materials/Showcase/Blue", typeid(Material), ctx));
  ASSERT_TRUE(renderer->sharedMaterial);
  auto* wiring = root->AddComponent<Wiring>();
  wiring->speed = 0.3f;
  wiring->tint = Color(1, 0.5f, 0.25f, 1);
  wiring->target = root;
  wiring->route = {arm->transform(), hand->transform()};
  wiring->SetEnabled(false);

  LogCapture log;
  Json written = SceneWriter::WriteTemplate(*root);
  EXPECT_FALSE(log.Contains(LogLevel::Error, "Machine"));
  const Json& fields = written["components"][0];
  // Paths start at the object being written and leave out its name: the root is a dot, and its
  // child is Arm, not Machine/Arm.
  EXPECT_EQ(fields["target"], ".");
  EXPECT_EQ(fields["route"], Json::array({"Arm", "Arm/Hand"}));
  // 0.3f widened to a double is about 0.300000012, and that is what a plain conversion would put
  // into the file.
  EXPECT_EQ(fields["speed"].dump(), "0.3") << "floats are written in their short form";
  EXPECT_EQ(fields["enabled"], false);

  // Goes through text, not the Json value in memory, so that printing and parsing are covered too.
  GameObject* back = SceneReader::ReadTemplate(w, written.dump(), "written.json");
  ASSERT_NE(back, nullptr);
  ExpectSameTrees(*root, *back);
  auto* readWiring = back->GetComponent<Wiring>();
  ASSERT_NE(readWiring, nullptr);
  // References must lead into the tree just read. One that still pointed at the first Machine
  // would look the same when written as a path.
  EXPECT_EQ(readWiring->target.get(), back);
  EXPECT_EQ(readWiring->route.at(1).get(), back->transform()->Find("Arm/Hand"));
  // Exact equality this time, without the tolerance of Same: rounding must not creep in with
  // repeated saving.
  EXPECT_EQ(SceneWriter::WriteTemplate(*back), written) << "writing is stable";
}

TEST(SceneWriter, WhatAFileCannotHoldIsLeftOutAndLogged) {
  Register<Wiring>("Wiring");
  Harness h;
  World& w = h.world();
  GameObject* outside = w.CreateObject("Elsewhere");
  GameObject* root = w.CreateTemplateRoot("Machine");
  // Two children with one name, so the path Twin fits both and can stand for the first alone.
  for (int i = 0; i < 2; ++i) w.CreateTemplateRoot("Twin")->transform()->SetParent(root->transform());
  auto* wiring = root->AddComponent<Wiring>();
  // Lives in the same world but not beneath Machine, so no path from the root leads to it.
  wiring->target = outside;
  wiring->route = {root->transform()->GetChild(0), root->transform()->GetChild(1)};  // the second can't be told apart
  root->AddComponent<Unnamed>();

  LogCapture log;
  Json written = SceneWriter::WriteTemplate(*root);
  const Json& fields = written["components"][0];
  EXPECT_TRUE(fields["target"].is_null());
  // The reference that cannot be written leaves a null in its place, so the list keeps its length
  // and later entries keep their index.
  EXPECT_EQ(fields["route"], Json::array({"Twin", nullptr}));
  EXPECT_EQ(written["components"].size(), 1u) << "the unregistered component is left out";
  // The two are the target outside the tree and the second Twin. They are counted together in one
  // line.
  EXPECT_TRUE(log.Contains(LogLevel::Error, "writing Machine: 2 references"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "writing Machine: 1 components"));
  // Outside a writer, references still read as paths from their scene root.
  EXPECT_EQ(ShowObjectRef(outside), "Elsewhere");
}
