// A small Goods Sort level built in code: the persistent managers, a camera, the level managers
// and shelves placed by the test, on a headless world with a manual clock.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/backend/headless/harness.h"
#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/scene/resources.h"
#include "engine/scene/world.h"
#include "goodssort/data/data_manager.h"
#include "goodssort/data/player.h"
#include "goodssort/data/u_event_handler.h"
#include "goodssort/goodssort.h"
#include "goodssort/level/combo_manager.h"
#include "goodssort/level/container.h"
#include "goodssort/level/game_manager.h"
#include "goodssort/level/good.h"
#include "goodssort/level/good_manager.h"
#include "goodssort/level/input_manager_3d.h"
#include "goodssort/level/level_manager.h"
#include "goodssort/level/prop_manager.h"
#include "goodssort/level/time_manager.h"
#include "goodssort/level/total_scene_manager.h"
#include "goodssort/ui/fail_panel.h"
#include "goodssort/ui/level_ui_manager.h"

namespace gs_test {

using Data::GoodType;

// Builds a small playable board in a headless world. SetUp creates the managers, camera and
// canvas; a test then adds shelves with AddShelf, fills them through PlaceFront and calls
// UseShelvesAsLevel to hand them to the LevelManager. Moves go in as pointer drags, and the rows
// are read back as plain numbers by Front and Back. Those numbers become good types through an
// unchecked cast, so a test has to pass values that GoodType really has.
inline GoodType T(int v) { return static_cast<GoodType>(v); }

// Receives hub events in tests and hands them to the test's own code.
struct HubProbe {
  // Each callback may stay unset: the handlers test it first, because calling an empty
  // std::function throws. A test fills in just the events it wants to see.
  std::function<void()> drag, fail, health;
  std::function<void(int)> combo;
  void Drag() {
    if (drag) drag();
  }
  void Fail() {
    if (fail) fail();
  }
  void Health() {
    if (health) health();
  }
  void Combo(int n) {
    if (combo) combo(n);
  }
};

class BoardFixture : public ::testing::Test {
 protected:
  // The harness holds the world, and the raw pointers below refer to objects living in it, so none
  // of them is deleted here or kept beyond the test.
  engine::Harness h;
  engine::GameObject* goodTemplate = nullptr;
  GamePlay::Player* player = nullptr;
  GameManager* gm = nullptr;
  UI::ComboManager* combo = nullptr;
  Level::LevelManager* lm = nullptr;
  Control::InputManager3D* input = nullptr;
  GamePlay::Prop::PropManager* props = nullptr;
  UI::LevelUIManager* ui = nullptr;
  GamePlay::Time::TimeManager* tm = nullptr;
  engine::GameObject* failPanel = nullptr;

  void SetUp() override {
    engine::Log::SetPrintLevel(engine::LogLevel::Warning);
    GoodsSort::RegisterGoodsSortTypes();
    engine::RegisterEngineTypes();
    PlatformSDK::DataManager::Fetcher() = PlatformSDK::DataManager::ContentFileFetcher();  // no worker thread
    // PlaceFront clones this template and uses its Good component without a null check, so the
    // component has to be on it.
    goodTemplate = h.world().CreateTemplateRoot("Good");
    goodTemplate->AddComponent<GamePlay::Good>();
    goodTemplate->AddComponent<engine::BoxCollider>()->size = {1.0f, 1.2f, 0.5f};

    auto* root = engine::GameObject::Create("GameRoot");
    player = root->AddComponent<GamePlay::Player>();
    tm = root->AddComponent<GamePlay::Time::TimeManager>();
    root->AddComponent<SceneLoad::TotalSceneManager>();
    auto* goods = root->AddComponent<GamePlay::GoodManager>();
    // Every entry is the same template, so indexes 0 to 59 all find a prefab and goods differ by
    // their data alone.
    for (int i = 0; i < 60; ++i) goods->goodPrefabs.push_back(goodTemplate);

    auto* cam = engine::GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->transform()->localPosition = engine::Vector3{0, 0, -22};
    cam->AddComponent<engine::Camera>();

    auto* canvas = engine::GameObject::Create("Canvas");
    ui = canvas->AddComponent<UI::LevelUIManager>();
    ui->danTuiPanel = h.world().resources().LoadTemplate("GoodsSort/DanTuiPanel");
    failPanel = engine::GameObject::Create("FailPanel", canvas->transform());
    // Switched off before the FailPanel component is added, so the component joins an object that
    // is already inactive and the panel starts hidden.
    failPanel->SetActive(false);
    ui->failPanel = failPanel->AddComponent<UI::FailPanel>();
    auto* bottom = engine::GameObject::Create("BottomPanel", canvas->transform());
    ui->bottomPanel = bottom->AddComponent<UI::BottomPanel>();

    auto* level = engine::GameObject::Create("LevelRoot");
    gm = level->AddComponent<GameManager>();
    combo = level->AddComponent<UI::ComboManager>();
    lm = level->AddComponent<Level::LevelManager>();
    input = level->AddComponent<Control::InputManager3D>();
    props = level->AddComponent<GamePlay::Prop::PropManager>();
    // Set ahead of the first frame, so whatever runs in that frame already reads level 2.
    player->currentLevel = 2;
    h.Frame();
  }

