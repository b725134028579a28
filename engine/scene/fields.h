// One description per component type of its fields and callable methods. The same description
// serves loading from data files, copying templates (references into the copied tree are remapped
// to the copies) and debug display.
//
//   struct Container : engine::Component {
//     std::vector<engine::Handle<Good>> goodList;  float speed = 1;
//     static void Describe(engine::Fields<Container>& f) {
//       f.Field("goodList", &Container::goodList).Field("speed", &Container::speed);
//       f.Method("Refresh", &Container::Refresh);
//     }
//   };
//   engine::Register<Container>("Container");
//
// Plain records (a struct with the same static Describe) can be fields too, and so can vectors of
// any field type.
#pragma once

#include <fmt/format.h>

#include <cassert>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {

using Json = nlohmann::json;

class Component;
class GameObject;
class Transform;
class Asset;

// Reading a data file: names the file for errors, resolves paths once every object exists.
class LoadContext {
 public:
  explicit LoadContext(std::string file) : file_(std::move(file)) {}
  const std::string& file() const { return file_; }
  // The object being read, named in field errors ("" outside any object).
  std::string object;
  // The object being built: an error while it is set (or in work it deferred) marks it faulty.
  GameObject* owner = nullptr;
  // Resolves "A/B/C" among the file's objects ("." is a template's root).
  std::function<GameObject*(const std::string&)> resolvePath;
  // Work for after the whole file is read; it runs with the object and owner of now.
  void Defer(std::function<void()> fn);
  void RunDeferred();
  void Error(const std::string& what);  // logged with the file name; the load is marked failed
  bool failed() const { return !errors_.empty(); }
  const std::vector<std::string>& errors() const { return errors_; }
  // The objects an error was found in, in the order found.
  const std::vector<GameObject*>& faulty() const { return faulty_; }

 private:
  std::string file_;
  std::vector<std::function<void()>> deferred_;
  std::vector<std::string> errors_;
  std::vector<GameObject*> faulty_;
};

// Copying a tree: originals to their copies.
class CopyContext {
 public:
  std::unordered_map<const Object*, Object*> map;
  template <class T>
  T* Remap(T* original) const {
    if (!original) return nullptr;
    auto it = map.find(original);
    return it == map.end() ? original : static_cast<T*>(it->second);
  }
};

template <class V, class = void>
struct FieldCodec;

template <class T>
class Fields;

template <class V, class = void>
struct IsDescribed : std::false_type {};
template <class V>
struct IsDescribed<V, std::void_t<decltype(V::Describe(std::declval<Fields<V>&>()))>> : std::true_type {};

struct FieldInfo {
  std::string name;
  std::function<void(void* obj, const Json&, LoadContext&)> load;
  std::function<void(const void* src, void* dst, CopyContext&)> copy;
  std::function<Json(const void* obj)> show;
};

// A method callable by name (button listeners from data files, messages from the host).
struct MethodInfo {
  std::string name;
  bool takesString = false;
  std::function<void(void* obj, const std::string& arg)> call;
  // For a method that answers (a number), its answer in decimal; empty for the others.
  std::function<std::string(void* obj)> ask;
};

class RecordInfo {
 public:
  std::vector<FieldInfo> fields;
  std::vector<MethodInfo> methods;
  const FieldInfo* FindField(const std::string& n) const;
  const MethodInfo* FindMethod(const std::string& n) const;
};

template <class T>
class Fields {
 public:
  explicit Fields(RecordInfo& info) : info_(info) {}

  template <class V, class C>
  Fields& Field(const char* name, V C::*member) {
    static_assert(std::is_base_of_v<C, T>);
    FieldInfo f;
    f.name = name;
    f.load = [member, n = std::string(name)](void* o, const Json& j, LoadContext& ctx) {
      FieldCodec<V>::Load(j, static_cast<T*>(o)->*member, ctx, n);
    };
    f.copy = [member](const void* s, void* d, CopyContext& ctx) {
      FieldCodec<V>::Copy(static_cast<const T*>(s)->*member, static_cast<T*>(d)->*member, ctx);
    };
    f.show = [member](const void* o) { return FieldCodec<V>::Show(static_cast<const T*>(o)->*member); };
    info_.fields.push_back(std::move(f));
    return *this;
  }

