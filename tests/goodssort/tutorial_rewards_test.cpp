// The shipped level scene's tutorial hand and the rewards of a clear, seen in the screen tree:
// the hands where their gestures go, the stars flying to the counter and the combo label.
#include "board_fixture.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/animation.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "goodssort/level/star_effect.h"
#include "goodssort/ui/main_ui_manager.h"
#include "goodssort/ui/trail_anim.h"

namespace gs_test {

// Loads the shipped Main scene, enters a level and checks what the player sees while goods are
// dragged and cleared. SetUp waits first for the tables and then for the level to be initialised,
// because the helpers look up live scene objects by name. The tests drag goods between named slots
// with a simulated pointer, step time, and measure positions, scales and glow at chosen moments.
// Those moments are tied to the lengths of the animations, so a change of timing in the game also
// shifts when the checks hold.
class TutorialRewardsTest : public ::testing::Test {
 protected:
  engine::Harness h;
  void SetUp() override {
    engine::Log::SetPrintLevel(engine::LogLevel::Warning);
    GoodsSort::RegisterGoodsSortTypes();
    PlatformSDK::DataManager::Fetcher() = PlatformSDK::DataManager::ContentFileFetcher();  // no worker thread
    ASSERT_TRUE(h.LoadScene("Main"));
    h.RunUntil([] { return PlatformSDK::DataManager::Instance()->isLoadFinished; }, 5);
    UI::MainUIManager::Instance()->GoLevel();
    h.RunUntil([] { return Level::LevelManager::Instance() && Level::LevelManager::Instance()->isLevelInited; }, 10);
    h.Frame();
  }
  // Returns the position of the slot's transform, not yet a point on the screen: Drag() still
  // passes it through h.ScreenOf. The layout, shelf and slot must exist under exactly these names.
  engine::Vector3 SlotScreen(const std::string& shelf, const std::string& slot) {
    engine::GameObject* layout = engine::GameObject::Find("TrailNovice_3x1");
    engine::Transform* t = layout->transform()->Find("GameObject/" + shelf + "/Container/FrontGroup/" + slot);
    return t->position();
  }
  void Drag(const std::string& fromShelf, const std::string& fromSlot, const std::string& toShelf,
            const std::string& toSlot) {
    h.Drag(h.ScreenOf(SlotScreen(fromShelf, fromSlot)), h.ScreenOf(SlotScreen(toShelf, toSlot)), 4);
  }
  // Null means that no overlay is left in the current world, which is how a test sees that the
  // tutorial has ended.
  static GamePlay::TrailAnim* Trail() {
    auto all = engine::World::Current().FindObjectsOfType<GamePlay::TrailAnim>();
    return all.empty() ? nullptr : all.front();
  }
  static std::vector<engine::GameObject*> Children(const char* path) {
    std::vector<engine::GameObject*> out;
    engine::GameObject* parent = engine::GameObject::Find(path);
    // The condition tests parent too, so a missing path gives an empty list, the same result as a
    // parent without children.
    for (int i = 0; parent && i < parent->transform()->childCount(); ++i)
      out.push_back(parent->transform()->GetChild(i)->gameObject());
    return out;
  }
  static float Distance(engine::Vector3 a, engine::Vector3 b) { return (a - b).magnitude(); }
};

TEST_F(TutorialRewardsTest, HandTravelsItsGestureAndTapsAtTheStartBetweenPasses) {
  GamePlay::TrailAnim* trail = Trail();
  ASSERT_NE(trail, nullptr);
  ASSERT_TRUE(trail->hand1 && trail->hand2);
  EXPECT_TRUE(trail->hand1->activeInHierarchy());
  EXPECT_FALSE(trail->hand2->activeInHierarchy());
  auto* picture = trail->hand1->GetComponentInChildren<engine::Text>();
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->text, "👆");

