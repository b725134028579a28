// The ad lists (search order, banner and interstitial rules, intervals in real time), the load
// back-off and the file adapter.
#include "ads/ad_list.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ads/io_adapter.h"
#include "ads/load_timer.h"
#include "ads/sdk_listener.h"
#include "ads/stub_ad.h"
#include "engine/backend/headless/harness.h"
#include "engine/core/log.h"
#include "engine/scene/time.h"
#include "tests/support/temp_content.h"

namespace ADListTest {

using SDKExtension::EventHolderPtr;

// An ad that notes "load:<name>:<delay>", "show:<name>" and "close:<name>".
template <class Contract>
class FakeAD : public Contract {
 public:
  using ContractType = Contract;
  FakeAD(std::string name, std::vector<std::string>& log, bool loaded)
      : name_(std::move(name)), log_(log), loaded_(loaded) {}
  SDKExtension::LoadTimer& GetLoadTimer() override { return timer; }
  const EventHolderPtr& GetEventHolder() const override { return holder_; }
  void SetEventHolder(EventHolderPtr h) override { holder_ = std::move(h); }
  bool IsLoaded() const override { return loaded_; }
  void SetIsLoaded(bool loaded) override { loaded_ = loaded; }
  // to_string writes six decimals and three characters are kept: 0.2 becomes "0.200000", then
  // "0.2". A delay of 12.8 would be cut to "12.", so the tests compare delays below 10 only.
  void Load(float delay) override { log_.push_back("load:" + name_ + ":" + std::to_string(delay).substr(0, 3)); }
  // Leaves loaded_ alone and fires nothing on the holder it is given, so one fake can be shown
  // again without a load in between.
  void Show(EventHolderPtr) override {
    log_.push_back("show:" + name_);
    showing = true;
  }
  SDKExtension::LoadTimer timer;
  bool showing = false;

