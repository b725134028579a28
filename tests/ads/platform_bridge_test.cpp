// The bridge to the host activity and its ad player: host calls by name and only on Android
// (ad calls only once the host's ad SDK is ready), callbacks by name, the rewarded video's one
// reward per watched video over random orders and timings of the host's answers, the switches'
// pacing of banners and native ads, and the scene components that ask for ads on their own.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "ads/ad_trigger.h"
#include "ads/ads_types.h"
#include "ads/level_ad_manager.h"
#include "ads/platform_adapter.h"
#include "ads/platform_manager.h"
#include "ads/sdk_listener.h"
#include "engine/backend/headless/harness.h"
#include "engine/platform/device.h"
#include "engine/platform/host.h"
#include "engine/scene/game_object.h"
#include "engine/scene/time.h"
#include "framework/framework_types.h"
#include "framework/pref_data.h"
#include "resources/app_settings.h"
#include "resources/city_block_config.h"
#include "resources/driving_remote_game_config.h"

namespace PlatformBridgeTest {

using engine::RecordingHostPeer;
using SDKExtension::SDKListener;
using Calls = std::vector<std::string>;

enum class Platform { Desktop, Android };

// A world with the start scene's bridge object, its downloads pointed at a closed port.
class Bridge : public ::testing::Test {
 protected:
  // Runs before Wake, so these hosts are already in place when the component wakes. The tests set
  // the switches themselves with SetInstance instead of waiting for a download.
  void SetUp() override {
    engine::Register<PlatformManager>("PlatformManager");
    SDKExtension::RegisterAdsTypes();
    AppSettings::Current().switchesHost = AppSettings::Current().regionHost = "https://127.0.0.1:1";
  }
  // The platform is set before AddComponent, so the component sees Android from its first call.
  // Desktop leaves the harness's own platform as it is. The object must be named OBJECT_NAME
  // because DeliverMessage and Ask find it by that name.
  PlatformManager* Wake(Platform platform) {
    if (platform == Platform::Android) engine::SystemInfo::facts().platform = engine::RuntimePlatform::Android;
    engine::GameObject* go = engine::GameObject::Create(PlatformManager::OBJECT_NAME);
    return go->AddComponent<PlatformManager>();
  }
  // Android with the host's ad SDK ready.
  PlatformManager* WakeReady() {
    // Readiness comes only from the host's callback, so this goes through Send and costs one
    // frame. Tests of the time before readiness call Wake instead.
    PlatformManager* pm = Wake(Platform::Android);
    Send("AdInitCallBack");
    return pm;
  }
  // A host callback by name, delivered the way the host's are (next frame, step 1).
  void Send(const std::string& method) {
    h.world().System<engine::HostBridge>().DeliverMessage(PlatformManager::OBJECT_NAME, method);
    h.Frame();
  }
  RecordingHostPeer& host() { return *h.world().System<engine::HostBridge>().recorder(); }
  // Returns the names of the calls recorded since the last Called and empties the record, so each
  // check sees only what its own step caused. Arguments are not part of the answer; read
  // host().calls for those.
  Calls Called() {
    Calls c = host().methods();
    host().calls.clear();
    return c;
  }
  // The baseline in which ads are allowed; a test copies it and changes the one field it is about.
  // The intervals are in seconds, and so is the delay: 1.5 here is read back by the host as 1500.
  static DrivingRemoteGameConfig Switches() {
    DrivingRemoteGameConfig c;
    c.canShowInter = c.levelCanShowInter = true;
    c.xButtonDelay = 1.5f;
    c.xButtonScale = 0.8;
    c.nativeInterval = 30;
    c.levelInterInterval = 10;
    return c;
  }
  engine::Harness h;
};

// The counter is checked with no frame run in between, so the reward has to be granted inside
// ShowReward itself.
TEST_F(Bridge, OffAndroidEveryRewardIsGrantedAtOnceAndTheHostIsNeverCalled) {
  Wake(Platform::Desktop);
  int granted = 0;
  SDKListener::ShowReward([&] { ++granted; });
  EXPECT_EQ(granted, 1);
  PlatformManager::Instance()->LoginGame();
  PlatformManager::Instance()->ShowAgreeView();
  SDKListener::ShowBanner();
  SDKListener::ShowNative();
  EXPECT_TRUE(host().calls.empty());
}

TEST_F(Bridge, OnAndroidBeforeTheAdSdkIsReadyARewardIsNotGrantedAndTheHostNotCalled) {
  Wake(Platform::Android);
  int granted = 0;
  SDKListener::ShowReward([&] { ++granted; });
  // The extra frames show that the request is dropped and not merely put off to a later frame.
  h.RunFrames(3);
  EXPECT_EQ(granted, 0);
  EXPECT_TRUE(host().calls.empty());
}

TEST_F(Bridge, HostCallsByNameOnlyOnAndroidAndAdCallsOnlyOnceTheAdSdkIsReady) {
  struct Case {
    const char* name;
    std::function<void(PlatformManager&)> call;
    Calls beforeReady, afterReady;
  };
  // Each row lists the expected host calls before and after readiness. An empty first list means
  // the manager holds the call back; equal lists mean readiness makes no difference.
  // CloseNativeExpressAd is the mixed case: the hiding always goes through, but the banner comes
  // back only once the SDK is ready. A template that is shown again through the banner or native
  // calls is hidden first, so the order in the lists matters.
  const std::vector<Case> cases = {
      {"LoginGame", [](PlatformManager& p) { p.LoginGame(); }, {"doLogin"}, {"doLogin"}},
      {"ShowAgreeView", [](PlatformManager& p) { p.ShowAgreeView(); }, {"showAgreedmentView"}, {"showAgreedmentView"}},
      {"ShowBanner(true)",
       [](PlatformManager& p) { p.ShowBanner(true); },
       {},
       {"HideTemplateBanner", "ShowTemplateBanner"}},
      {"ShowBanner(false)", [](PlatformManager& p) { p.ShowBanner(false); }, {}, {"HideTemplateBanner"}},
      {"ShowNativeInterAd",
       [](PlatformManager& p) { p.ShowNativeInterAd(); },
       {},
       {"HideTemplateInter", "ShowTemplateInter"}},
      {"ShowSmallBanner", [](PlatformManager& p) { p.ShowSmallBanner(); }, {}, {"HideTemplateBanner", "showBanner"}},
      {"HideSmallBanner", [](PlatformManager& p) { p.HideSmallBanner(); }, {}, {"hideBanner"}},
      {"ShowNativeExpressAd", [](PlatformManager& p) { p.ShowNativeExpressAd(); }, {}, {"showNativeBigAd"}},
      {"CloseNativeExpressAd",
       [](PlatformManager& p) { p.CloseNativeExpressAd(); },
       {"hideNativeBigAd"},
       {"hideNativeBigAd", "HideTemplateBanner", "ShowTemplateBanner"}},
      {"ShowTemplateInter",
       [](PlatformManager& p) { p.ShowTemplateInter(); },
       {"ShowTemplateInter"},
       {"ShowTemplateInter"}},
      {"HideTemplateBanner",
       [](PlatformManager& p) { p.HideTemplateBanner(); },
       {"HideTemplateBanner"},
       {"HideTemplateBanner"}},
  };
  PlatformManager* pm = Wake(Platform::Android);
  for (const Case& c : cases) {
    // Throws away what earlier steps recorded, so a row is judged on its own call alone.
    Called();
    c.call(*pm);
    EXPECT_EQ(Called(), c.beforeReady) << c.name << " before AdInitCallBack";
  }
  Send("AdInitCallBack");
  ASSERT_TRUE(pm->adInitState);
  for (const Case& c : cases) {
    Called();
    c.call(*pm);
    EXPECT_EQ(Called(), c.afterReady) << c.name << " after AdInitCallBack";
  }
  // Checks the arguments too, which the table cannot do as it compares names only. The last Called
  // in the loop emptied the record, so exactly one entry is expected.
  pm->ShowScenodNativeInterAd();
  ASSERT_EQ(host().calls.size(), 1u);
  EXPECT_EQ(host().calls[0], (RecordingHostPeer::Entry{"showNativeInterAd222", {"0", "false", "1"}}));
}

TEST_F(Bridge, TheVideoCallbacksRunTheStoredCallbackOnceWithExactlyOneFlagSet) {
  PlatformManager* pm = WakeReady();
  // Each pair is (completed, error): a watched video gives {true, false} and a failed one {false,
  // true}. Two videos with two answers each must still leave just two pairs.
  std::vector<std::pair<bool, bool>> ends;
  pm->ShowVideo([&](bool completed, bool error) { ends.push_back({completed, error}); });
  EXPECT_EQ(Called(), Calls{"showVideoAd"});
  Send("VideoSuccessCallBack");
  Send("VideoSuccessCallBack");  // a stray answer finds nothing
  pm->ShowVideo([&](bool completed, bool error) { ends.push_back({completed, error}); });
  Send("VideoFailCallBack");
  Send("VideoFailCallBack");
  EXPECT_EQ(ends, (std::vector<std::pair<bool, bool>>{{true, false}, {false, true}}));
}

// The host owes one answer per video, but the manager stores one callback. With two requests open,
// the first answer is counted against the replaced request and grants nothing; the second answer
// finds the stored callback, runs it and leaves it null.
TEST_F(Bridge, ANewVideoRequestReplacesTheStoredCallbackAndTheEarlierAnswerIsDropped) {
  PlatformManager* pm = WakeReady();
  Calls granted;
  SDKListener::ShowReward([&] { granted.push_back("first"); });
  SDKListener::ShowReward([&] { granted.push_back("second"); });
  Send("VideoSuccessCallBack");  // the first video's answer: its reward is lost, not the second's
  EXPECT_TRUE(granted.empty());
  Send("VideoSuccessCallBack");
  EXPECT_EQ(granted, Calls{"second"});
  EXPECT_EQ(pm->callback, nullptr);
}

// Random interleavings of reward requests, the host's readiness and its answers (each video
// answered once, in call order, watched or not, after a random number of frames of random
// length). By the contract a reward is due when its request reached the host and its own video,
// answered while no later video was waiting, was watched. Every reward is granted exactly as often
// as it is due: never twice, never for a failed video, never for another request's video.
TEST_F(Bridge, EachWatchedVideoGrantsItsRewardExactlyOnceAndAFailedOneNothing) {
  // The fixed seed gives the same sequence on each run, so a failing round can be repeated.
  std::mt19937 rng(20260301);
  // True once in n on average: chance(10) makes a request in about one frame of ten, and chance(2)
  // has about half of the videos watched.
  auto chance = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng) == 0; };
  for (int round = 0; round < 60; ++round) {
    // Each round gets a world of its own, so no callback, readiness or recorded call carries over.
    // The hosts and the platform are therefore set again here, before the component is added.
    engine::Harness world;
    AppSettings::Current().switchesHost = AppSettings::Current().regionHost = "https://127.0.0.1:1";
    engine::SystemInfo::facts().platform = engine::RuntimePlatform::Android;
    engine::GameObject::Create(PlatformManager::OBJECT_NAME)->AddComponent<PlatformManager>();
    auto& bridge = world.world().System<engine::HostBridge>();
    struct Video {
      int request;
      bool watched;
      int framesLeft;
    };
    std::vector<Video> showing;  // the host's videos, in call order
    std::map<int, int> granted, due;
    int requests = 0;
    bool ready = false;
    const int readyAt = std::uniform_int_distribution<int>(0, 40)(rng);
    // Works out what is due before delivering the answer. The video is taken off the list first,
    // so an empty list means no later request has replaced its callback. With requests 0 and 1
    // both waiting, the answer for 0 adds nothing even if it was watched, and a watched answer for
    // 1 makes 1 due.
    auto answerOldest = [&] {
      Video v = showing.front();
      showing.erase(showing.begin());
      if (showing.empty() && v.watched) ++due[v.request];
      bridge.DeliverMessage(PlatformManager::OBJECT_NAME, v.watched ? "VideoSuccessCallBack" : "VideoFailCallBack");
    };
    // Requests stop after frame 199, but the loop goes on until each open video has been answered;
    // otherwise rewards still on their way would be missing from the comparison.
    for (int frame = 0; frame < 200 || !showing.empty(); ++frame) {
      if (frame == readyAt) bridge.DeliverMessage(PlatformManager::OBJECT_NAME, "AdInitCallBack");
      if (frame < 200 && chance(10)) {
        int id = requests++;
        size_t before = bridge.recorder()->calls.size();
        SDKListener::ShowReward([&granted, id] { ++granted[id]; });
        // A growing call record is the sign that the host got the request. One made before
        // readiness adds no video, so it can never become due.
        bool reachedHost = bridge.recorder()->calls.size() > before;
        EXPECT_EQ(reachedHost, ready) << "round " << round << ": the host is called exactly once it is ready";
        if (reachedHost)
          showing.push_back({id, chance(2), std::uniform_int_distribution<int>(1, frame < 200 ? 30 : 1)(rng)});
      }
      // Only the oldest video counts down, which keeps the answers in call order whatever lengths
      // were drawn.
      if (!showing.empty() && --showing.front().framesLeft <= 0) answerOldest();
      world.Frame(std::uniform_real_distribution<double>(0.001, 0.1)(rng));
      // Updated after the frame because that is when the message is handled: a request made in
      // frame readyAt itself still counts as too early.
      ready = frame >= readyAt;
    }
    // Both maps hold only requests with at least one grant, so a missing, doubled or misplaced
    // reward makes them differ.
    EXPECT_EQ(granted, due) << "round " << round;
  }
}

