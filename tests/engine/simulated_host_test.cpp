// The desktop's simulated host: what it shows for each host call (read from its widget tree and
// pressed at screen points), the callbacks it sends by name (after the ad SDK's start-up, one per
// video, in order), the close button's delay and scale as the game hands them, and the shade that
// keeps presses away from the game while a modal view is up.
#include "engine/host_sim/simulated_host.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/backend/headless/harness.h"
#include "engine/scene/game_object.h"
#include "engine/ui/ui.h"

namespace SimulatedHostTest {

using engine::SimulatedHostScreen;
using Calls = std::vector<std::string>;

// The game's side: notes the callbacks it receives and hands the close button's values.
class Receiver : public engine::Component {
 public:
  // Holds the names the host sends, not the names of the C++ methods, in the order in which they
  // arrive.
  Calls received;
  long delayMs = 0;
  double scale = 1;
  void AdInit() { received.push_back("AdInitCallBack"); }
  void Success() { received.push_back("VideoSuccessCallBack"); }
  void Fail() { received.push_back("VideoFailCallBack"); }
  long GetDelayTime() const { return delayMs; }
  double GetScale() const { return scale; }
  // The host reaches this component by text alone, so the strings here must match what it sends.
  // The two getters are registered in the same way, as the host asks for their values by name.
  static void Describe(engine::Fields<Receiver>& f) {
    f.Method("AdInitCallBack", &Receiver::AdInit)
        .Method("VideoSuccessCallBack", &Receiver::Success)
        .Method("VideoFailCallBack", &Receiver::Fail)
        .Method("GetDelayTime", &Receiver::GetDelayTime)
        .Method("GetScale", &Receiver::GetScale);
  }
};

class SimulatedHost : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Register<Receiver>("SimulatedHostTest.Receiver");
    engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    // The name Game must equal o.gameObject below, since that is where the host delivers its
    // callbacks.
    receiver = engine::GameObject::Create("Game")->AddComponent<Receiver>();
    engine::SimulatedHostOptions o;
    o.gameObject = "Game";
    // The waits in the tests are built on these two numbers: 3 s gets past the start-up, 5.1 s
    // past the end of a video.
    o.adSdkStartSeconds = 2;
    o.videoSeconds = 5;
    host = engine::SimulatedHost::Install(o);
    h.Frame();
  }
  void Call(const std::string& method) { engine::HostBridge::Call(method); }
  engine::GameObject* Find(const std::string& path) {
    engine::Transform* t = host->screen()->transform()->Find(path);
    return t ? t->gameObject() : nullptr;
  }
  bool Shown(const char* view) { return host->screen()->IsShown(view); }
  // The path must exist and hold a Text; unlike Press, this does not check.
  std::string TextOf(const std::string& path) { return Find(path)->GetComponent<engine::Text>()->text; }
  // Presses the middle of a widget of the host's screen.
  void Press(const std::string& path) {
    engine::GameObject* go = Find(path);
    ASSERT_TRUE(go && go->activeInHierarchy()) << path << " is not on screen";
    // Corners 0 and 2 lie diagonally opposite, so their average is the middle of the widget.
    engine::Vector3 c[4];
    go->GetComponent<engine::RectTransform>()->GetWorldCorners(c);
    h.Tap({(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2});
    h.Frame();  // the callback sent on the press arrives
  }
  engine::Harness h;
  Receiver* receiver = nullptr;
  std::shared_ptr<engine::SimulatedHost> host;
};

TEST_F(SimulatedHost, TheAdSdkReportsReadyOnceAfterItsStartUpInRealTime) {
  // Game time stands still, yet the start-up goes on. 18 frames of 0.1 s make 1.8 s, short of 2;
  // the next 60 go far beyond it and must still bring just one callback.
  h.world().time().timeScale = 0;
  h.RunFrames(18, 0.1);
  EXPECT_EQ(receiver->received, Calls{});
  h.RunFrames(60, 0.1);
  EXPECT_EQ(receiver->received, Calls{"AdInitCallBack"});
}

TEST_F(SimulatedHost, AVideoWatchedToTheEndSucceedsAndOneClosedEarlyFails) {
  // Lets the 2 s start-up finish, so that its callback can be cleared and the lists below hold
  // video answers alone.
  h.RunFor(3);
  receiver->received.clear();
  Call("showVideoAd");
  h.Frame();
  ASSERT_TRUE(Shown(SimulatedHostScreen::VIDEO));
  EXPECT_EQ(TextOf("Video/Screen/Countdown"), "5");
  h.RunFor(2.5);
  // The countdown rounds up: just under 5 s left shows 5, and just under 2.5 s left shows 3.
  EXPECT_EQ(TextOf("Video/Screen/Countdown"), "3");
  Press("Video/Screen/Close");
  EXPECT_FALSE(Shown(SimulatedHostScreen::VIDEO));
  EXPECT_EQ(receiver->received, Calls{"VideoFailCallBack"});

  Call("showVideoAd");
  h.RunFor(5.1);
  // The same button now offers the reward: its label changes once the video has run to its end,
  // and pressing it then means success, not failure.
  EXPECT_EQ(TextOf("Video/Screen/Close/Label"), "领取奖励");
  EXPECT_EQ(receiver->received, Calls{"VideoFailCallBack"}) << "the answer waits for the player to close it";
  Press("Video/Screen/Close");
  EXPECT_EQ(receiver->received, (Calls{"VideoFailCallBack", "VideoSuccessCallBack"}));
}