  template <class C>
  Fields& Method(const char* name, void (C::*fn)()) {
    info_.methods.push_back({name, false, [fn](void* o, const std::string&) { (static_cast<T*>(o)->*fn)(); }, {}});
    return *this;
  }
  template <class C, class S>
  Fields& Method(const char* name, void (C::*fn)(S)) {
    static_assert(std::is_convertible_v<std::string, S>, "methods take nothing or one string");
    info_.methods.push_back({name, true, [fn](void* o, const std::string& a) { (static_cast<T*>(o)->*fn)(a); }, {}});
    return *this;
  }
  // A method that answers a number (the host asks for a value by name).
  template <class C, class R>
  requires std::is_arithmetic_v<R> Fields& Method(const char* name, R (C::*fn)() const) {
    MethodInfo m{name, false, [fn](void* o, const std::string&) { (void)(static_cast<T*>(o)->*fn)(); }, {}};
    m.ask = [fn](void* o) { return fmt::format("{}", (static_cast<T*>(o)->*fn)()); };
    info_.methods.push_back(std::move(m));
    return *this;
  }

 private:
  RecordInfo& info_;
};

// A registered component type.
class TypeInfo : public RecordInfo {
 public:
  std::string name;
  std::type_index type = typeid(void);
  const TypeInfo* base = nullptr;
  std::function<std::unique_ptr<Component>()> create;

  void LoadFields(Component& c, const Json& j, LoadContext& ctx) const;  // unknown fields are errors
  void CopyFields(const Component& src, Component& dst, CopyContext& ctx) const;
  Json ShowFields(const Component& c) const;
  const MethodInfo* FindMethodInChain(const std::string& n) const;
  const FieldInfo* FindFieldInChain(const std::string& n) const;
};

class TypeRegistry {
 public:
  static TypeRegistry& Get();
  const TypeInfo* Find(const std::string& name) const;
  const TypeInfo* Find(std::type_index t) const;
  TypeInfo& Add(std::string name, std::type_index t);
  std::vector<const TypeInfo*> all() const;

 private:
  std::map<std::string, std::unique_ptr<TypeInfo>> byName_;
  std::unordered_map<std::type_index, TypeInfo*> byType_;
};

// Registers component type T under `name`; Base is the registered type whose fields T inherits.
// Registering a type twice is allowed and keeps the first registration.
template <class T, class Base = void>
const TypeInfo& Register(const std::string& name) {
  auto& reg = TypeRegistry::Get();
  if (const TypeInfo* existing = reg.Find(std::type_index(typeid(T)))) return *existing;
  TypeInfo& info = reg.Add(name, typeid(T));
  if constexpr (!std::is_void_v<Base>) {
    static_assert(std::is_base_of_v<Base, T>);
    info.base = reg.Find(std::type_index(typeid(Base)));
    assert(info.base && "register the base type first");
  }
  if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
    info.create = [] { return std::unique_ptr<Component>(new T()); };
  if constexpr (IsDescribed<T>::value) {
    Fields<T> f(info);
    T::Describe(f);
  }
  return info;
}

// ---- codecs -------------------------------------------------------------------------------

void CodecError(LoadContext& ctx, const std::string& field, const std::string& what);

// The one conversion from a JSON number to a field: the value must fit the field exactly.
// Returns the reason when it does not (overflow, a fraction into an integer, not a number).
template <class V>
const char* NumberMisfit(const Json& j, V& out) {
  static_assert(std::is_arithmetic_v<V> && !std::is_same_v<V, bool>);
  if (!j.is_number()) return "expected a number";
  if constexpr (std::is_floating_point_v<V>) {
    double d = j.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<V>::max()))
      return "number out of range";
    out = static_cast<V>(d);
  } else {
    if (j.is_number_unsigned()) {
      uint64_t u = j.get<uint64_t>();
      if (!std::in_range<V>(u)) return "number out of range";
      out = static_cast<V>(u);
    } else if (j.is_number_integer()) {
      int64_t i = j.get<int64_t>();
      if (!std::in_range<V>(i)) return "number out of range";
      out = static_cast<V>(i);
    } else {
      double d = j.get<double>();
      if (!std::isfinite(d) || d != std::trunc(d)) return "expected a whole number";
      // Bounds as doubles: min is a power of two (exact); max + 1 is too.
      double lo = static_cast<double>(std::numeric_limits<V>::min());
      double hiExclusive = (static_cast<double>(std::numeric_limits<V>::max() / 2 + 1)) * 2.0;
      if (d < lo || d >= hiExclusive) return "number out of range";
      out = static_cast<V>(d);
    }
  }
  return nullptr;
}

