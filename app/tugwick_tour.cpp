#include "app/tugwick_tour.h"

#include <cstdio>
#include <filesystem>
#include <vector>

#include "ads/sdk_listener.h"
#include "ads/stub_ad.h"
#include "engine/backend/headless/harness.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/ui.h"
#include "tugwick/data/game_data_manager.h"
#include "tugwick/level/game_config_holder.h"
#include "tugwick/level/game_controller.h"
#include "tugwick/level/gaming_ui_manager.h"
#include "tugwick/level/hook_controller.h"
#include "tugwick/level/hook_handle.h"
#include "tugwick/level/ice_block.h"
#include "tugwick/level/level_view.h"
#include "tugwick/level/skin/skin_holder.h"
#include "tugwick/register_tugwick_types.h"
#include "tugwick/ui/challenge_ui_manager.h"

namespace {

using namespace Tugwick;

class Tour {
 public:
  Tour(engine::Harness& h, std::string dir) : h_(h), dir_(std::move(dir)) {}

  int failures = 0;

  void Shot(const std::string& name) {
    h_.Frame();  // the latest changes drawn
    std::string path = (std::filesystem::path(dir_) / (name + ".png")).string();
    if (h_.world().backend().SaveScreenshot(path)) {
      std::printf("tour: %s\n", path.c_str());
    } else {
      std::printf("tour: %s could not be saved\n", path.c_str());
      ++failures;
    }
  }
  void Wait(double seconds) { h_.RunFor(seconds); }
  bool Until(const std::function<bool()>& done, const char* what, double seconds = 20) {
    if (h_.RunUntil(done, seconds)) return true;
    std::printf("tour: gave up waiting for %s\n", what);
    ++failures;
    return false;
  }
  // Presses the button at `path` where it is on screen.
  void Click(const std::string& path) {
    engine::GameObject* go = engine::GameObject::Find(path);
    auto* rt = go ? dynamic_cast<engine::RectTransform*>(go->transform()) : nullptr;
    if (!rt) {
      std::printf("tour: no button %s\n", path.c_str());
      ++failures;
      return;
    }
    engine::Vector3 c[4];
    rt->GetWorldCorners(c);
    h_.Tap({(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2});
  }
  GameController* Level() {
    GameController* gc = nullptr;
    Until([&] { return (gc = GameController::Instance()) && gc->IsLevelReady(); }, "a level");
    return gc;
  }
  // Presses a hook of the level in play where a player sees it: one whose way out is clear
  // (`clear`), or one blocked by a hook in sight that is not red, so that its red flash shows.
  // False when the level has none in sight (a failure too when `required`).
  bool PressHook(bool clear, bool required = true) {
    return PressHookWhere(
        clear, [](HookController*) { return true; }, required);
  }
  static float Rise(HookController* hook) {  // the upward part of its way out
    auto* handle = hook->gameObject()->GetComponentInChildren<HookHandle>(true);
    return handle ? handle->GetMoveOutDirection().y : 0.0f;
  }
  // Presses a free hook in sight that leaves steeply downwards (its fade before the floor); false,
  // and no failure, when the level has none.
  bool PressHookLeavingDown() {
    return PressHookWhere(
        true, [](HookController* hook) { return Rise(hook) < -0.4f; }, false);
  }
  // Presses a free hook in sight that leaves upwards (with its trail).
  bool PressHookWithTrail() {
    return PressHookWhere(
        true, [](HookController* hook) { return Rise(hook) > 0.05f; }, false);
  }
  // Plays `levels` in turn until `found` is true of one (a press it made), each from its start;
  // a failure when none is.
  bool FirstLevelWhere(GameDataManager& data, std::initializer_list<int> levels, const char* what,
                       const std::function<bool()>& found) {
    for (int level : levels) {
      data.SetLevel(level);
      h_.LoadScene("LevelGame");
      if (!Level()) return false;
      Wait(0.5);
      if (found()) return true;
    }
    std::printf("tour: no level with %s\n", what);
    ++failures;
    return false;
  }
  // Presses a frozen hook in sight.
  bool PressFrozenHook() {
    engine::Camera* camera = engine::Camera::main();
    for (HookController* hook : h_.world().FindObjectsOfType<HookController>()) {
      HookView view(hook);
      engine::Vector2 at;
      if (!camera || !view.InPlay() || !view.IsFrozen() || view.AimAtHandle(*camera, at) != HandleSight::InSight)
        continue;
      h_.Tap(at);
      return true;
    }
    std::printf("tour: no frozen hook in sight\n");
    ++failures;
    return false;
  }
  bool PressHookWhere(bool clear, const std::function<bool(HookController*)>& wanted, bool required) {
    engine::Camera* camera = engine::Camera::main();
    std::vector<HookController*> hooks = h_.world().FindObjectsOfType<HookController>();
    auto reddish = [&](const HookView& view) {
      for (HookController* other : hooks)
        if (HookView(other) == view && other->_pinColor) {
          engine::Color c = other->_pinColor->PrimaryColor();
          return c.r > 2 * c.g && c.r > 2 * c.b;
        }
      return false;
    };
    for (HookController* hook : hooks) {
      HookView view(hook);
      if (!camera || !view.InPlay() || view.IsFrozen() || !view.CanTryMove() || !wanted(hook)) continue;
      WayOut way = view.FindWayOut();
      if (way.clear != clear) continue;
      engine::Vector2 at;
      if (!clear && (!way.firstObstacle || way.firstObstacle.IsFrozen() || reddish(way.firstObstacle) ||
                     way.firstObstacle.AimAtHandle(*camera, at) != HandleSight::InSight))
        continue;
      if (view.AimAtHandle(*camera, at) != HandleSight::InSight) continue;
      h_.Tap(at);
      return true;
    }
    if (!required) return false;
    std::printf("tour: no %s hook in sight\n", clear ? "free" : "blocked");
    ++failures;
    return false;
  }
  bool Shown(const std::string& path) {
    engine::GameObject* go = engine::GameObject::Find(path);
    return go && go->activeInHierarchy() && go->transform()->localScale.get().x > 0.99f;
  }

 private:
  engine::Harness& h_;
  std::string dir_;
};

}  // namespace

int RunTugwickTour(const std::string& outDir, const std::function<std::unique_ptr<engine::Backend>()>& makeBackend) {
  std::error_code ec;
  std::filesystem::create_directories(outDir, ec);
  engine::HarnessOptions ho;
  ho.backend = makeBackend;
  engine::Harness h(ho);
  RegisterTugwickTypes();
  Tour t(h, outDir);
  // The videos of the rewards play at once, as the stub ad player does.
  SDKExtension::SDKListener::Init(std::make_shared<SDKExtension::StubAD>());
  engine::World& world = h.world();

  // The main scene makes the game's holders; its level button would choose the mode like this.
  h.LoadScene("MainScene");
  GameConfigHolder* holder = GameConfigHolder::Instance();
  if (!holder) return 1;
  GameController::gameStrategy() = std::make_shared<LevelGameStrategy>();
  GameController::gameConfig() = &holder->levelGameConfig;

  // Play: a level, a hook leaving with its trail, a level with a frozen hook.
  GameDataManager* data = GameDataManager::Instance();
  if (!data) return 1;
  data->SetLevel(5);
  h.LoadScene("LevelGame");
  t.Shot("tugwick-loading");  // the level being built
  GameController* gc = t.Level();
  if (!gc) return 1;
  t.Wait(0.5);
  t.Shot("tugwick-level");
  if (t.FirstLevelWhere(*data, {5, 7, 9, 11, 13}, "a free hook leaving upwards",
                        [&] { return t.PressHookWithTrail(); })) {
    t.Wait(0.12);
    t.Shot("tugwick-trail");
  }
  // The tutorial hand tapping the first tutorial hook, mid-tap.
  data->SetLevel(0);
  h.LoadScene("LevelGame");
  if (!t.Level()) return 1;
  t.Wait(1.2);
  t.Shot("tugwick-tutorial-hand");
  // A hook leaving downwards, a moment into its pull.
  if (t.FirstLevelWhere(*data, {5, 7, 11, 13, 15, 17, 19, 21, 23, 25, 27}, "a free hook leaving downwards",
                        [&] { return t.PressHookLeavingDown(); })) {
    t.Wait(0.05);
    t.Shot("tugwick-leaving-down");
    t.Wait(0.1);
    t.Shot("tugwick-leaving-down-later");
  }
  // A blocked pull and the hook it hit flashing red.
  if (t.FirstLevelWhere(*data, {29, 31, 33, 35, 37}, "a blocked hook in sight",
                        [&] { return t.PressHook(false, false); })) {
    auto flashing = [&] {
      for (HookController* hook : world.FindObjectsOfType<HookController>())
        if (hook->_materialTweening.IsActive()) return true;
      return false;
    };
    if (t.Until(flashing, "the red flash", 2)) {
      t.Wait(0.1);
      t.Shot("tugwick-red-flash");
    }
  }
  data->SetLevel(9);
  h.LoadScene("LevelGame");
  if (!t.Level()) return 1;
  t.Wait(0.5);
  t.Shot("tugwick-frozen");
  // A press on a frozen hook, and the ice after each hit, stage by stage.
  if (t.PressFrozenHook()) {
    t.Wait(0.08);
    t.Shot("tugwick-frozen-pressed");
  }
  t.Wait(1);
  HookController* iced = nullptr;
  for (HookController* hook : world.FindObjectsOfType<HookController>())
    if (hook->IsFrozen() && hook->_iceBlock &&
        (!iced || hook->_iceBlock->_stages.size() > iced->_iceBlock->_stages.size()))
      iced = hook;
  for (int stage = 2; iced && iced->_iceBlock->_stages.size() > 1; ++stage) {
    iced->BreakIce();
    t.Wait(0.6);
    t.Shot("tugwick-ice-stage" + std::to_string(stage));
  }

  // Level mode: the heads-up display, the pull-out help, the clear screen, the gift, the failure.
  data->SetLevel(29);
  data->RewardProgress->Set(0.75f);
  h.LoadScene("LevelGame");
  gc = t.Level();
  if (!gc) return 1;
  t.Wait(0.5);
  t.Shot("tugwick-level-hud");
  t.Click("Canvas/PinHelp");
  t.Wait(0.5);
  t.Shot("tugwick-pin-help");
  t.Click("Canvas/PinMoveOutPanel/Cancel");
  t.Wait(0.4);
  gc->ForceMoveOutPin(1000);
  t.Until([&] { return t.Shown("Canvas/ClearPanel"); }, "the clear screen");
  t.Wait(2.0);  // the confetti has settled; the needle is on its way back, mid-bar
  t.Shot("tugwick-clear-needle");
  t.Click("Canvas/ClearPanel/Buttons/Get");
  t.Wait(0.95);
  t.Shot("tugwick-clear-coins");
  t.Until([&] { return t.Shown("Canvas/GiftPanel"); }, "the gift panel");
  t.Wait(0.6);
  t.Shot("tugwick-gift");
  t.Click("Canvas/GiftPanel/Lose");
  t.Wait(1.2);
  t.Shot("tugwick-clear-next");
  t.Click("Canvas/ClearPanel/After/Go");
  gc = t.Level();
  if (!gc) return 1;
  gc->SetMoves(0);
  gc->GameFail();
  t.Wait(0.5);
  t.Shot("tugwick-fail-smile");
  t.Wait(1.4);
  t.Shot("tugwick-fail");

  // Challenge mode: the first level, the harder second level under the clock, freeze, rescues.
  GameDataManager::Instance()->RewardProgress->Set(0);
  GameController::gameStrategy() = std::make_shared<ChallengeGameStrategy>(holder->challengeConfig);
  GameController::gameConfig() = &holder->challengeConfig;
  h.LoadScene("ChallengeGame");
  gc = t.Level();
  if (!gc) return 1;
  t.Wait(0.5);
  t.Shot("tugwick-challenge-first");
  gc->ForceMoveOutPin(1000);
  t.Until([&] { return gc->gameStrategy()->LevelID() == ChallengeGameStrategy::SECOND_LEVEL && gc->Level; },
          "the second challenge level");
  t.Until([&] { return t.Shown("Canvas/DifficultyUp"); }, "the harder-level banner", 10);
  t.Shot("tugwick-challenge-difficulty");
  gc = t.Level();
  t.Wait(2.5);
  t.Shot("tugwick-challenge-hud");
  t.Click("Canvas/Freeze");
  t.Wait(0.5);
  t.Shot("tugwick-freeze-panel");
  t.Click("Canvas/FreezePanel/Use");
  t.Wait(1.0);
  t.Shot("tugwick-challenge-frozen");
  auto* ui = UI::ChallengeUIManager::Instance();
  ui->SetFreezeState(false);
  ui->leftSecond = 1;
  t.Until([&] { return t.Shown("Canvas/TimeUseUpPanel"); }, "the time rescue");
  t.Wait(0.3);
  t.Shot("tugwick-time-up");
  t.Click("Canvas/TimeUseUpPanel/Use");
  t.Wait(0.5);
  gc->SetMoves(0);
  gc->GameFail();
  t.Until([&] { return t.Shown("Canvas/MoveUseUpPanel"); }, "the moves rescue");
  t.Wait(0.3);
  t.Shot("tugwick-moves-up");
  t.Click("Canvas/MoveUseUpPanel/Cancel");
  t.Until([&] { return t.Shown("Canvas/ChallengeFailPanel"); }, "the challenge failure");
  t.Wait(1.8);
  t.Shot("tugwick-challenge-fail");
  t.Click("Canvas/ChallengeFailPanel/Back");
  t.Until([&] { return world.activeScene().name == "MainScene"; }, "the main scene");

  GameController::gameStrategy() = std::make_shared<ChallengeGameStrategy>(holder->challengeConfig);
  h.LoadScene("ChallengeGame");
  gc = t.Level();
  if (!gc) return 1;
  gc->ForceMoveOutPin(1000);
  t.Until([&] { return gc->gameStrategy()->LevelID() == ChallengeGameStrategy::SECOND_LEVEL && gc->IsLevelReady(); },
          "the second challenge level");
  t.Wait(3.0);
  // Every skin offered already and the gift bar filled by this clear: the gift is coins.
  if (Skin::SkinHolder* skins = Skin::SkinHolder::Instance())
    for (const Skin::BgSkinConfig* skin : skins->GetSkins()) data->TryAwakeSkin(*skin);
  data->RewardProgress->Set(0.75f);
  gc->ForceMoveOutPin(1000);
  t.Until([&] { return t.Shown("Canvas/ChallengeClearPanel"); }, "the challenge clear screen");
  t.Wait(1.0);
  t.Click("Canvas/ChallengeClearPanel/Buttons/Get");
  t.Until([&] { return t.Shown("Canvas/GiftPanel"); }, "the coin gift");
  t.Wait(0.6);
  t.Shot("tugwick-coin-gift");
  t.Click("Canvas/GiftPanel/Lose");
  t.Wait(1.2);
  t.Shot("tugwick-challenge-clear");
  return t.failures == 0 ? 0 : 1;
}
