/*
 * Passes each advert request on to the player kept in the current world's local storage, making a
 * stub that only logs when the slot is empty. Since the stub is made on demand, a request works
 * with or without an earlier Init, and SetPlayer can swap the player at any point between
 * requests.
 */
#include "tugwick/ad_calls.h"

#include "engine/core/log.h"
#include "engine/scene/world.h"

namespace Tugwick::Ads {

namespace {

class StubPlayer : public Player {
 public:
  void ShowReward(Reward reward) override {
    engine::Log::Info("SDKListener:播放激励广告(Stub)");
    // The reward runs before this call returns, so the caller must be ready for the grant in the
    // middle of its own request. An empty one is skipped, as calling an empty std::function
    // throws.
    if (reward) reward();
  }
  void ShowBanner() override { engine::Log::Info("SDKListener:播放横幅广告(Stub)"); }
  void CloseBanner() override { engine::Log::Info("SDKListener:关闭横幅广告(Stub)"); }
  void ShowNative() override { engine::Log::Info("SDKListener:播放原生广告(Stub)"); }
};

struct PlayerSlot {
  std::shared_ptr<Player> player;
};

Player& Current() {
  auto& slot = engine::World::Current().Local<PlayerSlot>();
  if (!slot.player) slot.player = std::make_shared<StubPlayer>();
  return *slot.player;
}

}  // namespace

void Init() {
  auto& slot = engine::World::Current().Local<PlayerSlot>();
  if (slot.player) return;
  slot.player = std::make_shared<StubPlayer>();
  engine::Log::Info("SDKListener:广告初始化(Stub)");
}

void SetPlayer(std::shared_ptr<Player> player) {
  // A null player empties the slot, and the next request or Init then puts a stub there.
  engine::World::Current().Local<PlayerSlot>().player = std::move(player);
}

void ShowReward(Reward reward) { Current().ShowReward(std::move(reward)); }
void ShowBanner() { Current().ShowBanner(); }
void CloseBanner() { Current().CloseBanner(); }
void ShowNative() { Current().ShowNative(); }

}  // namespace Tugwick::Ads
