/*
 * Offers one gift per showing and hands it over after a rewarded video. OnShowStart picks a
 * strategy, lets it draw itself and binds its GetGift to the get button; both buttons end in
 * Close, which also hides the gift. The strategies write their titles back through the panel
 * registered in Awake, so the panel must exist before a gift is shown. The reward bar is emptied
 * when closing ends.
 */
#include "tugwick/ui/gift_unlocked_panel.h"

#include <fmt/format.h>

#include "ads/sdk_listener.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world_instance.h"
#include "engine/tween/tween_widgets.h"
#include "framework/ui_manager.h"
#include "tugwick/level/game_config_holder.h"
#include "tugwick/level/game_controller.h"
#include "tugwick/level/skin/skin_holder.h"

namespace Tugwick::UI {

namespace {

// The configured skins not offered yet, in configuration order.
std::vector<const BgSkinConfig*> NotAwokeSkins() {
  // With no skin holder the list is empty, which GetGiftStrategy treats like having no skins left:
  // coins are offered.
  Skin::SkinHolder* holder = Skin::SkinHolder::Instance();
  return holder ? holder->FindNotAwakeSkins() : std::vector<const BgSkinConfig*>{};
}

// Zero when no configuration is available, so the gift then shows and pays 0.
int CoinGiftAmount() {
  GameConfig* config = GameController::gameConfig();
  return config ? config->coinGift : 0;
}
}  // namespace

}  // namespace Tugwick::UI

namespace Tugwick {
UI::GiftUnlockedPanel* IShowGiftStrategy::giftUnlockPanel() {
  return engine::WorldInstance<UI::GiftUnlockedPanel>::Get();
}
}  // namespace Tugwick

