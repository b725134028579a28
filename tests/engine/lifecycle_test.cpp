// Lifecycle order, template copies, deferred destruction and handles, scene loads.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/backend/headless/harness.h"
#include "engine/core/log.h"
#include "engine/scene/fields.h"
#include "engine/scene/game_object.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene_reader.h"
#include "engine/scene/world.h"
#include "tests/support/temp_content.h"

using namespace engine;

namespace {

// Shared by every Logger in the file, so its order shows how steps of different objects
// interleave. Tests clear it again after their setup to compare only the steps they are about.
std::vector<std::string> calls;

// Appends "step:name" for every lifecycle step.
class Logger : public Component {
 public:
  std::string label = "?";
  // A reference to another object, which copying has to remap and the scene reader has to resolve
  // from a path.
  Handle<GameObject> buddy;
  // Shows whether state survives a scene load, and takes the wrong types and out-of-range numbers
  // in the scene file tests.
  int counter = 0;
  // These names are the keys the JSON texts below use for a Logger's fields.
  static void Describe(Fields<Logger>& f) {
    f.Field("label", &Logger::label).Field("buddy", &Logger::buddy).Field("counter", &Logger::counter);
  }

 protected:
  void Awake() override { calls.push_back("awake:" + label); }
  void OnEnable() override { calls.push_back("enable:" + label); }
  void Start() override { calls.push_back("start:" + label); }
  void Update() override { calls.push_back("update:" + label); }
  void OnDisable() override { calls.push_back("disable:" + label); }
  void OnDestroy() override { calls.push_back("destroy:" + label); }
};

Logger* AddLogger(GameObject* go, const std::string& label) {
  auto* l = go->AddComponent<Logger>();
  l->label = label;  // set after Awake has logged "?"; tests below create inactive first
  return l;
}

class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Register<Logger>("Logger");
    calls.clear();
  }
  // Being a member, the harness is built before SetUp runs, and each test gets a world of its own
  // for World::Current() to return.
  Harness h;
};

// Builds a template whose Logger refers to a child of the same tree, so a copy that failed to
// remap buddy would still point into the template.
GameObject* MakeTemplate(const std::string& label) {
  GameObject* t = World::Current().CreateTemplateRoot("T");
  auto* l = t->AddComponent<Logger>();
  l->label = label;
  GameObject* child = World::Current().CreateObject("Child", t->transform());
  l->buddy = child;
  return t;
}

}  // namespace

TEST_F(LifecycleTest, CopyRunsAwakeAndEnableInsideTheCallAndStartBeforeTheFirstUpdateNextFrame) {
  GameObject* tpl = MakeTemplate("copy");
  // Drops whatever building the template logged, so the lists below hold the copy's steps alone.
  calls.clear();
  Instantiate(*tpl);
  EXPECT_EQ(calls, (std::vector<std::string>{"awake:copy", "enable:copy"}));
  h.Frame();
  EXPECT_EQ(calls, (std::vector<std::string>{"awake:copy", "enable:copy", "start:copy", "update:copy"}));
}

// A component type added in code but never registered cannot be copied: a stop with a message in
// every build (Release included), not a copy without it or a crash.
TEST_F(LifecycleTest, CopyingAComponentOfAnUnregisteredTypeStopsWithAMessage) {
  struct NeverRegistered : Component {};
  GameObject* tpl = World::Current().CreateTemplateRoot("Odd");
  tpl->AddComponent<NeverRegistered>();
  // EXPECT_DEATH runs the copy in a child process, so the stop ends that process and not the test
  // run. The ".*" leaves open how the component's type is spelled.
  EXPECT_DEATH(Instantiate(*tpl), "copying \"Odd\": its component .* is of a type that is not registered");
}

TEST_F(LifecycleTest, ACopyPlacedByTheCallIsInPlaceWhenItsAwakeRuns) {
  struct Where : Component {
    Vector3 atAwake;
    void Awake() override { atAwake = transform()->position(); }
  };
  // Instantiate stops on an unregistered type, so even this local struct has to be registered
  // before its template is copied.
  Register<Where>("LifecycleWhere");
  GameObject* tpl = World::Current().CreateTemplateRoot("T");
  tpl->AddComponent<Where>();
  GameObject* parent = GameObject::Create("Parent");
  parent->transform()->localPosition = Vector3{1, 0, 0};
  // The position given is in world space: under a parent at (1, 0, 0) the copy needs a local
  // position of (2, 4, 5) to stand at (3, 4, 5). A copy parented or placed only after waking would
  // record another value in atAwake.
  GameObject* copy = Instantiate(*tpl, Vector3{3, 4, 5}, Quaternion::identity(), parent->transform());
  EXPECT_EQ(copy->GetComponent<Where>()->atAwake, (Vector3{3, 4, 5}));
  EXPECT_EQ(copy->transform()->position(), (Vector3{3, 4, 5}));
  EXPECT_EQ(copy->transform()->parent(), parent->transform());
}

