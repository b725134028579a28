// A skin as a shop item: shows its thumbnail in its slot and keeps the slot's state in step with
// what is stored about the skin (offered, owned, in use).
#pragma once

#include <string>

#include "tugwick/data/bg_skin_config.h"
#include "tugwick/ui/shop_slot.h"

namespace Tugwick::UI {

class SkinShopItem : public IShopItem {
 public:
  explicit SkinShopItem(const BgSkinConfig& skin) : Skin(&skin) {}
  ~SkinShopItem() override { OnViewDestroyed(); }

  const BgSkinConfig* Skin;

  ShopSlot* ItemView() const override { return itemView_.get(); }
  void SetItemView(ShopSlot* shopSlot) override;
  void OnBought() override;
  void OnSelected() override;
  void OnViewDestroyed() override;

  // In use: Selected; else owned: Available; else offered: LockedAd; else unchanged.
  void CheckItemState();
  void CheckIsAwokeSelf(const BgSkinConfig& skin);
  void CheckIsUnlockSelf(const BgSkinConfig& skin);
  void CheckIsUsingSelf(std::string key);

 private:
  engine::Handle<ShopSlot> itemView_;
  uint64_t awokeToken_ = 0, unlockToken_ = 0;
  bool usingSubscribed_ = false;
};

}  // namespace Tugwick::UI
