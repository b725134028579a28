// The world: every scene object, the scenes, and the engine services, stepped one frame at a time.
//
// One frame, in this order:
//   1. messages posted from other threads (web answers, host messages) are delivered
//   2. Start of components that have not started yet
//   3. the fixed steps that are due (components' FixedUpdate, then physics contacts)
//   4. input state for this frame, then pointer routing to screen widgets
//   5. Update, then LateUpdate, of components
//   6. resumed routines
//   7. tweens advance, then sound
//   8. drawing (by the backend)
//   9. end of frame: deferred destructions, then a requested scene load
//
// A world is the unit of isolation: tests build one each, so singleton slots, subscriptions, the
// preference store and the random generator never leak between them. While a world exists it is
// the current one; the static facades (Time, Input, Random, SceneManager, ...) read it.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/routine.h"
#include "engine/scene/backend.h"
#include "engine/scene/game_object.h"
#include "engine/scene/input.h"
#include "engine/scene/time.h"
#include "engine/scene/world_system.h"

namespace engine {

class Backend;
class Scheduler;
class ResourceStore;
class RandomState;
class SceneLoadOperation;

// Registers the scene's own component types (idempotent; every world does it). The services'
// types are registered by their modules (engine/engine.h registers them all).
void RegisterSceneTypes();

class Scene {
 public:
  std::string name;
  const std::vector<GameObject*>& rootObjects() const { return roots_; }
  bool isLoaded() const { return loaded_; }
  // Set once a frame in which the scene was the active one has been drawn.
  bool isDrawn() const { return drawn_; }

 private:
  friend class World;
  friend class Transform;
  friend struct SceneBuild;
  std::vector<GameObject*> roots_;
  bool loaded_ = false;
  bool drawn_ = false;
};

struct WorldOptions {
  std::unique_ptr<Backend> backend;  // none (the base Backend) when empty
  std::unique_ptr<Clock> clock;      // the system clock when empty
  std::string contentDir;            // read-only data; default: the shipped content folder
  std::string dataDir;               // writable data; empty: an in-memory preference store
  std::string generatedDir;          // files made at build time (sounds); default: the build's
  uint32_t seed = 0;                 // 0: seeded from the clock
};

class World {
 public:
  explicit World(WorldOptions options = {});
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  static World& Current();
  static World* CurrentOrNull();

  // Runs one frame; the frame's time step comes from the clock.
  void Frame();

  // Objects.
  GameObject* CreateObject(std::string name, Transform* parent = nullptr, TransformKind kind = TransformKind::Plain);
  // Copies an object tree (a template or a live object): components with their field values;
  // references into the copied tree point at the copies. The copy's Awake and OnEnable run here.
  GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);
  GameObject* Instantiate(const GameObject& original, Vector3 position, Quaternion rotation,
                          Transform* parent = nullptr);
  // Deactivates at once (handles read empty); frees at the end of the frame.
  void Destroy(GameObject* go);
  void Destroy(Component* c);
  void DontDestroyOnLoad(GameObject* go);
  // Makes an inactive object tree that lives outside every scene, for copying (a template).
  GameObject* CreateTemplateRoot(std::string name, TransformKind kind = TransformKind::Plain);

  // Every live component of type T on active objects, in creation order.
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const;

  // Scenes.
  Scene& activeScene() { return *activeScene_; }
  Scene& persistentScene() { return *persistentScene_; }
  // Replaces the active scene at the end of the frame.
  void LoadScene(const std::string& name);
  // Builds the scene at once, outside a frame: a window's first scene, drawn by its first frame
  // (whose start steps run its components' Start).
  void LoadSceneNow(const std::string& name);
  std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
  // Builds the named scene's objects into `scene` (used by scene loads; set by the scene file reader).
  using SceneBuilder = std::function<bool(World&, const std::string& name, Scene& scene)>;
  void SetSceneBuilder(SceneBuilder b) { sceneBuilder_ = std::move(b); }
  // A scene that cannot be built (missing, malformed) is not left as an empty screen: the world
  // goes back to the last scene built, or, when that fails too or there is none, to the home scene
  // (none: stays on the empty scene). `onSceneFailed(failed, back)` is told each time, so the app
  // can say so in the window; `back` is empty when there is nowhere to go.
  void SetHomeScene(std::string name) { homeScene_ = std::move(name); }
  std::function<void(const std::string& failed, const std::string& back)> onSceneFailed;
  std::vector<Scene*> loadedScenes() const;