TEST_F(LifecycleTest, ObjectCreatedDuringUpdateStartsInTheNextFrame) {
  struct Spawner : Component {
    GameObject* tpl = nullptr;
    bool done = false;
    void Update() override {
      if (!done) {
        done = true;
        Instantiate(*tpl);
        calls.push_back("spawned");
      }
    }
  };
  Register<Spawner>("LifecycleSpawner");
  GameObject* tpl = MakeTemplate("late");
  GameObject::Create("S")->AddComponent<Spawner>()->tpl = tpl;
  calls.clear();
  h.Frame();  // Spawner starts and spawns in its Update
  // "spawned" comes after the copy's awake and enable, so both ran inside Instantiate. No start or
  // update follows in this frame, although the copy was made in the middle of it.
  EXPECT_EQ(calls, (std::vector<std::string>{"awake:late", "enable:late", "spawned"}));
  calls.clear();
  h.Frame();
  EXPECT_EQ(calls, (std::vector<std::string>{"start:late", "update:late"}));
}

TEST_F(LifecycleTest, CopyRemapsReferencesInsideTheTreeAndKeepsThoseOutside) {
  GameObject* outside = GameObject::Create("Outside");
  GameObject* tpl = MakeTemplate("r");
  GameObject* copy = Instantiate(*tpl);
  Logger* l = copy->GetComponent<Logger>();
  ASSERT_TRUE(l->buddy);
  EXPECT_EQ(l->buddy.get(), copy->transform()->GetChild(0)->gameObject());
  // The template now points outside its own tree. The next copy must keep that very object, as
  // there is no counterpart in the copy to remap it to.
  tpl->GetComponent<Logger>()->buddy = outside;
  EXPECT_EQ(Instantiate(*tpl)->GetComponent<Logger>()->buddy.get(), outside);
}

TEST_F(LifecycleTest, HandleReadsEmptyFromTheDestroyCallButObjectLivesToEndOfFrame) {
  GameObject* go = GameObject::Create("A");
  AddLogger(go, "a");
  Handle<GameObject> handle = go;
  Handle<Logger> comp = go->GetComponent<Logger>();
  // Lets start and update run and be logged first, so that after the clear only the steps of
  // destruction remain.
  h.Frame();
  calls.clear();
  Destroy(go);
  EXPECT_FALSE(handle);
  EXPECT_FALSE(comp);
  EXPECT_EQ(calls, (std::vector<std::string>{"disable:a"}));  // deactivated at once
  EXPECT_EQ(go->name, "A");                                   // memory still valid this frame
  // The object is freed in this frame, so go must not be read after it; from here on the test
  // looks only at the log.
  h.Frame();
  EXPECT_EQ(calls, (std::vector<std::string>{"disable:a", "destroy:a"}));
}

TEST_F(LifecycleTest, InactiveObjectWakesOnFirstActivationOnly) {
  GameObject* parent = GameObject::Create("P");
  parent->SetActive(false);
  GameObject* child = GameObject::Create("C", parent->transform());
  Logger* l = child->AddComponent<Logger>();
  // The parent is inactive, so AddComponent has not run Awake and the label can still be set in
  // time to appear in "awake:c".
  l->label = "c";
  EXPECT_TRUE(calls.empty());
  parent->SetActive(true);
  parent->SetActive(false);
  parent->SetActive(true);
  // Three switches give one awake and two enables. No start appears because no frame runs in this
  // test.
  EXPECT_EQ(calls, (std::vector<std::string>{"awake:c", "enable:c", "disable:c", "enable:c"}));
}

