// Drops through the pointer: the slot rules, the order of effects and the move-left check.
#include "board_fixture.h"

namespace gs_test {

// Each test puts goods on three normal shelves a, b and c, calls Level and then drags with the
// pointer. The probe writes the drag and fail events into `events` in the order they come, so a
// test can check both what was raised and when. The front rows are read as type numbers, with 0
// for a free slot.
class DragTest : public BoardFixture {
 protected:
  GamePlay::Container *a = nullptr, *b = nullptr, *c = nullptr;
  std::vector<std::string> events;
  HubProbe probe;
  void SetUp() override {
    BoardFixture::SetUp();
    a = AddShelf({-4, 0, 0});
    b = AddShelf({4, 0, 0});
    c = AddShelf({0, -4, 0});
    // The text holds what b's third slot has at the moment of the event, so "drag:0" means that
    // the good was not yet in the list there.
    probe.drag = [this] { events.push_back("drag:" + std::to_string(Front(b)[2])); };
    probe.fail = [this] { events.push_back("fail"); };
    Utilities::UEventHandler::DragSuccess().Add(&probe, &HubProbe::Drag);
    Utilities::UEventHandler::GameFail().Add(&probe, &HubProbe::Fail);
  }
  void TearDown() override {  // the probe goes before the world
    Utilities::UEventHandler::DragSuccess().Remove(&probe, &HubProbe::Drag);
    Utilities::UEventHandler::GameFail().Remove(&probe, &HubProbe::Fail);
    // Only one test adds this handler, but its callback writes to a local of the test body, so it
    // must be gone once the body has returned.
    Utilities::UEventHandler::StartCombo().Remove(&probe, &HubProbe::Combo);
  }
  // Called once the shelves and goods of a test are in place, and before its first drag.
  void Level() {
    UseShelvesAsLevel(30);
    h.Frame();
  }
};

TEST_F(DragTest, OccupiedSlotGivesTheHighestFreeSlot) {
  GamePlay::Good* g = PlaceFront(a, 0, 5);
  PlaceFront(b, 0, 6);
  Level();
  Drag(g, b->FrontSlot(0)->position());
  // Slot 0 holds the 6, so slots 1 and 2 are free. The good takes slot 2, the highest, and not
  // slot 1, the nearest.
  EXPECT_EQ(Front(b), (std::vector<int>{6, 0, 5}));
  EXPECT_EQ(Front(a), (std::vector<int>{0, 0, 0}));
  EXPECT_EQ(g->goodData->goodPos, Data::GoodPos::Third);
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events[0], "drag:0") << "raised before the good is registered";
  // The lists and goodPos change with the drop itself, while the transform is checked only after
  // the move has played out.
  Settle();
  EXPECT_EQ(g->transform()->parent(), b->FrontSlot(2));
  EXPECT_EQ(g->transform()->localPosition.get(), engine::Vector3::zero());
}

TEST_F(DragTest, DropOnOwnSlotRaisesNothingButChecksMoves) {
  GamePlay::Good* g = PlaceFront(a, 1, 5);
  Level();
  Drag(g, a->FrontSlot(1)->position());
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(Front(a), (std::vector<int>{0, 5, 0}));
}

TEST_F(DragTest, RefusedDropsSendTheGoodBack) {
  GamePlay::Container* oneWay = AddShelf({0, 4, 0}, "DanTui", 1);
  GamePlay::Good* g = PlaceFront(a, 0, 5);
  // Types 6, 7 and 8 differ, so b is full without being a triple that could clear.
  for (int i = 0; i < 3; ++i) PlaceFront(b, i, 6 + i);
  Level();
  engine::Vector3 home = g->transform()->position();
  // The three refusals are a one-way shelf, a full shelf and a point away from the shelves. The
  // good must be home after each, since the next drag starts from it.
  for (engine::Vector3 target :
       {oneWay->FrontSlot(0)->position(), b->FrontSlot(1)->position(), engine::Vector3{0, 9, 0}}) {
    Drag(g, target);
    Settle();
    EXPECT_EQ(Front(a), (std::vector<int>{5, 0, 0}));
    EXPECT_NEAR(engine::Vector3::Distance(g->transform()->position(), home), 0, 1e-3);
  }
  EXPECT_TRUE(events.empty());
}

TEST_F(DragTest, EmptiedSourceRevealsBeforeTheReceiverClears) {
  // The layer of 7s waits behind a's front row. The drag takes the only front good of a, which
  // brings the 7s forward, and gives b its third 5.
  a->preservedDataList = {Layer({7, 7, 7})};
  a->InitContainer();
  GamePlay::Good* g = PlaceFront(a, 0, 5);
  PlaceFront(b, 0, 5);
  PlaceFront(b, 1, 5);
  Level();
  std::vector<int> frontOfAAtClear;
  // Copies a's front row at the moment the combo starts. Finding the 7s there proves that a was
  // refilled before b's triple was cleared.
  probe.combo = [&](int) { frontOfAAtClear = Front(a); };
  Utilities::UEventHandler::StartCombo().Add(&probe, &HubProbe::Combo);
  Drag(g, b->FrontSlot(2)->position());
  EXPECT_EQ(frontOfAAtClear, (std::vector<int>{7, 7, 7}));
  EXPECT_EQ(player->levelGoodCleared, 3);
}

