// The skin shop: every skin in a 3 x 3 grid of slots, a button that unlocks a random locked skin
// for coins, and one that earns coins by watching a video. The grid is filled once, when the
// panel is created, in the configured order of the skins; afterwards each slot follows what is
// stored about its skin.
#pragma once

#include <memory>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/fields.h"
#include "engine/scene/game_object.h"
#include "engine/ui/ui.h"
#include "framework/ui_panel.h"
#include "tugwick/ui/shop_slot.h"

namespace Tugwick::UI {

class ShopSlotsRowLayout : public engine::Component {
 public:
  std::vector<engine::Handle<ShopSlot>> slots;  // left to right

  int SlotCount() const { return static_cast<int>(slots.size()); }
  // The first slot without an item, or none.
  ShopSlot* FindEmptySlot() const;

  static void Describe(engine::Fields<ShopSlotsRowLayout>& f) { f.Field("slots", &ShopSlotsRowLayout::slots); }
};

class ShopSlotsGridLayout : public engine::Component {
 public:
  static constexpr int SLOTS_PER_ROW = 3;
  static constexpr int SLOTS_ROWS = 3;
  static constexpr int SLOTS_PER_PAGE = 9;

  std::vector<engine::Handle<ShopSlotsRowLayout>> rows;  // top to bottom

  // Puts the item into the first empty slot; false (logged) when every slot is taken.
  bool AddItem(std::shared_ptr<IShopItem> item);
  ShopSlot* FindEmptySlot() const;
  // Slots in a locked state, rows top to bottom, slots left to right.
  std::vector<ShopSlot*> FindLockedSlots() const;

  static void Describe(engine::Fields<ShopSlotsGridLayout>& f) { f.Field("rows", &ShopSlotsGridLayout::rows); }
};

// The page of the grid. It has two layouts: with the bottom buttons (the rows closer together)
// and, once neither bottom button is shown, without them.
class ShopPage : public engine::Component {
 public:
  int spacingWithButtons = 0;
  int spacingNoButtons = 0;
  engine::Handle<engine::GameObject> _leftArrow, _rightArrow;  // one page: hidden
  engine::Handle<engine::GameObject> _bottomButtons;
  engine::Handle<ShopSlotsGridLayout> skinLayout;

  // One item per configured skin, in order.
  void InitSkinLayout();
  std::vector<ShopSlot*> FindLockedSlots() const;
  void UseLayout(bool withButtons);

  static void Describe(engine::Fields<ShopPage>& f) {
    f.Field("spacingWithButtons", &ShopPage::spacingWithButtons)
        .Field("spacingNoButtons", &ShopPage::spacingNoButtons)
        .Field("_leftArrow", &ShopPage::_leftArrow)
        .Field("_rightArrow", &ShopPage::_rightArrow)
        .Field("_bottomButtons", &ShopPage::_bottomButtons)
        .Field("skinLayout", &ShopPage::skinLayout);
  }
};

class ShopPanel : public GameExtension::UIPanel {
 public:
  engine::Handle<engine::Button> _backButton;
  engine::Handle<ShopPage> _pageLayout;
  engine::Handle<engine::Button> adCoinBtn;
  engine::Handle<engine::Text> adCoinText;
  engine::Handle<engine::Button> randomUnlockBtn;
  engine::Handle<engine::Text> randomUnlockCoinText;

  void InitBtns();
  // With enough coins and a locked slot: pays, unlocks one locked slot chosen uniformly at random
  // and puts its skin to use. Otherwise nothing happens.
  void TryRandomUnlockByCoin();
  // The random unlock is offered while a slot is locked; it reads as disabled while the coins
  // do not reach its price.
  void CheckRandomUnlockBtn();
  void GetCoinByAD();
  void CheckGetCoinByADBtn();
  void Close();

  void OnShowStart() override;
  void OnCloseEnd() override;

  static void Describe(engine::Fields<ShopPanel>& f);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void FollowCoins(int coin);
  bool coinsSubscribed_ = false;
};

}  // namespace Tugwick::UI