 protected:
  std::string name_;
  // A reference to the fixture's log, shared by the ads of a test, so that calls on different ads
  // appear in the order they were made. The log must outlive the ads.
  std::vector<std::string>& log_;
  bool loaded_;
  EventHolderPtr holder_;
};

// Adds the showing state a banner list asks about: Show sets it, Close clears it.
class FakeBanner : public FakeAD<SDKExtension::IBannerAD> {
 public:
  using FakeAD::FakeAD;
  bool IsShowing() const override { return showing; }
  void SetIsShowing(bool s) override { showing = s; }
  void Close() override {
    log_.push_back("close:" + name_);
    showing = false;
  }
};
using FakeInter = FakeAD<SDKExtension::IInterAD>;

class ADListFixture : public ::testing::Test {
 protected:
  void SetUp() override { SDKExtension::SDKListener::Init(std::make_shared<SDKExtension::StubAD>()); }
  // Ads named a, b, c, ... loaded where `loaded` says.
  template <class AD>
  std::vector<std::shared_ptr<typename AD::ContractType>> Make(std::vector<bool> loaded) {
    std::vector<std::shared_ptr<typename AD::ContractType>> out;
    // The name gives the position: index 0 is "a", index 1 is "b", so the log tells which place in
    // the list was used.
    for (size_t i = 0; i < loaded.size(); ++i)
      out.push_back(std::make_shared<AD>(std::string(1, static_cast<char>('a' + i)), log, loaded[i]));
    return out;
  }
  engine::Harness h;
  std::vector<std::string> log;
};

TEST_F(ADListFixture, FindLoadedADSearchesFromTheLastPositionAndWrapsAround) {
  struct Case {
    int index;
    std::vector<bool> loaded;
    int found;
    std::vector<std::string> loads;
  };
  // Second row: from index 2, c is not loaded and is asked to load, the search wraps to a and does
  // the same, then stops at b and returns 1. In the third row c is loaded, so a is not looked at.
  // An empty list gives -1.
  const std::vector<Case> cases = {
      {2, {false, false, false}, -1, {"load:c:0.2", "load:a:0.2", "load:b:0.2"}},
      {2, {false, true, false}, 1, {"load:c:0.2", "load:a:0.2"}},
      {2, {true, false, true}, 2, {}},
      {0, {false, false, true}, 2, {"load:a:0.2", "load:b:0.2"}},
      {0, {}, -1, {}},
  };
  for (const Case& c : cases) {
    SDKExtension::InterADList list;
    list.Set(Make<FakeInter>(c.loaded));
    list.index = c.index;
    // The cases share one log, so each must start with it empty.
    log.clear();
    EXPECT_EQ(list.FindLoadedAD(), c.found);
    EXPECT_EQ(log, c.loads);
  }
}

TEST_F(ADListFixture, AnUnloadedAdIsAskedToLoadAfterItsOwnBackOff) {
  SDKExtension::InterADList list;
  auto ads = Make<FakeInter>({false});
  // Differs from the timer's starting 0.2, so the log shows that the delay comes from the ad's own
  // timer.
  ads[0]->GetLoadTimer().loadTime = 3.2f;
  list.Set(ads);
  list.FindLoadedAD();
  EXPECT_EQ(log, (std::vector<std::string>{"load:a:3.2"}));
}

TEST_F(ADListFixture, ABannerListWithNoLoadedBannerShowsTheFirstAndLoadsTheOthers) {
  SDKExtension::BannerADList list;
  list.Set(Make<FakeBanner>({false, false}));
  // Starting at 1 tells "shows the first" from "shows the one at the index". The search asks b and
  // then a to load; a is then shown although it is not loaded, and the index moves to 0.
  list.index = 1;
  engine::LogCapture capture;
  list.Show(nullptr);
  EXPECT_EQ(log, (std::vector<std::string>{"load:b:0.2", "load:a:0.2", "show:a"}));
  EXPECT_EQ(list.index, 0);
  EXPECT_TRUE(capture.Contains("没有已加载的横幅广告，开始加载第一个广告"));
}

// The second Show is refused because a is still showing. Close clears that state, and the third
// Show goes through at once, with a again rather than b.
TEST_F(ADListFixture, ABannerIsNotReplacedWhileTheLastOneShowsAndCloseClosesIt) {
  SDKExtension::BannerADList list;
  list.Set(Make<FakeBanner>({true, true}));
  list.Show(nullptr);
  engine::LogCapture capture;
  list.Show(nullptr);
  EXPECT_TRUE(capture.Contains("上一个横幅还在显示"));
  list.Close();
  list.Show(nullptr);
  EXPECT_EQ(log, (std::vector<std::string>{"show:a", "close:a", "show:a"}));
}

// With no ads the index 0 points at nothing, so both Show and Close have to cope with an empty
// list.
TEST_F(ADListFixture, AnEmptyBannerListShowsNothing) {
  SDKExtension::BannerADList list;
  engine::LogCapture capture;
  list.Show(nullptr);
  list.Close();
  EXPECT_TRUE(capture.Contains("横幅广告列表为空"));
}

// Had the failed Show started the 30 s interval, the second Show, made with no time passed, would
// be refused. Only the showing of b starts it.
TEST_F(ADListFixture, AnInterstitialListWithNothingLoadedShowsNothingAndStartsNoInterval) {
  SDKExtension::InterADList list;
  list.SetInterval(30);
  list.Set(Make<FakeInter>({false, false}));
  engine::LogCapture capture;
  list.Show(nullptr);
  EXPECT_TRUE(capture.Contains("没有已加载的插屏广告"));
  EXPECT_FALSE(list.IsWaitForInterval);
  list.ads[1]->SetIsLoaded(true);
  list.Show(nullptr);
  // Only the last entry is compared, since the searches put load entries before it.
  EXPECT_EQ(log.back(), "show:b");
  EXPECT_EQ(list.index, 1);
  EXPECT_TRUE(list.IsWaitForInterval);
}

TEST_F(ADListFixture, TheIntervalBlocksShowingsForItsRealTimeEvenWhileTheGameIsPaused) {
  SDKExtension::InterADList list;
  list.SetInterval(2);
  list.Set(Make<FakeInter>({true}));
  // Stops scaled time, so an interval counted in game time would not end in this test.
  engine::Time::SetTimeScale(0);
  list.Show(nullptr);
  // 60 frames are 1 s of the 2 s interval, so the next Show is refused; 70 more make about 2.17 s
  // and the one after it passes.
  h.RunFrames(60, 1.0 / 60);
  engine::LogCapture capture;
  list.Show(nullptr);
  EXPECT_TRUE(capture.Contains("处于插屏广告间隔中"));
  h.RunFrames(70, 1.0 / 60);
  EXPECT_FALSE(list.IsWaitForInterval);
  list.Show(nullptr);
  EXPECT_EQ(log, (std::vector<std::string>{"show:a", "show:a"}));
}

// The inner block destroys the list with its 1 s interval still running. The 90 frames after it
// are 1.5 s, so the interval's end comes when the list no longer exists.
TEST_F(ADListFixture, AListGoneBeforeItsIntervalEndsIsLeftAlone) {
  {
    SDKExtension::BannerADList list;
    list.SetInterval(1);
    list.Set(Make<FakeBanner>({true}));
    list.Show(nullptr);
    EXPECT_TRUE(list.IsWaitForInterval);
  }
  h.RunFrames(90, 1.0 / 60);  // the interval ends with no list to clear (ASan would object)
}

TEST_F(ADListFixture, GetLastPlayedADIsEmptyWhenNothingIsAtTheIndex) {
  SDKExtension::InterADList list;
  EXPECT_EQ(list.GetLastPlayedAD(), nullptr);
  list.Set(Make<FakeInter>({true, true, true}));
  list.index = 2;
  EXPECT_EQ(list.GetLastPlayedAD(), list.ads[2]);
  // Set leaves the index at 2, which is now past the single ad; a reset to 0 would have returned
  // that ad instead of null.
  list.Set(Make<FakeInter>({true}));
  EXPECT_EQ(list.GetLastPlayedAD(), nullptr);
  list.index = -1;
  EXPECT_EQ(list.GetLastPlayedAD(), nullptr);
}

TEST(LoadTimer, DoublesUpToTheMaximumThenGrowsByATenthOfTheHalfWait) {
  SDKExtension::LoadTimer t;
  std::vector<float> waits;
  for (int i = 0; i < 10; ++i) {
    // Noted before Update, so the first entry is the starting wait and the result of the tenth
    // Update, 13.6, is not in the list.
    waits.push_back(t.loadTime);
    t.Update();
  }
  // Six doublings lead from 0.2 to 12.8; after that each step adds 0.2.
  const std::vector<float> expected = {0.2f, 0.4f, 0.8f, 1.6f, 3.2f, 6.4f, 12.8f, 13.0f, 13.2f, 13.4f};
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(waits[i], expected[i], 1e-4) << i;

  // Stop returns the wait to 0.2 but remembers half of the 13.6 reached, 6.8, and a tenth of that
  // is the step used after the next doublings.
  t.Stop();  // at 13.6
  EXPECT_FLOAT_EQ(t.loadTime, 0.2f);
  EXPECT_NEAR(t.loadTimeHf, 6.8f, 1e-4);
  for (int i = 0; i < 7; ++i) t.Update();
  EXPECT_NEAR(t.loadTime, 25.6f + 0.68f - 12.8f, 1e-3);  // 12.8 after six doublings, then +0.68
}

class IOAdapterFixture : public ::testing::Test {
 protected:
  std::string PathOf(const std::string& name) const { return (dir.path() / name).string(); }
  engine::World world;
  TempContent dir{"ads_io"};
  SDKExtension::SystemIOAdapter files;
};

TEST_F(IOAdapterFixture, SystemFilesAreWrittenReadAndDeleted) {
  const std::string path = PathOf("state.bin");
  // Zero bytes in the middle and at the end would be lost if the data were handled as a terminated
  // string.
  const SDKExtension::Bytes data = {0, 1, 2, 255, 0};
  engine::LogCapture capture;
  EXPECT_FALSE(files.IsExists(path));
  files.Write(path, data);
  files.Write(path, {7});  // overwritten, not appended
  files.Write(path, data);
  EXPECT_TRUE(files.IsExists(path));
  // Appending would have left 11 bytes (5 + 1 + 5) instead of these five.
  EXPECT_EQ(files.ReadBytes(path), data);
  EXPECT_TRUE(files.Delete(path));
  EXPECT_FALSE(files.Delete(path));
  EXPECT_TRUE(capture.Contains(path + "是否存在:true"));
  EXPECT_TRUE(capture.Contains("已删除" + path));
  EXPECT_TRUE(capture.Contains("不存在" + path));
}

TEST_F(IOAdapterFixture, AFileThatCannotBeReadOrWrittenIsNamedAndGivesNoBytes) {
  // The folder "missing" is not there and Write does not create it, so writing and reading both
  // fail.
  const std::string path = PathOf("missing/state.bin");
  engine::LogCapture capture;
  files.Write(path, {1});
  EXPECT_TRUE(files.ReadBytes(path).empty());
  EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, path + " could not be written"));
  EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, path + " could not be read"));
}

TEST_F(IOAdapterFixture, TheFirstInitsAdapterIsKept) {
  EXPECT_EQ(SDKExtension::IOAdapter::Instance(), nullptr);
  auto first = std::make_shared<SDKExtension::SystemIOAdapter>();
  SDKExtension::IOAdapter::Init(first);
  SDKExtension::IOAdapter::Init(std::make_shared<SDKExtension::SystemIOAdapter>());
  ASSERT_NE(SDKExtension::IOAdapter::Instance(), nullptr);
  // Compares the pointer, since two adapters of the same type would behave alike.
  EXPECT_EQ(SDKExtension::IOAdapter::Instance()->io, first);
  const std::string path = PathOf("via_adapter.bin");
  SDKExtension::IOAdapter::Instance()->Write(path, {42});
  EXPECT_EQ(SDKExtension::IOAdapter::Instance()->ReadBytes(path), SDKExtension::Bytes{42});
}

}  // namespace ADListTest