  engine::Camera* cam = engine::Camera::main();
  auto screen = [cam](engine::Transform* slot) {
    engine::Vector3 p = cam->WorldToScreenPoint(slot->position() + GamePlay::TrailAnim::upOffset);
    // Clearing z leaves Distance() to compare the points within the screen plane only.
    p.z = 0;
    return p;
  };
  engine::Vector3 start = screen(trail->hand1StartTf.get()), end = screen(trail->hand1EndTf.get());
  ASSERT_GT(Distance(start, end), 100) << "the gesture crosses the screen";
  engine::Transform* hand = trail->hand1->transform();
  EXPECT_LT(Distance(hand->position(), start), 2);
  // Added up, the checks fall at 0.9, 1.75, 2.55, 3.35 and 4.25 seconds. The hand waits for 1
  // second and then travels for 1.5, so 1.75 is halfway and 2.55 is just past the end. It taps
  // until about 3.5, which puts 4.25 in the middle of the second pass.
  h.RunFor(0.9);
  EXPECT_LT(Distance(hand->position(), start), 2) << "the first second it waits";
  h.RunFor(0.85);  // half a pass
  EXPECT_GT(Distance(hand->position(), start), 50);
  EXPECT_GT(Distance(hand->position(), end), 50);
  h.RunFor(0.8);  // the pass is over: back at the start, tapping, for a second
  EXPECT_LT(Distance(hand->position(), start), 2);
  EXPECT_EQ(trail->hand1->GetComponent<engine::Animator>()->playing(), "hand2d_Down");
  h.RunFor(0.8);
  EXPECT_LT(Distance(hand->position(), start), 2);
  h.RunFor(0.9);
  EXPECT_GT(Distance(hand->position(), start), 50) << "then the next pass";
}

TEST_F(TutorialRewardsTest, FirstTripleSwitchesToGestureTwoSecondRemovesTheOverlay) {
  GamePlay::TrailAnim* trail = Trail();
  ASSERT_NE(trail, nullptr);
  // Handles are taken before the drag because both hands get destroyed during the test. A handle
  // then reads as false, where a raw pointer would dangle.
  engine::Handle<engine::GameObject> hand1 = trail->hand1.get(), hand2 = trail->hand2.get();
  // The target shelf already holds two goods of this kind, so this one completes the triple and
  // the count goes from 0 to 3.
  Drag("gm_model_shelve1a_2", "Slot3", "gm_model_shelve1a", "Slot2");
  h.RunFor(0.1);
  ASSERT_EQ(GamePlay::Player::Instance()->levelGoodCleared, 3);
  EXPECT_FALSE(hand1) << "gesture 1 is gone";
  ASSERT_TRUE(hand2);
  EXPECT_TRUE(hand2->activeInHierarchy());
  EXPECT_TRUE(trail->next);
  engine::Camera* cam = engine::Camera::main();
  engine::Vector3 start2 = cam->WorldToScreenPoint(trail->hand2StartTf->position() + GamePlay::TrailAnim::upOffset);
  start2.z = 0;
  EXPECT_LT(Distance(hand2->transform()->position(), start2), 2);
  // The second triple brings the count to 6 and removes the overlay, so trail must not be used
  // after this drag; the test asks Trail() again instead.
  Drag("gm_model_shelve1a_2", "Slot2", "gm_model_shelve1a_1", "Slot1");
  h.RunFor(0.1);
  ASSERT_EQ(GamePlay::Player::Instance()->levelGoodCleared, 6);
  EXPECT_EQ(Trail(), nullptr) << "the overlay is gone";
  EXPECT_FALSE(hand2);
}

