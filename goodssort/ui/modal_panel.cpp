#include "goodssort/ui/modal_panel.h"

#include <algorithm>
#include <vector>

#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_widgets.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "framework/back_key.h"
#include "goodssort/data/u_event_handler.h"
#include "goodssort/level/good.h"
#include "goodssort/level/level_screen.h"

namespace UI {

namespace {
// Shown dialogs in the order they were shown.
struct OpenPanels {
  std::vector<engine::Handle<ModalPanel>> shown;
};
std::vector<engine::Handle<ModalPanel>>& Shown() {
  auto& list = engine::World::Current().Local<OpenPanels>().shown;
  // Handles of destroyed dialogs are dropped on every access, so callers can test for empty or
  // take the last entry without checking for dead ones.
  std::erase_if(list, [](const engine::Handle<ModalPanel>& p) { return !p; });
  return list;
}

// A cleared good loses its type when its removal starts and is destroyed when it ends.
bool GoodsBeingCleared() {
  for (GamePlay::Good* g : engine::FindObjectsOfType<GamePlay::Good>())
    if (g->goodData && g->goodData->goodType == Data::GoodType::None) return true;
  return false;
}
}  // namespace

bool ModalPanel::AnyOpen() { return !Shown().empty(); }

ModalPanel* ModalPanel::Top() {
  auto& list = Shown();
  return list.empty() ? nullptr : list.back().get();
}

void ModalPanel::Show() { gameObject()->SetActive(true); }
void ModalPanel::Hide() { gameObject()->SetActive(false); }

engine::Transform* ModalPanel::Box() const {
  return transform()->childCount() > 0 ? transform()->GetChild(0) : nullptr;
}

void ModalPanel::Awake() {
  dim_ = GetComponent<engine::Image>();
  // Read before EnterIE sets the alpha to 0; both the fade and the reset in OnDisable aim for this
  // value.
  if (dim_) dimAlpha_ = dim_->color.a;
}

void ModalPanel::OnEnable() {
  Shown().push_back(this);
  GoodsSort::AnswerDialogOpen(&ModalPanel::AnyOpen);
  GameExtension::BackKey::Push(this, [this] {
    if (!backButton)
      Hide();
    else if (backButton->IsInteractable())
      backButton->Click();  // its way on only: while it takes no presses the dialog stays
  });
  StartCoroutine(EnterIE());
}

void ModalPanel::OnDisable() {
  std::erase_if(Shown(), [this](const engine::Handle<ModalPanel>& p) { return p.get() == this; });
  GameExtension::BackKey::Remove(this);
  // Left as authored, so the next showing starts from the same look.
  if (engine::Transform* box = Box()) {
    // A tween left running would go on changing the scale after the reset below.
    engine::DOTween::Kill(box);
    box->localScale = engine::Vector3::one();
  }
  if (dim_) {
    engine::DOTween::Kill(dim_.get());
    engine::Color c = dim_->color;
    c.a = dimAlpha_;
    dim_->color = c;
  }
  entered_ = false;
}

engine::Routine ModalPanel::EnterIE() {
  entered_ = false;
  engine::Transform* box = Box();
  if (box) box->localScale = engine::Vector3::zero();
  if (dim_) {
    engine::Color c = dim_->color;
    c.a = 0;
    dim_->color = c;
  }
  if (waitForClear && GoodsBeingCleared()) {
    co_await engine::WaitUntil([] { return !GoodsBeingCleared(); });
    co_await engine::WaitForSeconds(AFTER_CLEAR);
  }
  // The level's end is heard as its panel comes in, not with the last clear.
  if (waitForClear) Utilities::UEventHandler::OnLevelFinishedPanel();
  if (dim_) engine::DOFade(dim_.get(), dimAlpha_, ENTER_TIME);
  if (box) {
    box->localScale = engine::Vector3::one() * 0.7f;
    engine::DOScale(box, engine::Vector3::one(), ENTER_TIME).SetEase(engine::Ease::OutBack);
  }
  co_await engine::WaitForSeconds(ENTER_TIME);
  entered_ = true;
}

}  // namespace UI