TEST_F(Bridge, TheSwitchesDecideBannersNativeAdsAndTheCloseButton) {
  struct Case {
    const char* name;
    std::optional<DrivingRemoteGameConfig> switches;
    bool cityBlock;
    bool banner, native, levelNative;
    long delay;
    double scale;
  };
  // Each variant changes one thing in the baseline, apart from zeroScale, whose negative delay and
  // scale must both come out as 0.
  DrivingRemoteGameConfig audit = Switches(), noInter = Switches(), noLevelInter = Switches(), zeroScale = Switches();
  audit.isAudit = true;
  noInter.canShowInter = false;
  noLevelInter.levelCanShowInter = false;
  zeroScale.xButtonScale = -1;
  zeroScale.xButtonDelay = -2;
  // The flags are not tied together: before the switches arrive native ads show but banners do
  // not, while with the region flag and the switches it is the other way round. Audit turns all
  // three off yet keeps the delay of 1500 and the scale of 0.8; the region flag puts those back to
  // 0 and 1.
  const std::vector<Case> cases = {
      {"before the switches", std::nullopt, false, false, true, true, 0, 1.0},
      {"switches", Switches(), false, true, true, true, 1500, 0.8},
      {"audit", audit, false, false, false, false, 1500, 0.8},
      {"region", Switches(), true, true, false, false, 0, 1.0},
      {"region before the switches", std::nullopt, true, false, false, false, 0, 1.0},
      {"no interstitials", noInter, false, true, false, false, 1500, 0.8},
      {"no level interstitials", noLevelInter, false, true, true, false, 1500, 0.8},
      {"negative delay and scale", zeroScale, false, true, true, true, 0, 0.0},
  };
  PlatformManager* pm = WakeReady();
  auto& bridge = h.world().System<engine::HostBridge>();
  const Calls banner{"HideTemplateBanner", "ShowTemplateBanner"}, native{"HideTemplateInter", "ShowTemplateInter"};
  for (const Case& c : cases) {
    // Both settings are replaced for each row, so nothing is left from the row before; nullopt
    // stands for switches that have not arrived.
    DrivingRemoteGameConfig::SetInstance(c.switches);
    CityBlockConfig::SetInstance(CityBlockConfig{c.cityBlock});
    SCOPED_TRACE(c.name);
    Called();
    SDKListener::ShowBanner();
    EXPECT_EQ(Called(), c.banner ? banner : Calls{});
    SDKListener::ShowBanner();
    EXPECT_EQ(Called(), Calls{}) << "a banner that shows is not asked for again";
    // The baseline interval is 30 seconds. The 31 seconds run below keep this ad from holding back
    // the level's ad, or the next row's ShowNative.
    SDKListener::ShowNative();
    EXPECT_EQ(Called(), c.native ? native : Calls{});
    h.RunFor(31);  // past any native interval
    pm->ShowLevelNative();
    EXPECT_EQ(Called(), c.levelNative ? native : Calls{});
    // The host reads the close button's delay and scale by name.
    EXPECT_EQ(bridge.Ask(PlatformManager::OBJECT_NAME, "GetDelayTime"), std::to_string(c.delay));
    // A missing answer turns into NaN, which equals no number, so the check fails instead of
    // std::stod throwing on an empty text.
    EXPECT_EQ(std::stod(bridge.Ask(PlatformManager::OBJECT_NAME, "GetScale").value_or("nan")), c.scale);
    SDKListener::CloseBanner();  // the next case starts with none shown
  }
}

