/*
 * Owns the scene objects, templates, scenes and systems of a running game and drives them frame by
 * frame. New objects are linked first and activated afterwards; activation runs Awake and OnEnable
 * and queues Start, which a later frame runs before the first Update. Destruction deactivates and
 * marks at once, but memory is released only in EndOfFrame, so raw component pointers in the step
 * lists and the start queue stay readable until it purges them. Scene loads are normally requested
 * during a frame and carried out at its end, after that cleanup.
 */
#include "engine/scene/world.h"

#include <algorithm>
#include <cassert>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <optional>
#include <sstream>
#include <typeinfo>

#include "engine/core/background.h"
#include "engine/core/log.h"
#include "engine/scene/backend.h"
#include "engine/scene/random.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene_reader.h"
#include "engine/scene/scheduler.h"

#ifndef POCKETDUO_CONTENT_DIR
#define POCKETDUO_CONTENT_DIR "content"
#endif
#ifndef POCKETDUO_GENERATED_DIR
#define POCKETDUO_GENERATED_DIR ""
#endif
#ifndef POCKETDUO_INSTALLED_DATA_DIR
#define POCKETDUO_INSTALLED_DATA_DIR ""
#endif

namespace engine {

static World* current = nullptr;

// A scene load requested with LoadSceneAsync: progress moves while the scene waits for the end
// of a frame, and reaches 1 when the scene has been built.
class SceneLoadOperation : public AsyncOperation {
 public:
  std::string scene;
  bool allowSceneActivation = true;
  std::string file;  // the scene file, read on a thread of its own
  std::future<std::optional<std::string>> text;
  int64_t askedInFrame = 0;  // never built in that frame: its screen shows at least once
};

// A folder of the data the build made (`sub` = "content" or "generated"): beside the sources
// while developing, else where `cmake --install` put it, found from the executable first so an
// installed tree can be moved.
static std::string DataFolder(const char* built, const char* sub) {
  namespace fs = std::filesystem;
  // With an error_code the filesystem calls report a missing path through it instead of throwing.
  std::error_code ec;
  if (*built && fs::is_directory(built, ec)) return built;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  // An executable at /opt/game/bin/run looks for content in /opt/game/share/pocketduo/content. The
  // failed-link case is decided while this list is built, before is_directory reuses ec.
  for (const fs::path& dir : {ec ? fs::path() : exe.parent_path().parent_path() / "share/pocketduo" / sub,
                              fs::path(POCKETDUO_INSTALLED_DATA_DIR) / sub})
    if (!dir.empty() && fs::is_directory(dir, ec)) return dir.string();
  return built;
}

World::World(WorldOptions o) {
  // Worlds nest like a stack: the new one becomes current and its destructor puts the previous one
  // back, so they must be destroyed in reverse order of creation.
  previous_ = current;
  current = this;
  clock_ = o.clock ? std::move(o.clock) : std::make_unique<SystemClock>();
  backend_ = o.backend ? std::move(o.backend) : std::make_unique<Backend>();
  // A seed of 0 means "take one from the wall clock", so the clock has to be set up first.
  uint32_t seed = o.seed ? o.seed : static_cast<uint32_t>(clock_->WallNow().time_since_epoch().count());
  random_ = std::make_unique<RandomState>(seed);
  scheduler_ = std::make_unique<Scheduler>(*this);
  resources_ = std::make_unique<ResourceStore>(
      *this, o.contentDir.empty() ? DataFolder(POCKETDUO_CONTENT_DIR, "content") : o.contentDir, o.dataDir,
      o.generatedDir.empty() ? DataFolder(POCKETDUO_GENERATED_DIR, "generated") : o.generatedDir);

  // Types must be registered before objects are built, because NewObject looks up the transform's
  // type.
  RegisterSceneTypes();
  sceneBuilder_ = &SceneReader::LoadScene;
  scenes_.push_back(std::make_unique<Scene>());
  // Objects of this scene survive scene loads: PerformSceneLoad destroys only the roots of the
  // active scene.
  persistentScene_ = scenes_.back().get();
  persistentScene_->name = "DontDestroyOnLoad";
  persistentScene_->loaded_ = true;
  scenes_.push_back(std::make_unique<Scene>());
  activeScene_ = scenes_.back().get();
  activeScene_->name = "Untitled";
  activeScene_->loaded_ = true;
}

World::~World() {
  tearingDown_ = true;
  // Tear down like a quit: every object is deactivated and destroyed, so components unsubscribe.
  for (auto& go : objects_)
    if (!go->IsDestroyed() && !go->transform()->parent()) Destroy(go.get());
  // Runs OnDestroy and releases the objects while the scheduler and the systems still exist for
  // the callbacks to use.
  EndOfFrame();
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->Shutdown();  // e.g. joins web workers
  scheduler_.reset();
  // Takes whatever the teardown callbacks themselves created. The systems go after the objects,
  // and this world stays current until the very end.
  objects_.clear();
  templates_.clear();
  while (!systems_.empty()) systems_.pop_back();  // last made first
  current = previous_;
}

// Systems are kept three ways: systems_ owns them in creation order, systemSlots_ finds them by
// id, and phaseOrder_ sets the order in which a frame calls them. upper_bound puts equals in order
// of adding: with orders 10 and 20 present, another 10 goes between them.
void World::AddSystem(size_t id, std::unique_ptr<WorldSystem> system) {
  if (id >= systemSlots_.size()) systemSlots_.resize(id + 1, nullptr);
  WorldSystem* raw = system.get();
  systemSlots_[id] = raw;
  systems_.push_back(std::move(system));
  auto at = std::upper_bound(phaseOrder_.begin(), phaseOrder_.end(), raw,
                             [](const WorldSystem* a, const WorldSystem* b) { return a->order() < b->order(); });
  phaseOrder_.insert(at, raw);
}

World& World::Current() {
  assert(current && "no world exists");
  return *current;
}
World* World::CurrentOrNull() { return current; }

std::vector<Scene*> World::loadedScenes() const { return {activeScene_, persistentScene_}; }

// ---- objects ----------------------------------------------------------------------------------

GameObject* World::NewObject(std::string name, Transform* parent, TransformKind kind, Scene* scene) {
  // A null scene makes a template: it is kept in templates_, and neither it nor its transform is
  // registered for frame work. The object returned is not active yet; callers run RefreshActive
  // once it is ready.
  auto go = std::unique_ptr<GameObject>(new GameObject());
  GameObject* raw = go.get();
  raw->name = std::move(name);
  std::unique_ptr<Transform> t;
  if (kind == TransformKind::Rect) {
    const TypeInfo* rect = TypeRegistry::Get().Find("RectTransform");
    assert(rect && "RectTransform is not registered");
    t.reset(static_cast<Transform*>(rect->create().release()));
    t->typeInfo_ = rect;
  } else {
    t = std::make_unique<Transform>();
    t->typeInfo_ = TypeRegistry::Get().Find(std::type_index(typeid(Transform)));
  }
  t->gameObject_ = raw;
  raw->transform_ = t.get();
  // The transform is always component 0; CopyTree relies on this when it starts its component
  // loops at 1.
  raw->components_.push_back(std::move(t));
  raw->scene_ = scene;
  if (scene) {
    objects_.push_back(std::move(go));
    // A transform joins components_ but none of the step lists, so it costs nothing per frame.
    RegisterComponent(raw->transform_, /*steps=*/false);
  } else {
    raw->isTemplate_ = true;
    templates_.push_back(std::move(go));
  }
  if (parent) {
    // Linked directly rather than through SetParent, which would refresh activity before the
    // caller has finished the object.
    raw->transform_->parent_ = parent;
    parent->children_.push_back(raw->transform_);
    raw->scene_ = parent->gameObject()->scene_;
  } else if (scene) {
    scene->roots_.push_back(raw);
  }
  return raw;
}

GameObject* World::CreateObject(std::string name, Transform* parent, TransformKind kind) {
  // Under a template parent the new object becomes a template as well, whatever the active scene
  // is.
  Scene* scene = parent ? parent->gameObject()->scene_ : activeScene_;
  GameObject* go =
      NewObject(std::move(name), parent, kind, parent && parent->gameObject()->isTemplate() ? nullptr : scene);
  if (!go->isTemplate_) RefreshActive(go);
  return go;
}

GameObject* World::CreateTemplateRoot(std::string name, TransformKind kind) {
  return NewObject(std::move(name), nullptr, kind, nullptr);
}

// A component starts in all three step lists; RunStep later drops it from those it has no use for.
void World::RegisterComponent(Component* c, bool steps) {
  c->order_ = nextOrder_++;
  components_.push_back(c);
  if (!steps) return;
  updateList_.push_back(c);
  lateList_.push_back(c);
  fixedList_.push_back(c);
}

// Walks by index because a step may add components, which can reallocate the list.
void World::RunStep(std::vector<Component*>& list, void (Component::*step)(), uint8_t bit) {
  size_t n = list.size();  // components added during the step wait for the next frame
  for (size_t i = 0; i < n; ++i) {
    Component* c = list[i];
    if (!c) continue;
    // Still readable here: a component destroyed during the frame is freed only in EndOfFrame.
    if (c->IsDestroyed()) {
      list[i] = nullptr;
      needsCompaction_ = true;
      continue;
    }
    // A component enabled during Update has not had its Start yet, so its first Update comes in
    // the next frame, after RunStarts.
    if (!c->started_ || !c->isActiveAndEnabled()) continue;
    (c->*step)();
    // The component's bit is off after its call, so it leaves this list. The slot is only nulled,
    // as erasing would shift the entries under the loop; EndOfFrame closes the gaps.
    if (!(c->steps_ & bit)) {
      list[i] = nullptr;
      needsCompaction_ = true;
    }
  }
}

// Awake runs once in a component's life, even when the component is disabled; OnEnable runs on
// each change to enabled and active. The flags are set before the calls, so a callback that leads
// back here does not run the same one twice.
void World::CallAwakeAndEnable(Component* c) {
  if (!c->awoken_) {
    c->awoken_ = true;
    c->Awake();
  }
  if (c->IsDestroyed() || !c->gameObject_->activeInHierarchy_) return;  // Awake may destroy or deactivate
  if (c->enabled_ && !c->onEnableCalled_) {
    c->onEnableCalled_ = true;
    c->OnEnable();
    // A component switched off and on again before its Start is already queued and must not be
    // queued twice.
    if (!c->started_ && !c->startQueued_) {
      c->startQueued_ = true;
      startQueue_.push_back(c);
    }
  }
}

// On an inactive object nothing happens yet: Activate comes through the components when the object
// becomes active.
void World::EnableComponent(Component* c) {
  if (c->gameObject_->isTemplate_ || !c->gameObject_->activeInHierarchy_) return;
  CallAwakeAndEnable(c);
}

// The flag pairs each OnDisable with an earlier OnEnable, so a component that was never enabled
// hears nothing.
void World::DisableComponent(Component* c) {
  if (c->onEnableCalled_) {
    c->onEnableCalled_ = false;
    c->OnDisable();
  }
}

// Brings the active state in line with the object's own switch and its parent. An unchanged state
// ends the walk, since the children depend only on their own switch and this result: under an
// inactive parent, setting activeSelf_ changes nothing until the parent is activated. `destroying`
// forces the result to false before the object is marked destroyed.
void World::RefreshActive(GameObject* go, bool destroying) {
  bool parentActive = !go->transform_->parent_ || go->transform_->parent_->gameObject()->activeInHierarchy_;
  bool now = go->activeSelf_ && parentActive && !go->isTemplate_ && !go->IsDestroyed() && !destroying;
  if (now == go->activeInHierarchy_) return;
  if (now)
    Activate(go);
  else
    Deactivate(go, destroying);
}

void World::Activate(GameObject* go) {
  // Set before the callbacks, so Awake sees an active object and the check in the loop can notice
  // a component switching it off.
  go->activeInHierarchy_ = true;
  // Index loop: Awake may add components.
  for (size_t i = 0; i < go->components_.size(); ++i) {
    Component* c = go->components_[i].get();
    if (c->IsDestroyed()) continue;
    CallAwakeAndEnable(c);
    if (!go->activeInHierarchy_) return;  // a component deactivated its own object
  }
  // A copy, since callbacks may add or move children. A child created meanwhile is activated by
  // CreateObject itself.
  std::vector<Transform*> kids = go->transform_->children_;
  for (Transform* t : kids) RefreshActive(t->gameObject());
}

// The object's own components are disabled first, then its routines stop, then its children
// follow.
void World::Deactivate(GameObject* go, bool destroying) {
  go->activeInHierarchy_ = false;
  for (size_t i = 0; i < go->components_.size(); ++i) DisableComponent(go->components_[i].get());
  if (go->routineCount_ > 0) scheduler_->StopAllOf(go);
  std::vector<Transform*> kids = go->transform_->children_;
  for (Transform* t : kids) RefreshActive(t->gameObject(), destroying);
}

// Changes only the scene pointers; the callers move the root between the roots_ lists themselves.
void World::SetSceneRecursive(GameObject* go, Scene* s) {
  go->scene_ = s;
  for (Transform* t : go->transform_->children_) SetSceneRecursive(t->gameObject(), s);
}

void World::DontDestroyOnLoad(GameObject* go) {
  if (!go || go->isTemplate_) return;
  // The whole tree moves even when a child is passed, because children always share the scene of
  // their root.
  Transform* root = go->transform_->root();
  GameObject* r = root->gameObject();
  if (r->scene_ == persistentScene_) return;
  if (r->scene_) std::erase(r->scene_->roots_, r);
  persistentScene_->roots_.push_back(r);
  SetSceneRecursive(r, persistentScene_);
}

void World::Destroy(GameObject* go) {
  if (!go || go->IsDestroyed()) return;
  // Deactivation comes before marking, so OnDisable runs on an object that does not yet count as
  // destroyed.
  if (!go->isTemplate_) RefreshActive(go, /*destroying=*/true);  // a template is never active
  DestroyTree(go);
  // Only the top of the tree is queued; EndOfFrame reaches the descendants from it.
  pendingDestroy_.push_back(go);
}

void World::DestroyTree(GameObject* go) {
  go->MarkDestroyed();
  for (auto& c : go->components_) {
    c->MarkDestroyed();
    scheduler_->StopAllOf(c.get());
  }
  for (Transform* t : go->transform_->children_) DestroyTree(t->gameObject());
}

void World::Destroy(Component* c) {
  if (!c || c->IsDestroyed()) return;
  // An object cannot be without its transform, so destroying the transform destroys the object.
  if (dynamic_cast<Transform*>(c)) return Destroy(c->gameObject_);
  DisableComponent(c);
  scheduler_->StopAllOf(c);
  c->MarkDestroyed();
  pendingDestroy_.push_back(c);
}

// ---- copying ----------------------------------------------------------------------------------

namespace {
struct CopyPair {
  const GameObject* src;
  GameObject* dst;
};
}  // namespace

// The copy is complete before any callback runs. Under a template parent it becomes part of the
// template and is not activated.
GameObject* World::Instantiate(const GameObject& original, Transform* parent) {
  GameObject* root = CopyTree(original, parent, parent && parent->gameObject()->isTemplate_);
  // 3. Awake and OnEnable of the copy, inside this call.
  if (!root->isTemplate_) RefreshActive(root);
  return root;
}

// Copies in two passes because a reference may point at something built later, such as a component
// on the first child that names the second child. The first pass makes the objects and fills
// ctx.map; the second copies field values with the full map at hand. Without a parent the copy
// lands in the active scene, even when the original belongs to the persistent one.
GameObject* World::CopyTree(const GameObject& original, Transform* parent, bool intoTemplate) {
  CopyContext ctx;
  std::vector<CopyPair> pairs;
  Scene* scene = parent ? parent->gameObject()->scene_ : activeScene_;
  // 1. Objects and empty components, without activation.
  std::function<GameObject*(const GameObject&, Transform*)> build = [&](const GameObject& src, Transform* p) {
    TransformKind kind = src.transform_->typeInfo_ && src.transform_->typeInfo_->name == "RectTransform"
                             ? TransformKind::Rect
                             : TransformKind::Plain;
    GameObject* dst = NewObject(src.name, p, kind, intoTemplate ? nullptr : scene);
    dst->tag = src.tag;
    dst->layer = src.layer;
    dst->activeSelf_ = src.activeSelf_;
    ctx.map[&src] = dst;
    ctx.map[src.transform_] = dst->transform_;
    pairs.push_back({&src, dst});
    for (size_t i = 1; i < src.components_.size(); ++i) {
      const Component* c = src.components_[i].get();
      if (c->IsDestroyed()) continue;
      const TypeInfo* ti = c->typeInfo_;
      // Our own fault (a component type added in code but never registered), so it stops the
      // program, in every build: a copy without it would be a different object.
      if (!ti || !ti->create) {
        Log::Error("copying \"{}\": its component {} is of a type that is not registered; stopping", src.name,
                   typeid(*c).name());
        std::abort();
      }
      auto copy = ti->create();
      copy->gameObject_ = dst;
      copy->typeInfo_ = ti;
      // Written directly, so no callback runs; activation takes the flag into account later.
      copy->enabled_ = c->enabled_;
      ctx.map[c] = copy.get();
      // Registration follows the depth-first build, so a parent's components get lower order
      // numbers than its children's.
      if (!dst->isTemplate_) RegisterComponent(copy.get());
      dst->components_.push_back(std::move(copy));
    }
    for (Transform* child : src.transform_->children_)
      if (!child->gameObject()->IsDestroyed()) build(*child->gameObject(), dst->transform_);
    return dst;
  };
  GameObject* root = build(original, parent);
  // 2. Field values, with references into the copied tree remapped.
  for (const CopyPair& p : pairs) {
    const Transform* st = p.src->transform_;
    Transform* dt = p.dst->transform_;
    dt->localPosition = st->localPosition;
    dt->localRotation = st->localRotation;
    dt->localScale = st->localScale;
    if (st->typeInfo_) st->typeInfo_->CopyFields(*st, *dt, ctx);
    // Counts separately in the copy, which has no destroyed components: if the source holds
    // transform, a destroyed A and then B, B is at i = 2 but at j = 1.
    size_t j = 1;
    for (size_t i = 1; i < p.src->components_.size(); ++i) {
      const Component* c = p.src->components_[i].get();
      if (c->IsDestroyed()) continue;
      c->typeInfo_->CopyFields(*c, *p.dst->components_[j++], ctx);
    }
  }
  return root;
}

GameObject* World::Instantiate(const GameObject& original, Vector3 position, Quaternion rotation, Transform* parent) {
  // Placed before its Awake and OnEnable, so these (an effect that plays on awake) see where it is.
  GameObject* root = CopyTree(original, parent, parent && parent->gameObject()->isTemplate_);
  // These are world values; under a parent the setters convert them to local ones.
  root->transform_->SetPosition(position);
  root->transform_->SetRotation(rotation);
  if (!root->isTemplate_) RefreshActive(root);
  return root;
}

// ---- scenes -----------------------------------------------------------------------------------

void World::LoadScene(const std::string& name) { pendingScene_ = name; }

// Works inside the call: pointers into the old active scene are dead when it returns. LoadScene
// waits for the end of the frame instead.
void World::LoadSceneNow(const std::string& name) {
  pendingScene_ = name;
  PerformSceneLoad();
}

// Progress goes from 0.1 at the request to 0.9 when the text has been read and 1 when the load has
// ended. Frame polls the future and starts the build, so the worker thread touches only its own
// copy of the path.
std::shared_ptr<AsyncOperation> World::LoadSceneAsync(const std::string& name) {
  auto op = std::make_shared<SceneLoadOperation>();
  op->scene = name;
  op->progress = 0.1f;
  op->askedInFrame = time_.frameCount;
  pendingLoadOp_ = op;
  const std::string file = "Scenes/" + name + ".json";
  if (!resources_->Resolve(file)) {
    // With no read started, the future stays invalid and Frame does not poll it; the load runs at
    // the end of this frame and takes the normal failure path, which also completes the operation.
    pendingScene_ = name;  // the scene builder names what is missing
    return op;
  }
  // The file is read on a thread of its own (at once where there are none: engine/core/background.h);
  // the scene is built at the end of the frame in which the text is there, from the text kept for it.
  op->file = file;
  op->text = RunInBackground([path = *resources_->Resolve(file)]() -> std::optional<std::string> {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in) return std::nullopt;
    return text.str();
  });
  return op;
}

