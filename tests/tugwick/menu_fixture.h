// The shipped Tugwick scenes on a headless world, for the menu, shop and panel tests: load a
// scene, tap widgets where they are drawn, and read what the widget tree shows.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/backend/headless/harness.h"
#include "engine/platform/prefs.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/ui.h"
#include "tugwick/data/game_data_manager.h"
#include "tugwick/level/game_controller.h"
#include "tugwick/level/skin/skin_holder.h"
#include "tugwick/register_tugwick_types.h"
#include "tugwick/ui/shop_slot.h"

namespace tugwick_test {

class MenuTest : public ::testing::Test {
 protected:
  engine::Harness h{[] {
    engine::HarnessOptions o;
    o.step = 0.02;
    return o;
  }()};

  void SetUp() override { RegisterTugwickTypes(); }

  engine::PreferenceStore& prefs() { return h.world().System<engine::PreferenceStore>(); }

  // The object at `path`, hidden ones included (the root is a scene root).
  engine::GameObject* Find(const std::string& path) {
    size_t slash = path.find('/');
    engine::GameObject* go = engine::GameObject::Find(path.substr(0, slash));
    if (go && slash != std::string::npos) {
      engine::Transform* t = go->transform()->Find(path.substr(slash + 1));
      go = t ? t->gameObject() : nullptr;
    }
    EXPECT_NE(go, nullptr) << path;
    return go;
  }
  template <class T>
  T* Get(const std::string& path) {
    engine::GameObject* go = Find(path);
    return go ? go->GetComponent<T>() : nullptr;
  }
  bool Shown(const std::string& path) {
    engine::GameObject* go = Find(path);
    return go && go->activeInHierarchy();
  }

  // A tap in the middle of the widget at `path`, where the last layout pass drew it.
  void TapWidget(const std::string& path) {
    auto* rect = dynamic_cast<engine::RectTransform*>(Find(path)->transform());
    ASSERT_NE(rect, nullptr) << path;
    engine::Vector3 c[4];
    rect->GetWorldCorners(c);
    h.Tap({(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2});
    h.RunFor(0.3);  // panel animations
  }

  // The menu with its panels; the shop opened with the menu's button.
  void OpenMenu() {
    ASSERT_TRUE(h.LoadScene("MainScene"));
    h.RunFor(0.1);
  }
  void OpenShop() {
    OpenMenu();
    TapWidget("Menu/Shop");
  }

  static std::string SlotPath(int index, const std::string& shop = "Menu/ShopPanel") {
    return shop + "/Page/Grid/Row" + std::to_string(index / 3) + "/Slot" + std::to_string(index % 3);
  }
  Tugwick::UI::ShopSlot* Slot(int index, const std::string& shop = "Menu/ShopPanel") {
    return Get<Tugwick::UI::ShopSlot>(SlotPath(index, shop));
  }
  const Tugwick::BgSkinConfig& Skin(int index) {
    return *Tugwick::Skin::SkinHolder::Instance()->GetSkins().at(static_cast<size_t>(index));
  }
  Tugwick::GameDataManager& Data() { return *Tugwick::GameDataManager::Instance(); }
};

}  // namespace tugwick_test
