/*
 * Clears matching rows and drives what follows. CheckContainerRemove tests a shelf, then runs
 * ClearContainer, ShowPreservedGoodBehind and CheckNextLevel in that order. ClearContainer
 * animates the goods and books stars and progress on the Player, while the middle good starts the
 * flying stars, the combo label and the combo event. The combo count from before the clear is kept
 * in comboBeforeClear_, because the timer raises the count before the clear is over. Managers and
 * the level screen are looked up on use and may be absent, in which case their part is skipped.
 */
#include "goodssort/level/game_manager.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/scene/random.h"
#include "engine/scene/time.h"
#include "engine/scene/world.h"
#include "engine/tween/tween.h"
#include "engine/ui/graphic.h"
#include "goodssort/data/data_manager.h"
#include "goodssort/data/player.h"
#include "goodssort/data/u_event_handler.h"
#include "goodssort/level/combo_manager.h"
#include "goodssort/level/container.h"
#include "goodssort/level/effect_manager.h"
#include "goodssort/level/good.h"
#include "goodssort/level/good_manager.h"
#include "goodssort/level/input_manager_3d.h"
#include "goodssort/level/level_manager.h"
#include "goodssort/level/level_screen.h"
#include "goodssort/level/motion.h"
#include "goodssort/level/star_effect.h"
#include "goodssort/level/time_manager.h"
#include "goodssort/level/vibration_manager.h"

using GamePlay::Container;
using GamePlay::Good;
using GamePlay::Player;
using Utilities::UEventHandler;

void GameManager::Describe(engine::Fields<GameManager>& f) {
  f.Field("collectEffect", &GameManager::collectEffect)
      .Field("generateStarAmount", &GameManager::generateStarAmount)
      .Field("starPrefab", &GameManager::starPrefab)
      .Field("goodUnlock", &GameManager::goodUnlock)
      .Field("comboPrefabs", &GameManager::comboPrefabs)
      .Field("combosParent", &GameManager::combosParent);
}

// A row clears only when every front slot holds a good and all types agree; on a shelf of four
// slots, three alike are not enough.
bool GameManager::CheckContainerRemove(Container* container) {
  if (container->goodList.size() < 3) return false;  // a shelf of fewer slots never clears
  for (auto& g : container->goodList)
    if (!g || !g->goodData) return false;
  Data::GoodType type = container->goodList[0]->goodData->goodType;
  int count = 0;
  for (auto& g : container->goodList) {
    if (!g || g->goodData->goodType != type) return false;
    ++count;
  }
  if (count < 3) return false;
  // The order matters. Revealing first would reset isPreserved on the back row, and ClearContainer
  // would collect those goods too. The end check needs the cleared count that ClearContainer has
  // just raised.
  ClearContainer(container);
  ShowPreservedGoodBehind(container);
  CheckNextLevel();
  return true;
}

void GameManager::ClearContainer(Container* container) {
  auto* combo = UI::ComboManager::Instance();
  // Taken before StartTimer raises the count, for GenerateCombo: the first clear of a chain sees 0
  // and the second sees 1.
  comboBeforeClear_ = combo ? combo->comboAmount : 0;
  for (Good* g : container->GetComponentsInChildren<Good>())
    if (g->goodData && !g->goodData->isPreserved) CollectAnimIE(g);
  // The shelf gives a short squash as its row goes.
  engine::DOTween::Kill(container->transform(), true);
  // The kill above completes a punch still running, so this one starts from the shelf's resting
  // scale and quick clears do not add up.
  engine::DOPunchScale(container->transform(), {0.06f, -0.09f, 0}, 0.3f, 5, 0.6f);
  Player* p = Player::Instance();
  // Without a Player the goods still vanish, but no combo, stars, progress or vibration follow.
  if (!p) return;
  p->levelGoodCleared += 3;
  if (combo) combo->StartTimer();
  // Read after StartTimer, so it includes this clear: the third clear of a chain finds 2, raises
  // it to 3 and earns 3 stars. The star text itself follows later, through SetStarIE.
  int stars = combo ? combo->comboAmount : 1;
  p->levelStar += stars;
  p->starAmount += stars;
  p->SetStar();
  SetProgress(p->levelGoodCleared);
  GoodsSort::VibrateOnClear();
  engine::Log::Info("全部相同,消除货物");
}

void GameManager::CollectAnimIE(Good* good) {
  GoodsSort::MoveGood(good, {0, 0, 1.5f}, 0.2f, GoodsSort::MoveSpace::Local);
  // Only the good in the second position does this, so stars, label and event come once per row.
  // It happens before MergeAnim is started, which shifts the good and would move the point the
  // stars fly from.
  if (good->goodData->goodPos == Data::GoodPos::Second) {
    GenerateStar(good);
    GenerateCombo(good->transform()->position());
    UEventHandler::InvokeOnCombo();
  }
  good->StartCoroutine(MergeAnim(good, 0.2f));
}