void World::PerformSceneLoad() {
  // Both requests are cleared before the work starts, so a LoadScene called from an Awake of the
  // new scene stays pending for a later frame when this build succeeds.
  std::string name = std::exchange(pendingScene_, {});
  auto op = std::exchange(pendingLoadOp_, nullptr);
  // Everything of the old scene goes; survivors keep their state.
  std::vector<GameObject*> roots = activeScene_->roots_;
  for (GameObject* r : roots) Destroy(r);
  // OnDestroy of the old objects runs here, while their scene is still the active one.
  EndOfFrame();
  auto scene = std::make_unique<Scene>();
  scene->name = name;
  Scene* old = activeScene_;
  // Made active before the build, so objects created by an Awake during it go into the new scene.
  activeScene_ = scene.get();
  scenes_.push_back(std::move(scene));
  std::erase_if(scenes_, [old](const std::unique_ptr<Scene>& s) { return s.get() == old; });
  bool ok = sceneBuilder_ ? sceneBuilder_(*this, name, *activeScene_) : false;
  activeScene_->loaded_ = true;
  // Reported done after a failure too: isDone says that the load has ended, not that the scene was
  // built.
  if (op) {
    op->progress = 1.0f;
    op->isDone = true;
  }
  if (ok) {
    lastBuiltScene_ = name;
    sceneFailuresInRow_ = 0;
    return;
  }
  std::string back = SceneAfterFailure(name);
  if (back.empty())
    Log::Error("scene \"{}\" could not be loaded; no scene to go back to", name);
  else
    Log::Error("scene \"{}\" could not be loaded; back to \"{}\"", name, back);
  // An empty name leaves nothing pending, which ends the chain of attempts.
  pendingScene_ = back;  // built at the end of the next frame, so the notice below is seen on it
  if (onSceneFailed) onSceneFailed(name, back);
}

