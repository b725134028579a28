/*
 * Moves component fields between JSON, objects and copies through the descriptions held in
 * TypeInfo, gathers load errors and keeps the registry of component types. LoadFields looks up
 * each key along the base chain and lets the field's codec write the member. Path references are
 * deferred, so RunDeferred has to come after every object exists. The ReferencesFrom active on the
 * thread decides how references are shown.
 */
#include "engine/scene/fields.h"

#include <algorithm>
#include <utility>

#include "engine/core/log.h"
#include "engine/scene/game_object.h"

namespace engine {

void LoadContext::RunDeferred() {
  // Deferred work may defer more (a reference inside a nested record).
  while (!deferred_.empty()) {
    // The batch is moved out first because a callback may push to `deferred_`, which would
    // invalidate a loop running over it.
    auto batch = std::move(deferred_);
    deferred_.clear();
    for (auto& fn : batch) fn();
  }
}

void LoadContext::Defer(std::function<void()> fn) {
  // Captures the object and owner of this moment and puts them back around the call, so a late
  // error names the right object, and work deferred again from inside `fn` inherits them. The
  // context must outlive the queue, as the lambda holds `this`.
  deferred_.push_back([this, fn = std::move(fn), object = object, owner = owner] {
    std::string outerObject = std::exchange(this->object, object);
    GameObject* outerOwner = std::exchange(this->owner, owner);
    fn();
    this->object = std::move(outerObject);
    this->owner = outerOwner;
  });
}

void LoadContext::Error(const std::string& what) {
  errors_.push_back(what);
  Log::Error("{}: {}", file_, what);
  // An owner with several errors is listed once, at the place of its first.
  if (owner && std::find(faulty_.begin(), faulty_.end(), owner) == faulty_.end()) faulty_.push_back(owner);
}

void CodecError(LoadContext& ctx, const std::string& field, const std::string& what) {
  std::string where = ctx.object.empty() ? "" : "object \"" + ctx.object + "\": ";
  ctx.Error(where + "field \"" + field + "\": " + what);
}

// Accepts `minN` to `n` numbers and writes them from `out` onwards, so callers pass the first of
// several floats that lie in a row. Elements before a bad one are already written when it returns
// false.
bool ReadFloats(const Json& j, float* out, size_t n, size_t minN) {
  if (!j.is_array() || j.size() < minN || j.size() > n) return false;
  for (size_t i = 0; i < j.size(); ++i) {
    if (NumberMisfit(j[i], out[i])) return false;
  }
  return true;
}

void FieldCodec<Quaternion>::Load(const Json& j, Quaternion& q, LoadContext& ctx, const std::string& f) {
  Vector3 e;
  // Read into a temporary, so a failed load leaves `q` as it was.
  if (!ReadFloats(j, &e.x, 3, 3)) return CodecError(ctx, f, "expected Euler angles [x, y, z]");
  q = Quaternion::Euler(e);
}

Json FieldCodec<Quaternion>::Show(const Quaternion& q) {
  Vector3 e = q.eulerAngles();
  return Json::array({e.x, e.y, e.z});
}

void FieldCodec<Color>::Load(const Json& j, Color& c, LoadContext& ctx, const std::string& f) {
  if (j.is_string()) {
    std::string s = j.get<std::string>();
    // A '#' with six digits, or eight with alpha.
    if (s.size() == 7 || s.size() == 9) {
      if (s[0] == '#' && s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos) {
        uint32_t v = static_cast<uint32_t>(std::stoul(s.substr(1), nullptr, 16));
        // Six digits get an opaque alpha byte: "#FF8000" becomes 0xFF8000FF.
        c = Color::FromHex(s.size() == 7 ? (v << 8) | 0xff : v);
        return;
      }
    }
    return CodecError(ctx, f, "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
  }
  // Set first because a three-number array leaves alpha unwritten.
  c.a = 1;
  if (!ReadFloats(j, &c.r, 4, 3)) CodecError(ctx, f, "expected a colour [r, g, b(, a)]");
}

const FieldInfo* RecordInfo::FindField(const std::string& n) const {
  for (auto& f : fields)
    if (f.name == n) return &f;
  return nullptr;
}

const MethodInfo* RecordInfo::FindMethod(const std::string& n) const {
  for (auto& m : methods)
    if (m.name == n) return &m;
  return nullptr;
}

// Goes from the derived type to its bases, so a derived field hides a base field of the same name.
const FieldInfo* TypeInfo::FindFieldInChain(const std::string& n) const {
  for (const TypeInfo* t = this; t; t = t->base)
    if (auto* f = t->FindField(n)) return f;
  return nullptr;
}

const MethodInfo* TypeInfo::FindMethodInChain(const std::string& n) const {
  for (const TypeInfo* t = this; t; t = t->base)
    if (auto* m = t->FindMethod(n)) return m;
  return nullptr;
}

// An unknown key is reported and skipped, so one load shows all the bad keys of a component.
void TypeInfo::LoadFields(Component& c, const Json& j, LoadContext& ctx) const {
  for (auto it = j.begin(); it != j.end(); ++it) {
    if (it.key() == "type" || it.key() == "enabled") continue;
    const FieldInfo* f = FindFieldInChain(it.key());
    if (!f) {
      ctx.Error("component " + name + " has no field \"" + it.key() + "\"");
      continue;
    }
    f->load(&c, it.value(), ctx);
  }
}

// Both components must be of this type or derived from it, since each field casts the untyped
// pointers it is given.
void TypeInfo::CopyFields(const Component& src, Component& dst, CopyContext& ctx) const {
  for (const TypeInfo* t = this; t; t = t->base)
    for (const FieldInfo& f : t->fields) f.copy(&src, &dst, ctx);
}

Json TypeInfo::ShowFields(const Component& c) const {
  Json o = Json::object();
  for (const TypeInfo* t = this; t; t = t->base)
    for (const FieldInfo& f : t->fields) o[f.name] = f.show(&c);
  return o;
}

TypeRegistry& TypeRegistry::Get() {
  static TypeRegistry r;
  return r;
}

const TypeInfo* TypeRegistry::Find(const std::string& name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : it->second.get();
}

const TypeInfo* TypeRegistry::Find(std::type_index t) const {
  auto it = byType_.find(t);
  return it == byType_.end() ? nullptr : it->second;
}

TypeInfo& TypeRegistry::Add(std::string name, std::type_index t) {
  if (byName_.count(name)) Log::Error("two component types are registered as \"{}\"", name);
  assert(!byName_.count(name) && "two component types share one name");
  auto info = std::make_unique<TypeInfo>();
  info->name = name;
  info->type = t;
  // Taken before the move: `byName_` then owns the TypeInfo, while `byType_` only points to it.
  TypeInfo* raw = info.get();
  byName_[name] = std::move(info);
  byType_[t] = raw;
  return *raw;
}

// In name order, because `byName_` is a sorted map.
std::vector<const TypeInfo*> TypeRegistry::all() const {
  std::vector<const TypeInfo*> v;
  for (auto& [n, t] : byName_) v.push_back(t.get());
  return v;
}

GameObject* OwnerOf(Object* o) {
  if (auto* go = dynamic_cast<GameObject*>(o)) return go;
  if (auto* c = dynamic_cast<Component*>(o)) return c->gameObject();
  return nullptr;
}

namespace {
// The innermost live ReferencesFrom of this thread; null when there is none.
thread_local ReferencesFrom* referencesFrom = nullptr;

// The path of `go` below `root`, or empty when it is not in root's tree or the path would find
// another object first.
std::string PathBelow(const GameObject& root, const GameObject* go) {
  if (go == &root) return ".";
  std::string path;
  // Builds the path from the object upwards: "B", then "A/B". The parent test in the body must
  // come before the loop's step, which reads through that parent; reaching a top without meeting
  // `root` means another tree.
  for (const GameObject* g = go; g != &root; g = g->transform()->parent()->gameObject()) {
    path = path.empty() ? g->name : g->name + "/" + path;
    if (!g->transform()->parent()) return {};
  }
  // Looked up again because siblings can share a name: of two children called "Box", the path
  // finds just one, and the other gets an empty path.
  Transform* found = root.transform()->Find(path);
  return found && found->gameObject() == go ? path : std::string();
}
}  // namespace

// Scopes nest: each remembers the one it replaces, so they must end in reverse order of creation.
ReferencesFrom::ReferencesFrom(const GameObject& root) : root_(root), outer_(referencesFrom) { referencesFrom = this; }
ReferencesFrom::~ReferencesFrom() { referencesFrom = outer_; }

Json ShowObjectRef(const Object* o) {
  if (!o) return nullptr;
  GameObject* go = OwnerOf(const_cast<Object*>(o));
  if (!go) return nullptr;
  // Outside such a scope the reference shows as PathOf gives it.
  if (!referencesFrom) return PathOf(go);
  std::string path = PathBelow(referencesFrom->root(), go);
  if (!path.empty()) return path;
  ++referencesFrom->unwritable;
  return nullptr;
}

}  // namespace engine