engine::Routine GameManager::MergeAnim(Good* good, float animTime) {
  Data::GoodPos pos = good->goodData->goodPos;
  // From here the data no longer names the old type, although the object lives on until its move
  // ends.
  good->goodData->goodType = Data::GoodType::None;
  engine::Vector3 lp = good->transform()->localPosition;
  lp.y += goodAnimYOffset;
  good->transform()->localPosition = lp;
  good->gameObject()->tag = "Untagged";
  // The target is in the slot's own space: the first good goes to +1.5 and the others, bar the
  // second, to -1.5, so the outer goods close in on the middle.
  float x = pos == Data::GoodPos::First ? 1.5f : pos == Data::GoodPos::Second ? 0.0f : -1.5f;
  // A pop: the good swells, then shrinks into the middle one.
  engine::Transform* t = good->transform();
  engine::Vector3 size = t->localScale;
  engine::DOTween::Kill(t);
  // The two steps share animTime: at 0.2 s the good swells to 1.3 times its size in 0.08 s, then
  // shrinks to 0.35 times in 0.12 s.
  engine::DOTween::Sequence()
      .Append(engine::DOScale(t, size * 1.3f, animTime * 0.4f).SetEase(engine::Ease::OutQuad))
      .Append(engine::DOScale(t, size * 0.35f, animTime * 0.6f).SetEase(engine::Ease::InQuad))
      .SetTarget(t);
  engine::RoutineHandle move = GoodsSort::MoveGood(good, {x, 0.5f, 1.5f}, animTime, GoodsSort::MoveSpace::Local);
  co_await move;
  // The move is given the same animTime as the two scale steps together, so destroying the good
  // after it does not cut the pop short.
  engine::Destroy(good->gameObject());
}

void GameManager::ShowPreservedGoodBehind(Container* c) {
  for (size_t i = 0; i < c->preservedGoodList.size(); ++i) {
    Good* g = c->preservedGoodList[i].get();
    if (!g) continue;
    engine::Transform* slot = c->FrontSlot(static_cast<int>(i));
    if (!slot) continue;  // a back slot without a front slot keeps its good
    // Keeping the world position leaves the good where it is seen; the move below then slides it
    // to the slot's origin over half a second.
    g->transform()->SetParent(slot, engine::KeepWorld::Yes);
    GoodsSort::MoveGood(g, engine::Vector3::zero(), 0.5f, GoodsSort::MoveSpace::Local);
    // Must be cleared before InitContainer below, where AddGoodsToList picks the list by this
    // flag.
    g->goodData->isPreserved = false;
    GoodsSort::FadeGoodColor(g, engine::Color::white(), 0.5f);
    g->gameObject()->layer = Control::kGoodLayer;
    g->gameObject()->tag = "Good";
    // In bounds because FrontSlot(i) exists and goodList was sized by the front slot count in
    // Awake; slots added later would break this.
    c->goodList[i] = g;
  }
  for (auto& h : c->preservedGoodList) h = nullptr;
  // Brings the next queued layer into the back row, if there is one, and indexes the shelf anew.
  c->InitContainer();
}

void GameManager::CheckAllContainer(const std::vector<Container*>& list) {
  for (Container* c : list) {
    // A successful check has already revealed the back row, so it is revealed here only after a
    // failed one. The second check lets a row that comes forward already matching clear in the
    // same pass.
    if (!CheckContainerRemove(c)) ShowPreservedGoodBehind(c);
    CheckContainerRemove(c);
  }
  engine::Log::Info("检测所有货柜");
}

// Reveals the back row only where the front row is wholly empty; a single good left in front holds
// it back. Matches are not tested here.
void GameManager::CheckAllContainer2(const std::vector<Container*>& list) {
  for (Container* c : list) {
    bool empty = true;
    for (auto& g : c->goodList)
      if (g) empty = false;
    if (empty) ShowPreservedGoodBehind(c);
  }
  engine::Log::Info("检测所有货柜2");
}

void GameManager::CheckNextLevel() {
  Player* p = Player::Instance();
  auto* lm = Level::LevelManager::Instance();
  if (!p || !lm) return;
  // The goal is the sum of both amounts: with 60 and 6, clearing 60 goods does not end the level
  // and 66 does.
  if (p->levelGoodCleared >= lm->totalGoodAmounts + p->continueGoodAmount) GoNextLevel();
}

void GameManager::OnEnable() {
  UEventHandler::NewGoodsUnlocked().Add(this, &GameManager::HandleNewGoodsUnlocked);
  UEventHandler::LevelProgressChange().Add(this, &GameManager::HandleLevelProgressChange);
}

