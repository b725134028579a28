// Level generation: allotments, planted pair rows and their pending thirds, one-way shelves,
// leftovers, and that every good of the level is dealt exactly once.
#include <map>
#include <set>

#include "board_fixture.h"
#include "engine/scene/random.h"

namespace gs_test {

// Deals whole levels under many random seeds and inspects the queue each shelf ends up with. The
// looping tests clear the old shelves, run a frame, build new shelves and a new level manager,
// apply settings and then call DealLevel. Seeding makes a failing deal repeatable. Dealt returns
// references to the goods themselves, so identity, and not just type, can be compared.
class DealingTest : public BoardFixture {
 protected:
  // Every non-empty entry of every shelf's queue, in shelf order.
  std::vector<Data::GoodDataRef> Dealt() const {
    std::vector<Data::GoodDataRef> out;
    for (auto* c : lm->ContainerList())
      for (auto& layer : c->preservedDataList)
        for (auto& d : layer.goodDatas)
          if (d && d->goodType != GoodType::None) out.push_back(d);
    return out;
  }
  void Shelves(int normal, int oneWay) {
    // Positions run -8, -4, 0 and so on, four units apart. One-way shelves use the same columns in
    // a row above, with a single slot.
    for (int i = 0; i < normal; ++i) AddShelf({static_cast<float>(i) * 4 - 8, 0, 0});
    for (int i = 0; i < oneWay; ++i) AddShelf({static_cast<float>(i) * 4 - 8, 4, 0}, "DanTui", 1);
  }
  void FreshLevelManager() {
    engine::GameObject* root = lm->gameObject();
    engine::Destroy(lm);
    // A new component carries no lists or counters over from the previous deal.
    lm = root->AddComponent<Level::LevelManager>();
  }
  void Settings(int groups, float rate, int emptySlots) {
    lm->totalGoodGroupAmount = groups;
    lm->startTwoTypeRate = rate;
    lm->startEmptySlotCount = emptySlots;
  }
};

TEST_F(DealingTest, AllotmentSpreadsTheRemainderOverShelves) {
  // 26 over 4 gives each shelf 6 with 2 left. The extras are handed out at random and may both
  // reach one shelf, hence the upper limit of 8.
  std::vector<int> list = lm->AvgNum(26, 4);
  ASSERT_EQ(list.size(), 4u);
  int sum = 0;
  for (int v : list) {
    EXPECT_GE(v, 6);
    EXPECT_LE(v, 8);
    sum += v;
  }
  EXPECT_EQ(sum, 26);
  // No shelves means an empty allotment and no division by zero.
  EXPECT_TRUE(lm->AvgNum(5, 0).empty());
}

TEST_F(DealingTest, AllotmentRepeatsUnderTheSameSeed) {
  // 99 extra goods over 100 shelves: two unseeded draws would all but never match.
  for (uint32_t seed : {1u, 7u, 12345u}) {
    engine::Random::InitState(seed);
    std::vector<int> first = lm->AvgNum(99, 100);
    engine::Random::InitState(seed);
    EXPECT_EQ(lm->AvgNum(99, 100), first) << "seed " << seed;
  }
}

TEST_F(DealingTest, PairRowCountFollowsRateShelvesAndGroups) {
  struct Case {
    int shelves, groups, expected;
  };
  // At a rate of 0.5, six shelves give three pair rows. With two groups there are too few goods
  // for that, and the count drops to one.
  for (const Case& c : {Case{6, 10, 3}, Case{6, 2, 1}}) {
    for (auto* s : engine::FindObjectsOfType<GamePlay::Container>()) engine::Destroy(s->gameObject());
    // The frame completes the destruction, so old shelves aren't counted with the new ones.
    h.Frame();
    Shelves(c.shelves, 0);
    FreshLevelManager();
    Settings(c.groups, 0.5f, 0);
    lm->DealLevel();
    EXPECT_EQ(lm->startTwoTypeAmount, c.expected) << c.shelves << " shelves, " << c.groups << " groups";
  }
}

TEST_F(DealingTest, EveryGoodIsDealtExactlyOnce) {
  struct Case {
    int normal, oneWay, groups;
    float rate;
    int empty;
  };
  // Fields are normal shelves, one-way shelves, groups, pair rate and empty slots. Six cases with
  // forty seeds make 240 deals, ranging from two groups to thirty, which is 90 goods.
  for (const Case& c : {Case{3, 0, 4, 0.3f, 4}, Case{4, 1, 10, 0.5f, 9}, Case{6, 2, 20, 0.4f, 0},
                        Case{9, 2, 30, 0.5f, 12}, Case{2, 2, 2, 1.0f, 3}, Case{3, 0, 12, 0.8f, 2}}) {
    for (uint32_t seed = 1; seed <= 40; ++seed) {
      for (auto* s : engine::FindObjectsOfType<GamePlay::Container>()) engine::Destroy(s->gameObject());
      h.Frame();
      engine::Random::InitState(seed);
      FreshLevelManager();
      Shelves(c.normal, c.oneWay);
      Settings(c.groups, c.rate, c.empty);
      lm->DealLevel();
      std::vector<Data::GoodDataRef> dealt = Dealt();
      // A good dealt twice appears twice in the list but once in this set, so the sizes differ.
      // Comparing with the full starting list then catches losses, and three per type catches a
      // wrong mix.
      std::set<Data::GoodData*> unique;
      std::map<GoodType, int> perType;
      for (auto& d : dealt) {
        unique.insert(d.get());
        ++perType[d->goodType];
      }
      ASSERT_EQ(dealt.size(), unique.size()) << "a good dealt twice, seed " << seed;
      ASSERT_EQ(dealt.size(), lm->startDataReadOnlyList.size()) << "a good lost, seed " << seed;
      for (auto& [t, n] : perType) ASSERT_EQ(n, 3) << "seed " << seed;
      for (int i : lm->danTuiIndexs) {
        auto& q = lm->containers[static_cast<size_t>(i)]->preservedDataList;
        // The queue has four layers even when some hold nothing, and a layer has at most one good
        // because the shelf has one slot.
        ASSERT_EQ(q.size(), 4u) << "a one-way shelf gets four layers";
        for (auto& layer : q) ASSERT_LE(layer.goodDatas.size(), 1u);
      }
      int empties = 0;
      for (int i : lm->normalIndexs) {
        auto& q = lm->containers[static_cast<size_t>(i)]->preservedDataList;
        if (q.empty()) continue;
        ASSERT_LE(q[0].goodDatas.size(), 3u);
        // Empty slots are stored as entries of type None, which Dealt filters out, so they are
        // counted here directly. Each comparison adds 0 or 1.
        for (auto& d : q[0].goodDatas) empties += d->goodType == GoodType::None;
      }
      ASSERT_LE(empties, c.empty) << "empty first-row slots stay within the budget";
    }
  }
}

TEST_F(DealingTest, PendingThirdOfAPairRowComesInTheNextFirstRow) {
  // Counts the pairs actually met. Without the final check the test would pass even if no pair row
  // were ever dealt.
  int checked = 0;
  for (uint32_t seed = 1; seed <= 60; ++seed) {
    for (auto* s : engine::FindObjectsOfType<GamePlay::Container>()) engine::Destroy(s->gameObject());
    h.Frame();
    engine::Random::InitState(seed);
    FreshLevelManager();
    Shelves(2, 0);
    // A rate of 1 and no empty slots make pair rows as frequent as possible. Four groups are 12
    // goods, twice what the two first rows can hold.
    Settings(4, 1.0f, 0);
    lm->DealLevel();
    auto first = [&](int shelf) {
      std::map<GoodType, int> n;
      // Maps each type in the shelf's first row to its count, so a row of types 5, 5, 2 gives 2
      // for type 5.
      for (auto& d : lm->containers[static_cast<size_t>(shelf)]->preservedDataList[0].goodDatas) ++n[d->goodType];
      return n;
    };
    auto a = first(0), b = first(1);
    // Only the first shelf's pairs are checked, since the second has no following row. Looking up
    // a type missing from that row yields 0 and fails the comparison.
    for (auto& [t, n] : a)
      if (n == 2) {
        EXPECT_EQ(b[t], 1) << "seed " << seed;
        ++checked;
      }
  }
  EXPECT_GT(checked, 20);
}

TEST_F(DealingTest, DeepLayerChoiceHoldsBackPendingThirds) {
  std::vector<Data::GoodDataRef> pool;
  for (int t : {1, 2, 3, 3, 4}) pool.push_back(Data::MakeGoodData(T(t)));
  // One good is held back for each pending type, the first found. Type 3 occurs twice, so its
  // second good stays available.
  auto held1 = pool[0], held3 = pool[2];
  for (uint32_t seed = 1; seed <= 20; ++seed) {
    engine::Random::InitState(seed);
    // The call removes what it takes, so each seed starts from a fresh copy. The copies share the
    // same goods, which keeps the pointer comparisons valid.
    std::vector<Data::GoodDataRef> list = pool;
    // With the first 1 and the first 3 held back, just 2, the other 3 and 4 remain, exactly the
    // three requested. Any seed must therefore leave the two held goods.
    auto taken = lm->RandomChooseGoodDatas(list, 3, {T(1), T(3)});
    EXPECT_EQ(std::count(taken.begin(), taken.end(), held1), 0);
    EXPECT_EQ(std::count(taken.begin(), taken.end(), held3), 0);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0], held1) << "held-back goods return to the end, in order";
    EXPECT_EQ(list[1], held3);
  }
}

