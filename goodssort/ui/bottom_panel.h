// The prop bar of the level screen: hint, freeze, magic wand and refresh, their counts or "免费"
// badges, and the purchase panel opened when a prop has run out.
#pragma once

#include <memory>
#include <string>

#include "engine/core/routine.h"
#include "engine/render/texture.h"
#include "engine/scene/component.h"
#include "engine/scene/fields.h"

namespace UI {

class BottomPanel : public engine::Component {
 public:
  std::string hintAmountText, frozenAmountText, magicAmountText, refreshText;
  bool hintFree = false, frozenFree = false, magicFree = false, refreshFree = false;
  // The props' pictures on the purchase panel.
  std::shared_ptr<engine::Sprite> buyHintSprite, buyFrozenSprite, buyMagicSprite, buyRefreshSprite;

  void ClickHint();
  void ClickFroze();
  void ClickMagic();
  void ClickRefresh();
  void SetHintText();
  void SetFrozenText();
  void SetMagicText();
  void SetRefershText();
  static void SetAmountText(std::string& text, int amount, bool& free);
  bool refreshRunning() const { return refreshRunning_; }

  // The bar's props, each a row of one table.
  struct PropButton;
  static const PropButton kHint, kFreeze, kMagic, kRefresh;
  // One unit of `prop` bought: the stored count, and the bar's badge and count label.
  static void Grant(const PropButton& prop);

  static void Describe(engine::Fields<BottomPanel>& f) {
    f.Field("buyHintSprite", &BottomPanel::buyHintSprite)
        .Field("buyFrozenSprite", &BottomPanel::buyFrozenSprite)
        .Field("buyMagicSprite", &BottomPanel::buyMagicSprite)
        .Field("buyRefreshSprite", &BottomPanel::buyRefreshSprite);
    f.Method("ClickHint", &BottomPanel::ClickHint)
        .Method("ClickFroze", &BottomPanel::ClickFroze)
        .Method("ClickMagic", &BottomPanel::ClickMagic)
        .Method("ClickRefresh", &BottomPanel::ClickRefresh);
  }

 protected:
  void Start() override;

 private:
  engine::Routine RefreshIE();
  void ShowBuyPanel(const PropButton& prop);
  void SetPropText(const PropButton& prop);
  // Spends one unit and uses the prop, or opens its purchase panel when none is left; true when used.
  bool UseProp(const PropButton& prop);
  bool refreshRunning_ = false;
};

}  // namespace UI