template <class V>
struct FieldCodec<V, std::enable_if_t<std::is_arithmetic_v<V> || std::is_same_v<V, std::string>>> {
  static void Load(const Json& j, V& v, LoadContext& ctx, const std::string& f) {
    if constexpr (std::is_same_v<V, std::string>) {
      if (!j.is_string()) return CodecError(ctx, f, "expected a string");
      v = j.get<std::string>();
    } else if constexpr (std::is_same_v<V, bool>) {
      if (j.is_boolean())
        v = j.get<bool>();
      else if (j.is_number_integer())
        v = j != 0;
      else
        CodecError(ctx, f, "expected true or false");
    } else {
      V read{};
      if (const char* why = NumberMisfit(j, read)) return CodecError(ctx, f, why + Shown(j));
      v = read;
    }
  }
  static void Copy(const V& s, V& d, CopyContext&) { d = s; }
  static Json Show(const V& v) { return v; }
  static std::string Shown(const Json& j) { return " (" + j.dump().substr(0, 40) + ")"; }
};

template <class V>
struct FieldCodec<V, std::enable_if_t<std::is_enum_v<V>>> {
  static void Load(const Json& j, V& v, LoadContext& ctx, const std::string& f) {
    std::underlying_type_t<V> read{};
    if (const char* why = NumberMisfit(j, read)) return CodecError(ctx, f, why);
    v = static_cast<V>(read);
  }
  static void Copy(const V& s, V& d, CopyContext&) { d = s; }
  static Json Show(const V& v) { return static_cast<int>(v); }
};

bool ReadFloats(const Json& j, float* out, size_t n, size_t minN);

template <>
struct FieldCodec<Vector2> {
  static void Load(const Json& j, Vector2& v, LoadContext& ctx, const std::string& f) {
    if (!ReadFloats(j, &v.x, 2, 2)) CodecError(ctx, f, "expected [x, y]");
  }
  static void Copy(const Vector2& s, Vector2& d, CopyContext&) { d = s; }
  static Json Show(const Vector2& v) { return Json::array({v.x, v.y}); }
};
template <>
struct FieldCodec<Vector3> {
  static void Load(const Json& j, Vector3& v, LoadContext& ctx, const std::string& f) {
    if (!ReadFloats(j, &v.x, 3, 3)) CodecError(ctx, f, "expected [x, y, z]");
  }
  static void Copy(const Vector3& s, Vector3& d, CopyContext&) { d = s; }
  static Json Show(const Vector3& v) { return Json::array({v.x, v.y, v.z}); }
};
template <>
struct FieldCodec<Quaternion> {  // Euler degrees [x, y, z]
  static void Load(const Json& j, Quaternion& q, LoadContext& ctx, const std::string& f);
  static void Copy(const Quaternion& s, Quaternion& d, CopyContext&) { d = s; }
  static Json Show(const Quaternion& q);
};
template <>
struct FieldCodec<Color> {  // [r, g, b] / [r, g, b, a] in 0..1, or "#RRGGBB" / "#RRGGBBAA"
  static void Load(const Json& j, Color& c, LoadContext& ctx, const std::string& f);
  static void Copy(const Color& s, Color& d, CopyContext&) { d = s; }
  static Json Show(const Color& c) { return Json::array({c.r, c.g, c.b, c.a}); }
};

template <class E>
struct FieldCodec<std::vector<E>> {
  static void Load(const Json& j, std::vector<E>& v, LoadContext& ctx, const std::string& f) {
    if (!j.is_array()) return CodecError(ctx, f, "expected an array");
    v.clear();
    v.reserve(j.size());
    // Elements are loaded in place; deferred path lookups hold a pointer into the vector, so the
    // vector is sized first and never grows afterwards.
    v.resize(j.size());
    for (size_t i = 0; i < j.size(); ++i) FieldCodec<E>::Load(j[i], v[i], ctx, f + "[" + std::to_string(i) + "]");
  }
  static void Copy(const std::vector<E>& s, std::vector<E>& d, CopyContext& ctx) {
    d.resize(s.size());
    for (size_t i = 0; i < s.size(); ++i) FieldCodec<E>::Copy(s[i], d[i], ctx);
  }
  static Json Show(const std::vector<E>& v) {
    Json a = Json::array();
    for (const E& e : v) a.push_back(FieldCodec<E>::Show(e));
    return a;
  }
};

