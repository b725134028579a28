#include "startup/start_loading_ui.h"

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world_instance.h"
#include "engine/tween/tween_widgets.h"
#include "engine/ui/ui.h"
#include "resources/app_settings.h"
#include "resources/driving_remote_game_config.h"
#include "startup/start_ads.h"
#include "startup/start_ui_manager.h"

void StartLoadingUI::Start() {
  if (progress) engine::DOValue(progress.get(), 1.0f, FILL_SECONDS);
  StartCoroutine(NoticeIE());
  StartCoroutine(HideIE());
}

engine::Routine StartLoadingUI::NoticeIE() {
  co_await engine::WaitForInstance<DrivingRemoteGameConfig>();
  if (!authorText) co_return;
  if (!DrivingRemoteGameConfig::Instance()->isAudit) authorText->text = AppSettings::Current().rightsNotice;
  authorText->gameObject()->SetActive(true);
}

engine::Routine StartLoadingUI::HideIE() {
  co_await engine::WaitForSeconds(SHOW_SECONDS);
  gameObject()->SetActive(false);
  engine::Log::Info("StartLoading Disabled");
  if (auto* ui = UI::StartUIMananger::Instance()) ui->isLoaded = true;
  Startup::ShowBannerAndNative();
}
