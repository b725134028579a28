/*
 * Builds object trees from JSON, either as a template outside any scene or as the roots of a
 * scene. Parsed entries go through SceneBuild, which creates objects depth first and collects
 * errors in a LoadContext. Deferred work runs once the whole tree stands, then SkipFaulty destroys
 * the objects that had errors. If an object not marked optional was lost, the rest is destroyed
 * too and the load fails. Scene objects are activated as the last step, after all of this has
 * succeeded.
 */
#include "engine/scene/scene_reader.h"

#include <set>
#include <utility>

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/resources.h"
#include "engine/scene/world.h"

namespace engine {

namespace {

// The keys an object entry may have. Any other key makes BuildEntry reject the entry, so a new key
// must be added here as well as read in BuildNamed.
const std::set<std::string>& ObjectKeys() {
  static const std::set<std::string> keys{"name",     "tag",   "layer", "active",     "template", "position",
                                          "rotation", "scale", "rect",  "components", "children", "optional"};
  return keys;
}

}  // namespace

// Whether the entry says the file may lose it ("optional": true).
static bool MarkedOptional(const Json& j) {
  auto o = j.find("optional");
  return o != j.end() && o->is_boolean() && o->get<bool>();
}

// State shared by the recursive build of one file. It is initialised by position as {world, scene,
// ctx}, so the order of the first three fields matters.
struct SceneBuild {
  World& world;
  Scene* scene;  // null while building a template
  LoadContext& ctx;
  std::set<const GameObject*> optional = {};  // built objects the file may lose
  bool lostRequired = false;                  // an object not marked optional was left out

  // Builds an object and its children; null when its entry is unusable. An object with an error
  // in its own fields is built but marked faulty in `ctx` (see Skip).
  GameObject* Build(const Json& j, Transform* parent) {
    // Cleared while the entry itself is checked, so that an error found before the object exists
    // is not charged to its parent. BuildNamed sets the new owner, and the old one returns
    // afterwards.
    GameObject* outerOwner = std::exchange(ctx.owner, nullptr);
    GameObject* go = BuildEntry(j, parent);
    ctx.owner = outerOwner;
    // An entry that is not an object cannot carry the mark and counts as required. The flag is
    // only ever raised during a build.
    if (!go) lostRequired |= !(j.is_object() && MarkedOptional(j));
    return go;
  }

  GameObject* BuildEntry(const Json& j, Transform* parent) {
    if (!j.is_object()) {
      ctx.Error("an object must be a JSON object; skipped");
      return nullptr;
    }
    // Errors in the entry's own keys reject it before anything is created, so there is nothing to
    // undo. A misspelt "postion", for example, drops the object along with its children.
    size_t errorsBefore = ctx.errors().size();
    for (auto it = j.begin(); it != j.end(); ++it)
      if (!ObjectKeys().count(it.key())) ctx.Error("unknown object key \"" + it.key() + "\"");
    std::string name = "GameObject";
    ReadValue(j, "name", name);
    if (auto o = j.find("optional"); o != j.end() && !o->is_boolean())
      ctx.Error("object \"" + name + "\": \"optional\" must be true or false");
    if (ctx.errors().size() != errorsBefore) {
      Log::Error("{}: object \"{}\" skipped", ctx.file(), name);
      return nullptr;
    }
    std::string outer = std::exchange(ctx.object, name);
    GameObject* go = BuildNamed(j, parent, name);
    ctx.object = outer;
    if (go && MarkedOptional(j)) optional.insert(go);
    return go;
  }

