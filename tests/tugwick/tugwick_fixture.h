// A Tugwick level built from a few hooks of the shipped hook templates, run by a real game
// controller on a headless world, with a screen manager that records what it was asked to show.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/backend/headless/harness.h"
#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene_reader.h"
#include "engine/scene/world.h"
#include "tugwick/data/color_holder.h"
#include "tugwick/data/game_data_manager.h"
#include "tugwick/level/camera_controller.h"
#include "tugwick/level/game_config_holder.h"
#include "tugwick/level/game_controller.h"
#include "tugwick/level/gaming_ui_manager.h"
#include "tugwick/level/hook_controller.h"
#include "tugwick/level/hook_handle.h"
#include "tugwick/level/input_controller.h"
#include "tugwick/level/tugwick_level.h"
#include "tugwick/register_tugwick_types.h"

namespace tugwick_test {

using namespace Tugwick;
using engine::Vector3;

// One hook of a test level: template "Pin<length>[_Ice<stages>]", its cell position and the
// direction it is pulled in.
struct HookSpec {
  // Length 2 with 3 ice stages gives the template "Tugwick/Hooks/Pin2_Ice3"; the defaults give
  // "Tugwick/Hooks/Pin1". The name is also the key by which Hook() finds the object later.
  std::string name;
  Vector3 position;
  Vector3 direction = {1, 0, 0};
  int length = 1;
  int iceStages = 0;
  // 0 keeps the template's own colour, so colour 0 can't be asked for as an override.
  int color = 0;
};

// Gives the rotation, in degrees, that turns the +Y axis towards d: (1, 0, 0) gives -90 about z,
// which carries +Y to +X. Meant for axis directions. The axes are tested in the order y, x, z, so
// y wins on a diagonal, and a zero vector ends up as -z.
inline Vector3 EulerFor(Vector3 d) {
  if (d.y > 0.5f) return {0, 0, 0};
  if (d.y < -0.5f) return {180, 0, 0};
  if (d.x > 0.5f) return {0, 0, -90};
  if (d.x < -0.5f) return {0, 0, 90};
  if (d.z > 0.5f) return {90, 0, 0};
  return {-90, 0, 0};
}

// Builds the text of a level as a scene template: a root with the TugwickLevel component and one
// child per hook. Play feeds it to the scene reader, so test levels take the same path as a
// template read from text.
inline std::string LevelJson(const std::vector<HookSpec>& hooks, const std::vector<std::string>& tutorial = {}) {
  engine::Json children = engine::Json::array();
  for (const HookSpec& h : hooks) {
    std::string tpl = "Tugwick/Hooks/Pin" + std::to_string(h.length);
    // No suffix is added for zero stages, as the plain template has none in its name.
    if (h.iceStages) tpl += "_Ice" + std::to_string(h.iceStages);
    engine::Json c = {{"name", h.name},
                      {"template", tpl},
                      {"position", {h.position.x, h.position.y, h.position.z}},
                      {"rotation", {EulerFor(h.direction).x, EulerFor(h.direction).y, EulerFor(h.direction).z}}};
    // The component entry is written only for an override; without it the child carries just its
    // template, position and rotation.
    if (h.color)
      c["components"] = {{{"type", "HookController"}, {"_isColorOverrided", true}, {"_overrideColor", h.color}}};
    children.push_back(c);
  }
  engine::Json level = {{"name", "TestLevel"},
                        {"components", {{{"type", "TugwickLevel"}, {"_tutorialHooks", tutorial}}}},
                        {"children", children}};
  return level.dump();
}

// A mode that plays one given level template with one given configuration.
class TestStrategy : public GameStrategyBase {
 public:
  // Keeps a plain pointer to the prototype, which the scene owns. Play passes null when the
  // template could not be read.
  TestStrategy(TugwickLevel* prototype, TugwickLevelConfig config) {
    levelPrototype_ = prototype;
    levelConfig_ = std::move(config);
  }
  // Counts calls to LoadLevel, so a test can tell that a restart or a next level really loaded
  // again.
  int loads = 0;
  // A coroutine that finishes without waiting: it only hands the controller a start strategy that
  // begins at once. A new one is made on each load, so no state carries over from the previous
  // run.
  engine::Routine LoadLevel() override {
    ++loads;
    auto start = std::make_shared<CombineGameStartStrategy>();
    start->Combine(std::make_shared<DirectlyStartStrategy>());
    GameController::Instance()->gameStartStrategy = start;
    co_return;
  }
  // There is just one level, so going on and restarting both ask the controller to load it again.
  void NextLevel() override { GameController::Instance()->StartWaitToLoadLevel(); }
  void Restart() override { GameController::Instance()->StartWaitToLoadLevel(); }
};

// Records the panels the game controller asks for.
class RecordingUI : public engine::Component, public UI::IGamingUIManager {
 public:
  // Only the clear and fail panels are counted. Opening or closing the pause panel raises the
  // events without a count, and the share and pin-move-out panels do neither.
  int clears = 0, fails = 0;
  Event<> opened, closed;
  // The token returned here is what the matching unsubscribe call needs to remove the callback.
  Token SubscribeOnOpenPanel(Callback fn) override { return opened.Add(std::move(fn)); }
  void UnsubscribeOnOpenPanel(Token t) override { opened.Remove(t); }
  Token SubscribeOnClosePanel(Callback fn) override { return closed.Add(std::move(fn)); }
  void UnsubscribeOnClosePanel(Token t) override { closed.Remove(t); }
  void InitGameUI(const UI::IGamingUIInitParameter*) override {}
  void OpenClearPanel(UI::PanelHandler) override {
    ++clears;
    opened.Invoke();
  }
  void CloseClearPanel() override { closed.Invoke(); }
  void OpenFailPanel(UI::PanelHandler) override {
    ++fails;
    opened.Invoke();
  }
  void CloseFailPanel() override { closed.Invoke(); }
  void OpenPausePanel(UI::PanelHandler) override { opened.Invoke(); }
  void ClosePausePanel() override { closed.Invoke(); }
  void OpenSharePanel(UI::ShareIdea, UI::PanelHandler) override {}
  void CloseSharePanel() override {}
  void OpenPinMoveOutPanel(UI::PanelHandler) override {}
  void ClosePinMoveOutPanel() override {}
  void JudgeGameFail() override {}

