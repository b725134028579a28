/*
 * Turns a query name into JSON text about the running app. Query picks one of three builders:
 * Widget finds an object by path and measures it, while GoodsSortState and TugwickState gather
 * values from each game's live objects. Every answer is built afresh, with nothing kept between
 * calls. What is absent comes out as null, false or an empty list, so the same query works in a
 * menu and in a level.
 */
#include "app/web_query.h"

#include <nlohmann/json.hpp>

#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "framework/pref_data.h"
#include "goodssort/data/data_manager.h"
#include "goodssort/ui/level_ui_manager.h"
#include "goodssort/ui/level_view.h"
#include "goodssort/ui/main_ui_manager.h"
#include "goodssort/ui/trail_anim.h"
#include "tugwick/level/level_view.h"
#include "tugwick/ui/screen_view.h"

namespace WebPage {

namespace {

using nlohmann::json;

// Looks up the first path segment by name and the rest below its transform:
// "Canvas/Panel/GoodsSort" finds "Canvas", then "Panel/GoodsSort" under it. Without a slash,
// substr(0, npos) is the whole path.
engine::GameObject* Find(const std::string& path) {
  size_t slash = path.find('/');
  engine::GameObject* root = engine::GameObject::Find(path.substr(0, slash));
  if (root && slash != std::string::npos) {
    engine::Transform* t = root->transform()->Find(path.substr(slash + 1));
    root = t ? t->gameObject() : nullptr;
  }
  return root;
}

json Point(engine::Vector2 p) { return json::array({p.x, p.y}); }

std::string TextOf(engine::GameObject* go) {
  if (auto* t = go->GetComponent<engine::Text>()) return t->text;
  if (auto* t = go->GetComponentInChildren<engine::Text>()) return t->text;
  return "";
}

json Widget(const std::string& path) {
  engine::GameObject* go = Find(path);
  if (!go) return nullptr;
  // Pending layout is applied first, or the corners read below could be out of date.
  engine::Canvas::ForceUpdateCanvases();
  json w = {{"active", go->activeInHierarchy()}, {"text", TextOf(go)}};
  if (auto* rect = dynamic_cast<engine::RectTransform*>(go->transform())) {
    engine::Vector3 c[4];
    rect->GetWorldCorners(c);
    // Corners 0 and 2 are opposite, so their difference is the size; world units are taken as
    // pixels, with no projection.
    w.update({{"x", c[0].x}, {"y", c[0].y}, {"w", c[2].x - c[0].x}, {"h", c[2].y - c[0].y}});
  } else if (engine::Camera* cam = engine::Camera::main()) {
    // An object without a rectangle is a projected point of zero size. With no main camera either,
    // the answer lacks x, y, w and h.
    engine::Vector3 p = cam->WorldToScreenPoint(go->transform()->position());
    w.update({{"x", p.x}, {"y", p.y}, {"w", 0}, {"h", 0}});
  }
  return w;
}

// Null tells an unset key from a stored 0.
json PrefInt(const char* key) {
  std::optional<std::string> text = GameExtension::PrefText(key);
  return text ? json(std::atoi(text->c_str())) : json(nullptr);
}

json GoodsSortState() {
  json s = {{"level", PrefInt("level")}, {"gold", PrefInt("goldAmount")}};
  auto* level = ::UI::LevelUIManager::Instance();
  s["inLevel"] = level != nullptr && GoodsSort::LevelView::Dealt();
  // The null test must come first, since the panel is read through level.
  s["victoryShown"] = level != nullptr && ::UI::LevelUIManager::IsShown(level->victoryPanel);
  auto* menu = ::UI::MainUIManager::Instance();
  auto* data = PlatformSDK::DataManager::Instance();
  s["menuReady"] =
      menu && data && data->isLoadFinished && !(menu->loadingPanel && menu->loadingPanel->activeInHierarchy());
  s["menuLevelText"] = menu && menu->levelText ? json(menu->levelText->text) : json(nullptr);
  s["menuGoldText"] = menu && menu->goldText ? json(menu->goldText->text) : json(nullptr);
  json gestures = json::array();
  auto* hand = engine::FindObjectOfType<GamePlay::TrailAnim>();
  engine::Camera* cam = engine::Camera::main();
  // Unless the camera and all four end points exist, gestures stays an empty list.
  if (hand && cam && hand->hand1StartTf && hand->hand1EndTf && hand->hand2StartTf && hand->hand2EndTf) {
    auto screen = [&](const engine::Handle<engine::Transform>& t) { return cam->WorldToScreenPoint(t->position()); };
    for (auto [from, to] :
         {std::pair{hand->hand1StartTf, hand->hand1EndTf}, std::pair{hand->hand2StartTf, hand->hand2EndTf}}) {
      engine::Vector3 a = screen(from), b = screen(to);
      gestures.push_back({a.x, a.y, b.x, b.y});
    }
  }
  s["gestures"] = gestures;
  return s;
}

json TugwickState() {
  using Tugwick::ScreenView;
  json s = {{"level", Tugwick::LevelView::InLevel() ? json(Tugwick::LevelView::LevelNumber()) : json(nullptr)},
            {"coins", ScreenView::Coins()},
            {"ready", Tugwick::LevelView::Ready()},
            {"takesPulls", Tugwick::LevelView::TakesPulls()},
            {"panel", ScreenView::TopPanelName()},
            {"coinsInFlight", ScreenView::CoinsInFlight()}};
  // The calls below share p and overwrite it, so Point(p) copies it right after the call that
  // filled it.
  engine::Vector2 p;
  s["menuReady"] = ScreenView::MenuChallengeButton(p);
  s["take"] = ScreenView::ButtonPoint(ScreenView::Button::Take, p) ? Point(p) : json(nullptr);
  s["goOn"] = ScreenView::ButtonPoint(ScreenView::Button::GoOn, p) ? Point(p) : json(nullptr);
  json pulls = json::array();
  bool moving = false;
  if (engine::Camera* cam = engine::Camera::main(); cam && Tugwick::LevelView::InLevel()) {
    for (const Tugwick::HookView& hook : Tugwick::LevelView::Hooks()) {
      if (!hook || !hook.InPlay()) continue;
      if (hook.IsMoving()) {
        moving = true;
        continue;
      }
      // AimAtHandle comes last because it fills p, which is pushed only when the handle is in
      // sight.
      if (hook.CanTryMove() && hook.FindWayOut().clear && hook.AimAtHandle(*cam, p) == Tugwick::HandleSight::InSight)
        pulls.push_back(Point(p));
    }
  }
  s["pulls"] = pulls;
  s["moving"] = moving;
  return s;
}

}  // namespace

// An unknown name gives the same "null" text as a widget that is not found.
std::string Query(const std::string& name) {
  if (name.starts_with("widget:")) return Widget(name.substr(7)).dump();
  if (name == "goodssort") return GoodsSortState().dump();
  if (name == "tugwick") return TugwickState().dump();
  return "null";
}

}  // namespace WebPage