  GameObject* BuildNamed(const Json& j, Transform* parent, const std::string& name) {
    GameObject* go = nullptr;
    // A copy takes its transform kind from the template; "rect" chooses the kind for new objects
    // alone.
    if (auto t = j.find("template"); t != j.end()) {
      GameObject* tpl = t->is_string() ? world.resources().LoadTemplate(t->get<std::string>()) : nullptr;
      if (!tpl) {
        ctx.Error("object \"" + name + "\": template " + t->dump() + " could not be loaded; skipped");
        return nullptr;
      }
      go = world.CopyTree(*tpl, parent, scene == nullptr);
      // Without this check, an entry that gives no name would rename the copy to the default
      // "GameObject".
      if (j.contains("name")) go->name = name;
    } else {
      bool rect = j.contains("rect");
      go = world.NewObject(name, parent, rect ? TransformKind::Rect : TransformKind::Plain, scene);
    }
    // A scene root that was created in another scene moves to the target. The removal has to use
    // go->scene_ before SetSceneRecursive changes it.
    if (scene && !parent && go->scene_ != scene) {
      std::erase(go->scene_->roots_, go);
      scene->roots_.push_back(go);
      world.SetSceneRecursive(go, scene);
    }
    // From here on errors are charged to this object, which is still built to the end and left for
    // SkipFaulty to remove.
    ctx.owner = go;
    ReadValue(j, "tag", go->tag);
    ReadValue(j, "layer", go->layer);
    if (go->layer < 0 || go->layer > 31) ctx.Error("object \"" + name + "\": layer must be 0-31");
    // Written straight to the field; ReadScene calls RefreshActive once everything is in place.
    ReadValue(j, "active", go->activeSelf_);
    LoadInto(j, "position", go->transform()->localPosition);
    LoadInto(j, "rotation", go->transform()->localRotation);
    LoadInto(j, "scale", go->transform()->localScale);
    // Applies to a RectTransform alone, so "rect" on a copy of a template with a plain transform
    // is an error.
    if (auto r = j.find("rect"); r != j.end()) {
      const TypeInfo* ti = go->transform()->typeInfo();
      if (!r->is_object() || !ti || ti->name != "RectTransform")
        ctx.Error("object \"" + name + "\": bad \"rect\"");
      else
        ti->LoadFields(*go->transform(), *r, ctx);
    }
    if (auto cs = j.find("components"); cs != j.end()) {
      if (!cs->is_array())
        ctx.Error("object \"" + name + "\": \"components\" must be an array");
      else
        for (const Json& c : *cs) LoadComponent(go, c);
    }
    if (auto ch = j.find("children"); ch != j.end()) {
      if (!ch->is_array())
        ctx.Error("object \"" + name + "\": \"children\" must be an array");
      else
        for (const Json& c : *ch) Build(c, go->transform());
    }
    return go;
  }

  void LoadComponent(GameObject* go, const Json& c) {
    if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
      ctx.Error("object \"" + go->name + "\": a component needs a \"type\"");
      return;
    }
    std::string type = c["type"].get<std::string>();
    const TypeInfo* ti = TypeRegistry::Get().Find(type);
    if (!ti || !ti->create) {
      ctx.Error("object \"" + go->name + "\": unknown component type \"" + type + "\"");
      return;
    }
    Component* comp = nullptr;
    // The first component of the same type is reused, so a second entry of that type sets fields
    // on it rather than adding another.
    for (auto& existing : go->components_)  // a template copy: the fields override its component
      if (existing->typeInfo() == ti) {
        comp = existing.get();
        break;
      }
    if (!comp) comp = go->AddComponent(*ti);
    if (auto e = c.find("enabled"); e != c.end() && e->is_boolean()) comp->enabled_ = e->get<bool>();
    // Receives the whole entry, "type" and "enabled" included.
    ti->LoadFields(*comp, c, ctx);
  }

  // A missing key leaves out as it was, which is how defaults and values copied from a template
  // survive.
  template <class V>
  void ReadValue(const Json& j, const char* key, V& out) {
    auto it = j.find(key);
    if (it == j.end()) return;
    FieldCodec<V>::Load(*it, out, ctx, key);
  }

  // The codec fills a plain value, which is then assigned through the field. With the key missing,
  // the current value is written back.
  template <class V>
  void LoadInto(const Json& j, const char* key, detail::StampedField<V>& field) {
    V v = field.get();
    ReadValue(j, key, v);
    field = v;
  }
};