  // A shelf at `pos` with `slots` front and back slots; tag "Container" or "DanTui".
  GamePlay::Container* AddShelf(engine::Vector3 pos, const std::string& tag = "Container", int slots = 3) {
    // The outer object carries the position; the child carries the tag, the slots and the
    // Container component.
    auto* model = engine::GameObject::Create("Shelf");
    model->transform()->localPosition = pos;
    auto* shelf = engine::GameObject::Create("Container", model->transform());
    shelf->tag = tag;
    auto* front = engine::GameObject::Create("FrontGroup", shelf->transform());
    auto* back = engine::GameObject::Create("BackGroup", shelf->transform());
    for (int i = 0; i < slots; ++i) {
      // Three slots stand at x -1.2, 0 and 1.2. Any other count puts them at x 0, which suits a
      // shelf with a single slot.
      float x = slots == 3 ? -1.2f + 1.2f * static_cast<float>(i) : 0.0f;
      auto* s = engine::GameObject::Create("Slot" + std::to_string(i + 1), front->transform());
      s->layer = Control::kFrontSlotLayer;
      s->transform()->localPosition = engine::Vector3{x, 0, 0};
      // At 1.15 wide and 1.2 apart, neighbouring front slots leave a gap of 0.05, so a point lies
      // in one slot at most. Back slots get neither a collider nor the front-slot layer.
      s->AddComponent<engine::BoxCollider>()->size = {1.15f, 1.4f, 0.6f};
      auto* b = engine::GameObject::Create("Slot" + std::to_string(i + 1), back->transform());
      b->transform()->localPosition = engine::Vector3{x, 0.3f, 0.7f};
    }
    // Added last, when the tag, both groups and all slots are already in place for the component
    // to find.
    return shelf->AddComponent<GamePlay::Container>();
  }

  // A front-row good of `type` in slot `slot`, registered by the shelf.
  GamePlay::Good* PlaceFront(GamePlay::Container* c, int slot, int type) {
    engine::GameObject* go = engine::Instantiate(*goodTemplate, c->FrontSlot(slot));
    go->tag = "Good";
    go->layer = Control::kGoodLayer;
    auto* g = go->GetComponent<GamePlay::Good>();
    // The data comes before the colouring and the registration, which both work on this good;
    // without it Front would report the slot as 0.
    g->goodData = Data::MakeGoodData(T(type));
    g->GoodInitColor();
    c->AddGoodsToList({g});
    c->SetGoodsPos();
    return g;
  }

  // Front row of `c` as type numbers (0: empty).
  static std::vector<int> Front(const GamePlay::Container* c) {
    std::vector<int> out;
    // A null handle and a good without data both give 0, and positions are kept: {5, 0, 5} means
    // that the middle slot is empty.
    for (auto& g : c->goodList) out.push_back(g && g->goodData ? static_cast<int>(g->goodData->goodType) : 0);
    return out;
  }
  static std::vector<int> Back(const GamePlay::Container* c) {
    std::vector<int> out;
    for (auto& g : c->preservedGoodList) out.push_back(g && g->goodData ? static_cast<int>(g->goodData->goodType) : 0);
    return out;
  }
  static Data::GoodDataList Layer(std::initializer_list<int> types) {
    Data::GoodDataList l;
    for (int t : types) l.goodDatas.push_back(Data::MakeGoodData(T(t)));
    return l;
  }

  // Level bookkeeping the drop and clear rules read.
  void UseShelvesAsLevel(int totalGoods) {
    // Cleared first, so a second call rebuilds the lists instead of adding to them. Call it after
    // the last AddShelf, since later shelves are not picked up.
    lm->containers.clear();
    lm->normalIndexs.clear();
    lm->danTuiIndexs.clear();
    int i = 0;
    // One counter serves both index lists, so an index is a position in containers. Shelves found
    // as normal, DanTui, normal give normalIndexs {0, 2} and danTuiIndexs {1}.
    for (auto* c : engine::FindObjectsOfType<GamePlay::Container>()) {
      lm->containers.push_back(c);
      (c->CompareTag("DanTui") ? lm->danTuiIndexs : lm->normalIndexs).push_back(i++);
    }
    // Taken as given, not counted from the shelves, so a test can claim more goods than it placed.
    lm->totalGoodAmounts = totalGoods;
  }

  void Drag(GamePlay::Good* g, engine::Vector3 toWorld) {
    // Both world points are projected to the screen, so the move passes through pointer input
    // instead of changing the slots directly.
    h.Drag(h.ScreenOf(g->transform()->position()), h.ScreenOf(toWorld), 3);
  }
  void Settle(double seconds = 1.0) { h.RunFor(seconds); }
};

}  // namespace gs_test