TEST_F(TutorialRewardsTest, ClearSendsThreeStarsToTheCounterAndAComboLabelGrowsAndFades) {
  engine::Transform* counter = engine::GameObject::Find("Canvas/UpperPanel/ProgressStar")->transform();
  Drag("gm_model_shelve1a_2", "Slot3", "gm_model_shelve1a", "Slot2");
  h.RunFor(0.05);
  std::vector<engine::GameObject*> stars;
  // Picks children by their StarEffect component, so other objects under the same canvas do not
  // disturb the count.
  for (engine::GameObject* o : Children("Canvas/Canvas1920"))
    if (o->GetComponent<GamePlay::StarEffect>()) stars.push_back(o);
  ASSERT_EQ(stars.size(), 3u);
  std::vector<float> before;
  // These distances, taken 0.05 seconds after the drag, are the baseline: 0.2 seconds later each
  // star must be nearer to the counter than its own first value.
  for (auto* s : stars) before.push_back(Distance(s->transform()->position(), counter->position()));
  EXPECT_TRUE(Children("Canvas/Combos").empty()) << "no combo label on the first clear";
  h.RunFor(0.2);
  for (size_t i = 0; i < stars.size(); ++i)
    EXPECT_LT(Distance(stars[i]->transform()->position(), counter->position()), before[i]) << "star " << i;
  // By now 1.25 seconds have passed since the drag and the stars are expected to be gone, so the
  // pointers in stars may not be followed any more.
  h.RunFor(1.0);
  for (engine::GameObject* o : Children("Canvas/Canvas1920"))
    EXPECT_EQ(o->GetComponent<GamePlay::StarEffect>(), nullptr);

  Drag("gm_model_shelve1a_2", "Slot2", "gm_model_shelve1a_1", "Slot1");  // within the combo time
  // The label is sampled at 0.25, 0.6 and 1.0 seconds after the drag: still growing, then settled
  // at scale 0.8 and partly transparent, then destroyed.
  h.RunFor(0.25);
  auto labels = Children("Canvas/Combos");
  ASSERT_EQ(labels.size(), 1u);
  engine::Handle<engine::GameObject> label = labels[0];
  float growing = label->transform()->localScale.get().x;
  EXPECT_GT(growing, 0.1f) << "growing (it overshoots a little on the way)";
  h.RunFor(0.35);
  EXPECT_NEAR(label->transform()->localScale.get().x, 0.8f, 0.02f);
  float alpha = label->GetComponentInChildren<engine::Text>()->color.a;
  EXPECT_LT(alpha, 1.0f) << "fading";
  h.RunFor(0.4);
  EXPECT_FALSE(label) << "gone after growing and fading";
}