TEST_F(SimulatedHost, AVideoAskedForWhileOneRunsEndsTheRunningOneSoEachCallGetsOneAnswer) {
  h.RunFor(3);
  receiver->received.clear();
  Call("showVideoAd");
  h.RunFor(4);
  Call("showVideoAd");
  h.Frame();
  // The first video was 4 s into its 5 and would have failed if closed then, so being replaced
  // gives the same answer. Without it, two calls would have a single callback between them.
  EXPECT_EQ(receiver->received, Calls{"VideoFailCallBack"});
  EXPECT_EQ(TextOf("Video/Screen/Countdown"), "5") << "the new video starts from its beginning";
  h.RunFor(5.1);
  Press("Video/Screen/Close");
  EXPECT_EQ(receiver->received, (Calls{"VideoFailCallBack", "VideoSuccessCallBack"}));
}

TEST_F(SimulatedHost, TheInterstitialsCloseButtonAppearsAfterTheHandedDelayAtTheHandedScale) {
  struct Case {
    long delayMs;
    double scale;
    float shownScale;
  };
  // The last case hands over a scale of 0, and the button is shown at 0.5, still large enough to
  // press.
  for (Case c : {Case{1500, 0.8, 0.8f}, Case{0, 1.0, 1.0f}, Case{800, 0.0, 0.5f}}) {
    SCOPED_TRACE(c.delayMs);
    // Both values are set before the show call, because the host asks the game for them when it
    // puts the view up.
    receiver->delayMs = c.delayMs;
    receiver->scale = c.scale;
    Call("HideTemplateInter");
    Call("ShowTemplateInter");
    h.Frame();
    ASSERT_TRUE(Shown(SimulatedHostScreen::INTERSTITIAL));
    // The lookup also finds inactive objects, which is needed here as the button is hidden at
    // first when there is a delay.
    engine::GameObject* close = Find("Interstitial/Card/Close");
    EXPECT_EQ(close->activeSelf(), c.delayMs == 0);
    // For the 1500 ms case this stops at about 1.45 s, with the button still hidden. The further
    // 0.1 s leads past the limit, and it must be there.
    h.RunFor(c.delayMs / 1000.0 - 0.05);
    EXPECT_EQ(close->activeSelf(), c.delayMs == 0);
    h.RunFor(0.1);
    EXPECT_TRUE(close->activeSelf());
    EXPECT_FLOAT_EQ(close->transform()->localScale.get().x, c.shownScale);
    Press("Interstitial/Card/Close");
    EXPECT_FALSE(Shown(SimulatedHostScreen::INTERSTITIAL));
  }
}

TEST_F(SimulatedHost, WhileAModalViewIsUpTheGameBeneathGetsNoPress) {
  engine::GameObject* canvas = engine::GameObject::Create("GameCanvas", nullptr, engine::TransformKind::Rect);
  canvas->AddComponent<engine::Canvas>();
  engine::GameObject* under = engine::GameObject::Create("Under", canvas->transform(), engine::TransformKind::Rect);
  // Anchors at opposite corners with no extra size stretch the button over the whole canvas, so a
  // tap anywhere would hit it if nothing lay above.
  under->GetComponent<engine::RectTransform>()->anchorMin = {0, 0};
  under->GetComponent<engine::RectTransform>()->anchorMax = {1, 1};
  under->GetComponent<engine::RectTransform>()->sizeDelta = {0, 0};
  under->AddComponent<engine::Image>();
  int presses = 0;
  under->AddComponent<engine::Button>()->onClick.AddListener([&] { ++presses; });
  h.Tap({270, 700});
  // Shows first that the tap point does hit the button. Otherwise an unchanged count below could
  // just mean that the taps miss.
  ASSERT_EQ(presses, 1);
  // The host knows its calls by these strings, so the spelling of showAgreedmentView has to stay
  // as it is. Nothing closes the views between passes, which is why the video is still up after
  // the loop.
  for (const char* call : {"doLogin", "showAgreedmentView", "ShowTemplateInter", "showVideoAd"}) {
    Call(call);
    h.Frame();
    h.Tap({270, 700});
    EXPECT_EQ(presses, 1) << call;
  }
  Call("ShowTemplateBanner");  // not modal: the strip takes presses on itself only
  h.Frame();
  h.Tap({270, 40});
  h.Tap({270, 700});
  EXPECT_EQ(presses, 1) << "the video is still up";
}

