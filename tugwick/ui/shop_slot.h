// One slot of the skin shop's grid and the little state machine that decides what it shows and
// what a tap on it does:
//
//   None          empty slot; taps do nothing
//   Locked        a skin not offered yet: a question mark; a tap shakes the slot
//   LockedAd      offered, not owned: thumbnail and the get button (unlock by video); a tap
//                 highlights the slot (LockedActive) and shakes it
//   LockedActive  the highlighted locked slot (one per shop): also the highlight frame
//   Available     owned: thumbnail; a tap puts the skin to use (Selected)
//   Selected      the skin in use (one per shop): check mark and frame; a tap shakes it
//
// The slot in use and the highlighted slot are remembered shop-wide (per world); a remembered
// slot that has been destroyed counts as none.
#pragma once

#include <functional>
#include <memory>

#include "engine/scene/component.h"
#include "engine/scene/fields.h"
#include "engine/scene/game_object.h"
#include "engine/tween/tween.h"
#include "engine/ui/ui.h"

namespace Tugwick::UI {

class ShopSlot;

// What a slot shows: a skin, in this game.
class IShopItem {
 public:
  virtual ~IShopItem() = default;
  virtual ShopSlot* ItemView() const = 0;
  // Binds the item to its slot and lets it choose the slot's first state.
  virtual void SetItemView(ShopSlot* shopSlot) = 0;
  virtual void OnBought() = 0;
  virtual void OnSelected() = 0;
  virtual void OnViewDestroyed() = 0;
};

class ShopSlot : public engine::Component, public engine::IPointerClickHandler {
 public:
  enum class State { None = 0, Selected = 1, Available = 2, Locked = 3, LockedAd = 4, LockedActive = 5 };

  class ISlotState {
   public:
    virtual ~ISlotState() = default;
    ShopSlot* Slot() const { return slot_.get(); }
    void Slot(ShopSlot* s) { slot_ = s; }
    virtual void Enter() = 0;
    virtual void OnClick() = 0;

   private:
    engine::Handle<ShopSlot> slot_;
  };

  engine::Handle<engine::Button> getButton;
  engine::Handle<engine::Image> checkmarkImage;
  engine::Handle<engine::Image> contentImage;
  engine::Handle<engine::Image> bgImage;
  engine::Handle<engine::Image> bgSelected;
  engine::Handle<engine::Image> bgLockSelected;
  engine::Handle<engine::GameObject> questionmark;
  engine::Handle<engine::CanvasGroup> canvasGroup;

  std::shared_ptr<IShopItem> CurrentItem;
  State CurrentState = State::None;
  std::unique_ptr<ISlotState> slotState;
  bool IsSelected = false;
  // Called after the skin of this slot was unlocked by a video (the shop re-checks its buttons).
  std::function<void()> OnUnlocked;

  static bool IsLocked(State s) { return s == State::Locked || s == State::LockedAd || s == State::LockedActive; }
  bool IsLocked() const { return IsLocked(CurrentState); }

  void SetItem(std::shared_ptr<IShopItem> item);
  void SetState(State state);
  // Hides every part that a state shows.
  void ResetState();
  static std::unique_ptr<ISlotState> GetSlotState(State state);
  void SetContentImg(std::shared_ptr<engine::Sprite> picture);
  void PlayScaleAnim();
  void PlayShakeAnim();
  // Shows one part of the slot (parts that are not set are skipped).
  template <class T>
  static void Show(const engine::Handle<T>& part, bool on);
  void OnPointerClick(engine::PointerEventData& e) override;

  // The shop-wide remembered slots.
  static engine::Handle<ShopSlot>& selectedSlot();
  static engine::Handle<ShopSlot>& activitedSlot();

  static void Describe(engine::Fields<ShopSlot>& f);

 protected:
  void OnDestroy() override;

 private:
  engine::Tween shake_, pulse_;
};

template <class T>
void ShopSlot::Show(const engine::Handle<T>& part, bool on) {
  if (!part) return;
  engine::GameObject* go;
  if constexpr (std::is_same_v<T, engine::GameObject>)
    go = part.get();
  else
    go = part->gameObject();
  if (go->activeSelf() != on) go->SetActive(on);
}

}  // namespace Tugwick::UI