TEST_F(DealingTest, LeftoversBecomeLayersFromTheFirstShelfOn) {
  Shelves(3, 1);
  lm->DealLevel();  // no groups: nothing dealt, the shelves are indexed
  for (int t = 1; t <= 7; ++t) lm->startDataList.push_back(Data::MakeGoodData(T(t)));
  lm->GenerateLeftBugfix();
  std::vector<std::vector<int>> got;
  for (auto* c : lm->ContainerList()) {
    std::vector<int> row;
    for (auto& layer : c->preservedDataList)
      for (auto& d : layer.goodDatas) row.push_back(static_cast<int>(d->goodType));
    got.push_back(row);
  }
  // Seven goods over three normal shelves split 3, 2, 2, with the extra going to the first. The
  // one-way shelf gets none.
  EXPECT_EQ(got, (std::vector<std::vector<int>>{{1, 2, 3}, {4, 5}, {6, 7}, {}}));
}

TEST_F(DealingTest, FewerTemplatesThanGroupsLowersTheTarget) {
  Shelves(3, 0);
  // Two templates can supply just two of the five groups asked for, so the level shrinks to 2 x 3
  // = 6 goods.
  lm->templateCountOverride = 2;
  Settings(5, 0.3f, 2);
  player->currentLevel = 4;
  lm->Init();
  EXPECT_EQ(lm->startDataTypes.size(), 2u);
  EXPECT_EQ(lm->totalGoodAmounts, 6);
}

TEST_F(DealingTest, ContinueRebuildsOnlyTheGroupsNotCleared) {
  Shelves(3, 0);
  Settings(8, 0.3f, 3);
  // Eight groups are 24 goods. With 12 cleared, 12 remain, which is four groups to deal, while
  // progress still counts against the full 24. Both values must be set before Init reads them.
  player->levelGoodCleared = 12;
  player->continueGoodAmount = 12;
  lm->Init();
  EXPECT_EQ(lm->totalGoodGroupAmount, 4);
  EXPECT_EQ(lm->totalGoodAmounts, 12);
  EXPECT_EQ(ui->progressText, "12/24");
}

}  // namespace gs_test