// With an interval of 5 seconds, 48 frames of 0.1 come to 4.8 and the request is refused; two more
// frames reach 5.0 and the next one shows. The refused request must not restart the interval, or
// the last check would find no ad.
TEST_F(Bridge, NativeAdsKeepTheirIntervalInRealTime) {
  WakeReady();
  DrivingRemoteGameConfig s = Switches();
  s.nativeInterval = 5;
  DrivingRemoteGameConfig::SetInstance(s);
  auto natives = [&] {
    Calls c = Called();
    return std::count(c.begin(), c.end(), "ShowTemplateInter");
  };
  SDKListener::ShowNative();
  SDKListener::ShowNative();
  EXPECT_EQ(natives(), 1) << "two requests within the interval show one ad";
  h.world().time().timeScale = 0;  // a paused game does not stretch the interval
  h.RunFrames(48, 0.1);
  SDKListener::ShowNative();
  EXPECT_EQ(natives(), 0);
  h.RunFrames(2, 0.1);
  SDKListener::ShowNative();
  EXPECT_EQ(natives(), 1);
}

TEST_F(Bridge, TheLevelAdShowsOnTheFirstFrameThenEveryIntervalAndAgainAfterAReset) {
  WakeReady();
  auto* ads = engine::GameObject::Create("LevelADManager")->AddComponent<PlatformSDK::LevelADManager>();
  auto shown = [&] {
    Calls c = Called();
    return std::count(c.begin(), c.end(), "ShowTemplateInter");
  };
  h.RunFor(3);
  EXPECT_EQ(shown(), 0) << "nothing before the switches";
  DrivingRemoteGameConfig::SetInstance(Switches());  // levelInterInterval 10
  h.Frame();
  EXPECT_EQ(shown(), 1) << "the first frame with the switches qualifies";
  // 9.5 seconds is short of the interval of 10, and the next second takes the total to 10.5, so
  // exactly one more ad falls due.
  h.RunFor(9.5);
  EXPECT_EQ(shown(), 0);
  h.RunFor(1);
  EXPECT_EQ(shown(), 1);
  // Only about 2.5 seconds have passed since the last ad by now, so the one counted below can come
  // only from the reset.
  h.RunFor(2);
  ads->ResetAdTimer();
  h.Frame();
  EXPECT_EQ(shown(), 1) << "a new level shows it at once";
}