namespace Tugwick::UI {

void GiftUnlockedPanel::Describe(engine::Fields<GiftUnlockedPanel>& f) {
  f.Field("titleText", &GiftUnlockedPanel::titleText)
      .Field("_getButton", &GiftUnlockedPanel::_getButton)
      .Field("_loseButton", &GiftUnlockedPanel::_loseButton)
      .Field("_rewardButtonText", &GiftUnlockedPanel::_rewardButtonText)
      .Field("_loseButtonText", &GiftUnlockedPanel::_loseButtonText)
      .Field("_content", &GiftUnlockedPanel::_content);
  f.Method("Close", &GiftUnlockedPanel::Close);
}

void GiftUnlockedPanel::Awake() {
  // Registers the panel for giftUnlockPanel(), through which the strategies find it.
  engine::WorldInstance<GiftUnlockedPanel>::Set(this);
  engine::Handle<GiftUnlockedPanel> self(this);
  if (_loseButton)
    _loseButton->onClick.AddListener([self] {
      if (self) self->Close();
    });
}

// A skin is offered only if one is left and the theme strategy is present; otherwise coins. The
// result is null when the coin strategy is missing too, and OnShowStart then binds no action.
IShowGiftStrategy* GiftUnlockedPanel::GetGiftStrategy() {
  std::vector<const BgSkinConfig*> skins = NotAwokeSkins();
  auto* theme = gameObject()->GetComponent<ThemeGiftStrategy>();
  if (skins.empty() || !theme) return gameObject()->GetComponent<CoinGiftStrategy>();
  theme->notAwakeSkins = std::move(skins);
  return theme;
}

void GiftUnlockedPanel::OnShowStart() {
  UIPanel::OnShowStart();
  // Chosen afresh each time, since every skin shown leaves the list. With two skins left, two
  // showings offer them in turn and the third offers coins.
  giftStrategy = GetGiftStrategy();
  if (giftStrategy) {
    giftStrategy->ShowGift();
    // The strategies sit on this panel's object, so they live as long as its button.
    IShowGiftStrategy* chosen = giftStrategy;
    SetGetAction([chosen] { chosen->GetGift(); });
  }
  SDKExtension::SDKListener::ShowBanner();
  SDKExtension::SDKListener::ShowNative();
}

void GiftUnlockedPanel::SetGetAction(std::function<void()> action) {
  if (!_getButton) return;
  // The panel is shown again and again, so the listener of the previous showing has to go first;
  // otherwise one press would ask for two videos and hand out an old gift as well.
  _getButton->onClick.RemoveAllListeners();
  engine::Handle<GiftUnlockedPanel> self(this);
  _getButton->onClick.AddListener([self, action] {
    // The gift is handed over before the panel closes, and does not depend on the panel's handle;
    // only the closing does.
    SDKExtension::SDKListener::ShowReward([self, action] {
      if (action) action();
      if (self) self->Close();
    });
  });
}

// The gift fades or shrinks over the same quarter second in which the panel closes.
void GiftUnlockedPanel::Close() {
  if (auto* ui = GameExtension::UIManager::Instance()) ui->ClosePanel(this, 0.25f);
  if (giftStrategy) giftStrategy->ResetGift();
}

void GiftUnlockedPanel::OnCloseEnd() {
  UIPanel::OnCloseEnd();
  // Done here because both taking and declining pass through the end of closing.
  if (GameDataManager* data = GameDataManager::Instance()) data->ResetRewardProgress();
  SDKExtension::SDKListener::CloseBanner();
}

void GiftUnlockedPanel::SetTitle(const std::string& title) {
  if (titleText) titleText->text = title;
}
void GiftUnlockedPanel::SetRewardText(const std::string& text) {
  if (_rewardButtonText) _rewardButtonText->text = text;
}
void GiftUnlockedPanel::SetLoseText(const std::string& text) {
  if (_loseButtonText) _loseButtonText->text = text;
}

// ---- gifts ----------------------------------------------------------------------------------

namespace {
// Both gifts use the same two button texts and differ only in the title. Nothing is written while
// no panel is registered.
void WriteGiftTexts(const std::string& title) {
  if (GiftUnlockedPanel* panel = IShowGiftStrategy::giftUnlockPanel()) {
    panel->SetTitle(title);
    panel->SetRewardText("免费获取");
    panel->SetLoseText("错失奖励");
  }
}
}  // namespace

void CoinGiftStrategy::Describe(engine::Fields<CoinGiftStrategy>& f) {
  f.Field("group", &CoinGiftStrategy::group).Field("_coinsAmountText", &CoinGiftStrategy::_coinsAmountText);
}

void CoinGiftStrategy::Awake() {
  if (_coinsAmountText) _coinsAmountText->text = fmt::format("{}", CoinGiftAmount());
}

void CoinGiftStrategy::ShowGift() {
  // Read again at each showing, as the configuration may have arrived or changed since Awake.
  if (_coinsAmountText) _coinsAmountText->text = fmt::format("{}", CoinGiftAmount());
  WriteGiftTexts("金币奖励!");
  if (group) engine::DOFade(group.get(), 1.0f, 0.25f);
}

void CoinGiftStrategy::ResetGift() {
  if (group) engine::DOFade(group.get(), 0.0f, 0.25f);
}

void CoinGiftStrategy::GetGift() {
  if (GameDataManager* data = GameDataManager::Instance()) data->AddCoin(CoinGiftAmount());
}

void ThemeGiftStrategy::Describe(engine::Fields<ThemeGiftStrategy>& f) {
  f.Field("themeImg", &ThemeGiftStrategy::themeImg);
}

void ThemeGiftStrategy::ShowGift() {
  // The front is the first skin in configuration order. On an empty list nothing changes, and skin
  // keeps its earlier value.
  if (notAwakeSkins.empty() || !notAwakeSkins.front()) return;
  skin = notAwakeSkins.front();
  if (themeImg) {
    themeImg->sprite = skin->_thumb;
    engine::DOScale(themeImg->transform(), 1.0f, 0.25f);
  }
  // Marked as offered on showing, not on taking, so a declined skin does not come up again here.
  // Unlocking is left to GetGift.
  if (GameDataManager* data = GameDataManager::Instance()) data->TryAwakeSkin(*skin);
  WriteGiftTexts("新皮肤!");
}

void ThemeGiftStrategy::ResetGift() {
  if (themeImg) engine::DOScale(themeImg->transform(), 0.0f, 0.25f).SetEase(engine::Ease::OutElastic);
}

// Acts on the skin the last ShowGift picked and does nothing if there was none. The skin is
// unlocked first and then put into use, so a taken gift shows at once.
void ThemeGiftStrategy::GetGift() {
  GameDataManager* data = GameDataManager::Instance();
  if (!data || !skin) return;
  data->TryUnlockSkin(*skin);
  data->TrySetUsingSkin(*skin);
}

}  // namespace Tugwick::UI