TEST_F(LifecycleTest, SceneLoadReplacesAtEndOfFrameAndSurvivorsKeepState) {
  GameObject* keep = GameObject::Create("Keep");
  Logger* kept = AddLogger(keep, "keep");
  kept->counter = 7;
  DontDestroyOnLoad(keep);
  AddLogger(GameObject::Create("Gone"), "gone");
  // The builder takes the place of a scene file: it fills the world itself and returns true to say
  // that the scene was built.
  h.world().SetSceneBuilder([](World& w, const std::string&, Scene&) {
    Logger* l = w.CreateObject("New")->AddComponent<Logger>();
    l->label = "new";
    return true;
  });
  h.Frame();
  calls.clear();
  h.world().LoadScene("Next");
  EXPECT_TRUE(GameObject::Find("Gone"));  // still there until the end of the frame
  h.Frame();
  EXPECT_FALSE(GameObject::Find("Gone"));
  ASSERT_TRUE(GameObject::Find("Keep"));
  // The value 7 shows that the object is the same one carried over, since a new Logger would have
  // a counter of 0.
  EXPECT_EQ(GameObject::Find("Keep")->GetComponent<Logger>()->counter, 7);
  EXPECT_EQ(h.world().activeScene().name, "Next");
  // Only presence is checked, because the surviving Logger writes its own steps to the log in the
  // same frame.
  EXPECT_NE(std::find(calls.begin(), calls.end(), "destroy:gone"), calls.end());
}

// A window's first scene: built outside a frame, so the next frame already starts and draws it.
TEST_F(LifecycleTest, ASceneLoadedAtOnceIsBuiltOutsideAFrameAndStartsInTheNext) {
  h.world().SetSceneBuilder([](World& w, const std::string&, Scene&) {
    w.CreateObject("Made")->AddComponent<Logger>()->label = "made";
    return true;
  });
  const int64_t frame = Time::frameCount();
  h.world().LoadSceneNow("First");
  EXPECT_EQ(h.world().activeScene().name, "First");
  EXPECT_TRUE(GameObject::Find("Made"));
  EXPECT_EQ(Time::frameCount(), frame);  // no frame ran for it
  // Drops the steps logged while the scene was being built; what remains shows that start and
  // update both come in the very next frame.
  calls.clear();
  h.Frame();
  EXPECT_EQ(calls, (std::vector<std::string>{"start:made", "update:made"}));
}

TEST_F(LifecycleTest, AsyncSceneLoadReportsProgressThenCompletion) {
  h.world().SetSceneBuilder([](World&, const std::string&, Scene&) { return true; });
  auto op = h.world().LoadSceneAsync("Other");
  EXPECT_FALSE(op->isDone);
  // Progress is above zero as soon as the call returns, before any frame has run, while isDone
  // waits for the frame that makes the switch.
  EXPECT_GT(op->progress, 0.0f);
  h.Frame();
  EXPECT_TRUE(op->isDone);
  EXPECT_FLOAT_EQ(op->progress, 1.0f);
}

// ---- data files -------------------------------------------------------------------------------

TEST_F(LifecycleTest, SceneFileBuildsObjectsResolvesPathsAndActivatesAfterLoading) {
  // A refers to B/Inner, which comes later in the text and is inactive. The path can therefore be
  // resolved only after all objects have been made, and the search has to include inactive ones.
  const char* text = R"({"objects": [
    {"name": "A", "components": [{"type": "Logger", "label": "a", "buddy": "B/Inner"}]},
    {"name": "B", "position": [1, 2, 3], "children": [{"name": "Inner", "active": false}]}
  ]})";
  ASSERT_TRUE(SceneReader::ReadScene(h.world(), text, "test.json", h.world().activeScene()));
  GameObject* a = GameObject::Find("A");
  ASSERT_TRUE(a);
  Logger* l = a->GetComponent<Logger>();
  EXPECT_EQ(l->label, "a");
  ASSERT_TRUE(l->buddy);
  EXPECT_EQ(l->buddy->name, "Inner");
  EXPECT_FALSE(l->buddy->activeSelf());
  EXPECT_EQ(GameObject::Find("B")->transform()->position(), Vector3(1, 2, 3));
  // Awake ran with the loaded field values.
  EXPECT_EQ(calls.front(), "awake:a");
}

// One faulty scene text and a part of the message that must be logged for it.
struct BadFile {
  const char* text;
  const char* message;
};

// Inherits the fixture, so each case runs in a fresh world with Logger registered and the log of
// calls empty.
class SceneFileErrors : public LifecycleTest, public ::testing::WithParamInterface<BadFile> {};