std::string World::SceneAfterFailure(const std::string& failed) {
  // The last scene built first, then home; nothing after three failures in a row (two scenes
  // failing by turns would never end).
  ++sceneFailuresInRow_;
  // With "Game" built last and "Menu" as home, a failing "Shop" leads to "Game"; if that fails as
  // well, to "Menu"; if that fails too, the count is 3 and the result is empty. A successful build
  // sets the count back to 0.
  if (sceneFailuresInRow_ == 1 && !lastBuiltScene_.empty() && lastBuiltScene_ != failed) return lastBuiltScene_;
  if (sceneFailuresInRow_ <= 2 && homeScene_ != failed) return homeScene_;
  return {};
}

// ---- frame ------------------------------------------------------------------------------------

void World::Post(std::function<void()> fn) {
  // The lock lets other threads hand work to the frame; the function runs later, on the thread
  // that calls Frame.
  std::lock_guard lock(postedMutex_);
  posted_.push_back(std::move(fn));
}

void World::DrainPosted() {
  std::vector<std::function<void()>> batch;
  {
    std::lock_guard lock(postedMutex_);
    // Swapped out so the functions run without the lock: one that calls Post would otherwise block
    // on it. What it posts waits for the next frame.
    batch.swap(posted_);
  }
  for (auto& fn : batch) fn();
}