 protected:
  // Registers this object as the UI instance when it wakes, which is why Play creates it before
  // the controller.
  void Awake() override { SetInstance(this, this); }
};

class TugwickTest : public ::testing::Test {
 protected:
  engine::Harness h{[] {
    engine::HarnessOptions o;
    o.step = 0.02;  // one fixed step per frame
    return o;
  }()};
  // These stay null until Play has run, so the helpers below must not be used before it.
  GameController* gc = nullptr;
  RecordingUI* ui = nullptr;
  std::shared_ptr<TestStrategy> strategy;

  // Registration comes before any template is read, because templates name their components by
  // type.
  void SetUp() override { RegisterTugwickTypes(); }

  // Builds the level, a controller with camera rig and input, and runs until the level is ready.
  TugwickLevel* Play(const std::vector<HookSpec>& hooks, int moves = 0, const std::vector<std::string>& tutorial = {}) {
    engine::World& w = h.world();
    engine::GameObject* colors = w.resources().LoadTemplate("Tugwick/ColorTable");
    // EXPECT is used throughout because Play returns a value, and the fatal ASSERT macros work
    // only in void functions. Hence the null checks that follow.
    EXPECT_NE(colors, nullptr);
    if (colors) engine::Instantiate(*colors);
    engine::GameObject* tpl = engine::SceneReader::ReadTemplate(w, LevelJson(hooks, tutorial), "test-level");
    EXPECT_NE(tpl, nullptr);
    TugwickLevelConfig config;
    config.name = "test";
    config.moves = moves;
    strategy = std::make_shared<TestStrategy>(tpl ? tpl->GetComponent<TugwickLevel>() : nullptr, config);
    // Set through a static accessor before any controller exists, so the controller finds this
    // mode from its start.
    GameController::gameStrategy() = strategy;

    ui = engine::GameObject::Create("UI")->AddComponent<RecordingUI>();
    engine::GameObject* rig = engine::GameObject::Create("Rig");
    auto* cameraController = rig->AddComponent<CameraController>();
    engine::GameObject* camObj = engine::GameObject::Create("Main Camera", rig->transform());
    // The tag marks this as the main camera; it hangs under the rig that carries the camera
    // controller.
    camObj->tag = "MainCamera";
    cameraController->gameCamera = camObj->AddComponent<engine::Camera>();
    engine::GameObject* controller = engine::GameObject::Create("GameController");
    auto* input = controller->AddComponent<InputController>();
    input->rotateStrategy.sensitive = 0.5f;
    input->fovStrategy.wheelSensitive = 2;
    // The references below are filled in after the component is added, so no frame may run until
    // they are all set. The first one runs in RunUntil.
    gc = controller->AddComponent<GameController>();
    gc->inputController = input;
    gc->cameraController = cameraController;
    gc->gameSpace = engine::GameObject::Create("GameSpace")->transform();
    // A level that isn't ready within the limit records a failure but doesn't stop the test, and
    // the returned pointer may then be null.
    EXPECT_TRUE(h.RunUntil([&] { return gc->IsLevelReady(); }, 5));
    return gc->Level.get();
  }

  // Looks the hook up by its HookSpec name under the level's root. Gives null when no such child
  // exists, for instance to check that a hook is gone.
  HookController* Hook(const std::string& name) {
    engine::Transform* t = gc->Level->transform()->Find(name);
    return t ? t->gameObject()->GetComponent<HookController>() : nullptr;
  }
  // Doesn't check the lookup, so the hook must still exist.
  HookHandle* HandleOf(const std::string& name) { return Hook(name)->hookHandle.get(); }
  // Asks the controller directly for the move, bypassing touch input and camera picking.
  void Pull(const std::string& name) { gc->TryMove(HandleOf(name)); }
};

}  // namespace tugwick_test
