#include "tugwick/ui/after_get_coin_strategy.h"

#include <fmt/format.h>

#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/tween/tween_widgets.h"
#include "framework/ui_manager.h"
#include "tugwick/level/game_controller.h"
#include "tugwick/level/gaming_ui_manager.h"
#include "tugwick/ui/gift_unlocked_panel.h"

namespace Tugwick::UI {

namespace {
void ShowGroup(engine::CanvasGroup* group, bool shown) {
  if (!group) return;
  engine::DOFade(group, shown ? 1.0f : 0.0f, 1.0f);
  // Input switches at once while the alpha takes a second to follow, so a group that is fading out
  // no longer accepts clicks.
  group->interactable = shown;
  group->blocksRaycasts = shown;
}
}  // namespace

void CombineAfterGetCoinStrategy::Excute() {
  while (!strategies.empty()) {
    std::shared_ptr<IAfterGetCoinStrategy> next = std::move(strategies.front());
    // The step leaves the queue before it runs, so it cannot run twice, and a step queued during
    // the run is picked up by this same loop.
    strategies.pop_front();
    if (next) next->Excute();
  }
}

void ShowNextLevelBtnStrategy::Describe(engine::Fields<ShowNextLevelBtnStrategy>& f) {
  f.Field("nextBtnCanvasGroup", &ShowNextLevelBtnStrategy::nextBtnCanvasGroup)
      .Field("nextBtn", &ShowNextLevelBtnStrategy::nextBtn);
  f.Method("NextLevel", &ShowNextLevelBtnStrategy::NextLevel);
}

void ShowNextLevelBtnStrategy::Awake() {
  engine::Handle<ShowNextLevelBtnStrategy> self(this);
  if (nextBtn)
    nextBtn->onClick.AddListener([self] {
      if (self) self->NextLevel();
    });
}

void ShowNextLevelBtnStrategy::Excute() { ShowGroup(nextBtnCanvasGroup.get(), true); }

void ShowNextLevelBtnStrategy::HideNextLevelBtn() { ShowGroup(nextBtnCanvasGroup.get(), false); }

void ShowNextLevelBtnStrategy::NextLevel() {
  // Comes before the level change so that, with the canvas group set, a second click during the
  // fade does not advance the game again.
  HideNextLevelBtn();
  if (IGamingUIManager* ui = IGamingUIManager::Instance()) ui->CloseClearPanel();
  if (GameController* gc = GameController::Instance()) gc->NextLevel();
}

void ShowBackBtnStrategy::Describe(engine::Fields<ShowBackBtnStrategy>& f) {
  f.Field("backBtnCanvasGroup", &ShowBackBtnStrategy::backBtnCanvasGroup)
      .Field("backBtn", &ShowBackBtnStrategy::backBtn);
  f.Method("BackToMain", &ShowBackBtnStrategy::BackToMain);
}

void ShowBackBtnStrategy::Awake() {
  engine::Handle<ShowBackBtnStrategy> self(this);
  if (backBtn)
    backBtn->onClick.AddListener([self] {
      if (self) self->BackToMain();
    });
}

void ShowBackBtnStrategy::Excute() { ShowGroup(backBtnCanvasGroup.get(), true); }

void ShowBackBtnStrategy::BackToMain() {
  if (IGamingUIManager* ui = IGamingUIManager::Instance()) ui->CloseClearPanel();
  engine::SceneManager::LoadScene("MainScene");
}

void ShowUsingTimeStrategy::Describe(engine::Fields<ShowUsingTimeStrategy>& f) {
  f.Field("usingTimeText", &ShowUsingTimeStrategy::usingTimeText);
}

void ShowUsingTimeStrategy::Excute() {
  if (usingTimeText) engine::DOFade(usingTimeText.get(), 1.0f, 0.5f);
}

void ShowUsingTimeStrategy::SetUsingTime(GameExtension::TimeSpan timeSpan) {
  // The numbers are not padded: 125 seconds reads 用时:2分5秒.
  if (usingTimeText) usingTimeText->text = fmt::format("用时:{0}分{1}秒", timeSpan.Minutes(), timeSpan.Seconds());
}

void ShowGiftUnlockPanelStrategy::Describe(engine::Fields<ShowGiftUnlockPanelStrategy>& f) {
  f.Field("panel", &ShowGiftUnlockPanelStrategy::panel);
}

void ShowGiftUnlockPanelStrategy::Excute() {
  if (auto* ui = GameExtension::UIManager::Instance()) ui->OpenPanel(panel.get(), 0.25f, nullptr);
}

}  // namespace Tugwick::UI