// Each file holds one object with one fault: the fault is named, and the object is left out.
TEST_P(SceneFileErrors, AreNamedWithTheFile) {
  LogCapture log;
  SceneReader::ReadScene(h.world(), GetParam().text, "broken.json", h.world().activeScene());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "broken.json")) << GetParam().text;
  EXPECT_TRUE(log.Contains(GetParam().message)) << GetParam().text;
  // No frame has run since the read, so a refused object may still be listed among the roots; it
  // has to be marked as destroyed by then.
  for (GameObject* r : h.world().activeScene().rootObjects())
    EXPECT_TRUE(r->IsDestroyed()) << GetParam().text << ": \"" << r->name << "\" was kept";
  // The text after the check is evaluated only when the check fails, so front() is not called on
  // an empty list.
  EXPECT_TRUE(calls.empty()) << GetParam().text << ": " << calls.front();
}

// The numbers sit just past different limits. 1e400 is too large even for a double, so parsing
// itself fails; 1e10 parses but does not fit an int. -2147483649 is one below the smallest 32-bit
// int, 18446744073709551615 is the largest unsigned 64-bit value, and 1e300 fits a double but not
// a float.
INSTANTIATE_TEST_SUITE_P(
    Cases, SceneFileErrors,
    ::testing::Values(
        BadFile{R"({"objects": [{"name": "A",}]})", "malformed JSON"},
        BadFile{R"({"objects": [{"components": [{"type": "Nope"}]}]})", "unknown component type \"Nope\""},
        BadFile{R"({"objects": [{"components": [{"type": "Logger", "lable": "x"}]}]})", "no field \"lable\""},
        BadFile{R"({"objects": [{"components": [{"type": "Logger", "counter": "x"}]}]})", "expected a number"},
        BadFile{R"({"objects": [{"components": [{"type": "Logger", "buddy": "Missing"}]}]})", "no object at path"},
        BadFile{R"({"objects": [{"nmae": "A"}]})", "unknown object key"},
        // Numbers and types that do not fit their field: errors naming object and field.
        BadFile{R"({"objects": [{"name": "A", "layer": 1e400}]})", "malformed JSON"},
        BadFile{R"({"objects": [{"name": 1}]})", "field \"name\": expected a string"},
        BadFile{R"({"objects": [{"name": "A", "layer": 1e10}]})", "object \"A\": field \"layer\": number out of range"},
        BadFile{R"({"objects": [{"name": "A", "layer": 2.5}]})",
                "object \"A\": field \"layer\": expected a whole number"},
        BadFile{R"({"objects": [{"name": "C", "components": [{"type": "Logger", "counter": 1e10}]}]})",
                "object \"C\": field \"counter\": number out of range"},
        BadFile{R"({"objects": [{"components": [{"type": "Logger", "counter": -2147483649}]}]})",
                "field \"counter\": number out of range"},
        BadFile{R"({"objects": [{"components": [{"type": "Logger", "counter": 18446744073709551615}]}]})",
                "field \"counter\": number out of range"},
        BadFile{R"({"objects": [{"name": "P", "position": [1e300, 0, 0]}]})", "object \"P\": field \"position\""},
        BadFile{R"({"objects": [{"name": "Q", "active": "yes"}]})", "field \"active\": expected true or false"},
        BadFile{R"({"things": []})", "a scene file is"}));

// Objects the file marks "optional" may be left out and the rest loads; when one it does not mark
// is lost, nothing of the file is kept and nothing of it wakes.
const char* const MIXED_SCENE = R"({"objects": [
    {"name": "Good", "components": [{"type": "Logger", "label": "good", "buddy": "Kept/Inner"}]},
    {"name": "Bad", "layer": 1e10, "components": [{"type": "Logger", "label": "bad"}] OPTIONAL},
    {"name": "Kept", "children": [
      {"name": "Inner"},
      {"name": "BadChild", "components": [{"type": "Logger", "label": "badchild", "buddy": "Missing"}],
       "children": [{"name": "UnderBad", "components": [{"type": "Logger", "label": "underbad"}]}] OPTIONAL}]},
    {"nmae": "Typo" OPTIONAL}
  ]})";

// Replaces each " OPTIONAL", nine characters with its leading space, by mark; an empty mark simply
// removes it. With the mark for true, "] OPTIONAL}" becomes "], "optional": true}". The mark must
// not contain " OPTIONAL" itself, or the loop would never end.
std::string Marked(std::string text, const char* mark) {
  for (size_t at; (at = text.find(" OPTIONAL")) != std::string::npos;) text.replace(at, 9, mark);
  return text;
}

