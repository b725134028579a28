#include "engine/scene/scene_writer.h"

#include <fmt/format.h>

#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"

namespace engine {

namespace {

// Fields hold floats; written through a double they read 0.10000000149011612. A number that a
// float holds exactly is written as the float's shortest form (0.1) instead, which reads back as
// the same float.
void Tidy(Json& j) {
  if (j.is_number_float()) {
    double d = j.get<double>();
    float f = static_cast<float>(d);
    if (static_cast<double>(f) == d) j = std::stod(fmt::format("{}", f));
  } else if (j.is_structured()) {
    for (Json& e : j) Tidy(e);
  }
}

// Euler angles come out of a rotation with float noise (89.999985); to a ten-thousandth of a
// degree they read back as the same rotation and write again as the same text.
Json Degrees(Vector3 e) {
  auto round = [](float v) { return std::round(v * 1e4) / 1e4 + 0.0; };  // + 0.0: no "-0"
  return Json::array({round(e.x), round(e.y), round(e.z)});
}

struct Writer {
  const GameObject& root;
  int skippedComponents = 0;

  Json Object(const GameObject& go) {
    Json o;
    o["name"] = go.name;
    if (go.tag != "Untagged") o["tag"] = go.tag;
    if (go.layer != 0) o["layer"] = go.layer;
    if (!go.activeSelf()) o["active"] = false;
    const Transform& t = *go.transform();
    if (t.localPosition.get() != Vector3::zero()) o["position"] = FieldCodec<Vector3>::Show(t.localPosition);
    if (t.localRotation.get() != Quaternion::identity()) o["rotation"] = Degrees(t.localRotation.get().eulerAngles());
    if (t.localScale.get() != Vector3::one()) o["scale"] = FieldCodec<Vector3>::Show(t.localScale);
    if (const TypeInfo* rect = t.typeInfo(); rect && rect->name == "RectTransform") o["rect"] = rect->ShowFields(t);
    Json components = Json::array();
    for (const auto& c : go.components()) {
      if (c.get() == &t || c->IsDestroyed()) continue;
      const TypeInfo* info = TypeRegistry::Get().Find(std::type_index(typeid(*c)));
      if (!info || !info->create) {
        ++skippedComponents;
        continue;
      }
      Json cj = {{"type", info->name}};
      if (!c->IsEnabled()) cj["enabled"] = false;
      cj.update(info->ShowFields(*c));
      components.push_back(std::move(cj));
    }
    if (!components.empty()) o["components"] = std::move(components);
    Json children = Json::array();
    for (Transform* child : t.children())
      if (!child->gameObject()->IsDestroyed()) children.push_back(Object(*child->gameObject()));
    if (!children.empty()) o["children"] = std::move(children);
    return o;
  }
};

}  // namespace

Json SceneWriter::WriteTemplate(const GameObject& root) {
  ReferencesFrom references(root);
  Writer writer{root};
  Json out = writer.Object(root);
  Tidy(out);
  if (references.unwritable)
    Log::Error("writing {}: {} references point out of the tree or to a name a sibling shares; written as null",
               root.name, references.unwritable);
  if (writer.skippedComponents)
    Log::Error("writing {}: {} components of types a data file cannot make are left out", root.name,
               writer.skippedComponents);
  return out;
}

}  // namespace engine
