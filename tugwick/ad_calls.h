// The advert requests of the Tugwick screens, in one place. A reward is the code that grants it;
// it runs only when the video has been watched to the end. Until the app's advert front object
// is part of the build, requests go to a stand-in player of the current world that shows nothing
// and grants every reward at once (as the stub player does); SetPlayer swaps it.
#pragma once

#include <functional>
#include <memory>

namespace Tugwick::Ads {

using Reward = std::function<void()>;

class Player {
 public:
  virtual ~Player() = default;
  virtual void ShowReward(Reward reward) = 0;
  virtual void ShowBanner() {}
  virtual void CloseBanner() {}
  virtual void ShowNative() {}
};

// Installs the stub player once per world; later calls keep the player there is.
void Init();
// Replaces the current world's player (tests: a video left before its end).
void SetPlayer(std::shared_ptr<Player> player);

void ShowReward(Reward reward);
void ShowBanner();
void CloseBanner();
void ShowNative();

}  // namespace Tugwick::Ads
