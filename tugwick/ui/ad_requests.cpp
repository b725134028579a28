/*
 * Keeps one reward player per world and routes each ShowReward to it, or runs a non-empty reward
 * directly when the slot is empty; the banner and native calls do nothing here.
 */
#include "tugwick/ui/ad_requests.h"

#include "engine/core/log.h"
#include "engine/scene/world.h"

namespace Tugwick::Ads {

namespace {
struct PlayerSlot {
  RewardPlayer player;
};
}  // namespace

void ShowReward(Reward reward) {
  engine::Log::Info("Tugwick: 播放激励广告");
  RewardPlayer& player = engine::World::Current().Local<PlayerSlot>().player;
  if (player)
    player(std::move(reward));
  else if (reward)
    reward();
}

void ShowBanner() {}
void ShowNative() {}
void CloseBanner() {}

void SetRewardPlayer(RewardPlayer player) { engine::World::Current().Local<PlayerSlot>().player = std::move(player); }

}  // namespace Tugwick::Ads
