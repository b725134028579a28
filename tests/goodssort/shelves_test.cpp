// Shelves materialise layers into their back rows and index goods by slot; three equal goods in a
// front row clear, bring the back row forward and pay stars by the combo count.
#include "board_fixture.h"

namespace gs_test {

using ShelfTest = BoardFixture;

// Entry k of the layer goes to back slot k. The cases cover a zero entry, which leaves its slot
// empty, a layer longer than the shelf, whose fourth entry 7 is dropped, and a shorter one, where
// {6} fills slot 0 and leaves the other two empty.
TEST_F(ShelfTest, LayerEntriesFillBackSlotsByIndex) {
  struct Case {
    std::initializer_list<int> layer;
    std::vector<int> back;
  };
  for (const Case& c : {Case{{0, 4, 5}, {0, 4, 5}}, Case{{1, 2, 3, 7}, {1, 2, 3}}, Case{{6}, {6, 0, 0}}}) {
    GamePlay::Container* shelf = AddShelf({0, 0, 0});
    Data::GoodDataList layer = Layer(c.layer);
    // Two layers are queued so that the size check after InitContainer shows that exactly one was
    // taken: {9} must still be waiting.
    shelf->preservedDataList = {layer, Layer({9})};
    shelf->InitContainer();
    EXPECT_EQ(Back(shelf), c.back);
    ASSERT_EQ(shelf->preservedDataList.size(), 1u) << "the used layer leaves the queue";
    // A zero entry leaves a null in the list, so nulls are skipped. The good's own goodPos is the
    // index into the layer, which checks the position together with the shared data.
    for (auto& g : shelf->preservedGoodList) {
      if (!g) continue;
      EXPECT_TRUE(g->goodData->isPreserved);
      EXPECT_EQ(g->mat.color, GamePlay::Good::kPreservedColor);
      EXPECT_EQ(g->goodData, layer.goodDatas[static_cast<size_t>(g->goodData->goodPos)])
          << "the data is shared, not copied";
    }
    engine::Destroy(shelf->gameObject());
    h.Frame();
  }
}

// Two goods are put under slot 1 in turn, type 3 and then type 4. The list must hold the second
// one, so the front row reads 0, 4, 0.
TEST_F(ShelfTest, TheLaterGoodUnderASlotWins) {
  GamePlay::Container* shelf = AddShelf({0, 0, 0});
  PlaceFront(shelf, 1, 3);
  GamePlay::Good* later = PlaceFront(shelf, 1, 4);
  EXPECT_EQ(shelf->goodList[1].get(), later);
  EXPECT_EQ(later->goodData->goodPos, Data::GoodPos::Second);
  EXPECT_EQ(Front(shelf), (std::vector<int>{0, 4, 0}));
}

TEST_F(ShelfTest, MatchingRuleNeedsAFullRowOfOneType) {
  struct Case {
    std::vector<int> row;
    bool clears;
  };
  for (const Case& c : {Case{{5, 5, 5}, true}, Case{{5, 5, 0}, false}, Case{{5, 6, 5}, false}}) {
    GamePlay::Container* shelf = AddShelf({0, 0, 0});
    // A zero in the row stands for an empty slot, so nothing is placed there.
    for (int i = 0; i < 3; ++i)
      if (c.row[static_cast<size_t>(i)]) PlaceFront(shelf, i, c.row[static_cast<size_t>(i)]);
    // The total of 30 is far above the three goods a case can clear, so no clear here completes
    // the level.
    UseShelvesAsLevel(30);
    // The count is compared as a difference, which keeps goods cleared by an earlier case out of
    // the result.
    int before = player->levelGoodCleared;
    EXPECT_EQ(gm->CheckContainerRemove(shelf), c.clears);
    EXPECT_EQ(player->levelGoodCleared - before, c.clears ? 3 : 0);
    engine::Destroy(shelf->gameObject());
    h.Frame();
  }
}

TEST_F(ShelfTest, OneWayShelfNeverClears) {
  GamePlay::Container* shelf = AddShelf({0, 0, 0}, "DanTui", 1);
  PlaceFront(shelf, 0, 5);
  EXPECT_FALSE(gm->CheckContainerRemove(shelf));
}

// InitContainer moves {7, 0, 8} to the back row, and the clear brings it forward and draws {9, 9,
// 9} in behind. The empty middle slot stays empty on the way: goods keep their slot and do not
// close up.
TEST_F(ShelfTest, ClearRevealsBackRowAndNextLayerComesBehind) {
  GamePlay::Container* shelf = AddShelf({0, 0, 0});
  shelf->preservedDataList = {Layer({7, 0, 8}), Layer({9, 9, 9})};
  shelf->InitContainer();
  for (int i = 0; i < 3; ++i) PlaceFront(shelf, i, 5);
  UseShelvesAsLevel(30);
  ASSERT_TRUE(gm->CheckContainerRemove(shelf));
  EXPECT_EQ(Front(shelf), (std::vector<int>{7, 0, 8}));
  EXPECT_EQ(Back(shelf), (std::vector<int>{9, 9, 9}));
  // Layer and tag are checked before Settle, so they must change within the clear itself and not
  // at the end of the fade.
  EXPECT_EQ(shelf->goodList[0]->gameObject()->layer, Control::kGoodLayer);
  EXPECT_EQ(shelf->goodList[0]->gameObject()->tag, "Good");
  Settle();
  EXPECT_EQ(shelf->goodList[0]->mat.color, engine::Color::white()) << "faded to full colour";
  EXPECT_EQ(shelf->goodList[0]->transform()->localPosition.get(), engine::Vector3::zero());
}

// InitContainer uses up the only layer, so the reveal finds an empty queue. It is called directly,
// without a clear, to test the move on its own.
TEST_F(ShelfTest, RevealWithEmptyQueueLeavesBackRowEmpty) {
  GamePlay::Container* shelf = AddShelf({0, 0, 0});
  shelf->preservedDataList = {Layer({3, 4, 5})};
  shelf->InitContainer();
  gm->ShowPreservedGoodBehind(shelf);
  EXPECT_EQ(Front(shelf), (std::vector<int>{3, 4, 5}));
  EXPECT_EQ(Back(shelf), (std::vector<int>{0, 0, 0}));
}

// Three clears in a row pay 1, 2 and 3 stars. The window starts at 12 seconds and the second and
// third clear each take 5% off it: 12, then 11.4, then 10.83.
TEST_F(ShelfTest, ComboChainPaysOneStarMoreAndShrinksTheWindow) {
  UseShelvesAsLevel(30);
  std::vector<int> stars;
  for (int round = 0; round < 3; ++round) {
    GamePlay::Container* shelf = AddShelf({0, 0, 0});
    for (int i = 0; i < 3; ++i) PlaceFront(shelf, i, 5);
    int before = player->levelStar;
    gm->CheckContainerRemove(shelf);
    stars.push_back(player->levelStar - before);
    // One second between clears is well inside the window, so the chain goes on.
    h.RunFor(1.0);
  }
  EXPECT_EQ(stars, (std::vector<int>{1, 2, 3}));
  EXPECT_NEAR(combo->comboTime, 12 * 0.95f * 0.95f, 1e-4);
  EXPECT_EQ(gm->lastComboLabel, 2) << "the label of the third clear is chosen by the count before it";
  // Longer than the 10.83 seconds the window has shrunk to, so the combo must have ended.
  h.RunFor(11.0);
  EXPECT_EQ(combo->comboAmount, 0) << "the window ran out";
}

TEST_F(ShelfTest, FreezeHoldsTheComboWindow) {
  UseShelvesAsLevel(30);
  combo->StartTimer();
  tm->timePause = true;
  // Thirty seconds is more than twice the 12 second window. Without the pause the combo would have
  // run out; with it the timer has not moved at all.
  h.RunFor(30);
  EXPECT_EQ(combo->comboAmount, 1);
  EXPECT_NEAR(combo->timer, 12, 1e-4);
}

// The goal is the level's 3 goods plus the continue offset of 12. With 12 already counted, the
// three goods of this clear give 15 of 15 and the level passes. No frame is run after the clear,
// so the pass, the pause, the text and the stored level must all be done inside the call.
TEST_F(ShelfTest, LevelCompletesOnTheClearThatReachesTheTotalWithContinueOffset) {
  GamePlay::Container* shelf = AddShelf({0, 0, 0});
  UseShelvesAsLevel(3);
  player->continueGoodAmount = 12;
  player->levelGoodCleared = 12;
  int level = player->currentLevel;
  for (int i = 0; i < 3; ++i) PlaceFront(shelf, i, 5);
  gm->CheckContainerRemove(shelf);
  EXPECT_EQ(player->currentLevel, level + 1);
  EXPECT_TRUE(tm->isPause);
  EXPECT_EQ(ui->progressText, "15/15");
  EXPECT_EQ(player->ReadInt("level", 0), level + 1) << "stored with the pass";
}

}  // namespace gs_test
