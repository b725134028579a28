/*
 * Derives a slot's state from what the data manager stores about one skin. A skin already awoken
 * gets its state at once; any other starts as Locked and waits for three notifications, each of
 * which re-reads the stored state and is dropped after its first match. Buying and selecting only
 * pass the request to the data manager.
 */
#include "tugwick/ui/skin_shop_item.h"

#include "tugwick/data/game_data_manager.h"

namespace Tugwick::UI {

using State = ShopSlot::State;

void SkinShopItem::SetItemView(ShopSlot* shopSlot) {
  itemView_ = shopSlot;
  shopSlot->SetContentImg(Skin->_thumb);
  GameDataManager* data = GameDataManager::Instance();
  if (!data) return;
  if (data->IsAwokeSkin(*Skin)) {
    CheckItemState();
    return;
  }
  shopSlot->SetState(State::Locked);
  // These lambdas hold the bare this pointer, so the tokens are kept to remove them before the
  // item dies; the destructor does that through OnViewDestroyed.
  awokeToken_ = data->OnSkinAwoke.Add([this](const BgSkinConfig& s) { CheckIsAwokeSelf(s); });
  unlockToken_ = data->OnSkinUnlocked.Add([this](const BgSkinConfig& s) { CheckIsUnlockSelf(s); });
  data->UsingSkin->OnValueChange.Add(this, &SkinShopItem::CheckIsUsingSelf);
  usingSubscribed_ = true;
}

void SkinShopItem::CheckItemState() {
  GameDataManager* data = GameDataManager::Instance();
  ShopSlot* slot = itemView_.get();
  if (!data || !slot) return;
  // The order matters because a skin can meet several conditions: one both in use and unlocked
  // shows Selected, not Available. When none holds, the slot keeps its state.
  if (data->IsUsingSkin(*Skin))
    slot->SetState(State::Selected);
  else if (data->IsUnlockedSkin(*Skin))
    slot->SetState(State::Available);
  else if (data->IsAwokeSkin(*Skin))
    slot->SetState(State::LockedAd);
}

void SkinShopItem::CheckIsAwokeSelf(const BgSkinConfig& skin) {
  if (!(skin == *Skin)) return;
  CheckItemState();
  if (GameDataManager* data = GameDataManager::Instance(); data && awokeToken_) data->OnSkinAwoke.Remove(awokeToken_);
  awokeToken_ = 0;
}

void SkinShopItem::CheckIsUnlockSelf(const BgSkinConfig& skin) {
  if (!(skin == *Skin)) return;
  CheckItemState();
  if (GameDataManager* data = GameDataManager::Instance(); data && unlockToken_)
    data->OnSkinUnlocked.Remove(unlockToken_);
  unlockToken_ = 0;
}

void SkinShopItem::CheckIsUsingSelf(std::string key) {
  if (key != Skin->key()) return;
  CheckItemState();
  if (GameDataManager* data = GameDataManager::Instance(); data && usingSubscribed_)
    data->UsingSkin->OnValueChange.Remove(this, &SkinShopItem::CheckIsUsingSelf);
  usingSubscribed_ = false;
}

void SkinShopItem::OnBought() {
  if (GameDataManager* data = GameDataManager::Instance()) data->TryUnlockSkin(*Skin);
}

void SkinShopItem::OnSelected() {
  if (GameDataManager* data = GameDataManager::Instance()) data->TrySetUsingSkin(*Skin);
}

void SkinShopItem::OnViewDestroyed() {
  GameDataManager* data = GameDataManager::Instance();
  if (data) {
    if (awokeToken_) data->OnSkinAwoke.Remove(awokeToken_);
    if (unlockToken_) data->OnSkinUnlocked.Remove(unlockToken_);
    if (usingSubscribed_) data->UsingSkin->OnValueChange.Remove(this, &SkinShopItem::CheckIsUsingSelf);
  }
  // Zero marks a removed subscription, so the destructor can run this again after an earlier call
  // without removing anything twice.
  awokeToken_ = unlockToken_ = 0;
  usingSubscribed_ = false;
}

}  // namespace Tugwick::UI
