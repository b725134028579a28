/*
 * Turns a query name into one JSON string by reading the running world at the moment of the call.
 * ViewQuery picks a builder from the name; each builder gathers singletons, level views and the
 * main camera into a json value that is dumped to text. Nothing is kept between calls, so an
 * answer describes only the frame it was asked in. Parts that are not there mostly become null or
 * an empty array, which lets a driver poll while scenes load.
 */
#include "app/autoplay/view_query.h"

#include <nlohmann/json.hpp>

#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/ui.h"
#include "goodssort/data/data_manager.h"
#include "goodssort/data/player.h"
#include "goodssort/ui/level_view.h"
#include "goodssort/ui/main_ui_manager.h"
#include "goodssort/ui/trail_anim.h"
#include "tugwick/level/level_view.h"
#include "tugwick/ui/loading_bar.h"
#include "tugwick/ui/screen_view.h"

namespace Autoplay {

namespace {

using nlohmann::json;

// Null counts as not shown, so a missing loading panel or bar reads as gone where the callers
// negate this.
bool Shown(const engine::GameObject* go) { return go && go->activeInHierarchy(); }

json Point(engine::Vector2 p) { return json::array({p.x, p.y}); }

json WidgetAnswer(std::string_view path) {
  engine::GameObject* go = engine::GameObject::Find(path);  // active objects only
  if (!go) return nullptr;
  // Starts as an object so that a found widget with neither rect nor text answers {}, distinct
  // from the null for one not found.
  json answer = json::object();
  if (auto* rect = dynamic_cast<engine::RectTransform*>(go->transform())) {
    engine::Vector3 c[4];  // lower left, upper left, upper right, lower right
    rect->GetWorldCorners(c);
    // Size comes from opposite corners: (10,20) and (110,60) give x 10, y 20, w 100, h 40.
    answer.update({{"x", c[0].x}, {"y", c[0].y}, {"w", c[2].x - c[0].x}, {"h", c[2].y - c[0].y}});
  }
  auto* text = go->GetComponent<engine::Text>();
  if (!text) text = go->GetComponentInChildren<engine::Text>();
  if (text) answer["text"] = text->text;
  return answer;
}

json GoodsSortAnswer() {
  json answer;
  auto* menu = UI::MainUIManager::Instance();
  auto* tables = PlatformSDK::DataManager::Instance();
  answer["menuReady"] = menu && tables && tables->isLoadFinished && !Shown(menu->loadingPanel.get()) &&
                        menu->levelButton && Shown(menu->levelButton->gameObject());
  answer["menuLevelText"] = menu && menu->levelText ? json(menu->levelText->text) : json(nullptr);
  answer["menuGoldText"] = menu && menu->goldText ? json(menu->goldText->text) : json(nullptr);
  answer["menuStarText"] = menu && menu->starText ? json(menu->starText->text) : json(nullptr);
  auto* player = GamePlay::Player::Instance();
  answer["level"] = player ? json(player->currentLevel) : json(nullptr);
  answer["gold"] = player ? json(player->goldAmount) : json(nullptr);
  answer["stars"] = player ? json(player->starAmount) : json(nullptr);
  answer["inLevel"] = GoodsSort::LevelView::Dealt();
  answer["victoryShown"] = GoodsSort::LevelView::Front() == GoodsSort::Dialog::Victory;
  // Made an array up front so that no gestures dumps as [] and not null.
  json gestures = json::array();
  auto* hand = engine::FindObjectOfType<GamePlay::TrailAnim>();
  engine::Camera* camera = engine::Camera::main();
  if (hand && camera && answer["inLevel"].get<bool>()) {
    auto screen = [&](const engine::Handle<engine::Transform>& t) { return camera->WorldToScreenPoint(t->position()); };
    for (auto [from, to] : {std::pair{hand->hand1StartTf, hand->hand1EndTf}, {hand->hand2StartTf, hand->hand2EndTf}}) {
      // A hand stroke needs both ends; one with either missing is left out.
      if (!from || !to) continue;
      engine::Vector3 a = screen(from), b = screen(to);
      gestures.push_back({a.x, a.y, b.x, b.y});
    }
  }
  answer["gestures"] = gestures;
  return answer;
}

json TugwickAnswer() {
  using Tugwick::ScreenView;
  json answer;
  engine::Vector2 at;
  auto* loading = Tugwick::LoadingBar::Instance();
  // The out-parameter only has to be filled here; the point itself is not reported.
  answer["menuReady"] = ScreenView::MenuChallengeButton(at) && !(loading && Shown(loading->gameObject()));
  answer["coins"] = ScreenView::Coins();
  const bool inLevel = Tugwick::LevelView::InLevel();
  answer["level"] = inLevel ? json(Tugwick::LevelView::LevelNumber()) : json(nullptr);
  answer["ready"] = Tugwick::LevelView::Ready();
  answer["takesPulls"] = Tugwick::LevelView::TakesPulls();
  bool moving = false;
  json pulls = json::array();
  engine::Camera* camera = engine::Camera::main();
  if (inLevel) {
    for (const Tugwick::HookView& hook : Tugwick::LevelView::Hooks()) {
      if (!hook || !hook.InPlay()) continue;
      // Noted before the filter below, so a hook on its way out sets "moving" though it is never
      // offered as a pull.
      moving = moving || hook.IsMoving();
      engine::Vector2 screen;
      // The plain state checks come first, so the way-out and sight searches run only for hooks
      // that could be pulled now. The point is used only once the handle is in sight.
      if (camera && hook.CanTryMove() && !hook.IsMoving() && hook.FindWayOut().clear &&
          hook.AimAtHandle(*camera, screen) == Tugwick::HandleSight::InSight)
        pulls.push_back(Point(screen));
    }
  }
  answer["moving"] = moving;
  answer["pulls"] = pulls;
  answer["panel"] = ScreenView::TopPanelName();
  // The condition runs before either branch, so the shared point is filled before it is read.
  answer["take"] = ScreenView::ButtonPoint(ScreenView::Button::Take, at) ? Point(at) : json(nullptr);
  answer["goOn"] = ScreenView::ButtonPoint(ScreenView::Button::GoOn, at) ? Point(at) : json(nullptr);
  answer["coinsInFlight"] = ScreenView::CoinsInFlight();
  return answer;
}

}  // namespace

std::string ViewQuery(std::string_view name) {
  if (!engine::World::CurrentOrNull()) return "null";
  constexpr std::string_view widget = "widget:";
  // A name shorter than the prefix is safe, as substr clamps the length; "widget:A/B" looks up
  // "A/B".
  if (name.substr(0, widget.size()) == widget) return WidgetAnswer(name.substr(widget.size())).dump();
  if (name == "goodssort") return GoodsSortAnswer().dump();
  if (name == "tugwick") return TugwickAnswer().dump();
  return "null";
}

}  // namespace Autoplay
