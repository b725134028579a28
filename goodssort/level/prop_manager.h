// The four props: hint (removes one triple from the front rows), freeze (stops the level countdown
// for 20 s), magic wand (turns up to nine goods of three other types into one front good's type)
// and refresh (rebuilds the level with the goods not yet cleared).
#pragma once

#include <vector>

#include "engine/core/math.h"
#include "framework/mono_singleton.h"
#include "goodssort/data/good_data.h"

namespace GamePlay {
class Good;
}

namespace GamePlay::Prop {

class PropManager : public Utilities::MonoSingleton<PropManager> {
 public:
  static constexpr float mergeAnimTime = 0.5f;
  static constexpr float frozeTime = 20;
  static constexpr float magicGroup = 3;
  static constexpr float refreshAnimTime = 0.7f;
  static constexpr engine::Vector3 kHintPoint{0, 11, 0.1f};
  // The magic wand's effect over each converted good's slot, towards the camera, and its length.
  static constexpr engine::Vector3 kMagicEffectOffset{0, 1.5f, -3};
  static constexpr float kMagicEffectTime = 1.0f;

  Data::GoodType checkingType = Data::GoodType::None;

  void Hint();
  void Froze();
  void Magic();
  void Refresh();
  void FindThreeSameGoods(const std::vector<Good*>& goods);
  static void MergeAnim(Good* good, float animTime);
  std::vector<Good*> GetThreeSameGoods(const std::vector<Good*>& goodList, Data::GoodType type);
  void DoRefreshAnim(engine::Vector3 targetScale, bool isInverse);

 protected:
  void Awake() override { ClaimSingleton(); }
};

}  // namespace GamePlay::Prop
