/*
 * Fills the page in one pass from two sources: the player singleton for the star total and current
 * level, and the stored level records for the rows.
 */
#include "goodssort/ui/rank_page.h"

#include "engine/scene/game_object.h"
#include "engine/ui/text.h"
#include "goodssort/data/level_records.h"
#include "goodssort/data/player.h"

namespace UI {

void RankPage::Fill() {
  if (GamePlay::Player* p = GamePlay::Player::Instance()) {
    if (starText) starText->text = std::to_string(p->starAmount);
    if (levelText) levelText->text = "第 " + std::to_string(p->currentLevel) + " 关";
  }
  std::vector<Data::LevelRecord> best = Data::LevelRecords::Best(rows.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    engine::Text* row = rows[i].get();
    if (!row) continue;
    // Rows past the end of the records are hidden: with 5 rows and 3 records, rows 3 and 4 are
    // switched off.
    row->gameObject()->SetActive(i < best.size());
    if (i < best.size())
      row->text =
          std::to_string(i + 1) + ".  第 " + std::to_string(best[i].level) + " 关   ⭐ " + std::to_string(best[i].stars);
  }
  if (emptyText) emptyText->gameObject()->SetActive(best.empty());
}

}  // namespace UI
