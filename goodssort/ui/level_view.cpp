/*
 * Reads the running level through its singletons and turns it into plain values and screen points.
 * Look copies the shelves and keeps handles to the same containers and goods in parallel lists, so
 * GoodPoint and SlotPoint can take snapshot indexes and still answer with present positions. The
 * static reads keep nothing between calls and fall back to a neutral value when a singleton is
 * missing. Front names the dialog on top, and ButtonPoint builds on it to refuse buttons that
 * cannot be pressed now.
 */
#include "goodssort/ui/level_view.h"

#include "engine/render/camera.h"
#include "engine/scene/enabled_components.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/rect_transform.h"
#include "goodssort/data/player.h"
#include "goodssort/level/container.h"
#include "goodssort/level/good.h"
#include "goodssort/level/level_manager.h"
#include "goodssort/ui/bottom_panel.h"
#include "goodssort/ui/buy_prop_panel.h"
#include "goodssort/ui/fail_panel.h"
#include "goodssort/ui/get_health_panel.h"
#include "goodssort/ui/level_ui_manager.h"
#include "goodssort/ui/modal_panel.h"
#include "goodssort/ui/restart_ui_panel.h"

namespace GoodsSort {

using GamePlay::Container;
using GamePlay::Good;

namespace {

// A null good, or one without data, reads as None, just like a good whose removal has started.
Data::GoodType TypeOf(const Good* g) { return g && g->goodData ? g->goodData->goodType : Data::GoodType::None; }

// The centre of a widget's rectangle on screen.
engine::Vector2 CenterOf(engine::Transform* t) {
  auto* rt = dynamic_cast<engine::RectTransform*>(t);
  if (!rt) return {};
  engine::Vector3 c[4];
  rt->GetWorldCorners(c);
  // Corners 0 and 2 are diagonal, so their midpoint is the centre wherever the pivot lies: (100,
  // 40) and (300, 120) give (200, 80). The corners are taken as screen coordinates without going
  // through the camera.
  return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
}

engine::Vector2 ScreenOf(engine::Vector3 world) {
  engine::Camera* camera = engine::Camera::main();
  if (!camera) return {};
  engine::Vector3 s = camera->WorldToScreenPoint(world);
  return {s.x, s.y};
}

}  // namespace

LevelView LevelView::Look() {
  LevelView view;
  auto* lm = Level::LevelManager::Instance();
  if (!lm) return view;
  for (Container* c : lm->ContainerList()) {
    // The front and back lists start empty and are filled below in slot order, free slots
    // included, so an index here is also the slot's index in the container.
    Shelf s{c->GetInstanceID(), c->IsDanTui(), {}, {}};
    std::vector<engine::Handle<Good>> goods;
    for (auto& h : c->goodList) {
      // A good of type None may still exist while its removal plays. It is recorded as a free slot
      // with a null handle, so the snapshot never offers it as a good to pick.
      Good* g = TypeOf(h.get()) != Data::GoodType::None ? h.get() : nullptr;
      s.front.push_back(g ? Slot{TypeOf(g), g->GetInstanceID()} : Slot{});
      goods.emplace_back(g);
    }
    for (auto& h : c->preservedGoodList) s.back.push_back(TypeOf(h.get()));
    // One entry goes into each of the three lists per container. They must stay equally long,
    // since one shelf index addresses all of them.
    view.shelves_.push_back(std::move(s));
    view.containers_.emplace_back(c);
    view.goods_.push_back(std::move(goods));
  }
  return view;
}

engine::Vector2 LevelView::GoodPoint(size_t shelf, size_t slot) const {
  // Indexes outside the snapshot throw from at(). A slot that was free in the snapshot has a null
  // handle and falls back to the slot's own point; otherwise the good's position is read now, not
  // as it was at Look.
  Good* g = goods_.at(shelf).at(slot).get();
  return g ? ScreenOf(g->transform()->position()) : SlotPoint(shelf, slot);
}

engine::Vector2 LevelView::SlotPoint(size_t shelf, size_t slot) const {
  Container* c = containers_.at(shelf).get();
  // Only the shelf index is checked against the snapshot; the slot goes straight to the container.
  // A missing container or slot gives the zero point.
  engine::Transform* t = c ? c->FrontSlot(static_cast<int>(slot)) : nullptr;
  return t ? ScreenOf(t->position()) : engine::Vector2{};
}

bool LevelView::Dealt() {
  auto* lm = Level::LevelManager::Instance();
  return lm && lm->isLevelInited;
}

// Two things hold this back: an enabled good that moves or has type None, which includes one being
// removed, and a running refresh in the prop bar. A missing bar counts as idle.
bool LevelView::Settled() {
  for (Good* g : engine::EnabledComponents<Good>::List())
    if (g->isMoving() || TypeOf(g) == Data::GoodType::None) return false;
  auto* ui = UI::LevelUIManager::Instance();
  UI::BottomPanel* bar = ui ? ui->bottomPanel.get() : nullptr;
  return !(bar && bar->refreshRunning());
}

LevelOutcome LevelView::Outcome() {
  auto* ui = UI::LevelUIManager::Instance();
  if (!ui) return LevelOutcome::Playing;
  using UI::LevelUIManager;
  // The winning panels are asked first, so a win stands even if a losing panel is shown as well.
  if (LevelUIManager::IsShown(ui->victoryPanel) || LevelUIManager::IsShown(ui->unlockNewGoodPanel))
    return LevelOutcome::Won;
  if (LevelUIManager::IsShown(ui->failPanel) || LevelUIManager::IsShown(ui->timeOutPanel)) return LevelOutcome::Lost;
  return LevelOutcome::Playing;
}

int LevelView::Cleared() {
  auto* p = GamePlay::Player::Instance();
  return p ? p->levelGoodCleared : 0;
}

int LevelView::PropCount(Prop prop) {
  auto* p = GamePlay::Player::Instance();
  if (!p) return 0;
  // Each prop maps to its own counter of the player; a value outside the enum falls through to 0.
  switch (prop) {
    case Prop::Hint:
      return p->hintAmount;
    case Prop::Freeze:
      return p->frozenAmount;
    case Prop::Magic:
      return p->magicWandAmount;
    case Prop::Refresh:
      return p->refreshAmount;
  }
  return 0;
}

bool LevelView::PropButtonPoint(Prop prop, engine::Vector2& screen) {
  // Indexed by the enum's value, so the order must follow Prop: Magic is 2 and finds "Magic". The
  // strings are also the child names looked up under the bar, and a renamed child makes the lookup
  // fail.
  static constexpr const char* kButtons[] = {"Hint", "Froze", "Magic", "Refresh"};  // by Prop
  auto* ui = UI::LevelUIManager::Instance();
  UI::BottomPanel* bar = ui ? ui->bottomPanel.get() : nullptr;
  // On failure `screen` is left untouched, so callers must check the result first.
  if (!bar || !bar->gameObject()->activeInHierarchy()) return false;
  engine::Transform* button = bar->transform()->Find(kButtons[static_cast<int>(prop)]);
  if (!button) return false;
  screen = CenterOf(button);
  return true;
}

int LevelView::Gold() {
  auto* p = GamePlay::Player::Instance();
  return p ? p->goldAmount : 0;
}

int LevelView::Lives() {
  auto* p = GamePlay::Player::Instance();
  return p ? p->health : 0;
}

Dialog LevelView::Front() {
  auto* ui = UI::LevelUIManager::Instance();
  UI::ModalPanel* top = UI::ModalPanel::Top();
  // Only the dialog shown last is considered. While it is still entering the answer is None, even
  // if an older dialog lies open beneath it.
  if (!ui || !top || !top->entered()) return Dialog::None;
  engine::GameObject* go = top->gameObject();
  // Some panels are held as components and are compared through their game object; the others are
  // held as game objects and compared directly. A null handle matches neither way, because `go`
  // belongs to an existing panel.
  auto is = [go](const auto& panel) { return panel && panel->gameObject() == go; };
  if (is(ui->failPanel)) return Dialog::Fail;
  if (is(ui->restartUIPanel)) return Dialog::TimeOut;
  if (ui->victoryPanel.get() == go) return Dialog::Victory;
  if (ui->unlockNewGoodPanel.get() == go) return Dialog::Unlock;
  if (is(ui->getHealthPanel)) return Dialog::Lives;
  if (ui->propPanel.get() == go) return Dialog::Purchase;
  if (ui->getGoldPanel.get() == go) return Dialog::GoldOffer;
  return Dialog::Other;
}

bool LevelView::ButtonPoint(DialogButton button, engine::Vector2& screen) {
  auto* ui = UI::LevelUIManager::Instance();
  if (!ui) return false;
  engine::Button* b = nullptr;
  Dialog needed = Dialog::None;
  auto* buy = ui->propPanel ? ui->propPanel->GetComponent<UI::BuyPropPanel>() : nullptr;
  // Each case pairs a button with the dialog it belongs to, so the single check after the switch
  // serves them all. A panel that is missing leaves the button null.
  switch (button) {
    case DialogButton::FailGold:
      needed = Dialog::Fail, b = ui->failPanel ? ui->failPanel->goldBtn.get() : nullptr;
      break;
    case DialogButton::FailRestart:
      needed = Dialog::Fail, b = ui->failPanel ? ui->failPanel->closeBtn.get() : nullptr;
      break;
    case DialogButton::TimeOutContinue:
      needed = Dialog::TimeOut, b = ui->restartUIPanel ? ui->restartUIPanel->restartGoldButton.get() : nullptr;
      break;
    case DialogButton::VictoryNext:
      needed = Dialog::Victory, b = ui->victoryNextLevelButton.get();
      break;
    case DialogButton::UnlockContinue:
      needed = Dialog::Unlock, b = ui->unlockNewGoodButton.get();
      break;
    case DialogButton::LivesVideo:
      needed = Dialog::Lives, b = ui->getHealthPanel ? ui->getHealthPanel->watchAd.get() : nullptr;
      break;
    case DialogButton::PurchaseGold:
      needed = Dialog::Purchase, b = buy ? buy->goldBtn.get() : nullptr;
      break;
    case DialogButton::PurchaseClose:
      needed = Dialog::Purchase, b = buy ? buy->closeBtn.get() : nullptr;
      break;
  }
  // Being active is not enough: another dialog may cover this one, or its entrance may still run,
  // and Front() then differs from `needed`.
  if (!b || Front() != needed || !b->interactable || !b->gameObject()->activeInHierarchy()) return false;
  screen = CenterOf(b->transform());
  return true;
}

int LevelView::PurchasePrice() {
  auto* ui = UI::LevelUIManager::Instance();
  // Goes by the panel's own active flag rather than Front(), so the price can already be read
  // while the panel is entering.
  auto* buy =
      ui && ui->propPanel && ui->propPanel->activeSelf() ? ui->propPanel->GetComponent<UI::BuyPropPanel>() : nullptr;
  return buy ? buy->needGoldAmount : 0;
}

}  // namespace GoodsSort
