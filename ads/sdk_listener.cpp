/*
 * Gives game code static entry points for ads and passes each request to the one installed player.
 * Init creates a persistent scene object per world, and InitAD hands it the player and starts that
 * player. Later requests look the object up through Instance, so before Init they are logged and
 * dropped. The same object holds the extra ads by tag and runs delayed actions, which therefore
 * depend on it too.
 */
#include "ads/sdk_listener.h"

#include <cassert>

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world_instance.h"

namespace SDKExtension {

SDKListener* SDKListener::Instance() { return engine::WorldInstance<SDKListener>::Get(); }

void SDKListener::Init(std::shared_ptr<IADPlayer> player, Callback onInited) {
  assert(player && "SDKListener::Init needs an ad player");
  engine::World* world = engine::World::CurrentOrNull();
  if (!world || world->isTearingDown()) {
    engine::Log::Warning("SDKListener: Init outside a running world ignored");
    return;
  }
  // The first player wins: a later call discards its player and its onInited without running
  // either.
  if (Instance()) return;
  engine::GameObject* go = engine::GameObject::Create("SDKListener");
  engine::DontDestroyOnLoad(go);
  SDKListener* listener = go->AddComponent<SDKListener>();
  // Claimed before the player starts, so a player that calls back during Init finds it.
  engine::WorldInstance<SDKListener>::Set(listener);
  listener->InitAD(std::move(player), std::move(onInited));
}

void SDKListener::InitAD(std::shared_ptr<IADPlayer> player, Callback onInited) {
  SplashEvent = std::make_shared<EventHolder>();
  BannerEvent = std::make_shared<EventHolder>();
  InterEvent = std::make_shared<EventHolder>();
  RewardEvent = std::make_shared<EventHolder>();
  NativeEvent = std::make_shared<EventHolder>();
  // Stored before the player starts, so requests made from inside its Init already reach it.
  ADPlayer = player;
  // The callback is kept by the player itself, so it refers to it without owning it.
  IADPlayer* self = player.get();
  // Set before Init, so a player that is ready at once finds the callback. It runs a callback the
  // player already had, then the splash, then the caller's onInited.
  player->SetOnInited([self, previous = player->OnInited(), onInited = std::move(onInited)] {
    if (previous) previous();
    self->ShowSplash(nullptr);
    if (onInited) onInited();
  });
  player->Init();
  if (player->IsTest()) player->Test();
}

void SDKListener::OnApplicationFocus(bool hasFocus) {
  if (!hasFocus || !ADPlayer) return;
  // Focus gains alternate: the first shows a splash and sets the flag, the second only clears it,
  // the third shows a splash again. Losing focus changes nothing.
  if (isShowedSplash) {
    isShowedSplash = false;
    return;
  }
  ADPlayer->ShowSplash(nullptr);
  isShowedSplash = true;
}

// The pointer is borrowed from the listener, so use it at once and do not keep it. `request` only
// names the dropped call in the log.
IADPlayer* SDKListener::Player(const char* request) {
  SDKListener* listener = Instance();
  if (listener && listener->ADPlayer) return listener->ADPlayer.get();
  engine::Log::Warning("SDKListener: no ad player installed; {} dropped", request);
  return nullptr;
}

void SDKListener::ShowBanner(EventHolderPtr holder) {
  if (IADPlayer* p = Player("ShowBanner")) p->ShowBanner(std::move(holder));
}
void SDKListener::CloseBanner() {
  if (IADPlayer* p = Player("CloseBanner")) p->CloseBanner();
}
void SDKListener::ShowInter(EventHolderPtr holder) {
  if (IADPlayer* p = Player("ShowInter")) p->ShowInter(std::move(holder));
}
void SDKListener::ShowReward(Callback reward, EventHolderPtr holder) {
  if (IADPlayer* p = Player("ShowReward")) p->ShowReward(std::move(reward), std::move(holder));
}
void SDKListener::ShowNative(EventHolderPtr holder) {
  if (IADPlayer* p = Player("ShowNative")) p->ShowNative(std::move(holder));
}
void SDKListener::CloseNative() {
  if (IADPlayer* p = Player("CloseNative")) p->CloseNative();
}
// The two requests are independent: the player may refuse the banner and still show the native ad.
void SDKListener::ShowBannerAndNative() {
  ShowBanner();
  ShowNative();
}

void SDKListener::AddExtraAD(const std::string& tag, std::shared_ptr<IAD> ad) {
  SDKListener* listener = Instance();
  if (!listener) {
    engine::Log::Warning("SDKListener: no front object; extra ad \"{}\" dropped", tag);
    return;
  }
  // The map is made with the first extra ad. Adding under a tag already in use replaces the
  // earlier ad.
  if (!listener->ExtraAD) listener->ExtraAD = std::make_unique<std::map<std::string, std::shared_ptr<IAD>>>();
  (*listener->ExtraAD)[tag] = std::move(ad);
}

// A missing listener and an unknown tag look the same to the caller: one log line and null.
std::shared_ptr<IAD> SDKListener::FindExtraAD(const std::string& tag) {
  SDKListener* listener = Instance();
  if (listener && listener->ExtraAD) {
    auto it = listener->ExtraAD->find(tag);
    if (it != listener->ExtraAD->end()) return it->second;
  }
  ConsoleLog("不存在" + tag + "对应的广告");
  return nullptr;
}

// The wait runs as a coroutine of the listener, which survives scene changes, so the action may
// run after its caller is gone. Whatever it captures must allow for that, as ADList does with a
// weak pointer.
engine::RoutineHandle SDKListener::DelayInvoke(float seconds, Callback action) {
  SDKListener* listener = Instance();
  if (!listener) {
    engine::Log::Warning("SDKListener: no front object; a delayed action is dropped");
    return {};
  }
  return listener->StartCoroutine(DelayInvokeIE(seconds, std::move(action)));
}

// `action` is taken by value because the coroutine has to keep its own copy across the wait; a
// reference could dangle by then.
engine::Routine SDKListener::DelayInvokeIE(float seconds, Callback action) {
  // An empty action ends the routine before any waiting, since calling an empty std::function
  // would throw.
  if (!action) {
    ConsoleLog("Action为空");
    co_return;
  }
  co_await engine::WaitForSecondsRealtime(seconds);
  action();
}

void SDKListener::ConsoleLog(const std::string& str) { engine::Log::Info("SDKListener:{}", str); }

}  // namespace SDKExtension