template <class R>
struct FieldCodec<R, std::enable_if_t<IsDescribed<R>::value && !std::is_base_of_v<Component, R>>> {
  static const RecordInfo& Info() {
    static const RecordInfo info = [] {
      RecordInfo i;
      Fields<R> f(i);
      R::Describe(f);
      return i;
    }();
    return info;
  }
  static void Load(const Json& j, R& r, LoadContext& ctx, const std::string& f) {
    if (!j.is_object()) return CodecError(ctx, f, "expected an object");
    for (auto it = j.begin(); it != j.end(); ++it) {
      const FieldInfo* fi = Info().FindField(it.key());
      if (!fi) {
        CodecError(ctx, f + "." + it.key(), "unknown field");
        continue;
      }
      fi->load(&r, it.value(), ctx);
    }
  }
  static void Copy(const R& s, R& d, CopyContext& ctx) {
    for (const FieldInfo& fi : Info().fields) fi.copy(&s, &d, ctx);
  }
  static Json Show(const R& r) {
    Json o = Json::object();
    for (const FieldInfo& fi : Info().fields) o[fi.name] = fi.show(&r);
    return o;
  }
};

// References to objects of the same file: a path string ("A/B", "." for a template's root), or
// "res:NAME" for a template in the content folder. A component reference names the object that
// carries the component.
GameObject* LoadTemplateResource(const std::string& path, LoadContext& ctx);
Json ShowObjectRef(const Object* o);
GameObject* OwnerOf(Object* o);

// While one lives on this thread, references show as a template file writes them: as paths from
// `root` ("." for the root itself). A reference out of the tree, or to an object a path cannot
// tell apart from an earlier sibling of the same name, shows as null and is counted.
class ReferencesFrom {
 public:
  explicit ReferencesFrom(const GameObject& root);
  ~ReferencesFrom();
  ReferencesFrom(const ReferencesFrom&) = delete;
  ReferencesFrom& operator=(const ReferencesFrom&) = delete;
  const GameObject& root() const { return root_; }
  int unwritable = 0;

 private:
  const GameObject& root_;
  ReferencesFrom* outer_;
};

template <class T>
struct FieldCodec<Handle<T>> {
  static void Load(const Json& j, Handle<T>& h, LoadContext& ctx, const std::string& f) {
    if (j.is_null()) {
      h = nullptr;
      return;
    }
    if (!j.is_string()) return CodecError(ctx, f, "expected a path");
    std::string path = j.get<std::string>();
    Handle<T>* target = &h;
    if (path.rfind("res:", 0) == 0) {
      GameObject* go = LoadTemplateResource(path.substr(4), ctx);
      if (go) Assign(*target, go, ctx, f, path);
      return;
    }
    ctx.Defer([target, path, &ctx, f] {
      GameObject* go = ctx.resolvePath ? ctx.resolvePath(path) : nullptr;
      if (!go) return CodecError(ctx, f, "no object at path \"" + path + "\"");
      Assign(*target, go, ctx, f, path);
    });
  }
  static void Assign(Handle<T>& h, GameObject* go, LoadContext& ctx, const std::string& f, const std::string& path);
  static void Copy(const Handle<T>& s, Handle<T>& d, CopyContext& ctx) { d = ctx.Remap(s.get()); }
  static Json Show(const Handle<T>& h) { return ShowObjectRef(h.get()); }
};

// Shared assets (materials, sounds, pictures, text) by content path.
std::shared_ptr<Asset> LoadAssetResource(const std::string& path, std::type_index type, LoadContext& ctx);
std::string AssetPathOf(const Asset* a);

template <class A>
struct FieldCodec<std::shared_ptr<A>, std::enable_if_t<std::is_base_of_v<Asset, A>>> {
  static void Load(const Json& j, std::shared_ptr<A>& a, LoadContext& ctx, const std::string& f) {
    if (j.is_null()) {
      a = nullptr;
      return;
    }
    if (!j.is_string()) return CodecError(ctx, f, "expected a content path");
    a = std::static_pointer_cast<A>(LoadAssetResource(j.get<std::string>(), typeid(A), ctx));
  }
  static void Copy(const std::shared_ptr<A>& s, std::shared_ptr<A>& d, CopyContext&) { d = s; }
  static Json Show(const std::shared_ptr<A>& a) { return a ? Json(AssetPathOf(a.get())) : Json(nullptr); }
};

}  // namespace engine
