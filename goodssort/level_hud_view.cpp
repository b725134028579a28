/*
 * Copies the level screen's read-outs from the LevelUIManager singleton into optional labels and
 * bars on every LateUpdate. Data flows one way, so a value changed here would be overwritten on
 * the next pass.
 */
#include "goodssort/level_hud_view.h"

#include "goodssort/level_ui_manager.h"
#include "goodssort/player.h"

namespace UI {

void LevelHudView::LateUpdate() {
  auto* ui = LevelUIManager::Instance();
  if (!ui) return;
  if (levelLabel) levelLabel->text = ui->levelText;
  if (timeLabel) timeLabel->text = ui->timeText;
  if (progressLabel) progressLabel->text = ui->progressText;
  if (starLabel) starLabel->text = "⭐ " + ui->starText;
  if (comboLabel) comboLabel->text = ui->comboVisible ? ui->comboText : "";
  if (hintLabel) hintLabel->text = ui->hintVisible ? ui->hintText : "";
  if (progressBar) progressBar->value = ui->progressSlider;
  if (comboBar) comboBar->value = ui->comboVisible ? ui->comboFill : 0;
  if (counterLabel) {
    std::string counts;
    // The prefix goes before the first live counter only: shelves reading 3 and 5 give "单推 3  5".
    // With no live counter the label is emptied.
    for (auto& [shelf, view] : ui->containerDanTuiViewDic)
      if (view) counts += (counts.empty() ? "单推 " : "  ") + view->numText;
    counterLabel->text = counts;
  }
}

}  // namespace UI