void GameManager::OnDisable() {
  UEventHandler::NewGoodsUnlocked().Remove(this, &GameManager::HandleNewGoodsUnlocked);
  UEventHandler::LevelProgressChange().Remove(this, &GameManager::HandleLevelProgressChange);
}

void GameManager::HandleNewGoodsUnlocked(int level) {
  // The lookup needs both managers; the panel and the shown goods do not depend on it.
  if (auto* dm = PlatformSDK::DataManager::Instance(); dm && GamePlay::GoodManager::Instance())
    dm->StartFindID(level, GamePlay::GoodManager::Instance()->goodPrefabs);
  if (auto* ui = GoodsSort::LevelScreen::Current()) ui->ShowUnlockNewGoodPanel();
  ShowUnlockGoods();
}

void GameManager::HandleLevelProgressChange() {
  if (Player* p = Player::Instance()) SetProgress(p->levelGoodCleared);
  StartCoroutine(CheckAllContainerIE());
  CheckNextLevel();
}

engine::Routine GameManager::CheckAllContainerIE() {
  // A good leaving through MergeAnim exists for another 0.2 s, and until then its handle keeps the
  // row from counting as empty. Half a second lets it go first.
  co_await engine::WaitForSeconds(0.5);
  if (auto* lm = Level::LevelManager::Instance()) CheckAllContainer2(lm->ContainerList());
}

void GameManager::GoNextLevel() {
  UEventHandler::OnLevelPass();
  if (auto* tm = GamePlay::Time::TimeManager::Instance()) tm->isPause = true;
  Player* p = Player::Instance();
  if (!p) return;
  auto* ui = GoodsSort::LevelScreen::Current();
  if (ui) ui->SetLevelPassStarText(std::to_string(p->levelStar));
  p->currentLevel += 1;
  p->SetAllData();
  // The progress is read after SetAllData, so the panel depends on the value that call leaves
  // behind.
  if (p->productUnlockProgress > 0 && ui) ui->ShowVictoryPanel();
}

// Uses the same total as CheckNextLevel, so the bar is full when the level ends: 12 of 60 gives
// "12/60" and a fill of 0.2. A total of 0 gives an empty bar instead of a division by zero.
void GameManager::SetProgress(int goodCleared) {
  int total = (Level::LevelManager::Instance() ? Level::LevelManager::Instance()->totalGoodAmounts : 0) +
              (Player::Instance() ? Player::Instance()->continueGoodAmount : 0);
  if (auto* ui = GoodsSort::LevelScreen::Current())
    ui->SetProgressUI(std::to_string(goodCleared) + "/" + std::to_string(total),
                      total > 0 ? static_cast<float>(goodCleared) / static_cast<float>(total) : 0.0f);
}

void GameManager::SetStar() {
  auto* ui = GoodsSort::LevelScreen::Current();
  if (Player* p = Player::Instance(); ui && p) ui->SetStarText(std::to_string(p->levelStar));
}

void GameManager::SetLevel() {
  auto* ui = GoodsSort::LevelScreen::Current();
  if (Player* p = Player::Instance(); ui && p) ui->SetLevelTextText("Lv." + std::to_string(p->currentLevel));
}

void GameManager::SetAllUI() {
  if (Player* p = Player::Instance()) SetProgress(p->levelGoodCleared);
  SetLevel();
  SetStar();
}

void GameManager::GenerateStar(Good* good) {
  engine::Camera* cam = engine::Camera::main();
  engine::Vector3 world = good->transform()->position();
  FlyStars(world, cam ? cam->WorldToScreenPoint(world) : engine::Vector3::zero());
}

void GameManager::GenerateStar(engine::Vector3 screenPos) {
  engine::Camera* cam = engine::Camera::main();
  engine::Vector3 under = screenPos;
  // The z of a screen point is its depth from the camera, so a camera at z = -12 needs 12 to reach
  // the shelves' plane.
  under.z = cam ? std::fabs(cam->transform()->position().z) : 0;  // the shelves stand at z = 0
  FlyStars(cam ? cam->ScreenToWorldPoint(under) : engine::Vector3::zero(), screenPos);
}

