// Described levels: records of hooks to create under the level root, and the initializer that
// creates them (in ascending tutorial order) and fills the level's tutorial list.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/routine.h"
#include "engine/scene/component.h"
#include "engine/scene/fields.h"
#include "tugwick/data/color_holder.h"

namespace Tugwick {

class HookController;
class TugwickLevel;

struct HookInitInfo {
  std::string prototype;  // a second way to name the template; not used
  engine::Handle<HookController> prototypeTemplate;
  engine::Vector3 localPosition;
  engine::Quaternion localRotation;
  engine::Vector3 localScale = engine::Vector3::one();
  bool isColorOverrided = false;
  PinColorID overrideColor = PinColorID::color1;
  bool isMaterialOverrided = false;
  PinMaterialId overridedMaterial = PinMaterialId::defaultMat;
  bool isTarget = false;
  bool isFrozen = false;
  int32_t tutorialIndex = -1;
  engine::Handle<HookController> hookController;

  HookInitInfo() = default;
  // Captures a placed hook (an authoring aid).
  explicit HookInitInfo(const HookController& hook);
  void LoadPrototype(const std::function<void(HookInitInfo&, HookController*)>& onLoaded) {
    if (onLoaded) onLoaded(*this, prototypeTemplate.get());
  }

  static void Describe(engine::Fields<HookInitInfo>& f);
};

struct HookInfoTutorialIndexComparer {
  int Compare(const HookInitInfo& x, const HookInitInfo& y) const {
    return x.tutorialIndex < y.tutorialIndex ? -1 : (x.tutorialIndex > y.tutorialIndex ? 1 : 0);
  }
};

class LevelInitInfo : public engine::Component {
 public:
  engine::Handle<TugwickLevel> tugwickLevel;
  std::vector<HookInitInfo> hookInitInfos;

  static void Describe(engine::Fields<LevelInitInfo>& f);
};

class LevelInitializer {
 public:
  engine::Routine InitializeLevel(LevelInitInfo* levelInitInfo);
};

// Kept across scene loads; no behaviour of its own.
class LevelLoader : public engine::Component {
 public:
  static LevelLoader* Instance();

 protected:
  void Awake() override;
};

}  // namespace Tugwick
