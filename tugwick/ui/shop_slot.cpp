/*
 * Runs a slot as a state machine: SetState hides the switchable parts, replaces the state object
 * and calls its Enter, which shows the parts for that state; a tap goes to the current object's
 * OnClick. LockedActive and Selected are exclusive, so their Enter first demotes the slot
 * remembered in the world's shared record and then stores its own. Buying by video ends in
 * Selected, whose Enter tells the item to put the skin to use.
 */
#include "tugwick/ui/shop_slot.h"

#include "ads/sdk_listener.h"
#include "engine/scene/world.h"

namespace Tugwick::UI {

using engine::Handle;
using State = ShopSlot::State;

namespace {

struct RememberedSlots {
  Handle<ShopSlot> selected;
  Handle<ShopSlot> activited;
};

RememberedSlots& Remembered() { return engine::World::Current().Local<RememberedSlots>(); }

// The get button's one action: unlock this slot's skin by a video. Only the reward changes
// anything: the skin is bought and put to use.
void BindUnlockByAd(ShopSlot* slot, bool forgetHighlight) {
  if (!slot->getButton) return;
  Handle<ShopSlot> s(slot);
  // A slot can enter LockedAd and LockedActive in turn, and each entry binds again. Without the
  // removal one tap would ask for several videos.
  slot->getButton->onClick.RemoveAllListeners();
  slot->getButton->onClick.AddListener([s, forgetHighlight] {
    SDKExtension::SDKListener::ShowReward([s, forgetHighlight] {
      // The reward arrives later, so the slot may be gone by then. OnBought and SetState can run
      // other code, hence the renewed checks after them.
      if (!s) return;
      // Otherwise the next slot highlighted would find this one remembered and turn it from
      // Selected back to LockedAd.
      if (forgetHighlight && ShopSlot::activitedSlot() == s.get()) ShopSlot::activitedSlot() = nullptr;
      std::shared_ptr<IShopItem> item = s->CurrentItem;
      if (item) item->OnBought();
      if (!s) return;
      s->SetState(State::Selected);
      if (s && s->OnUnlocked) s->OnUnlocked();
    });
  });
}

class LockedState : public ShopSlot::ISlotState {
 public:
  void Enter() override { ShopSlot::Show(Slot()->questionmark, true); }
  void OnClick() override { Slot()->PlayShakeAnim(); }
};

class LockedADState : public ShopSlot::ISlotState {
 public:
  void Enter() override {
    ShopSlot* s = Slot();
    ShopSlot::Show(s->contentImage, true);
    ShopSlot::Show(s->getButton, true);
    BindUnlockByAd(s, false);
  }
  void OnClick() override {
    ShopSlot* s = Slot();  // this state object ends inside SetState
    s->SetState(State::LockedActive);
    s->PlayShakeAnim();
  }
};

class LockedActiveState : public ShopSlot::ISlotState {
 public:
  void Enter() override {
    ShopSlot* s = Slot();
    Handle<ShopSlot>& highlighted = ShopSlot::activitedSlot();
    if (highlighted && highlighted.get() != s) {
      ShopSlot* other = highlighted.get();
      // Cleared before the other slot changes, so the record does not name a slot that is leaving
      // the state. If A is highlighted and B is tapped, A returns to LockedAd and B takes its
      // place.
      highlighted = nullptr;
      other->SetState(State::LockedAd);
    }
    highlighted = s;
    ShopSlot::Show(s->bgLockSelected, true);
    ShopSlot::Show(s->contentImage, true);
    ShopSlot::Show(s->getButton, true);
    BindUnlockByAd(s, true);
  }
  void OnClick() override { Slot()->PlayShakeAnim(); }
};

class AvailableState : public ShopSlot::ISlotState {
 public:
  void Enter() override { ShopSlot::Show(Slot()->contentImage, true); }
  void OnClick() override { Slot()->SetState(State::Selected); }
};

class SelectedState : public ShopSlot::ISlotState {
 public:
  void Enter() override {
    ShopSlot* s = Slot();
    Handle<ShopSlot>& inUse = ShopSlot::selectedSlot();
    if (inUse && inUse.get() != s) {
      ShopSlot* other = inUse.get();
      other->IsSelected = false;
      other->SetState(State::Available);
    }
    s->IsSelected = true;
    if (std::shared_ptr<IShopItem> item = s->CurrentItem) item->OnSelected();
    inUse = s;
    ShopSlot::Show(s->contentImage, true);
    ShopSlot::Show(s->checkmarkImage, true);
    ShopSlot::Show(s->bgSelected, true);
    s->PlayScaleAnim();
  }
  void OnClick() override { Slot()->PlayShakeAnim(); }
};

}  // namespace

Handle<ShopSlot>& ShopSlot::selectedSlot() { return Remembered().selected; }
Handle<ShopSlot>& ShopSlot::activitedSlot() { return Remembered().activited; }

void ShopSlot::Describe(engine::Fields<ShopSlot>& f) {
  f.Field("getButton", &ShopSlot::getButton)
      .Field("checkmarkImage", &ShopSlot::checkmarkImage)
      .Field("contentImage", &ShopSlot::contentImage)
      .Field("bgImage", &ShopSlot::bgImage)
      .Field("bgSelected", &ShopSlot::bgSelected)
      .Field("bgLockSelected", &ShopSlot::bgLockSelected)
      .Field("questionmark", &ShopSlot::questionmark)
      .Field("canvasGroup", &ShopSlot::canvasGroup);
}

void ShopSlot::SetItem(std::shared_ptr<IShopItem> item) {
  CurrentItem = std::move(item);
  // CurrentItem is set first because SetItemView can put the slot straight into Selected, whose
  // Enter reads it.
  if (CurrentItem) CurrentItem->SetItemView(this);
}

std::unique_ptr<ShopSlot::ISlotState> ShopSlot::GetSlotState(State state) {
  switch (state) {
    case State::None:
      return nullptr;
    case State::Selected:
      return std::make_unique<SelectedState>();
    case State::Available:
      return std::make_unique<AvailableState>();
    case State::Locked:
      return std::make_unique<LockedState>();
    case State::LockedAd:
      return std::make_unique<LockedADState>();
    case State::LockedActive:
      return std::make_unique<LockedActiveState>();
  }
  return nullptr;
}

void ShopSlot::SetState(State state) {
  if (state == CurrentState) return;
  // Recorded before Enter runs, so that a request for the same state made from inside Enter
  // returns at the top instead of starting over. This matters for Selected, where OnSelected may
  // lead back to the item's own state check.
  CurrentState = state;
  ResetState();
  // The state being left may be the caller (a tap): it lives until this call returns.
  std::unique_ptr<ISlotState> leaving = std::move(slotState);
  slotState = GetSlotState(state);
  if (!slotState) return;
  slotState->Slot(this);
  slotState->Enter();
}

// bgImage is left alone, as no state switches it.
void ShopSlot::ResetState() {
  Show(getButton, false);
  Show(checkmarkImage, false);
  Show(contentImage, false);
  Show(bgSelected, false);
  Show(bgLockSelected, false);
  Show(questionmark, false);
}

void ShopSlot::SetContentImg(std::shared_ptr<engine::Sprite> picture) {
  if (contentImage) contentImage->sprite = std::move(picture);
}

void ShopSlot::PlayScaleAnim() {
  pulse_.Complete();
  pulse_ = engine::DOShakeScale(transform(), 0.5f, 0.1f, 10, 90, false, true);
}

void ShopSlot::PlayShakeAnim() {
  // Completing the old shake puts the slot back in place first; otherwise a quick second tap would
  // take a displaced position as the new rest point.
  shake_.Complete();
  shake_ = engine::DOShakePosition(transform(), 0.5f, 5.0f, 10, 90, false, true);
}

void ShopSlot::OnPointerClick(engine::PointerEventData&) {
  if (slotState) slotState->OnClick();
}

void ShopSlot::OnDestroy() {
  // The item may have callbacks registered with the data manager that point to it directly, so it
  // must remove them when its slot goes.
  if (CurrentItem) CurrentItem->OnViewDestroyed();
}

}  // namespace Tugwick::UI