TEST_F(TutorialRewardsTest, AHeldGoodLiftsWithAShadowInPlaceOfItsOwnAndOnlyTheShelfItWouldLandOnGlows) {
  auto slotOf = [&](const std::string& shelf, const std::string& slot) {
    engine::GameObject* layout = engine::GameObject::Find("TrailNovice_3x1");
    return layout->transform()->Find("GameObject/" + shelf + "/Container/FrontGroup/" + slot);
  };
  // Reads the colour the shelf's wall is really drawn with; a red part of the emission above 0.1
  // counts as glowing.
  auto glows = [](const std::string& shelf) {
    engine::GameObject* layout = engine::GameObject::Find("TrailNovice_3x1");
    auto* wall = layout->transform()->Find("GameObject/" + shelf + "/Container/Wall");
    return wall->gameObject()->GetComponent<engine::MeshRenderer>()->DrawnColor("_EmissionColor").r > 0.1f;
  };
  // GetChild(0) relies on this slot being filled when the level starts, since the good hangs below
  // its slot.
  auto* good = slotOf("gm_model_shelve1a_2", "Slot3")->GetChild(0)->gameObject()->GetComponent<GamePlay::Good>();
  engine::Transform* t = good->transform();
  // Taken before the press, this is the reference both for the lift and for the return to normal
  // size at the end.
  const float size = t->localScale.get().x;
  engine::GameObject* onPlank = t->Find("Shadow")->gameObject();
  EXPECT_TRUE(onPlank->activeSelf()) << "a standing good has its shadow on the plank";
  // Nothing is released until the end, so the moves below belong to one continuous drag.
  h.Press(h.ScreenOf(t->position()));
  h.RunFor(0.15);
  EXPECT_GT(t->localScale.get().x, size * 1.1f) << "lifted";
  auto* shadow = t->Find("DragShadow");
  ASSERT_NE(shadow, nullptr);
  EXPECT_NE(shadow->gameObject()->GetComponent<engine::MeshRenderer>(), nullptr);
  EXPECT_FALSE(onPlank->activeSelf()) << "held, it has its lifted shadow instead";
  EXPECT_FALSE(glows("gm_model_shelve1a_2")) << "its own shelf does not glow";

  h.MoveTo(h.ScreenOf(slotOf("gm_model_shelve1a", "Slot2")->position()));
  // One frame lets the game react to the new pointer position before the glow is read.
  h.Frame();
  EXPECT_TRUE(glows("gm_model_shelve1a")) << "a free slot there";
  EXPECT_FALSE(glows("gm_model_shelve1a_1"));
  h.MoveTo(h.ScreenOf(slotOf("gm_model_shelve1a_1", "Slot1")->position()));
  h.Frame();
  EXPECT_FALSE(glows("gm_model_shelve1a")) << "the glow follows the finger";
  EXPECT_TRUE(glows("gm_model_shelve1a_1"));

  // The good completes no triple on this shelf, so it survives the drop and t and onPlank can
  // still be read below.
  h.Release();
  h.RunFor(0.3);
  EXPECT_FALSE(glows("gm_model_shelve1a_1"));
  EXPECT_EQ(t->Find("DragShadow"), nullptr);
  EXPECT_TRUE(onPlank->activeSelf()) << "put down, its shadow is on the plank again";
  EXPECT_NEAR(t->localScale.get().x, size, 1e-3f) << "back to its size";
}

TEST_F(TutorialRewardsTest, AClearPopsItsGoodsSquashesItsShelfAndTheProgressBarMovesOverHalfASecond) {
  engine::GameObject* layout = engine::GameObject::Find("TrailNovice_3x1");
  engine::Transform* shelf = layout->transform()->Find("GameObject/gm_model_shelve1a/Container");
  auto* bar = engine::GameObject::Find("Canvas/UpperPanel/ProgressBar")->GetComponent<engine::Slider>();
  // Holds the goods that stand on the target shelf before the drag; empty slots are skipped. There
  // are two, and the dragged one becomes the third.
  std::vector<engine::Handle<GamePlay::Good>> row;
  for (auto& g : shelf->gameObject()->GetComponent<GamePlay::Container>()->goodList)
    if (g) row.emplace_back(g.get());
  ASSERT_EQ(row.size(), 2u);
  const float size = row[0]->transform()->localScale.get().x;
  Drag("gm_model_shelve1a_2", "Slot3", "gm_model_shelve1a", "Slot2");
  // A moment short enough to catch the clear in progress: the goods still exist but are larger,
  // and the bar has left 0 without being near its goal.
  h.RunFor(0.06);
  for (auto& g : row) {
    ASSERT_TRUE(g);
    EXPECT_GT(g->transform()->localScale.get().x, size * 1.1f) << "the goods swell as they go";
  }
  EXPECT_GT((shelf->localScale.get() - engine::Vector3::one()).magnitude(), 0.01f) << "the shelf squashes";
  EXPECT_GT(bar->value, 0.0f);
  EXPECT_LT(bar->value, 0.45f) << "the bar is on its way to 3/6";
  // Now 0.56 seconds after the drag, just past the half second the bar needs. Three of six goods
  // are cleared, so it rests at 3 / 6 = 0.5.
  h.RunFor(0.5);
  EXPECT_NEAR(bar->value, 0.5f, 1e-3f);
  EXPECT_NEAR((shelf->localScale.get() - engine::Vector3::one()).magnitude(), 0.0f, 1e-3f) << "and is itself again";
  for (auto& g : row) EXPECT_FALSE(g) << "the cleared goods are gone";
}

}  // namespace gs_test
