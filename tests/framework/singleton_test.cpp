// One instance per type: MonoSingleton and Singleton slots, the Singletons registry and
// objects kept across scene loads.
#include "framework/singleton.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/scene/world_instance.h"
#include "framework/framework_types.h"
#include "framework/mono_singleton.h"
#include "framework/persistent_scene_object.h"
#include "framework/singletons.h"

namespace SingletonTest {

// Checks three ways of holding one instance: the slots of the singleton base classes, a world slot
// for a contract type, and a registry keyed by type. The sample types append their life cycle
// calls to this shared log, which the fixture clears before each test. Each test also gets its own
// World, so slots start empty. Destroying an object marks it and empties its slot at once, while
// the memory is freed by a later world frame; the tests rely on that order when they read pointers
// after a Destroy.
std::vector<std::string> eventLog;

// Awake has to claim the slot before anything else and stop when the claim fails, because a
// duplicate's object is being destroyed at that point.
class GameManager : public Utilities::MonoSingleton<GameManager> {
 protected:
  void Awake() override {
    if (!ClaimSingleton()) return;
    eventLog.push_back("awake:" + name());
  }
};

// The hooks are for the instance that holds the slot. A duplicate gets neither setup nor destroy.
class PlatformManager : public Utilities::Singleton<PlatformManager> {
 public:
  void SaveState() override { eventLog.push_back("save:" + name()); }

 protected:
  void GameSetup() override { eventLog.push_back("setup:" + name()); }
  void GameDestroy() override { eventLog.push_back("destroy:" + name()); }
};

class Service : public engine::Component {};
class SpecialService : public Service {};
struct Settings {
  int volume = 3;
};
// A contract that a scene component implements, and one that a plain object does.
struct Screen {
  // The virtual destructor also makes the type polymorphic, so the real object behind a Screen
  // pointer can be found at run time.
  virtual ~Screen() = default;
};
class ScreenComponent : public engine::Component, public Screen {};
struct Adapter : Screen {};

// Awake has run by the time AddComponent returns, so tests can read the slot without running a
// frame.
template <class T>
T* Make(const std::string& name, engine::Transform* parent = nullptr) {
  return engine::GameObject::Create(name, parent)->AddComponent<T>();
}

class SingletonFixture : public ::testing::Test {
 protected:
  void SetUp() override { eventLog.clear(); }
  engine::World world;
};

TEST_F(SingletonFixture, FirstMonoSingletonKeepsTheSlotAndADuplicateDestroysItsWholeObject) {
  GameManager* first = Make<GameManager>("First");
  auto* dupObject = engine::GameObject::Create("Second");
  // Attached before the duplicate component is added, to show that the children go with the
  // object.
  auto* child = engine::GameObject::Create("Child", dupObject->transform());
  GameManager* second = dupObject->AddComponent<GameManager>();
  EXPECT_EQ(GameManager::Instance(), first);
  // No frame has run yet, so the destroyed objects can still be asked for their state.
  EXPECT_TRUE(dupObject->IsDestroyed());
  EXPECT_TRUE(child->IsDestroyed());
  EXPECT_TRUE(second->IsDestroyed());
  EXPECT_EQ(eventLog, (std::vector<std::string>{"awake:First"}));
}

TEST_F(SingletonFixture, DestroyingTheInstanceEmptiesTheSlotAndDestroyingADuplicateDoesNot) {
  GameManager* first = Make<GameManager>("First");
  GameManager* dup = Make<GameManager>("Dup");
  world.Frame();  // the duplicate is freed
  EXPECT_EQ(GameManager::Instance(), first);
  (void)dup;

  engine::Destroy(first->gameObject());
  // The slot is empty straight after Destroy, before the frame that frees the object.
  EXPECT_EQ(GameManager::Instance(), nullptr);
  world.Frame();
  GameManager* next = Make<GameManager>("Next");
  EXPECT_EQ(GameManager::Instance(), next);
}

TEST_F(SingletonFixture, SlotsBelongToTheirWorld) {
  Make<GameManager>("First");
  // The newest world becomes the current one, and Instance looks in that world, where nobody has
  // claimed the slot.
  engine::World other;
  EXPECT_EQ(GameManager::Instance(), nullptr);
}

TEST_F(SingletonFixture, AContractHeldForItsComponentGoesWithItAndAPlainObjectStaysUntilReplaced) {
  using Held = engine::WorldInstance<Screen>;
  auto* screen = Make<ScreenComponent>("Screen");
  Held::Set(screen);  // its component found by itself
  EXPECT_EQ(Held::Get(), static_cast<Screen*>(screen));
  EXPECT_FALSE(Held::Claim(nullptr)) << "the first one holds the slot";
  engine::Destroy(screen->gameObject());
  EXPECT_EQ(Held::Get(), nullptr);
  EXPECT_TRUE(Held::TakenLastBy(screen)) << "known to its own OnDestroy";

  // This object has no component whose destruction could empty the slot, so it is released by hand
  // before it goes out of scope.
  Adapter plain;
  EXPECT_TRUE(Held::Claim(&plain));
  EXPECT_EQ(Held::Get(), &plain);
  Held::Release(screen);
  EXPECT_EQ(Held::Get(), &plain) << "only the holder releases the slot";
  Held::Release(&plain);
  EXPECT_EQ(Held::Get(), nullptr);
}

TEST_F(SingletonFixture, SingletonLifeCycle) {
  PlatformManager* first = Make<PlatformManager>("P1");
  Make<PlatformManager>("P2");  // duplicate: no setup, destroyed
  EXPECT_TRUE(PlatformManager::IsActive());
  EXPECT_EQ(first->TypeName(), "SingletonTest::PlatformManager");
  // Going into pause and coming out of it both save, hence two "save:P1" entries.
  world.SetApplicationPause(true);
  world.SetApplicationPause(false);
  engine::Destroy(first->gameObject());
  EXPECT_FALSE(PlatformManager::IsActive());
  world.Frame();
  Make<PlatformManager>("P3");
  EXPECT_EQ(eventLog, (std::vector<std::string>{"setup:P1", "save:P1", "save:P1", "destroy:P1", "setup:P3"}));
}

TEST_F(SingletonFixture, PersistentSceneObjectsSurviveASceneLoadWithoutRemovingDuplicates) {
  world.SetSceneBuilder([](engine::World&, const std::string&, engine::Scene&) { return true; });
  auto* root = engine::GameObject::Create("Root");
  // The component sits on a child. A whole tree has to move for it to survive, which the check on
  // Root's scene confirms.
  auto* kept = Make<PersistentSceneObject>("Kept", root->transform());
  auto* kept2 = Make<PersistentSceneObject>("Kept2");
  // Held by a handle because the object is freed during the load; the handle then reads as empty
  // where a raw pointer would dangle.
  engine::Handle<engine::GameObject> plain = engine::GameObject::Create("Plain");
  world.LoadScene("Next");
  world.Frame();
  EXPECT_FALSE(kept->IsDestroyed());
  EXPECT_FALSE(kept2->IsDestroyed());
  EXPECT_EQ(root->scene(), &world.persistentScene());
  EXPECT_FALSE(plain);
}

TEST_F(SingletonFixture, PersistentSceneObjectIsARegisteredType) {
  GameExtension::RegisterFrameworkTypes();
  EXPECT_NE(engine::TypeRegistry::Get().Find("PersistentSceneObject"), nullptr);
}

// ---- the registry ----------------------------------------------------------------------------

using GameExtension::Singletons;

TEST_F(SingletonFixture, RegisteringAPresentKeyLogsOnceAndKeepsTheFirst) {
  engine::LogCapture log;
  Service* a = Make<Service>("A");
  Service* b = Make<Service>("B");
  EXPECT_EQ(Singletons::Register(a), a);
  // Register hands back its argument even when the key is taken, so the return value does not tell
  // who holds the entry. Get does.
  EXPECT_EQ(Singletons::Register(b), b);
  EXPECT_EQ(Singletons::Get<Service>(), a);
  // An ASSERT, because the next lines index the first entry and must not run on an empty log.
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0].level, engine::LogLevel::Error);
  EXPECT_EQ(log.lines()[0].text, "已存在类型SingletonTest::Service的单例");
}

