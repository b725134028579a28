/*
 * Fills a grid of slots with the configured skins and runs the two coin buttons. Awake fills the
 * grid first, then hooks up the slots and the coin balance; Start adds the prices and click
 * handlers. From then on coin changes, video unlocks and random unlocks lead to the same check,
 * which shows or hides the random unlock, enables it and sets the row spacing. Which slots are
 * locked is read from the slots' own states each time.
 */
#include "tugwick/ui/shop_panel.h"

#include <string>

#include "ads/sdk_listener.h"
#include "engine/core/log.h"
#include "engine/scene/random.h"
#include "framework/ui_manager.h"
#include "resources/driving_remote_game_config.h"
#include "tugwick/data/game_data_manager.h"
#include "tugwick/level/game_config_holder.h"
#include "tugwick/level/skin/skin_holder.h"
#include "tugwick/ui/skin_shop_item.h"

namespace Tugwick::UI {

// ---- grid ---------------------------------------------------------------------------------------

ShopSlot* ShopSlotsRowLayout::FindEmptySlot() const {
  for (auto& slot : slots)
    if (slot && !slot->CurrentItem) return slot.get();
  return nullptr;
}

ShopSlot* ShopSlotsGridLayout::FindEmptySlot() const {
  for (auto& row : rows)
    if (row)
      if (ShopSlot* slot = row->FindEmptySlot()) return slot;
  return nullptr;
}

bool ShopSlotsGridLayout::AddItem(std::shared_ptr<IShopItem> item) {
  ShopSlot* slot = FindEmptySlot();
  if (!slot) {
    engine::Log::Error("shop \"{}\": every slot is taken; an item is left out", engine::PathOf(gameObject()));
    return false;
  }
  slot->SetItem(std::move(item));
  return true;
}

std::vector<ShopSlot*> ShopSlotsGridLayout::FindLockedSlots() const {
  std::vector<ShopSlot*> out;
  for (auto& row : rows) {
    if (!row) continue;
    for (auto& slot : row->slots)
      if (slot && slot->IsLocked()) out.push_back(slot.get());
  }
  return out;
}

void ShopPage::InitSkinLayout() {
  Skin::SkinHolder* holder = Skin::SkinHolder::Instance();
  if (!holder || !skinLayout) {
    engine::Log::Error("shop page \"{}\": no skins or no grid to show them in", engine::PathOf(gameObject()));
    return;
  }
  // The result of AddItem is not needed: once the grid is full, each further skin is logged and
  // skipped. With nine slots and eleven skins, the last two are left out. A second run would put
  // the same skins into any slots still empty.
  for (const BgSkinConfig* skin : holder->GetSkins()) skinLayout->AddItem(std::make_shared<SkinShopItem>(*skin));
  ShopSlot::Show(_leftArrow, false);
  ShopSlot::Show(_rightArrow, false);
}

std::vector<ShopSlot*> ShopPage::FindLockedSlots() const {
  return skinLayout ? skinLayout->FindLockedSlots() : std::vector<ShopSlot*>{};
}

void ShopPage::UseLayout(bool withButtons) {
  ShopSlot::Show(_bottomButtons, withButtons);
  if (!skinLayout) return;
  if (auto* column = skinLayout->GetComponent<engine::VerticalLayoutGroup>())
    column->spacing = static_cast<float>(withButtons ? spacingWithButtons : spacingNoButtons);
}

// ---- panel --------------------------------------------------------------------------------------

void ShopPanel::Describe(engine::Fields<ShopPanel>& f) {
  f.Field("_backButton", &ShopPanel::_backButton)
      .Field("_pageLayout", &ShopPanel::_pageLayout)
      .Field("adCoinBtn", &ShopPanel::adCoinBtn)
      .Field("adCoinText", &ShopPanel::adCoinText)
      .Field("randomUnlockBtn", &ShopPanel::randomUnlockBtn)
      .Field("randomUnlockCoinText", &ShopPanel::randomUnlockCoinText);
  f.Method("TryRandomUnlockByCoin", &ShopPanel::TryRandomUnlockByCoin)
      .Method("GetCoinByAD", &ShopPanel::GetCoinByAD)
      .Method("Close", &ShopPanel::Close);
}

void ShopPanel::Awake() {
  if (_pageLayout) {
    _pageLayout->InitSkinLayout();
    engine::Handle<ShopPanel> self(this);
    if (_pageLayout->skinLayout)
      for (auto& row : _pageLayout->skinLayout->rows)
        if (row)
          for (auto& slot : row->slots)
            if (slot)
              slot->OnUnlocked = [self] {
                if (self) self->CheckRandomUnlockBtn();
              };
  }
  if (GameDataManager* data = GameDataManager::Instance()) {
    data->Coin->OnValueChange.Add(this, &ShopPanel::FollowCoins);
    // Remembered so that OnDestroy removes the listener only if it was added here.
    coinsSubscribed_ = true;
  }
}

// The buttons are set up before the first frame: the configuration holder (the prices) takes its
// place in its own first frame, the first time the game's scenes load.
void ShopPanel::Start() { InitBtns(); }

void ShopPanel::OnDestroy() {
  GameDataManager* data = GameDataManager::Instance();
  if (coinsSubscribed_ && data) data->Coin->OnValueChange.Remove(this, &ShopPanel::FollowCoins);
}

void ShopPanel::InitBtns() {
  engine::Handle<ShopPanel> self(this);
  // Binds a button to a member function; unset buttons are skipped. Listeners add up, so a second
  // run of InitBtns would make one tap act twice.
  auto wire = [self](engine::Handle<engine::Button>& b, void (ShopPanel::*action)()) {
    if (!b) return;
    b->onClick.AddListener([self, action] {
      if (self) (self.get()->*action)();
    });
  };
  wire(_backButton, &ShopPanel::Close);
  wire(adCoinBtn, &ShopPanel::GetCoinByAD);
  wire(randomUnlockBtn, &ShopPanel::TryRandomUnlockByCoin);
  GameConfigHolder* config = GameConfigHolder::Instance();
  // Without a configuration holder both labels show zero; a reward of 50 reads "+50".
  if (adCoinText) adCoinText->text = "+" + std::to_string(config ? config->shopADCoinCount : 0);
  if (randomUnlockCoinText)
    randomUnlockCoinText->text = std::to_string(config ? config->shopRandomUnlockNeedCoinCount : 0);
  CheckRandomUnlockBtn();
  CheckGetCoinByADBtn();
}

void ShopPanel::FollowCoins(int) { CheckRandomUnlockBtn(); }

void ShopPanel::CheckRandomUnlockBtn() {
  bool anyLocked = _pageLayout && !_pageLayout->FindLockedSlots().empty();
  if (randomUnlockBtn) {
    ShopSlot::Show(randomUnlockBtn, anyLocked);
    GameDataManager* data = GameDataManager::Instance();
    GameConfigHolder* config = GameConfigHolder::Instance();
    // A balance equal to the price is enough: at a price of 100, 100 coins enable the button and
    // 99 do not. Missing data or configuration disables it.
    randomUnlockBtn->interactable = data && config && data->Coin->Get() >= config->shopRandomUnlockNeedCoinCount;
  }
  if (_pageLayout) {
    // Read after the random unlock has been shown or hidden above, so the spacing follows its new
    // visibility. One active button is enough to keep the layout with buttons.
    bool buttons = (randomUnlockBtn && randomUnlockBtn->gameObject()->activeSelf()) ||
                   (adCoinBtn && adCoinBtn->gameObject()->activeSelf());
    _pageLayout->UseLayout(buttons);
  }
}

void ShopPanel::CheckGetCoinByADBtn() {
  const DrivingRemoteGameConfig* switches = DrivingRemoteGameConfig::Instance();
  if (switches && switches->isAudit) ShopSlot::Show(adCoinBtn, false);
}

void ShopPanel::TryRandomUnlockByCoin() {
  GameDataManager* data = GameDataManager::Instance();
  GameConfigHolder* config = GameConfigHolder::Instance();
  // Every condition is tested before SubCoin, so coins are taken only when there is a locked slot
  // to give for them.
  if (!data || !config || !_pageLayout) return;
  int price = config->shopRandomUnlockNeedCoinCount;
  if (data->Coin->Get() < price) return;
  std::vector<ShopSlot*> locked = _pageLayout->FindLockedSlots();
  if (locked.empty()) return;
  data->SubCoin(price);
  // The list is not empty here, so there is at least one index to draw; with three locked slots it
  // is 0, 1 or 2. Skins not offered yet take part too, since FindLockedSlots includes the Locked
  // state.
  engine::Handle<ShopSlot> slot =
      locked[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(locked.size())))];
  // The chosen slot is about to leave the locked states, so the shop-wide highlight must not go on
  // pointing at it.
  if (ShopSlot::activitedSlot() == slot) ShopSlot::activitedSlot() = nullptr;
  if (std::shared_ptr<IShopItem> item = slot->CurrentItem) item->OnBought();
  if (slot) slot->SetState(ShopSlot::State::Selected);
  // Checked again after the state change: if this was the last locked slot, only now does the
  // button hide.
  CheckRandomUnlockBtn();
}

void ShopPanel::GetCoinByAD() {
  GameConfigHolder* config = GameConfigHolder::Instance();
  int coins = config ? config->shopADCoinCount : 0;
  // The amount is fixed at the tap, and the callback does not capture the panel, so the reward can
  // still be added after the panel is gone.
  SDKExtension::SDKListener::ShowReward([coins] {
    if (GameDataManager* data = GameDataManager::Instance()) data->AddCoin(coins);
  });
}

void ShopPanel::Close() {
  if (auto* ui = GameExtension::UIManager::Instance()) ui->ClosePanel(this, 0.25f);
}

void ShopPanel::OnShowStart() {
  SDKExtension::SDKListener::ShowBanner();
  SDKExtension::SDKListener::ShowNative();
}

void ShopPanel::OnCloseEnd() { SDKExtension::SDKListener::CloseBanner(); }

}  // namespace Tugwick::UI
