/*
 * Runs the four prop buttons from one table of PropButton rows. A click on hint, freeze or magic
 * wand goes through UseProp, which either spends a unit and triggers the effect or opens the
 * purchase panel; a purchase comes back through the static Grant. Refresh takes another path,
 * ClickRefresh and the RefreshIE coroutine, because it shows a message before it spends. The
 * counts themselves live in Player, and the bar's texts and free flags are renewed from them
 * through SetPropText.
 */
#include "goodssort/ui/bottom_panel.h"

#include "engine/core/log.h"
#include "goodssort/data/player.h"
#include "goodssort/level/audio_manager.h"
#include "goodssort/level/prop_manager.h"
#include "goodssort/level/time_manager.h"
#include "goodssort/ui/buy_prop_panel.h"
#include "goodssort/ui/level_ui_manager.h"

namespace UI {

using GamePlay::Player;
using GamePlay::Prop::PropManager;
using GamePlay::Time::TimeManager;

void BottomPanel::Start() {
  SetHintText();
  SetFrozenText();
  SetMagicText();
  SetRefershText();
}

// One prop button of the bar: the stored count it spends, what it does, its read-out and its offer.
struct BottomPanel::PropButton {
  // These are pointers to members, not to objects: a row is joined to the live Player, PropManager
  // or bar only at the moment of use, as in p->*prop.amount. The constant table can therefore
  // serve across scene loads, whichever instances exist then.
  int Player::*amount;
  void (Player::*add)(int);
  void (PropManager::*use)();
  std::string BottomPanel::*text;
  bool BottomPanel::*free;
  // Holds one instantiation of ShowBuyPanel, so the row also chooses the class of the purchase
  // panel.
  void (LevelUIManager::*open)(std::shared_ptr<engine::Sprite>, int, const std::string&);
  std::shared_ptr<engine::Sprite> BottomPanel::*sprite;
  int price;
  const char* description;
  const char* boughtLog = nullptr;  // logged when a unit is bought
};

// Designated initialisers must follow the order in which PropButton declares its members.
// boughtLog is left out here and stays null, so Grant logs nothing for this prop.
const BottomPanel::PropButton BottomPanel::kHint{.amount = &Player::hintAmount,
                                                 .add = &Player::AddHint,
                                                 .use = &PropManager::Hint,
                                                 .text = &BottomPanel::hintAmountText,
                                                 .free = &BottomPanel::hintFree,
                                                 .open = &LevelUIManager::ShowBuyPanel<PropPanel::BuyHintPanel>,
                                                 .sprite = &BottomPanel::buyHintSprite,
                                                 .price = 400,
                                                 .description = "使用消除道具，可以消除一组货物"};
// The 20 seconds in the description are display text only; the row passes no duration to Froze.
const BottomPanel::PropButton BottomPanel::kFreeze{.amount = &Player::frozenAmount,
                                                   .add = &Player::AddFrozen,
                                                   .use = &PropManager::Froze,
                                                   .text = &BottomPanel::frozenAmountText,
                                                   .free = &BottomPanel::frozenFree,
                                                   .open = &LevelUIManager::ShowBuyPanel<PropPanel::BuyFrozePanel>,
                                                   .sprite = &BottomPanel::buyFrozenSprite,
                                                   .price = 300,
                                                   .description = "使用冰冻道具，时间静止20秒"};
const BottomPanel::PropButton BottomPanel::kMagic{.amount = &Player::magicWandAmount,
                                                  .add = &Player::AddMagic,
                                                  .use = &PropManager::Magic,
                                                  .text = &BottomPanel::magicAmountText,
                                                  .free = &BottomPanel::magicFree,
                                                  .open = &LevelUIManager::ShowBuyPanel<PropPanel::BuyMagicPanel>,
                                                  .sprite = &BottomPanel::buyMagicSprite,
                                                  .price = 500,
                                                  .description = "使用魔术棒可以转化出更多同类货物",
                                                  .boughtLog = "购买魔杖"};
// The refresh spends through its own routine; the table serves its read-out and its offer.
const BottomPanel::PropButton BottomPanel::kRefresh{.amount = &Player::refreshAmount,
                                                    .add = &Player::AddRefresh,
                                                    .use = &PropManager::Refresh,
                                                    .text = &BottomPanel::refreshText,
                                                    .free = &BottomPanel::refreshFree,
                                                    .open = &LevelUIManager::ShowBuyPanel<PropPanel::BuyRefreshPanel>,
                                                    .sprite = &BottomPanel::buyRefreshSprite,
                                                    .price = 700,
                                                    .description = "使用刷新道具，可以重排货物摆放",
                                                    .boughtLog = "购买刷新"};

// The flag is only ever raised here: an amount of 0 gives "0" and sets it, an amount of 3 gives
// "3" and leaves it as it was. Lowering it is up to Grant.
void BottomPanel::SetAmountText(std::string& text, int amount, bool& free) {
  text = std::to_string(amount);
  if (amount == 0) free = true;
}
// Without a player both the label and the flag keep their last values.
void BottomPanel::SetPropText(const PropButton& prop) {
  if (Player* p = Player::Instance()) SetAmountText(this->*prop.text, p->*prop.amount, this->*prop.free);
}
void BottomPanel::SetHintText() { SetPropText(kHint); }
void BottomPanel::SetFrozenText() { SetPropText(kFreeze); }
void BottomPanel::SetMagicText() { SetPropText(kMagic); }
void BottomPanel::SetRefershText() { SetPropText(kRefresh); }

// Static, so a purchase panel can call it without holding the bar. The unit is credited to the
// player first, and the bar is updated only if the level screen has one.
void BottomPanel::Grant(const PropButton& prop) {
  if (prop.boughtLog) engine::Log::Info("{}", prop.boughtLog);
  if (Player* p = Player::Instance()) (p->*prop.add)(1);
  auto* ui = LevelUIManager::Instance();
  if (BottomPanel* bar = ui ? ui->bottomPanel.get() : nullptr) {
    // Lowered before the label is renewed, because SetPropText raises the flag again if the count
    // is still 0. From 0 units, one purchase gives a lowered flag and the text "1".
    bar->*prop.free = false;
    bar->SetPropText(prop);
  }
}

void BottomPanel::ShowBuyPanel(const PropButton& prop) {
  if (auto* ui = LevelUIManager::Instance()) (ui->*prop.open)(this->*prop.sprite, prop.price, prop.description);
}

// Returns false both when a singleton is missing and when the purchase panel was opened instead,
// which lets ClickMagic play its sound for a real use only.
bool BottomPanel::UseProp(const PropButton& prop) {
  Player* p = Player::Instance();
  PropManager* props = PropManager::Instance();
  if (!p || !props) return false;
  // Remembered before spending, since the count changes below: with 1 unit left it drops to 0 and
  // raises the flag, yet the result is still true.
  const bool used = p->*prop.amount > 0;
  if (used) {
    (p->*prop.add)(-1);
    (props->*prop.use)();
    if (p->*prop.amount == 0) this->*prop.free = true;
  } else {
    ShowBuyPanel(prop);
  }
  SetPropText(prop);
  return used;
}

void BottomPanel::ClickHint() { UseProp(kHint); }

void BottomPanel::ClickFroze() {
  auto* tm = TimeManager::Instance();
  // During timePause the press is dropped entirely: no unit is spent and no purchase panel opens.
  if (tm && tm->timePause) return;
  UseProp(kFreeze);
}

void BottomPanel::ClickMagic() {
  if (!UseProp(kMagic)) return;
  if (auto* am = Audio::AudioManager::Instance()) am->PlaySound(am->upgrade);
}

void BottomPanel::ClickRefresh() {
  // A second press while a refresh runs would spend a unit twice: it is refused.
  if (refreshRunning_) return;
  Player* p = Player::Instance();
  // With nothing left the offer opens and the coroutine is not started, so refreshRunning_ stays
  // false and the button works again after a purchase.
  if (p->refreshAmount <= 0) {
    ShowBuyPanel(kRefresh);
    SetRefershText();
    return;
  }
  if (auto* am = Audio::AudioManager::Instance()) am->PlaySound(am->upgrade);
  StartCoroutine(RefreshIE());
  SetRefershText();
}

engine::Routine BottomPanel::RefreshIE() {
  // Raised before the first suspension, so that ClickRefresh refuses presses while the message is
  // showing, and lowered only after the unit has been spent.
  refreshRunning_ = true;
  if (auto* props = PropManager::Instance()) props->DoRefreshAnim(engine::Vector3::zero(), false);
  if (auto* ui = LevelUIManager::Instance()) co_await ui->ShowHintIE("使用刷新成功!");
  // Looked up after the co_await and not before it, since objects may have gone while the routine
  // was suspended.
  Player* p = Player::Instance();
  auto* props = PropManager::Instance();
  // Spending and reshuffling go together: if either singleton is missing, neither happens, but the
  // flag below is still lowered.
  if (p && props) {
    p->AddRefresh(-1);
    props->Refresh();
    if (p->refreshAmount == 0) refreshFree = true;
  }
  SetRefershText();
  refreshRunning_ = false;
}

}  // namespace UI