  // Services.
  TimeState& time() { return time_; }
  const TimeState& time() const { return time_; }
  InputState& input() { return input_; }
  Clock& clock() { return *clock_; }
  Backend& backend() { return *backend_; }
  Scheduler& scheduler() { return *scheduler_; }
  ResourceStore& resources() { return *resources_; }
  RandomState& random() { return *random_; }
  // The world's service of type T (a WorldSystem constructible from World&), made on first use.
  template <class T>
  T& System();
  // The service of type T if it has been made, else null.
  template <class T>
  T* FindSystem() const;

  // Per-world state of higher layers (static event lists, singleton slots): made on first use,
  // gone with the world.
  template <class T>
  T& Local() {
    auto& slot = locals_[std::type_index(typeid(T))];
    if (!slot) slot = std::shared_ptr<void>(new T(), [](void* p) { delete static_cast<T*>(p); });
    return *static_cast<T*>(slot.get());
  }

  // Queues work for step 1 of the next frame; callable from any thread.
  void Post(std::function<void()> fn);

  // Application focus and pause reach every active component (also called by backends).
  void SetApplicationFocus(bool hasFocus);
  void SetApplicationPause(bool paused);
  bool quitRequested = false;
  // True while the world is being torn down: services stop reporting to game code.
  bool isTearingDown() const { return tearingDown_; }

  // Every live component in creation order (destroyed ones are skipped by readers).
  const std::vector<Component*>& allComponents() const { return components_; }
  const std::vector<std::unique_ptr<GameObject>>& allObjects() const { return objects_; }

 private:
  friend class GameObject;
  friend class Transform;
  friend class Component;
  friend class SceneLoadOperation;
  friend class SceneReader;
  friend struct SceneBuild;

  GameObject* NewObject(std::string name, Transform* parent, TransformKind kind, Scene* scene);
  // Copies without running activation; `templateCopy` builds the copy as a template tree.
  GameObject* CopyTree(const GameObject& original, Transform* parent, bool templateCopy);
  void RegisterComponent(Component* c, bool steps = true);
  void Activate(GameObject* go);  // runs Awake/OnEnable where due, recursively
  void Deactivate(GameObject* go, bool destroying);
  void RefreshActive(GameObject* go, bool destroying = false);
  void DestroyTree(GameObject* go);
  void EnableComponent(Component* c);
  void DisableComponent(Component* c);
  void CallAwakeAndEnable(Component* c);
  void RunStarts();
  void RunFixedSteps();
  void EndOfFrame();
  void PerformSceneLoad();
  void SetSceneRecursive(GameObject* go, Scene* s);
  void DrainPosted();

  std::unique_ptr<Clock> clock_;
  std::unique_ptr<Backend> backend_;
  TimeState time_;
  InputState input_;
  std::unique_ptr<Scheduler> scheduler_;
  std::unique_ptr<ResourceStore> resources_;
  std::unique_ptr<RandomState> random_;
  std::vector<std::unique_ptr<WorldSystem>> systems_;  // creation order
  std::vector<WorldSystem*> systemSlots_;              // by detail::SystemId
  std::vector<WorldSystem*> phaseOrder_;               // by order(), stable
  void AddSystem(size_t id, std::unique_ptr<WorldSystem> system);