void World::RunStarts() {
  std::vector<Component*> batch;
  // A component enabled by one of these Start calls goes into the emptied queue and gets its own
  // Start in the next frame.
  batch.swap(startQueue_);
  for (Component* c : batch) {
    c->startQueued_ = false;
    if (c->IsDestroyed() || c->started_) continue;
    if (!c->isActiveAndEnabled()) continue;  // queued again when it is enabled
    c->started_ = true;
    c->Start();
  }
}

void World::RunFixedSteps() {
  // The remainder carries over: with a step of 0.02, a frame of 0.05 runs two steps and leaves
  // 0.01 for the next. At a time scale of 0 nothing is added, so no step runs.
  time_.fixedAccumulator += time_.deltaTime;
  // The small tolerance lets a sum that rounding left just short of a full step still count as
  // one.
  while (time_.fixedAccumulator >= time_.fixedDeltaTime - 1e-9) {
    time_.fixedAccumulator -= time_.fixedDeltaTime;
    time_.fixedTime += time_.fixedDeltaTime;
    time_.inFixedStep = true;
    RunStep(fixedList_, &Component::FixedUpdate, Component::kFixedUpdate);
    for (size_t i = 0; i < phaseOrder_.size(); ++i) phaseOrder_[i]->FixedStep(time_.fixedDeltaTime);
    time_.inFixedStep = false;
  }
}