TEST_F(Bridge, AdTriggerWaitsForTheLoadingBarAndBannerWaitsTwoSeconds) {
  WakeReady();
  DrivingRemoteGameConfig::SetInstance(Switches());
  engine::GameObject* bar = engine::GameObject::Create("LoadingBar");
  engine::GameObject* scene = engine::GameObject::Create("Scene");
  scene->AddComponent<AD::ADTrigger>()->loadingBar = bar;
  // With the bar still active the trigger must make no call at all, neither for the banner nor for
  // the native ad.
  h.RunFrames(5);
  EXPECT_EQ(Called(), Calls{});
  bar->SetActive(false);
  h.RunFrames(2);
  EXPECT_EQ(Called(), (Calls{"HideTemplateBanner", "ShowTemplateBanner", "HideTemplateInter", "ShowTemplateInter"}));
  // The destruction is given a frame to take effect before the banner's closing is looked for.
  engine::Destroy(scene);
  h.Frame();
  EXPECT_EQ(Called(), Calls{"HideTemplateBanner"}) << "the banner closes with the trigger's object";

  engine::GameObject::Create("Banner")->AddComponent<Banner>();
  // 1.9 seconds fall just short of the two-second wait, and 0.2 more take it to 2.1, just past it.
  h.RunFor(1.9);
  EXPECT_EQ(Called(), Calls{});
  h.RunFor(0.2);
  EXPECT_EQ(Called(), (Calls{"HideTemplateBanner", "ShowTemplateBanner"}));
}

// Told once the scene has been drawn (its first frame does not wait for the preference store).
TEST_F(Bridge, TheFirstStartAfterInstallationIsToldApartByTheStoredNewSharePlayer) {
  for (bool storedBefore : {false, true}) {
    engine::Harness world;
    AppSettings::Current().switchesHost = AppSettings::Current().regionHost = "https://127.0.0.1:1";
    // Written before the component exists, so it finds the value of an earlier run when it starts.
    if (storedBefore) GameExtension::PrefInt("newSharePlayer", 0).SetValue(1);
    auto* pm = engine::GameObject::Create(PlatformManager::OBJECT_NAME)->AddComponent<PlatformManager>();
    world.RunFrames(2);
    EXPECT_EQ(pm->IsCheckFirstShare, !storedBefore);
    // Holds in both rounds: a first start stores the 1 itself, which makes the next start count as
    // a later one.
    EXPECT_EQ(GameExtension::PrefInt("newSharePlayer", 0).LoadValue(), 1);
  }
}

}  // namespace PlatformBridgeTest
