// The ad requests of the Tugwick screens, in one place: a rewarded video whose reward runs only
// when the video was watched to the end, and the banner and native ads shown with panels.
//
// Until the app's ad front object is in the tree, the reward player is a world-local slot: by
// default it grants at once (as a stub player does); tests plug one that declines or waits.
#pragma once

#include <functional>

namespace Tugwick::Ads {

using Reward = std::function<void()>;
// Plays a video for `reward`; calls it (once) only when the video was watched to the end.
using RewardPlayer = std::function<void(Reward reward)>;

void ShowReward(Reward reward);
void ShowBanner();
void ShowNative();
void CloseBanner();

// Replaces the current world's reward player; an empty one goes back to granting at once.
void SetRewardPlayer(RewardPlayer player);

}  // namespace Tugwick::Ads