TEST_F(SimulatedHost, BannersLoginAndAgreementShowAndCloseAsAsked) {
  auto& bridge = h.world().System<engine::HostBridge>();
  Call("ShowTemplateBanner");
  Call("showBanner");
  h.Frame();
  EXPECT_TRUE(Shown(SimulatedHostScreen::BANNER));
  EXPECT_TRUE(Shown(SimulatedHostScreen::SMALL_BANNER));
  // The bottom banner's strip is 170 of the layout's 1920 units high: the host reports its top.
  EXPECT_NEAR(bridge.safeAreaBottom(), 170.0f / 1920, 0.01f);
  Call("HideTemplateBanner");
  EXPECT_NEAR(bridge.safeAreaBottom(), (12 + 110) / 1920.0f, 0.01f) << "the small banner still shows";
  Call("hideBanner");
  h.Frame();
  EXPECT_FALSE(Shown(SimulatedHostScreen::BANNER));
  EXPECT_FALSE(Shown(SimulatedHostScreen::SMALL_BANNER));
  EXPECT_EQ(bridge.safeAreaBottom(), 0);

  // A native card asked for while the login dialog is up waits beneath it (the guest button takes
  // the press), and shows once the login is done.
  Call("doLogin");
  Call("ShowTemplateInter");
  h.RunFor(3);
  EXPECT_EQ(TextOf("Login/Card/Title"), "登录");
  Press("Login/Card/Guest");
  EXPECT_FALSE(Shown(SimulatedHostScreen::LOGIN));
  EXPECT_TRUE(Shown(SimulatedHostScreen::INTERSTITIAL));
  Call("HideTemplateInter");
  Call("showAgreedmentView");
  h.Frame();
  EXPECT_FALSE(TextOf("Agreement/Card/Body").empty());
  Press("Agreement/Card/Agree");
  EXPECT_FALSE(Shown(SimulatedHostScreen::AGREEMENT));

  Call("showNativeBigAd");
  h.Frame();
  Press("BigNative/Card/Close");
  EXPECT_FALSE(Shown(SimulatedHostScreen::BIG_NATIVE));
}

// The back key under a host view is the view's: the game's Escape handling never sees it, and the
// view answers it as its own way out does.
class EscapeCounter : public engine::Component {
 public:
  int seen = 0;

 protected:
  void Update() override { seen += engine::Input::GetKeyDown(engine::KeyCode::Escape); }
};

TEST_F(SimulatedHost, WhileAModalViewIsUpEscapeIsTheViewsAndNeverTheGames) {
  auto* game = engine::GameObject::Create("GameKeys")->AddComponent<EscapeCounter>();
  h.RunFor(3);
  receiver->received.clear();
  struct Case {
    const char* call;
    const char* view;
    bool closedByEscape;
    Calls answers;
  };
  const Case cases[] = {
      {"showVideoAd", SimulatedHostScreen::VIDEO, true, {"VideoFailCallBack"}},  // closed early: nothing granted
      {"doLogin", SimulatedHostScreen::LOGIN, true, {}},
      {"showAgreedmentView", SimulatedHostScreen::AGREEMENT, true, {}},
      {"ShowTemplateInter", SimulatedHostScreen::INTERSTITIAL, true, {}},  // no delay: its close button shows
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.call);
    receiver->received.clear();
    Call(c.call);
    h.Frame();
    ASSERT_TRUE(Shown(c.view));
    h.PressKey(engine::KeyCode::Escape);
    h.Frame();
    h.PressKey(engine::KeyCode::Escape);  // the second press, once the view is gone, is the game's
    h.Frame();
    EXPECT_EQ(Shown(c.view), !c.closedByEscape);
    EXPECT_EQ(receiver->received, c.answers);
    EXPECT_EQ(game->seen, 1) << "only the press after the view had gone";
    game->seen = 0;
  }
  // An interstitial whose close button still waits keeps the back key and stays up.
  receiver->delayMs = 3000;
  Call("ShowTemplateInter");
  h.Frame();
  h.PressKey(engine::KeyCode::Escape);
  h.Frame();
  EXPECT_TRUE(Shown(SimulatedHostScreen::INTERSTITIAL));
  EXPECT_EQ(game->seen, 0);
  // Without a modal view Escape is the game's.
  Call("ShowTemplateBanner");
  receiver->delayMs = 0;
  h.RunFor(3.5);
  Press("Interstitial/Card/Close");
  h.PressKey(engine::KeyCode::Escape);
  h.Frame();
  EXPECT_EQ(game->seen, 1);
}

}  // namespace SimulatedHostTest