// Leaves out every object an error was found in (with its children), each with a log line. True
// when the file still built whole: every object left out is one it marks optional.
static bool SkipFaulty(World& world, SceneBuild& b) {
  // Run after RunDeferred, since deferred work can still add errors. Destroying a parent also
  // marks its children, so a faulty child listed after it is passed over.
  for (GameObject* go : b.ctx.faulty()) {
    if (go->IsDestroyed()) continue;  // under an object already left out
    Log::Error("{}: object \"{}\" skipped", b.ctx.file(), go->name);
    // Adds to what Build already recorded, so the result covers entries that were never built and
    // objects removed here.
    b.lostRequired |= !b.optional.count(go);
    world.Destroy(go);
  }
  return !b.lostRequired;
}

// On failure out keeps its old value, because the assignment happens after a successful parse.
static bool Parse(const std::string& text, const std::string& file, Json& out) {
  try {
    out = Json::parse(text);
    return true;
  } catch (const Json::exception& e) {  // bad syntax, or a number no double holds (1e400)
    Log::Error("{}: malformed JSON: {}", file, e.what());
    return false;
  }
}

GameObject* SceneReader::ReadTemplate(World& world, const std::string& text, const std::string& file) {
  Json j;
  if (!Parse(text, file, j)) return nullptr;
  LoadContext ctx(file);
  SceneBuild b{world, nullptr, ctx};
  GameObject* root = b.Build(j, nullptr);
  if (root)
    ctx.resolvePath = [root](const std::string& path) -> GameObject* {
      Transform* t = root->transform()->Find(path == "." ? "" : path);
      return t ? t->gameObject() : nullptr;
    };
  ctx.RunDeferred();
  // SkipFaulty can return true with the root gone, when the root was itself faulty but marked
  // optional; there is still no template to return then.
  if (!root || !SkipFaulty(world, b) || root->IsDestroyed()) {
    if (root && !root->IsDestroyed()) world.Destroy(root);
    // A null root was already logged while building.
    if (root) Log::Error("{}: the template did not build whole; not loaded", file);
    return nullptr;
  }
  return root;
}

bool SceneReader::ReadScene(World& world, const std::string& text, const std::string& file, Scene& scene) {
  Json j;
  if (!Parse(text, file, j)) return false;
  LoadContext ctx(file);
  if (!j.is_object() || !j.contains("objects") || !j["objects"].is_array()) {
    ctx.Error("a scene file is {\"objects\": [...]}");
    return false;
  }
  SceneBuild b{world, &scene, ctx};
  std::vector<GameObject*> roots;
  for (const Json& o : j["objects"])
    if (GameObject* go = b.Build(o, nullptr)) roots.push_back(go);
  // "Canvas/Panel/Title" looks for a root named "Canvas", then "Panel/Title" below it. If roots
  // share a name, the next one is tried when the rest of the path is not found; a path without a
  // slash gives the first match.
  ctx.resolvePath = [&roots](const std::string& path) -> GameObject* {
    size_t slash = path.find('/');
    std::string head = path.substr(0, slash);
    for (GameObject* r : roots) {
      if (r->name != head) continue;
      if (slash == std::string::npos) return r;
      if (Transform* t = r->transform()->Find(path.substr(slash + 1))) return t->gameObject();
    }
    return nullptr;
  };
  ctx.RunDeferred();
  if (!SkipFaulty(world, b)) {
    // Nothing of a scene that did not build whole wakes: its objects rely on each other.
    for (GameObject* r : roots)
      if (!r->IsDestroyed()) world.Destroy(r);
    Log::Error("{}: the scene did not build whole (an object it does not mark \"optional\" was left out)", file);
    return false;
  }
  // Comes last, so that objects become active with their fields and links set. Optional roots that
  // were left out are passed over. An empty "objects" array is a valid scene.
  for (GameObject* r : roots)
    if (!r->IsDestroyed()) world.RefreshActive(r);
  return true;
}

bool SceneReader::LoadScene(World& world, const std::string& name, Scene& scene) {
  std::string text;
  // Going through ReadText lets text handed over by KeepText("Scenes/Main.json") serve the load of
  // "Main". The name passed to ReadScene below is for messages.
  if (!world.resources().ReadText("Scenes/" + name, text, {".json"})) {
    Log::Error("scene \"{}\" not found", name);
    return false;
  }
  return ReadScene(world, text, "Scenes/" + name + ".json", scene);
}

}  // namespace engine