TEST_F(LifecycleTest, SceneFileLeavesOutOptionalObjectsAndLoadsTheRest) {
  LogCapture log;
  EXPECT_TRUE(SceneReader::ReadScene(h.world(), Marked(MIXED_SCENE, R"(, "optional": true)"), "mixed.json",
                                     h.world().activeScene()));
  GameObject* good = GameObject::Find("Good");
  ASSERT_TRUE(good);
  ASSERT_TRUE(good->GetComponent<Logger>()->buddy);
  EXPECT_EQ(good->GetComponent<Logger>()->buddy->name, "Inner");
  EXPECT_TRUE(GameObject::Find("Kept/Inner"));
  EXPECT_FALSE(GameObject::Find("Bad"));
  // A left-out object takes its children with it: UnderBad has no fault of its own, yet it never
  // wakes.
  EXPECT_FALSE(GameObject::Find("Kept/BadChild"));
  EXPECT_EQ(calls, (std::vector<std::string>{"awake:good", "enable:good"})) << "only the good object woke";
  // Being optional does not silence a fault: the bad number, the missing path and the misspelt key
  // are each still logged as errors.
  for (const char* line :
       {"mixed.json: object \"Bad\" skipped", "mixed.json: object \"BadChild\" skipped",
        "object \"BadChild\": field \"buddy\": no object at path \"Missing\"", "unknown object key \"nmae\""})
    EXPECT_TRUE(log.Contains(LogLevel::Error, line)) << line;
}

TEST_F(LifecycleTest, SceneFileThatLosesAnObjectItDoesNotMarkIsNotBuiltAtAll) {
  // Four ways for a lost object to count as unmarked: no "optional" key, the key set to false, an
  // array entry that is not an object, and an "optional" that is not a boolean. The last two also
  // lose the sound object beside them.
  const std::string unmarked[] = {
      Marked(MIXED_SCENE, ""),
      Marked(MIXED_SCENE, R"(, "optional": false)"),
      R"({"objects": [{"name": "Good", "components": [{"type": "Logger", "label": "good"}]}, "not an object"]})",
      R"({"objects": [{"name": "Good"}, {"name": "Odd", "optional": "yes"}]})",
  };
  for (const std::string& text : unmarked) {
    SCOPED_TRACE(text);
    calls.clear();
    LogCapture log;
    EXPECT_FALSE(SceneReader::ReadScene(h.world(), text, "mixed.json", h.world().activeScene()));
    // Completes any pending destruction before the searches, and gives a kept object the chance to
    // wake and show up in the log.
    h.Frame();
    EXPECT_FALSE(GameObject::Find("Good"));
    EXPECT_FALSE(GameObject::Find("Kept"));
    EXPECT_EQ(calls, std::vector<std::string>{}) << "nothing of the scene woke";
    EXPECT_TRUE(log.Contains(LogLevel::Error, "mixed.json: the scene did not build whole"));
  }
}

TEST_F(LifecycleTest, TemplateLeavesOutAnOptionalChildButNothingElse) {
  LogCapture log;
  GameObject* tpl = SceneReader::ReadTemplate(h.world(), R"({"name": "Row", "children": [
    {"name": "Cell"}, {"name": "Broken", "optional": true, "components": [{"type": "Logger", "counter": 2.5}]}]})",
                                              "row.json");
  ASSERT_TRUE(tpl);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "row.json: object \"Broken\" skipped"));
  GameObject* copy = Instantiate(*tpl);
  EXPECT_TRUE(copy->transform()->Find("Cell"));
  EXPECT_FALSE(copy->transform()->Find("Broken"));
  // The same fault without the mark costs the whole template, not just the child.
  EXPECT_FALSE(SceneReader::ReadTemplate(h.world(), R"({"name": "Row", "children": [
    {"name": "Cell"}, {"name": "Broken", "components": [{"type": "Logger", "counter": 2.5}]}]})",
                                         "row2.json"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "row2.json: the template did not build whole"));
  // Here the fault is in the root, without which there is no template to keep: layer 99 lies
  // outside 0-31.
  EXPECT_FALSE(SceneReader::ReadTemplate(h.world(), R"({"name": "Row", "layer": 99, "children": [{"name": "Cell"}]})",
                                         "r.json"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "r.json: object \"Row\": layer must be 0-31"));
}