TEST_F(DragTest, MoveLeftCheck) {
  // After the 9 has moved, the first case reads 1 2 3, 4 5 9, 6 7 0: one free slot and no type
  // three times, so it fails. The second also has one free slot, but three 1s in the fronts keep
  // it going. The third has free slots on a and on c, which is enough without a triple.
  struct Case {
    const char* name;
    std::vector<std::vector<int>> rows;  // a, b, c after the drop of the last good of a
    bool fails;
  };
  // The dragged good (type 9) goes from c slot 2 to b slot 2.
  for (const Case& k : {Case{"one free slot, no triple", {{1, 2, 3}, {4, 5}, {6, 7, 0}}, true},
                        Case{"one free slot, a triple in the fronts", {{1, 2, 3}, {1, 5}, {1, 7, 0}}, false},
                        Case{"two free slots", {{1, 2, 0}, {4, 5}, {6, 7, 0}}, false}}) {
    // The cases share the shelves, so the last case's goods are destroyed, a frame lets that take
    // effect, and the lists go back to three free slots.
    for (auto* s : {a, b, c})
      for (auto& g : s->goodList)
        if (g) engine::Destroy(g->gameObject());
    h.Frame();
    for (auto* s : {a, b, c}) s->goodList.assign(3, nullptr);
    for (int i = 0; i < 3; ++i)
      if (k.rows[0][static_cast<size_t>(i)]) PlaceFront(a, i, k.rows[0][static_cast<size_t>(i)]);
    PlaceFront(b, 0, k.rows[1][0]);
    PlaceFront(b, 1, k.rows[1][1]);
    PlaceFront(c, 0, k.rows[2][0]);
    PlaceFront(c, 1, k.rows[2][1]);
    GamePlay::Good* g = PlaceFront(c, 2, 9);
    Level();
    // Drops what earlier cases recorded, so the count below belongs to this drag alone.
    events.clear();
    Drag(g, b->FrontSlot(2)->position());
    EXPECT_EQ(std::count(events.begin(), events.end(), "fail") == 1, k.fails) << k.name;
  }
}

TEST_F(DragTest, FullBoardAfterADropFails) {
  for (int i = 0; i < 3; ++i) PlaceFront(a, i, 1);
  for (int i = 0; i < 2; ++i) PlaceFront(b, i, 2 + i);
  for (int i = 0; i < 3; ++i) PlaceFront(c, i, 4 + i);
  PlaceFront(b, 2, 8);
  // All nine slots are taken: 1 1 1 on a, 2 3 8 on b and 4 5 6 on c. With no slot to move to, the
  // three 1s do not prevent the fail.
  GamePlay::Good* g = c->goodList[2].get();
  Level();
  Drag(g, c->FrontSlot(2)->position());  // onto its own slot: the board is full
  EXPECT_EQ(std::count(events.begin(), events.end(), "fail"), 1) << "full, even with a triple on a";
}

TEST_F(DragTest, PauseIgnoresThePointer) {
  GamePlay::Good* g = PlaceFront(a, 0, 5);
  Level();
  tm->isPause = true;
  Drag(g, b->FrontSlot(0)->position());
  EXPECT_EQ(Front(a), (std::vector<int>{5, 0, 0}));
}

TEST_F(DragTest, AGoodHeldWhenTheLevelPausesGoesBackAndTheReleaseMovesNothing) {
  GamePlay::Good* g = PlaceFront(a, 0, 5);
  Level();
  engine::Vector3 home = g->transform()->position();
  // Press, move and release are sent one by one, as Drag would leave no moment in which to pause
  // while the good is held.
  h.Press(h.ScreenOf(home));
  h.MoveTo(h.ScreenOf(b->FrontSlot(0)->position()));
  ASSERT_GT((g->transform()->position() - home).magnitude(), 1.0f) << "held over b";
  tm->isPause = true;  // the time runs out, say
  Settle(0.5);
  EXPECT_LT((g->transform()->position() - home).magnitude(), 1e-3f);
  // The pause ends before the release, so it is the lost hold, and not the pause, that keeps the
  // good on a.
  tm->isPause = false;
  h.Release(h.ScreenOf(b->FrontSlot(0)->position()));
  Settle(0.5);
  EXPECT_EQ(Front(a), (std::vector<int>{5, 0, 0}));
  EXPECT_EQ(Front(b), (std::vector<int>{0, 0, 0}));
}

TEST_F(DragTest, TakingFromAOneWayShelfCountsItOut) {
  GamePlay::Container* oneWay = AddShelf({0, 4, 0}, "DanTui", 1);
  GamePlay::Good* g = PlaceFront(oneWay, 0, 5);
  Level();
  ui->CreateDanTuiUI(oneWay->transform()->position(), oneWay);
  h.Frame();
  auto* view = ui->containerDanTuiViewDic[oneWay].get();
  ASSERT_NE(view, nullptr);
  // The counter's position is compared in screen points, where a smaller y is lower down.
  engine::Vector2 shelfOnScreen = h.ScreenOf(oneWay->transform()->position());
  engine::Vector3 counter = view->transform()->position();
  EXPECT_NEAR(counter.x, shelfOnScreen.x, 1);
  EXPECT_LT(counter.y, shelfOnScreen.y - 10) << "under its shelf";
  EXPECT_EQ(view->numText->text, "4");
  EXPECT_FLOAT_EQ(view->progressImage->fillAmount, 1.0f);
  // One good taken turns 4 into 3, and the bar shows 3/4 = 0.75.
  Drag(g, a->FrontSlot(0)->position());
  EXPECT_EQ(view->numText->text, "3");
  EXPECT_FLOAT_EQ(view->progressImage->fillAmount, 0.75f);
  view->amount = 0;
  oneWay->OnRemoveDanTuiGood();
  EXPECT_EQ(view->amount, 0) << "never below 0";
}

}  // namespace gs_test