void World::Frame() {
  // The wait for the frame's turn comes first, so what a frame draws is shown as soon as it is
  // drawn. The first frame of a scene built at the end of the last one is not held back.
  if (!std::exchange(sceneBuiltLastFrame_, false)) backend_->WaitForNextFrame(*this);
  double real = clock_->RealSeconds();
  double dt = time_.lastReal < 0 ? 0.0 : real - time_.lastReal;
  if (time_.lastReal < 0) time_.realtimeSinceStartup = 0;
  time_.lastReal = real;
  // A hitch of 2 seconds moves game time by at most a third of a second at the default limit and a
  // time scale of 1, while realtimeSinceStartup below takes the full 2. The lower bound stops a
  // clock that steps back from giving a negative frame.
  float unscaled = static_cast<float>(std::clamp(dt, 0.0, static_cast<double>(time_.maximumDeltaTime)));
  time_.unscaledDeltaTime = unscaled;
  // An exponential average that follows a change of pace within about ten frames.
  float& smooth = time_.smoothUnscaledDeltaTime;
  // From 0.016, a frame of 0.026 moves the average by a fifth of the difference, to 0.018. While
  // it is still 0 it takes the frame's value outright.
  smooth = smooth > 0 ? smooth + (unscaled - smooth) * 0.2f : unscaled;
  time_.deltaTime = unscaled * time_.timeScale;
  time_.unscaledTime += unscaled;
  time_.time += time_.deltaTime;
  time_.realtimeSinceStartup += dt;
  time_.frameCount++;

  backend_->PollEvents(*this);
  // Comes before RunStarts, so components enabled by posted work get their Start and first Update
  // in this same frame.
  DrainPosted();        // 1
  RunStarts();          // 2
  RunFixedSteps();      // 3
  input_.BeginFrame();  // 4
  for (size_t i = 0; i < phaseOrder_.size(); ++i) phaseOrder_[i]->AfterInput();
  RunStep(updateList_, &Component::Update, Component::kUpdate);  // 5
  // Begins after the whole Update pass, so a LateUpdate can rely on what the Updates of this frame
  // did.
  RunStep(lateList_, &Component::LateUpdate, Component::kLateUpdate);
  scheduler_->ResumeDue();                         // 6
  for (size_t i = 0; i < phaseOrder_.size(); ++i)  // 7: tweens, then sound
    phaseOrder_[i]->LateFrame(time_.deltaTime, time_.unscaledDeltaTime);
  backend_->Render(*this);  // 8, then what waits for the drawing
  activeScene_->drawn_ = true;
  for (size_t i = 0; i < phaseOrder_.size(); ++i) phaseOrder_[i]->AfterDrawing();
  EndOfFrame();  // 9
  // Asks with a wait of zero, so a slow read never holds up a frame. valid() is false when no read
  // was started and after get() has taken the text, so each read is collected once.
  if (pendingLoadOp_ && pendingLoadOp_->text.valid() && pendingLoadOp_->askedInFrame != time_.frameCount &&
      pendingLoadOp_->text.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
    // Kept before the build, which then uses this text. After a failed read nothing is kept, but
    // the load still goes ahead.
    if (auto text = pendingLoadOp_->text.get()) resources_->KeepText(pendingLoadOp_->file, std::move(*text));
    pendingLoadOp_->progress = 0.9f;
    pendingScene_ = pendingLoadOp_->scene;
  }
  // Checked once per frame, so a scene requested during this build waits until the end of the next
  // frame.
  if (!pendingScene_.empty()) {
    PerformSceneLoad();
    sceneBuiltLastFrame_ = true;
  }
}

