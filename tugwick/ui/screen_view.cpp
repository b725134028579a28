/*
 * Answers questions about the screens by looking at the live objects on each call; it keeps no
 * state and changes nothing. Shown finds the uppermost active panel and Top accepts it only at
 * full size, and nearly all panel queries start from Top. Casts to the concrete panel types then
 * decide the kind, the buttons and the numbers. ButtonPoint chains Top, ButtonOf and PointOf,
 * where a null at one stage passes through and ends as false.
 */
#include "tugwick/ui/screen_view.h"

#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/ui.h"
#include "framework/ui_manager.h"
#include "tugwick/data/game_data_manager.h"
#include "tugwick/ui/functional_panels.h"
#include "tugwick/ui/game_clear_panel.h"
#include "tugwick/ui/game_fail_panel.h"
#include "tugwick/ui/gift_unlocked_panel.h"
#include "tugwick/ui/main_scene.h"

namespace Tugwick {

using engine::Vector2;

namespace {

// The top shown panel (a declined rescue stays in the stack, hidden).
GameExtension::UIPanel* Shown() {
  auto* ui = GameExtension::UIManager::Instance();
  if (!ui) return nullptr;
  // Walks from the back because the newest panel is last in the list; empty entries and hidden
  // panels are passed over.
  for (auto it = ui->panels.rbegin(); it != ui->panels.rend(); ++it)
    if (*it && (*it)->gameObject()->activeInHierarchy()) return it->get();
  return nullptr;
}

// The top shown panel once fully open; none while it is still growing.
GameExtension::UIPanel* Top() {
  GameExtension::UIPanel* p = Shown();
  // The margin under 1 tolerates rounding at the end of the scaling. A panel below it counts as
  // absent, so its buttons are not offered yet.
  return p && p->transform()->localScale.get().x >= 0.999f ? p : nullptr;
}

bool PointOf(engine::Button* button, Vector2& screen) {
  if (!button || !button->IsInteractable() || !button->gameObject()->activeInHierarchy()) return false;
  auto* rect = dynamic_cast<engine::RectTransform*>(button->transform());
  if (!rect) return false;
  engine::Vector3 c[4];
  rect->GetWorldCorners(c);
  // The middle of two opposite corners, used directly as the screen point: (100, 50) and (300,
  // 110) give (200, 80).
  screen = {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
  return true;
}

engine::Button* ButtonOf(GameExtension::UIPanel* top, ScreenView::Button which) {
  const bool take = which == ScreenView::Button::Take;
  if (auto* clear = dynamic_cast<UI::GameClearPanel*>(top)) {
    // The offer counts only while its canvas group accepts input, which the button's own state
    // does not tell.
    if (take) return clear->btnCanvasGroup && clear->btnCanvasGroup->interactable ? clear->getBtn.get() : nullptr;
    // The way on is withheld until the last coin has landed, even if its button is already
    // visible.
    if (clear->CoinsInFlight() > 0) return nullptr;
    // The challenge screen is also a clear panel but keeps its way on in a different strategy
    // object, so it is tried first.
    if (auto* challenge = dynamic_cast<UI::GameChallengeClearPanel*>(clear))
      return challenge->showBackBtnStrategy ? challenge->showBackBtnStrategy->backBtn.get() : nullptr;
    return clear->showNextLevelBtnStrategy ? clear->showNextLevelBtnStrategy->nextBtn.get() : nullptr;
  }
  if (auto* gift = dynamic_cast<UI::GiftUnlockedPanel*>(top))
    return take ? gift->_getButton.get() : gift->_loseButton.get();
  if (auto* fail = dynamic_cast<UI::GameFailPanel*>(top))
    return take ? fail->_addMovesButton.get() : fail->_loseButton.get();
  // One cast covers the panels built on this template, so the rescues need no branch of their own.
  if (auto* help = dynamic_cast<UI::FunctionalPanel<int32_t>*>(top))
    return take ? help->functionalBtn.get() : help->cancelBtn.get();
  // The final failure makes no offer, so Take finds no button here.
  if (auto* lost = dynamic_cast<UI::GameChallengeFailPanel*>(top)) return take ? nullptr : lost->backToMainBtn.get();
  return nullptr;
}

}  // namespace

// Uses Shown, not Top, so a panel still growing counts. True here together with PanelKind::None
// from TopPanel means a panel is up but not at full size.
bool ScreenView::AnyPanelUp() { return Shown() != nullptr; }

PanelKind ScreenView::TopPanel() {
  GameExtension::UIPanel* top = Top();
  if (!top) return PanelKind::None;
  // Must come before the GameClearPanel test, which a challenge clear panel would also pass and be
  // reported as Clear.
  if (dynamic_cast<UI::GameChallengeClearPanel*>(top)) return PanelKind::ChallengeClear;
  if (dynamic_cast<UI::GameClearPanel*>(top)) return PanelKind::Clear;
  if (dynamic_cast<UI::GiftUnlockedPanel*>(top)) return PanelKind::Gift;
  if (dynamic_cast<UI::GameFailPanel*>(top)) return PanelKind::OutOfMoves;
  if (dynamic_cast<UI::TimeUseUpPanel*>(top)) return PanelKind::MoreTime;
  if (dynamic_cast<UI::MoveUseUpPanel*>(top)) return PanelKind::MoreMoves;
  if (dynamic_cast<UI::GameChallengeFailPanel*>(top)) return PanelKind::ChallengeLost;
  return PanelKind::Other;
}

std::string ScreenView::TopPanelName() {
  GameExtension::UIPanel* top = Top();
  return top ? top->gameObject()->name : "";
}

bool ScreenView::ButtonPoint(Button button, Vector2& screen) { return PointOf(ButtonOf(Top(), button), screen); }

bool ScreenView::NeedleMoving() {
  auto* clear = dynamic_cast<UI::GameClearPanel*>(Top());
  return clear && clear->bonusBar && clear->bonusBar->IsNeedleMoving();
}

int ScreenView::CoinsInFlight() {
  auto* clear = dynamic_cast<UI::GameClearPanel*>(Top());
  // Also 0 when no fully open clear panel is on top, so 0 alone does not prove that coins have
  // landed.
  return clear ? clear->CoinsInFlight() : 0;
}

int ScreenView::MovesOffered() {
  GameExtension::UIPanel* top = Top();
  // The two panels keep their number in different fields; for other panels, or none, the answer is
  // 0.
  if (auto* fail = dynamic_cast<UI::GameFailPanel*>(top)) return fail->_addMovesCount;
  if (auto* more = dynamic_cast<UI::MoveUseUpPanel*>(top)) return more->functionParameter;
  return 0;
}

int ScreenView::Coins() {
  GameDataManager* data = GameDataManager::Instance();
  return data ? data->Coin->Get() : 0;
}

bool ScreenView::MenuChallengeButton(Vector2& screen) {
  engine::World& world = engine::World::Current();
  for (MainScene* menu : world.FindObjectsOfType<MainScene>()) {
    engine::Button* button = menu->challengeModeBtn.get();
    if (!button)  // a menu that wires its buttons in its scene file: the button by its name
      if (engine::Transform* t = menu->transform()->Find("ChallengeMode"))
        button = t->gameObject()->GetComponent<engine::Button>();
    // The first menu whose button can be pressed decides; one with a missing, hidden or disabled
    // button is passed over.
    if (PointOf(button, screen)) return true;
  }
  return false;
}

}  // namespace Tugwick
