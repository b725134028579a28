/*
 * Copies the player's stars and unlock progress into the widgets once per opening, so later
 * changes to Player do not show until the panel is enabled again. Disabling it closes the banner
 * and reports entering the level, the counterpart of OnEnable.
 */
#include "goodssort/ui/victory_panel.h"

#include "ads/sdk_listener.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "goodssort/data/player.h"
#include "goodssort/data/u_event_handler.h"
#include "goodssort/ui/panel_ads.h"

namespace UI {

using GamePlay::Player;
using Utilities::UEventHandler;

void VictoryPanel::OnEnable() {
  if (Player* p = Player::Instance()) {
    if (victoryUnlockProgressText)
      victoryUnlockProgressText->text =
          std::to_string(p->productUnlockProgress) + "/" + std::to_string(p->unlockDistance);
    // The casts keep the fraction: 3 of 4 fills 0.75, where integer division would give 0. A
    // distance of zero or less leaves the bar empty instead of dividing by it.
    if (victoryUnlockProgress)
      victoryUnlockProgress->fillAmount =
          p->unlockDistance > 0 ? static_cast<float>(p->productUnlockProgress) / static_cast<float>(p->unlockDistance)
                                : 0.0f;
    if (starText) starText->text = std::to_string(p->levelStar);
  }
  SDKExtension::SDKListener::ShowBannerAndNative();
  UEventHandler::OnLeaveLevel();
}

void VictoryPanel::OnDisable() {
  SDKExtension::SDKListener::CloseBanner();
  UEventHandler::OnEnterLevel();
}

}  // namespace UI
