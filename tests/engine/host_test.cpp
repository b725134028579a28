/*
 * Exercises the two directions of talk between the game and its host. Outward, HostBridge::Call
 * turns its arguments into text and hands them to a peer, which is a recorder until SetPeer plugs
 * in another. Inward, DeliverMessage queues a message for an object found by name, and the next
 * Frame calls the named method on that object's components ahead of their Update. The listeners
 * write into one shared list, so the tests can check order as well as content, and the fixture
 * empties that list before each test.
 */
#include "engine/platform/host.h"

#include <gtest/gtest.h>

#include <thread>

#include "engine/backend/headless/harness.h"
#include "engine/core/log.h"
#include "engine/scene/component.h"
#include "engine/scene/fields.h"
#include "engine/scene/game_object.h"

using engine::HostBridge;
using engine::RecordingHostPeer;

namespace {

std::vector<std::string> hostEvents;

// Stands for the scene object the host addresses by name.
class HostListener : public engine::Component {
 public:
  // A method can be called by a message only under a name given here. "Missing" is not listed,
  // which is what the test of dropped messages relies on.
  static void Describe(engine::Fields<HostListener>& f) {
    f.Method("AdInitCallBack", &HostListener::AdInitCallBack);
    f.Method("SetName", &HostListener::SetName);
  }
  void AdInitCallBack() { hostEvents.push_back("AdInitCallBack"); }
  void SetName(const std::string& s) { hostEvents.push_back("SetName:" + s); }

 protected:
  void Update() override { hostEvents.push_back("update"); }
};

// Answers to the same method name as HostListener but logs a different text, so the two can be
// told apart on one object.
class OtherListener : public engine::Component {
 public:
  static void Describe(engine::Fields<OtherListener>& f) { f.Method("AdInitCallBack", &OtherListener::AdInitCallBack); }
  void AdInitCallBack() { hostEvents.push_back("other:AdInitCallBack"); }
};

class Host : public testing::Test {
 protected:
  void SetUp() override {
    engine::Register<HostListener>("HostListener");
    engine::Register<OtherListener>("OtherListener");
    hostEvents.clear();
    platform = engine::GameObject::Create("PlatformManager");
    platform->AddComponent<HostListener>();
    h.Frame();  // Start has run
    // Cleared a second time because that first frame also ran Update and logged an "update".
    hostEvents.clear();
  }
  // A member, so the world already exists when SetUp creates objects in it.
  engine::Harness h;
  engine::GameObject* platform = nullptr;
};

// A host that answers a video request with a message back to the game, as the desktop one does.
class AnsweringPeer : public engine::HostPeer {
 public:
  // Keeps a plain reference, so the bridge must outlive this peer. The bridge holds the peer by
  // shared pointer, not the other way round.
  explicit AnsweringPeer(HostBridge& bridge) : bridge_(bridge) {}
  void Call(const std::string& method, const std::vector<std::string>& args) override {
    // Replies from inside Call, yet the game sees the reply only in the next frame because
    // DeliverMessage queues it. at(0) throws if the request came without arguments.
    if (method == "showVideoAd") bridge_.DeliverMessage("PlatformManager", "SetName", "watched " + args.at(0));
  }

 private:
  HostBridge& bridge_;
};

}  // namespace

TEST_F(Host, CallsReachThePeerByNameWithTextArguments) {
  HostBridge::Call("doLogin");
  // Numbers and flags travel as text, and false becomes "false", not "0".
  HostBridge::Call("showNativeInterAd222", 0, false, 1);
  HostBridge::Call("share", std::string("level 3"), 2.5);
  RecordingHostPeer* rec = h.world().System<engine::HostBridge>().recorder();
  ASSERT_NE(rec, nullptr);
  EXPECT_EQ(rec->calls, (std::vector<RecordingHostPeer::Entry>{
                            {"doLogin", {}},
                            {"showNativeInterAd222", {"0", "false", "1"}},
                            {"share", {"level 3", "2.5"}},
                        }));
}

TEST_F(Host, MessagesArriveAtTheStartOfTheNextFrame) {
  h.world().System<engine::HostBridge>().DeliverMessage("PlatformManager", "AdInitCallBack");
  h.world().System<engine::HostBridge>().DeliverMessage("PlatformManager", "SetName", "abc");
  EXPECT_TRUE(hostEvents.empty());
  h.Frame();
  // Both messages come before the Update of the same frame, in the order they were delivered.
  EXPECT_EQ(hostEvents, (std::vector<std::string>{"AdInitCallBack", "SetName:abc", "update"}));
}

TEST_F(Host, EveryComponentWithTheMethodIsCalled) {
  platform->AddComponent<OtherListener>();
  h.world().System<engine::HostBridge>().DeliverMessage("PlatformManager", "AdInitCallBack");
  h.Frame();
  EXPECT_EQ(hostEvents, (std::vector<std::string>{"AdInitCallBack", "other:AdInitCallBack", "update"}));
}

TEST_F(Host, MessagesFromAnotherThreadArriveInOrder) {
  std::thread host([&] {
    for (int i = 0; i < 50; ++i)
      h.world().System<engine::HostBridge>().DeliverMessage("PlatformManager", "SetName", std::to_string(i));
  });
  // Joining first makes sure the fifty messages are queued before the frame that handles them.
  host.join();
  h.Frame();
  // Fifty messages plus the one "update" of that frame, which comes last at index 50.
  ASSERT_EQ(hostEvents.size(), 51u);
  for (int i = 0; i < 50; ++i) EXPECT_EQ(hostEvents[i], "SetName:" + std::to_string(i));
}

TEST_F(Host, AMessageToNoSuchObjectOrMethodIsLoggedAndDropped) {
  auto* hidden = engine::GameObject::Create("Hidden");
  hidden->AddComponent<HostListener>();
  hidden->SetActive(false);
  struct Case {
    const char* object;
    const char* method;
  };
  // Three ways to miss: no object of that name, an object that is inactive, and an active object
  // without the method.
  const Case cases[] = {{"Nobody", "AdInitCallBack"}, {"Hidden", "AdInitCallBack"}, {"PlatformManager", "Missing"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.object) + "." + c.method);
    hostEvents.clear();
    // Made anew for each case, so the single line expected below belongs to that case alone.
    engine::LogCapture log;
    h.world().System<engine::HostBridge>().DeliverMessage(c.object, c.method);
    h.Frame();
    // PlatformManager is still active in each case, so its own Update is the one event left.
    EXPECT_EQ(hostEvents, std::vector<std::string>{"update"});
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].text.find(c.object), std::string::npos);
    EXPECT_NE(log.lines()[0].text.find(c.method), std::string::npos);
  }
}

TEST_F(Host, APluggedPeerAnswersThroughMessages) {
  HostBridge& bridge = h.world().System<engine::HostBridge>();
  bridge.SetPeer(std::make_shared<AnsweringPeer>(bridge));
  EXPECT_EQ(bridge.recorder(), nullptr);
  HostBridge::Call("showVideoAd", 7);
  EXPECT_TRUE(hostEvents.empty());
  h.Frame();
  // The number 7 went out as the text "7" and came back inside the reply.
  EXPECT_EQ(hostEvents, (std::vector<std::string>{"SetName:watched 7", "update"}));
  // Passing null brings a recorder back, and it starts with no calls from before.
  bridge.SetPeer(nullptr);
  ASSERT_NE(bridge.recorder(), nullptr);
  EXPECT_TRUE(bridge.recorder()->calls.empty());
}
