/*
 * Copies the read-outs held by LevelUIManager to the labels and sliders on each LateUpdate, so
 * data flows one way and nothing is kept here. Without a manager the frame is skipped, and an
 * unassigned label or slider is passed over.
 */
#include "goodssort/ui/level_hud_view.h"

#include "goodssort/data/player.h"
#include "goodssort/ui/bottom_panel.h"
#include "goodssort/ui/level_ui_manager.h"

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
  if (comboBar) {
    // An empty track would read as a stray line: the bar shows only while a combo runs.
    if (comboBar->gameObject()->activeSelf() != ui->comboVisible) comboBar->gameObject()->SetActive(ui->comboVisible);
    comboBar->value = ui->comboFill;
  }
  if (UI::BottomPanel* bar = ui->bottomPanel.get()) {
    const std::pair<const std::string*, bool> props[] = {{&bar->hintAmountText, bar->hintFree},
                                                         {&bar->frozenAmountText, bar->frozenFree},
                                                         {&bar->magicAmountText, bar->magicFree},
                                                         {&bar->refreshText, bar->refreshFree}};
    // The badge replaces the number only when the count is "0" and the free flag is set: "0" with
    // free shows "免费", "3" with free still shows "3". The loop stops at the shorter of the two
    // lists.
    for (size_t i = 0; i < propCounts.size() && i < std::size(props); ++i)
      if (propCounts[i]) propCounts[i]->text = props[i].second && *props[i].first == "0" ? "免费" : *props[i].first;
  }
}

}  // namespace UI