void GameManager::FlyStars(engine::Vector3 worldPos, engine::Vector3 screenPos) {
  if (collectEffect) Effect::PlayEffect(*collectEffect, worldPos + engine::Vector3{0, 0, -3}, 1.0f);
  auto* ui = GoodsSort::LevelScreen::Current();
  engine::Transform* canvas = ui ? ui->StarCanvas() : nullptr;
  engine::Transform* target = ui ? ui->StarTarget() : nullptr;
  for (int i = 0; i < generateStarAmount; ++i) {
    // The first star always takes 0.5 s, and the star text is refreshed after the same time, as it
    // lands; the others arrive between 0.5 and 1 s. The refresh is started before the checks
    // below, so it comes even when no star can be shown. The number of flying stars is only for
    // show and does not affect the stars earned.
    float flight = i == 0 ? 0.5f : engine::Random::Range(0.5f, 1.0f);
    if (i == 0) StartCoroutine(SetStarIE(flight));
    if (!starPrefab || !canvas || !target) continue;
    engine::Quaternion tilt = engine::Quaternion::Euler(0, 0, engine::Random::Range(-15.0f, 15.0f));
    engine::GameObject* star = engine::Instantiate(*starPrefab, screenPos, tilt, canvas);
    auto* effect = star->GetComponent<GamePlay::StarEffect>();
    if (!effect) effect = star->AddComponent<GamePlay::StarEffect>();
    effect->Fly(target, flight);
  }
}

engine::Routine GameManager::SetStarIE(float time) {
  co_await engine::WaitForSeconds(time);
  SetStar();
}

void GameManager::GenerateCombo(engine::Vector3 goodPos) {
  int n = comboBeforeClear_;
  // The first clear of a chain gets no label and leaves lastComboLabel as it was.
  if (n == 0) return;
  if (comboPrefabs.empty()) {
    lastComboLabel = n < 6 ? n : engine::Random::Range(0, 6);
    return;
  }
  int count = static_cast<int>(comboPrefabs.size());
  // Counts below 6 choose their own label, wrapped to the list: with 4 prefabs, count 5 takes
  // entry 1. From 6 on the choice is random.
  lastComboLabel = n < 6 ? n % count : engine::Random::Range(0, count);
  engine::GameObject* tpl = comboPrefabs[static_cast<size_t>(lastComboLabel)].get();
  engine::Camera* cam = engine::Camera::main();
  if (!tpl || !combosParent || !cam) return;
  engine::Vector3 at = cam->WorldToScreenPoint(goodPos + engine::Vector3{0, 3, 0});
  // Drops the camera depth that WorldToScreenPoint leaves in z.
  at.z = 0;
  engine::GameObject* label = engine::Instantiate(*tpl, at, engine::Quaternion::identity(), combosParent.get());
  StartCoroutine(ComboIE(label));
}

engine::Routine GameManager::ComboIE(engine::GameObject* label) {
  // The routine runs on the manager, not on the label, so the label may be destroyed during a
  // wait; the handle is tested after each one.
  engine::Handle<engine::GameObject> alive = label;
  label->transform()->localScale = engine::Vector3::zero();
  engine::DOScale(label->transform(), 0.8f, 0.5f).SetEase(engine::Ease::OutBack);
  co_await engine::WaitForSeconds(0.5f);
  if (!alive) co_return;
  for (engine::Graphic* g : label->GetComponentsInChildren<engine::Graphic>()) {
    // Each graphic fades from its own alpha, and the callback holds a handle because it runs on
    // later frames, when the graphic may be gone.
    engine::Handle<engine::Graphic> graphic = g;
    float alpha = g->color.a;
    engine::DOVirtual::Float(alpha, 0, 0.3f, [graphic](float a) {
      if (graphic) graphic->color.a = a;
    }).SetTarget(label);
  }
  co_await engine::WaitForSeconds(0.3f);
  if (alive) engine::Destroy(alive.get());
}

void GameManager::ShowUnlockGoods() {
  auto* gm = GamePlay::GoodManager::Instance();
  auto* ui = GoodsSort::LevelScreen::Current();
  if (!gm || !ui || !goodUnlock || gm->goodPrefabs.size() < 6) return;
  size_t count = gm->goodPrefabs.size();
  for (int k = 0; k < 6 && k < goodUnlock->transform()->childCount(); ++k) {
    // Takes the last six templates: with 20 of them, places 0 to 5 show entries 14 to 19. Fewer
    // than six templates show nothing.
    engine::GameObject* tpl = gm->goodPrefabs[count - 6 + static_cast<size_t>(k)].get();
    if (!tpl) continue;
    engine::Transform* shown = ui->PlaceUnlockedGood(goodUnlock->transform()->GetChild(k), *tpl);
    if (!shown) continue;
    // A flat picture turned edge-on would vanish: each new good sways about its upright axis
    // within ±kSway degrees (its width never under cos kSway of itself), back and forth.
    constexpr float kSway = 35;
    // Starting at one end lets the yoyo loop swing evenly through the front view: 1.25 s each way,
    // without end.
    shown->SetLocalEulerAngles({0, -kSway, 0});
    engine::DOLocalRotate(shown, {0, kSway, 0}, 1.25f)
        .SetEase(engine::Ease::InOutSine)
        .SetLoops(-1, engine::LoopType::Yoyo);
  }
}
