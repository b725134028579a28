/*
 * Runs the combo clock: StartTimer opens a window and raises the count, and Update drains the
 * window and returns the count to 0 once it has run out.
 */
#include "goodssort/level/combo_manager.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/scene/random.h"
#include "engine/scene/time.h"
#include "engine/scene/world.h"
#include "goodssort/data/player.h"
#include "goodssort/data/u_event_handler.h"
#include "goodssort/level/container.h"
#include "goodssort/level/good.h"
#include "goodssort/level/good_manager.h"
#include "goodssort/level/input_manager_3d.h"
#include "goodssort/level/level_manager.h"
#include "goodssort/level/level_screen.h"
#include "goodssort/level/motion.h"
#include "goodssort/level/time_manager.h"
#include "goodssort/level/vibration_manager.h"

using Utilities::UEventHandler;

namespace UI {

// The length is worked out before HandleTimer raises the count: with the default fields, counts 0,
// 1 and 2 give 12, 11.4 and 10.83 seconds.
void ComboManager::StartTimer() { HandleTimer(baseComboTime * std::pow(timerRate, static_cast<float>(comboAmount))); }

void ComboManager::HandleTimer(float window) {
  comboTime = window;
  timer = window;
  ++comboAmount;
  isTiming = true;
  UEventHandler::OnStartCombo(comboAmount);
}

void ComboManager::StopTimer() {
  isTiming = false;
  comboAmount = 0;
  UEventHandler::OnStopCombo();
}

void ComboManager::Update() {
  if (auto* ui = GoodsSort::LevelScreen::Current()) ui->SetComboFill(comboTime > 0 ? timer / comboTime : 0);
  auto* tm = GamePlay::Time::TimeManager::Instance();
  // A pause keeps both the remaining time and the count.
  if (tm && tm->timePause) return;
  if (isTiming && timer > 0) {
    timer -= engine::Time::deltaTime();
  } else {
    // Idle frames come here too, so OnStopCombo is called repeatedly between combos, not once per
    // combo.
    isTiming = false;
    comboAmount = 0;
    UEventHandler::OnStopCombo();
  }
}

}  // namespace UI
