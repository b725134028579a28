/*
 * Builds a level's hooks from its records and fills its tutorial list. InitializeLevel sorts the
 * records, copies each template under the level root, applies the recorded settings, and waits
 * until every record has reported back before it touches the tutorial list. Records and loader
 * share the loaded counter, which ends the wait.
 */
#include "tugwick/level/level_initializer.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/scene/world_instance.h"
#include "tugwick/level/hook_controller.h"
#include "tugwick/level/ice_block.h"
#include "tugwick/level/loading_screen.h"
#include "tugwick/level/tugwick_level.h"

namespace Tugwick {

// Leaves the template, the tutorial index and the created hook at their defaults. A captured
// record therefore needs a template set before InitializeLevel can create anything from it.
HookInitInfo::HookInitInfo(const HookController& hook)
    : localPosition(hook.transform()->localPosition),
      localRotation(hook.transform()->localRotation),
      localScale(hook.transform()->localScale),
      isColorOverrided(hook.IsColorOverrided()),
      overrideColor(hook.OverrideColor()),
      isMaterialOverrided(hook.IsMaterialOverrided()),
      overridedMaterial(hook.OverridedMaterial()),
      isTarget(hook.IsTarget()),
      isFrozen(hook.IsFrozen()) {}

void HookInitInfo::Describe(engine::Fields<HookInitInfo>& f) {
  f.Field("prototype", &HookInitInfo::prototype)
      .Field("prototypeTemplate", &HookInitInfo::prototypeTemplate)
      .Field("localPosition", &HookInitInfo::localPosition)
      .Field("localRotation", &HookInitInfo::localRotation)
      .Field("localScale", &HookInitInfo::localScale)
      .Field("isColorOverrided", &HookInitInfo::isColorOverrided)
      .Field("overrideColor", &HookInitInfo::overrideColor)
      .Field("isMaterialOverrided", &HookInitInfo::isMaterialOverrided)
      .Field("overridedMaterial", &HookInitInfo::overridedMaterial)
      .Field("isTarget", &HookInitInfo::isTarget)
      .Field("isFrozen", &HookInitInfo::isFrozen)
      .Field("tutorialIndex", &HookInitInfo::tutorialIndex)
      .Field("hookController", &HookInitInfo::hookController);
}

void LevelInitInfo::Describe(engine::Fields<LevelInitInfo>& f) {
  f.Field("tugwickLevel", &LevelInitInfo::tugwickLevel).Field("hookInitInfos", &LevelInitInfo::hookInitInfos);
}

// The argument must not be null, as it is read before any check.
engine::Routine LevelInitializer::InitializeLevel(LevelInitInfo* levelInitInfo) {
  // The routine can be suspended below, and the description or the level may be destroyed
  // meanwhile; these handles let it notice.
  engine::Handle<LevelInitInfo> info(levelInitInfo);
  TugwickLevel* level = levelInitInfo->tugwickLevel.get();
  if (!level) {
    engine::Log::Error("level description \"{}\" has no level to fill", levelInitInfo->gameObject()->name);
    co_return;
  }
  engine::Handle<TugwickLevel> levelHandle(level);
  auto& records = levelInitInfo->hookInitInfos;
  size_t requested = records.size();
  size_t loaded = 0;
  HookInfoTutorialIndexComparer comparer;
  // Sorts the component's own list. Indices 2, -1, 0 become -1, 0, 2, and records with equal
  // indices keep their authored order.
  std::stable_sort(records.begin(), records.end(),
                   [&](const HookInitInfo& a, const HookInitInfo& b) { return comparer.Compare(a, b) < 0; });
  for (size_t i = 0; i < records.size(); ++i) {
    // The callback refers to locals of this routine, which stay alive until the routine ends. The
    // index is copied because the loop moves on.
    records[i].LoadPrototype([&, i](HookInitInfo& record, HookController* prototype) {
      if (prototype) {
        engine::GameObject* copy = engine::Instantiate(*prototype->gameObject(), level->transform());
        engine::Transform* t = copy->transform();
        t->localPosition = record.localPosition;
        t->localRotation = record.localRotation;
        t->localScale = record.localScale;
        HookController* hook = copy->GetComponent<HookController>();
        hook->SetIsColorOverrided(record.isColorOverrided);
        hook->SetOverrideColor(record.overrideColor);
        hook->SetIsMaterialOverrided(record.isMaterialOverrided);
        hook->SetOverridedMaterial(record.overridedMaterial);
        hook->_isTarget = record.isTarget;
        hook->SetIsFrozen(record.isFrozen);
        // A template may carry ice whether or not this record is frozen, so the ice object follows
        // the record.
        if (IceBlock* ice = hook->GetIceBlock()) ice->gameObject()->SetActive(record.isFrozen);
        record.hookController = hook;
        records[i] = record;
      } else {
        engine::Log::Error("level description \"{}\": hook record {} has no template; skipped",
                           levelInitInfo->gameObject()->name, i);
      }
      // Failed records count as well; without that the wait below would never end.
      loaded += 1;
      if (LoadingScreen* bar = LoadingScreen::Instance())
        bar->SetProgress(static_cast<float>(loaded) / static_cast<float>(requested));
    });
  }
  // With no records this is true at once, 0 being equal to 0.
  auto allLoaded = engine::WaitUntil([&loaded, requested] { return loaded == requested; });
  co_await allLoaded;
  if (!info || !levelHandle) co_return;
  for (HookInitInfo& record : info->hookInitInfos) {
    // A negative index keeps a hook out of the tutorial, and a record without a template has no
    // hook to add.
    if (record.tutorialIndex < 0 || !record.hookController) continue;
    auto& list = levelHandle->TutorialHooks();
    // The index is capped at the end of the list: with an empty list, indices 0 and 5 land at 0
    // and 1. Of two equal indices the later record is inserted in front of the earlier one.
    size_t at = std::min(static_cast<size_t>(record.tutorialIndex), list.size());
    list.insert(list.begin() + static_cast<long>(at), record.hookController);
  }
}

LevelLoader* LevelLoader::Instance() { return engine::WorldInstance<LevelLoader>::Get(); }

// Only an instance whose claim succeeds is kept across scene loads.
void LevelLoader::Awake() {
  if (engine::WorldInstance<LevelLoader>::Claim(this)) engine::DontDestroyOnLoad(gameObject());
}

}  // namespace Tugwick
