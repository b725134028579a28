// The props and the prop bar: hint, magic wand, freeze and refresh.
#include <algorithm>

#include "board_fixture.h"
#include "goodssort/level/effect_manager.h"

namespace gs_test {

// Tries each prop on a small hand-made board instead of a shipped level. SetUp builds two plain
// shelves and one tagged "DanTui", the tests fill them with numbered goods, and the bar's click
// methods are called directly. Results are read from the shelves' rows, where 0 is an empty place,
// and from the player's stock.
class PropsTest : public BoardFixture {
 protected:
  GamePlay::Container *a = nullptr, *b = nullptr, *c = nullptr;
  UI::BottomPanel* bar = nullptr;
  void SetUp() override {
    BoardFixture::SetUp();
    a = AddShelf({-4, 0, 0});
    b = AddShelf({4, 0, 0});
    c = AddShelf({0, -4, 0}, "DanTui", 1);
    bar = ui->bottomPanel.get();
  }
};

TEST_F(PropsTest, HintRemovesATripleSpreadOverShelves) {
  // The back row that should come forward once the hint has taken the only good in front of it.
  a->preservedDataList = {Layer({8, 8, 0})};
  a->InitContainer();
  PlaceFront(a, 0, 5);
  PlaceFront(b, 0, 5);
  // A good of another type beside the triple; it has to stay where it is.
  PlaceFront(b, 1, 6);
  PlaceFront(c, 0, 5);
  UseShelvesAsLevel(30);
  // The tagged shelf needs its counter view before the hint runs, as the good taken from it has to
  // show there.
  ui->CreateDanTuiUI(c->transform()->position(), c);
  h.Frame();
  player->hintAmount = 1;
  bar->ClickHint();
  EXPECT_EQ(player->hintAmount, 0);
  EXPECT_TRUE(bar->hintFree);
  EXPECT_EQ(player->levelGoodCleared, 3);
  EXPECT_EQ(ui->containerDanTuiViewDic[c]->amount, 3);
  h.RunFor(1.0);
  EXPECT_EQ(Front(a), (std::vector<int>{8, 8, 0})) << "the emptied shelf revealed its back row";
  EXPECT_EQ(Front(b), (std::vector<int>{0, 6, 0}));
}

TEST_F(PropsTest, HintWithoutATripleRefundsAndSays) {
  PlaceFront(a, 0, 5);
  PlaceFront(b, 0, 5);
  UseShelvesAsLevel(30);
  player->hintAmount = 1;
  bar->ClickHint();
  // The stock is back at 1, so a hint that finds only two goods alike costs nothing.
  EXPECT_EQ(player->hintAmount, 1);
  EXPECT_EQ(ui->hintText, "请尝试让货物来到前排,你能行!");
  EXPECT_EQ(player->levelGoodCleared, 0);
}

TEST_F(PropsTest, MagicWandTurnsOtherCompleteTypesIntoTheChosenOne) {
  PlaceFront(a, 0, 5);
  for (int i = 0; i < 3; ++i) PlaceFront(b, i, 6);
  a->preservedDataList = {Layer({7, 7, 7})};
  a->InitContainer();
  UseShelvesAsLevel(30);
  auto* effects = engine::GameObject::Create("Effects")->AddComponent<Effect::EffectManager>();
  effects->magicEffect = h.world().CreateTemplateRoot("Sparkle");
  // The tag lets the test find the sparkles made from this template.
  effects->magicEffect->tag = "Sparkle";
  player->magicWandAmount = 1;
  bar->ClickMagic();
  EXPECT_EQ(Front(b), (std::vector<int>{5, 5, 5}));
  EXPECT_EQ(Back(a), (std::vector<int>{5, 5, 5}));
  EXPECT_EQ(a->preservedGoodList[0]->mat.color, GamePlay::Good::kPreservedColor) << "back goods stay dark";
  // The only 5 in this shelf's front row has no partners there; the three behind it do not count
  // towards a triple.
  EXPECT_FALSE(gm->CheckContainerRemove(a));
  // A sparkle over the slot of each of the six turned goods, for a moment.
  std::vector<engine::Transform*> slots;
  for (int i = 0; i < 3; ++i) slots.push_back(b->FrontSlot(i));
  for (auto& g : a->preservedGoodList) slots.push_back(g->transform()->parent());
  std::vector<engine::GameObject*> sparkles = engine::GameObject::FindGameObjectsWithTag("Sparkle");
  ASSERT_EQ(sparkles.size(), slots.size());
  for (engine::Transform* slot : slots) {
    engine::Vector3 at = slot->position() + GamePlay::Prop::PropManager::kMagicEffectOffset;
    // Matched by position within a small tolerance, since the order in which the sparkles are
    // found does not matter.
    EXPECT_TRUE(std::any_of(sparkles.begin(), sparkles.end(), [&](engine::GameObject* s) {
      return (s->transform()->position() - at).magnitude() < 1e-3f;
    })) << slot->name();
  }
  h.RunFor(GamePlay::Prop::PropManager::kMagicEffectTime + 0.1);
  EXPECT_TRUE(engine::GameObject::FindGameObjectsWithTag("Sparkle").empty());
}

TEST_F(PropsTest, FreezeIsRefusedWhileFrozen) {
  player->frozenAmount = 2;
  bar->ClickFroze();
  EXPECT_TRUE(tm->timePause);
  bar->ClickFroze();
  // Two clicks but one unit spent, 2 - 1 = 1.
  EXPECT_EQ(player->frozenAmount, 1);
  // Just past the twenty seconds that the freeze lasts.
  h.RunFor(20.5);
  EXPECT_FALSE(tm->timePause);
}

TEST_F(PropsTest, RefreshPressedTwiceSpendsOnlyWhatIsThere) {
  UseShelvesAsLevel(30);
  player->refreshAmount = 1;
  player->levelGoodCleared = 9;
  bar->ClickRefresh();
  bar->ClickRefresh();
  h.RunFor(1.2);
  EXPECT_EQ(player->refreshAmount, 0);
  EXPECT_EQ(player->continueGoodAmount, 9) << "the level reloads in continue mode";
  // The reloaded level scene's prop bar shows the spent stock.
  ASSERT_TRUE(UI::LevelUIManager::Instance() && UI::LevelUIManager::Instance()->bottomPanel);
  EXPECT_EQ(UI::LevelUIManager::Instance()->bottomPanel->refreshText, "0");
}

}  // namespace gs_test
