// The working list of good templates (type t is entry t - 1): the base goods of the scene plus the
// tiers unlocked for the player's level, growing as sets unlock during play. Starts the table load.
#pragma once

#include <vector>

#include "engine/core/routine.h"
#include "engine/scene/fields.h"
#include "engine/scene/game_object.h"
#include "framework/mono_singleton.h"
#include "goodssort/data/good_data.h"

namespace GamePlay {

using TemplateList = std::vector<engine::Handle<engine::GameObject>>;

class GoodManager : public Utilities::MonoSingleton<GoodManager> {
 public:
  TemplateList goodPrefabs;
  TemplateList goodPrefabs2, goodPrefabs5, goodPrefabs10, goodPrefabs15, goodPrefabs20, goodPrefabs25, goodPrefabs30,
      goodPrefabs35, goodPrefabs40, goodPrefabs45, goodPrefabs50, goodPrefabs60, goodPrefabs70, goodPrefabs90,
      goodPrefabs110, goodPrefabs130, goodPrefabs150;
  std::vector<TemplateList*> goods;

  engine::Routine Init();
  engine::Routine TestInit();
  engine::GameObject* TemplateOf(Data::GoodType t) const;

  static void Describe(engine::Fields<GoodManager>& f);

 protected:
  void Awake() override { ClaimSingleton(); }
  void Start() override;

 private:
  bool started_ = false;
};

}  // namespace GamePlay
