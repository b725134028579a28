/*
 * Drives the purchase panel of a prop. Awake finds the parts by path under the panel's first child
 * and hooks up the buttons, OnBuyPanelOpen fills in picture, price and description, and the player
 * then pays with gold, watches a video or closes. The behaviour lasts for one showing: hiding the
 * panel runs OnDisable, which destroys this component, and OnDestroy then unhooks it from the
 * buttons.
 */
#include "goodssort/ui/buy_prop_panel.h"

#include "ads/sdk_listener.h"
#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "goodssort/data/player.h"
#include "goodssort/data/u_event_handler.h"
#include "goodssort/ui/bottom_panel.h"
#include "goodssort/ui/level_ui_manager.h"
#include "goodssort/ui/panel_ads.h"

namespace UI {

using GamePlay::Player;

namespace {
// A missing root, path or component gives an empty result and an error in the log, so the other
// methods test each part before using it.
template <class T>
engine::Handle<T> Part(engine::GameObject* panel, engine::Transform* root, const char* path) {
  engine::Transform* t = root ? root->Find(path) : nullptr;
  T* part = t ? t->gameObject()->GetComponent<T>() : nullptr;
  if (!part) engine::Log::Error("purchase panel \"{}\": nothing to show at \"{}\"", panel->name, path);
  return part;
}
}  // namespace

void BuyPropPanel::Awake() {
  // A panel without children gives a null root, and each lookup below then reports its own path.
  engine::Transform* root = transform()->childCount() > 0 ? transform()->GetChild(0) : nullptr;
  engine::GameObject* go = gameObject();
  bottomTopPropImage = Part<engine::Image>(go, root, "PropInfo/LifeLongIcon");
  goldPropImage = Part<engine::Image>(go, root, "GoldButton/Image");
  adPropImage = Part<engine::Image>(go, root, "AdButton/Image");
  goldAmountText = Part<engine::Text>(go, root, "GoldButton/GoldNumber");
  closeBtn = Part<engine::Button>(go, root, "CloseButton");
  goldBtn = Part<engine::Button>(go, root, "GoldButton");
  adBtn = Part<engine::Button>(go, root, "AdButton");
  desText = Part<engine::Text>(go, root, "Des");
  walletText = Part<engine::Text>(go, root, "Wallet/Gold");
  if (goldBtn) goldBtn->onClick.AddListener(this, &BuyPropPanel::BuyWithGold);
  if (adBtn) adBtn->onClick.AddListener(this, &BuyPropPanel::BuyWithVideo);
  if (closeBtn) closeBtn->onClick.AddListener(this, &BuyPropPanel::Close);
}

// The buttons belong to the shared panel and outlive this behaviour.
void BuyPropPanel::OnDestroy() {
  if (goldBtn) goldBtn->onClick.RemoveListener(this, &BuyPropPanel::BuyWithGold);
  if (adBtn) adBtn->onClick.RemoveListener(this, &BuyPropPanel::BuyWithVideo);
  if (closeBtn) closeBtn->onClick.RemoveListener(this, &BuyPropPanel::Close);
}

void BuyPropPanel::OnEnable() {
  Utilities::UEventHandler::GoldChange().Add(this, &BuyPropPanel::ShowWallet);
  // The event reports later changes only, so the present balance is shown once directly.
  ShowWallet();
  SDKExtension::SDKListener::ShowBannerAndNative();
  Utilities::UEventHandler::OnLeaveLevel();
}

void BuyPropPanel::OnDisable() {
  Utilities::UEventHandler::GoldChange().Remove(this, &BuyPropPanel::ShowWallet);
  SDKExtension::SDKListener::CloseBanner();
  // Destroys this component only, not the panel object it sits on.
  engine::Destroy(this);
}

void BuyPropPanel::OnBuyPanelOpen(std::shared_ptr<engine::Sprite> propSprite, int goldAmount,
                                  const std::string& desStr) {
  for (auto* image : {bottomTopPropImage.get(), goldPropImage.get(), adPropImage.get()})
    if (image) image->sprite = propSprite;
  // Kept for BuyWithGold, so the amount charged is the one shown.
  needGoldAmount = goldAmount;
  if (goldAmountText) goldAmountText->text = std::to_string(goldAmount);
  if (desText) desText->text = desStr;
}

void BuyPropPanel::ShowWallet() {
  Player* p = Player::Instance();
  if (walletText && p) walletText->text = std::to_string(p->goldAmount);
}

void BuyPropPanel::BuyWithGold() {
  Player* p = Player::Instance();
  auto* ui = LevelUIManager::Instance();
  if (!p || !ui) return;
  // At a price of 400, a player with 399 gold is sent to the gold panel and charged nothing;
  // exactly 400 is enough and leaves 0.
  if (p->goldAmount < needGoldAmount) {
    ui->ShowHint("金币不足");
    ui->ShowUI(ui->getGoldPanel.get(), true);
    return;
  }
  p->AddGold(-needGoldAmount);
  ui->ShowHint("购买成功");
  AddData();
}

// Deactivating the object is what triggers OnDisable, and with it the whole clean-up.
void BuyPropPanel::Close() { gameObject()->SetActive(false); }

void BuyPropPanel::BuyWithVideo() { SDKExtension::SDKListener::ShowReward(Grant()); }

namespace PropPanel {

// Each prop class only picks its row of the bar's table; the crediting and the badge are handled
// in BottomPanel::Grant.
void BuyHintPanel::AddHint() { BottomPanel::Grant(BottomPanel::kHint); }
void BuyFrozePanel::AddFrozen() { BottomPanel::Grant(BottomPanel::kFreeze); }
void BuyMagicPanel::AddMagic() { BottomPanel::Grant(BottomPanel::kMagic); }
void BuyRefreshPanel::AddRefresh() { BottomPanel::Grant(BottomPanel::kRefresh); }

}  // namespace PropPanel

}  // namespace UI