void World::EndOfFrame() {
  // Repeats until nothing is queued, because an OnDestroy may destroy further objects.
  while (!pendingDestroy_.empty()) {
    std::vector<Object*> batch;
    batch.swap(pendingDestroy_);
    for (Object* o : batch) {
      if (auto* go = dynamic_cast<GameObject*>(o)) {
        std::function<void(GameObject*)> callDestroy = [&](GameObject* g) {
          // Only components that had their Awake get OnDestroy; those on objects that were never
          // active do not.
          for (auto& c : g->components_)
            if (c->awoken_) c->OnDestroy();
          for (Transform* t : g->transform_->children_) callDestroy(t->gameObject());
        };
        callDestroy(go);
        Transform* t = go->transform_;
        // Unlinking also keeps OnDestroy from running twice: a child destroyed before its parent
        // in the same frame has left the parent's list by the time the parent's turn comes.
        if (t->parent_)
          std::erase(t->parent_->children_, t);
        else if (go->scene_)
          std::erase(go->scene_->roots_, go);
        t->parent_ = nullptr;
      } else if (auto* c = dynamic_cast<Component*>(o)) {
        if (c->awoken_) c->OnDestroy();
      }
    }
    needsCompaction_ = true;
  }
  if (!needsCompaction_) return;
  needsCompaction_ = false;
  // The raw pointer lists are purged before the owners below free the components; afterwards
  // IsDestroyed would read freed memory.
  std::erase_if(components_, [](Component* c) { return c->IsDestroyed(); });
  for (auto* list : {&updateList_, &lateList_, &fixedList_})
    std::erase_if(*list, [](Component* c) { return !c || c->IsDestroyed(); });
  std::erase_if(startQueue_, [](Component* c) { return c->IsDestroyed(); });
  for (auto& go : objects_)
    if (!go->IsDestroyed())
      std::erase_if(go->components_, [](const std::unique_ptr<Component>& c) { return c->IsDestroyed(); });
  std::erase_if(objects_, [](const std::unique_ptr<GameObject>& go) { return go->IsDestroyed(); });
  std::erase_if(templates_, [](const std::unique_ptr<GameObject>& go) { return go->IsDestroyed(); });
}

void World::SetApplicationFocus(bool hasFocus) {
  // The count is taken first, so components added by a callback are not told of this change.
  size_t n = components_.size();
  for (size_t i = 0; i < n; ++i)
    if (Component* c = components_[i]; c && c->isActiveAndEnabled()) c->OnApplicationFocus(hasFocus);
}

void World::SetApplicationPause(bool paused) {
  size_t n = components_.size();
  for (size_t i = 0; i < n; ++i)
    if (Component* c = components_[i]; c && c->isActiveAndEnabled()) c->OnApplicationPause(paused);
}

}  // namespace engine