  std::vector<std::unique_ptr<GameObject>> objects_;    // scene objects, creation order
  std::vector<std::unique_ptr<GameObject>> templates_;  // template trees (never active)
  std::vector<Component*> components_;                  // creation order
  // Components whose per-frame steps may do something, creation order; null entries are
  // dropped at the end of the frame.
  std::vector<Component*> updateList_, lateList_, fixedList_;
  void RunStep(std::vector<Component*>& list, void (Component::*step)(), uint8_t bit);
  std::vector<Component*> startQueue_;
  std::vector<Object*> pendingDestroy_;
  bool needsCompaction_ = false;
  uint64_t nextOrder_ = 1;

  std::vector<std::unique_ptr<Scene>> scenes_;
  Scene* activeScene_ = nullptr;
  Scene* persistentScene_ = nullptr;
  SceneBuilder sceneBuilder_;
  std::string pendingScene_;
  bool sceneBuiltLastFrame_ = false;
  std::shared_ptr<SceneLoadOperation> pendingLoadOp_;
  std::string homeScene_, lastBuiltScene_;
  int sceneFailuresInRow_ = 0;
  std::string SceneAfterFailure(const std::string& failed);

  std::unordered_map<std::type_index, std::shared_ptr<void>> locals_;
  std::mutex postedMutex_;
  std::vector<std::function<void()>> posted_;

  World* previous_ = nullptr;
  bool tearingDown_ = false;
};

template <class T>
T& World::System() {
  static_assert(std::is_base_of_v<WorldSystem, T>, "a world system derives from WorldSystem");
  size_t id = detail::SystemId<T>();
  if (id >= systemSlots_.size() || !systemSlots_[id]) {
    auto made = std::make_unique<T>(*this);  // may make the systems it needs first
    AddSystem(id, std::move(made));
  }
  return static_cast<T&>(*systemSlots_[id]);
}

template <class T>
T* World::FindSystem() const {
  size_t id = detail::SystemId<T>();
  return id < systemSlots_.size() ? static_cast<T*>(systemSlots_[id]) : nullptr;
}

template <class T>
std::vector<T*> World::FindObjectsOfType(bool includeInactive) const {
  std::vector<T*> out;
  for (Component* c : components_) {
    if (!c || c->IsDestroyed()) continue;
    GameObject* go = c->gameObject();
    if (go->isTemplate()) continue;
    if (!includeInactive && !go->activeInHierarchy()) continue;
    if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
  }
  return out;
}

template <class T>
T* World::FindObjectOfType(bool includeInactive) const {
  for (Component* c : components_) {
    if (!c || c->IsDestroyed()) continue;
    GameObject* go = c->gameObject();
    if (go->isTemplate()) continue;
    if (!includeInactive && !go->activeInHierarchy()) continue;
    if (auto* t = dynamic_cast<T*>(c)) return t;
  }
  return nullptr;
}

// Free-function forms used throughout game code.
inline GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr) {
  return World::Current().Instantiate(original, parent);
}
inline GameObject* Instantiate(const GameObject& original, Vector3 pos, Quaternion rot, Transform* parent = nullptr) {
  return World::Current().Instantiate(original, pos, rot, parent);
}
inline void Destroy(GameObject* go) {
  if (go) World::Current().Destroy(go);
}
inline void Destroy(Component* c) {
  if (c) World::Current().Destroy(c);
}
inline void DontDestroyOnLoad(GameObject* go) { World::Current().DontDestroyOnLoad(go); }
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
  return World::Current().FindObjectOfType<T>(includeInactive);
}
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
  return World::Current().FindObjectsOfType<T>(includeInactive);
}

// Until the active scene has been drawn once: work that its first frame need not wait for (that
// frame then comes sooner), in the frame after it at the earliest.
inline detail::WaitAwaiter WaitForSceneDrawn() {
  return WaitUntil([] { return World::Current().activeScene().isDrawn(); });
}

namespace SceneManager {
inline void LoadScene(const std::string& name) { World::Current().LoadScene(name); }
inline std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name) {
  return World::Current().LoadSceneAsync(name);
}
inline Scene& GetActiveScene() { return World::Current().activeScene(); }
}  // namespace SceneManager

}  // namespace engine