TEST_F(SingletonFixture, OverrideReplacesAndAnEntryReadsAsTheTypeAsked) {
  engine::LogCapture log;
  Service* a = Make<Service>("A");
  SpecialService* special = Make<SpecialService>("S");
  Singletons::Register(a);
  // The key is given apart from the object, so a derived object can stand under its base type.
  Singletons::Override<SpecialService>(special, typeid(Service));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "类型SingletonTest::Service的单例已被改变"));
  EXPECT_EQ(Singletons::Get<Service>(), special);  // a SpecialService is a Service
  // The reverse case: the key says SpecialService but the object is a plain Service, so Get checks
  // the object's real type and gives null.
  Singletons::Override<Service>(a, typeid(SpecialService));
  EXPECT_EQ(Singletons::Get<SpecialService>(), nullptr);  // stored under that key, but not one
}

TEST_F(SingletonFixture, AbsentKeysLogAndChangeNothing) {
  engine::LogCapture log;
  EXPECT_EQ(Singletons::Get<Settings>(), nullptr);
  Singletons::Del<Settings>();
  ASSERT_EQ(log.lines().size(), 2u);
  for (auto& line : log.lines()) EXPECT_EQ(line.text, "不存在类型SingletonTest::Settings的单例");
  EXPECT_EQ(Singletons::GetOrCreate<Settings>()->volume, 3);
}

TEST_F(SingletonFixture, GetOrCreateMakesOneObjectUntilDeleted) {
  Settings* s = Singletons::GetOrCreate<Settings>();
  s->volume = 9;
  EXPECT_EQ(Singletons::GetOrCreate<Settings>(), s);
  Singletons::Del<Settings>();
  // The volume tells the new object from the old one; an address could be reused. The old pointer
  // is not touched after Del.
  EXPECT_EQ(Singletons::GetOrCreate<Settings>()->volume, 3);
}

TEST_F(SingletonFixture, KeepDeactivatesASecondInstanceOfAKeptType) {
  world.SetSceneBuilder([](engine::World&, const std::string&, engine::Scene&) { return true; });
  Service* first = Make<Service>("First");
  Service* second = Make<Service>("Second");
  EXPECT_TRUE(Singletons::Keep(first));
  EXPECT_FALSE(Singletons::Keep(second));
  // Unlike a MonoSingleton duplicate, the second instance is only switched off and stays alive.
  EXPECT_FALSE(second->gameObject()->activeSelf());
  EXPECT_FALSE(second->IsDestroyed());
  world.LoadScene("Next");
  world.Frame();
  EXPECT_EQ(Singletons::Get<Service>(), first);
}

TEST_F(SingletonFixture, ARegisteredComponentReadsAsNoneOnceDestroyed) {
  Service* a = Make<Service>("A");
  Singletons::Register(a);
  engine::Destroy(a->gameObject());
  world.Frame();
  // Nobody called Del, so the entry must notice by itself that its component has gone.
  EXPECT_EQ(Singletons::Get<Service>(), nullptr);
}

}  // namespace SingletonTest