// A scene that cannot be built sends the world back to the scene before, then home, then stops.
TEST_F(LifecycleTest, UnbuildableSceneGoesBackToTheSceneBeforeThenHome) {
  std::set<std::string> broken{"Broken"};
  std::vector<std::string> told;
  // The set is captured by reference, so names inserted later in the test make their scenes fail
  // without a new builder.
  h.world().SetSceneBuilder([&broken](World& w, const std::string& name, Scene&) {
    if (broken.count(name)) return false;
    w.CreateObject(name + "Root");
    return true;
  });
  h.world().SetHomeScene("Home");
  h.world().onSceneFailed = [&told](const std::string& failed, const std::string& back) {
    told.push_back(failed + ">" + back);
  };
  // Runs four frames, enough for a failed load and the fallbacks that follow it one after another,
  // and returns the name of the scene the world ends up in.
  auto settle = [&] {
    for (int i = 0; i < 4; ++i) h.Frame();
    return h.world().activeScene().name;
  };
  h.world().LoadScene("Menu");
  EXPECT_EQ(settle(), "Menu");
  h.world().LoadScene("Broken");
  EXPECT_EQ(settle(), "Menu");
  EXPECT_TRUE(GameObject::Find("MenuRoot"));
  EXPECT_EQ(told, (std::vector<std::string>{"Broken>Menu"}));

  broken.insert("Menu");  // the scene before fails too: home
  told.clear();
  // Menu is active but no longer builds. Broken fails and sends the world back to Menu, Menu fails
  // in its turn and leads to Home, so two failures are reported in that order.
  h.world().LoadScene("Broken");
  EXPECT_EQ(settle(), "Home");
  EXPECT_EQ(told, (std::vector<std::string>{"Broken>Menu", "Menu>Home"}));

  broken.insert("Home");  // nothing left that builds: the world stops trying
  told.clear();
  h.world().LoadScene("Broken");
  settle();
  // Home is active and is also the home scene, so it is tried just once. Its failure is reported
  // with an empty name for the scene to go back to, since none is left.
  EXPECT_EQ(told, (std::vector<std::string>{"Broken>Home", "Home>"}));
  EXPECT_FALSE(h.world().quitRequested);
}

TEST_F(LifecycleTest, ResourcePathsLeavingTheContentFolderAreRefused) {
  LogCapture log;
  std::string out;
  // The third path starts inside the folder: the first ".." only returns to its top, and the
  // second one leaves it.
  for (const char* p : {"../etc/passwd", "/etc/passwd", "Scenes/../../secret"}) {
    EXPECT_FALSE(h.world().resources().ReadText(p, out)) << p;
  }
  EXPECT_TRUE(log.Contains("leaves the content folder"));
}

namespace {
// An unloaded template is freed at the end of the frame (handles to it empty), its copies stay,
// and the next load reads the file again.
TEST(TemplateUnloadTest, FreesTheTreeKeepsCopiesAndReadsTheFileAgain) {
  TempContent content("unload_test");
  content.Write("Levels/L1.json", R"({"name": "L1", "children": [{"name": "Hook"}]})");
  Harness h(content.Options());
  ResourceStore& store = h.world().resources();
  GameObject* tpl = store.LoadTemplate("Levels/L1");
  ASSERT_TRUE(tpl);
  // Handles to the root and to a child show whether the whole tree was freed. The plain pointer
  // tpl cannot tell, and must not be followed once the template is gone.
  Handle<GameObject> root = tpl, hook = tpl->transform()->Find("Hook")->gameObject();
  GameObject* copy = Instantiate(*tpl);
  // The added child tells a fresh read of the file from a template that was kept.
  content.Write("Levels/L1.json", R"({"name": "L1", "children": [{"name": "Hook"}, {"name": "Second"}]})");
  EXPECT_EQ(store.LoadTemplate("Levels/L1"), tpl) << "kept until let go";
  store.UnloadTemplate("Levels/L1");
  // Unloading only marks the template for release; the handles are checked after the frame that
  // frees it.
  h.Frame();
  EXPECT_FALSE(root);
  EXPECT_FALSE(hook);
  ASSERT_TRUE(copy->transform()->Find("Hook"));
  GameObject* again = store.LoadTemplate("Levels/L1");
  ASSERT_TRUE(again);
  EXPECT_TRUE(again->transform()->Find("Second")) << "read from the file again";
  store.UnloadTemplate("Levels/None");  // never loaded: nothing happens
}
}  // namespace
