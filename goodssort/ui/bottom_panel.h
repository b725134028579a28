// The prop bar of the level screen: hint, freeze, magic wand and refresh, their counts or "免费"
// badges, and the purchase panel asked for when a prop has run out.
#pragma once

#include <string>

#include "engine/core/routine.h"
#include "engine/scene/component.h"
#include "engine/scene/fields.h"

namespace UI {

class BottomPanel : public engine::Component {
 public:
  std::string hintAmountText, frozenAmountText, magicAmountText, refreshText;
  bool hintFree = false, frozenFree = false, magicFree = false, refreshFree = false;
  // The prop whose purchase panel was asked for last (purchases are another screen's).
  std::string buyPanelRequest;
  int buyPanelPrice = 0;
  std::string buyPanelDescription;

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

  static void Describe(engine::Fields<BottomPanel>& f) {
    f.Method("ClickHint", &BottomPanel::ClickHint)
        .Method("ClickFroze", &BottomPanel::ClickFroze)
        .Method("ClickMagic", &BottomPanel::ClickMagic)
        .Method("ClickRefresh", &BottomPanel::ClickRefresh);
  }

 protected:
  void Start() override;

 private:
  struct PropButton;
  static const PropButton kHint, kFreeze, kMagic;

  engine::Routine RefreshIE();
  void ShowBuyPanel(const char* prop, int price, const char* description);
  void SetPropText(const PropButton& prop);
  // Spends one unit and uses the prop, or opens its purchase panel when none is left; true when used.
  bool UseProp(const PropButton& prop);
  bool refreshRunning_ = false;
};

}  // namespace UI
