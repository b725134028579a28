/*
 * Waits for the remote switches, then fills in and shows the label.
 */
#include "resources/rights_notice.h"

#include "engine/scene/world_instance.h"
#include "engine/ui/text.h"
#include "resources/app_settings.h"
#include "resources/driving_remote_game_config.h"

engine::Routine ShowRightsNotice(engine::Handle<engine::Text> label) {
  if (!DrivingRemoteGameConfig::Instance()) co_await engine::WaitForInstance<DrivingRemoteGameConfig>();
  // The label may have gone with its screen during the wait, so it is checked afterwards.
  if (!label) co_return;
  if (!DrivingRemoteGameConfig::Instance()->isAudit) label->text = AppSettings::Current().rightsNotice;
  label->gameObject()->SetActive(true);
}
