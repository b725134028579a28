// The gift that follows the coins when the reward bar is full: a background skin not offered
// before, or a fixed amount of coins once every skin has been offered; taken by watching a
// rewarded video, or let go. Either way the reward bar starts again from zero.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/fields.h"
#include "engine/ui/ui.h"
#include "framework/ui_panel.h"
#include "tugwick/data/game_data_manager.h"

namespace Tugwick {

namespace UI {
class GiftUnlockedPanel;
}

class IShowGiftStrategy {
 public:
  // The gift panel the strategies write their texts to (set by the panel when it is created).
  static UI::GiftUnlockedPanel* giftUnlockPanel();
  virtual ~IShowGiftStrategy() = default;
  virtual void ShowGift() = 0;
  virtual void ResetGift() = 0;
  virtual void GetGift() = 0;
};

}  // namespace Tugwick

namespace Tugwick::UI {

class GiftUnlockedPanel : public GameExtension::UIPanel {
 public:
  engine::Handle<engine::Text> titleText;
  engine::Handle<engine::Button> _getButton;
  engine::Handle<engine::Button> _loseButton;
  engine::Handle<engine::Text> _rewardButtonText;
  engine::Handle<engine::Text> _loseButtonText;
  engine::Handle<engine::RectTransform> _content;
  IShowGiftStrategy* giftStrategy = nullptr;  // chosen for the current showing

  void SetGetAction(std::function<void()> action);
  IShowGiftStrategy* GetGiftStrategy();
  void Close();
  void SetTitle(const std::string& title);
  void SetRewardText(const std::string& text);
  void SetLoseText(const std::string& text);

  void OnShowStart() override;
  void OnCloseEnd() override;

  static void Describe(engine::Fields<GiftUnlockedPanel>& f);

 protected:
  void Awake() override;
};

class CoinGiftStrategy : public engine::Component, public IShowGiftStrategy {
 public:
  engine::Handle<engine::CanvasGroup> group;
  engine::Handle<engine::Text> _coinsAmountText;

  void ShowGift() override;
  void ResetGift() override;
  void GetGift() override;

  static void Describe(engine::Fields<CoinGiftStrategy>& f);

 protected:
  void Awake() override;
};

class ThemeGiftStrategy : public engine::Component, public IShowGiftStrategy {
 public:
  engine::Handle<engine::Image> themeImg;
  std::vector<const BgSkinConfig*> notAwakeSkins;  // the skin holder's, in configuration order
  const BgSkinConfig* skin = nullptr;              // offered now

  void ShowGift() override;
  void ResetGift() override;
  void GetGift() override;

  static void Describe(engine::Fields<ThemeGiftStrategy>& f);
};

}  // namespace Tugwick::UI
