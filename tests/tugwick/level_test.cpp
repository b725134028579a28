// The level's clear and loss decisions, the shake group, the pull-out help, the moves allowance
// and described levels.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "tests/tugwick/tugwick_fixture.h"
#include "tugwick/level/ice_block.h"
#include "tugwick/level/level_initializer.h"

namespace tugwick_test {
namespace {

// A row of hooks along z, each pulled up with nothing above it.
std::vector<HookSpec> FreeHooks(int n, int frozen = 0) {
  // The first hooks of the row get one stage of ice each and the rest none. FreeHooks(6, 2) gives
  // F0 to F5 at z = 0 to 40, with F0 and F1 frozen.
  std::vector<HookSpec> hooks;
  for (int i = 0; i < n; ++i)
    hooks.push_back({"F" + std::to_string(i), {0, 0, 8.0f * static_cast<float>(i)}, {0, 1, 0}, 1, i < frozen ? 1 : 0});
  return hooks;
}

// A setting of 2 for two plain hooks allows exactly two moves. Both are spent at the press, while
// the hooks are still on their way, so having no moves left must not count as a loss yet.
TEST_F(TugwickTest, TheLastHookLeavingWithTheLastMoveClearsTheLevelAndIsNoLoss) {
  Play(FreeHooks(2), 2);
  Pull("F0");
  Pull("F1");
  EXPECT_EQ(gc->LeftMove(), 0);
  h.RunFor(1.6);
  EXPECT_EQ(ui->clears, 1);
  EXPECT_EQ(ui->fails, 0);
  // The end of the level switches input off.
  EXPECT_FALSE(gc->inputController->IsEnable());
}

TEST_F(TugwickTest, WithNoMovesLeftATravellingHookDecidesNotTheSentBackOne) {
  // A hits B and comes back while C, pulled with the last move, is still on its way out.
  Play({{"A", {0, 0, 0}, {1, 0, 0}}, {"B", {8, 0, 0}, {0, 1, 0}}, {"C", {0, 0, 16}, {0, 1, 0}}}, 3);
  Pull("A");
  Pull("C");
  // Two of the three moves are spent; this takes the last one away while A and C are both
  // travelling.
  gc->SetMoves(0);
  // A is sent back first, at a moment with no moves left. The loss has to wait, since C could
  // still change the outcome.
  ASSERT_TRUE(h.RunUntil([&] { return !Hook("A")->IsMoving; }, 2));
  EXPECT_EQ(ui->fails, 0) << "C is still travelling";
  h.RunFor(1.6);
  EXPECT_EQ(ui->fails, 1) << "C left with no move left and B still in place";
  EXPECT_EQ(ui->clears, 0);
}

TEST_F(TugwickTest, AFrozenTapWithTheLastMoveSpendsItShakesTheRestAndLosesAtOnce) {
  Play({{"F", {0, 0, 0}, {0, 1, 0}, 1, 2}, {"R", {8, 0, 0}, {0, 1, 0}}});
  gc->SetMoves(1);
  Pull("F");
  EXPECT_EQ(gc->LeftMove(), 0);
  // No frame has run since the press, so the loss is decided within the press itself. No hook is
  // travelling that could still clear the level.
  EXPECT_EQ(ui->fails, 1);
  EXPECT_TRUE(Hook("F")->IsShaking) << "the tapped frozen hook shakes with the resting ones";
  EXPECT_TRUE(Hook("R")->IsShaking);
  EXPECT_FALSE(gc->Level->CanMoveHook());
  EXPECT_TRUE(Hook("F")->IsFrozen());
  // The shake blocks every pull in the level and is over within 0.3 s.
  h.RunFor(0.3);
  EXPECT_TRUE(gc->Level->CanMoveHook());
}

TEST_F(TugwickTest, TheHookSentBackDoesNotShakeButTheRestingOnesDo) {
  Play({{"A", {0, 0, 0}, {1, 0, 0}}, {"B", {8, 0, 0}, {0, 1, 0}}, {"C", {0, 0, 16}, {0, 1, 0}}});
  // Both start at the opposite of what is expected, so a callback that never ran would fail the
  // checks.
  bool aShook = true, cShook = false;
  Hook("A")->OnMoveOutFail.Add([&](HookController*) {
    aShook = Hook("A")->IsShaking;
    cShook = Hook("C")->IsShaking;
  });
  Pull("A");
  ASSERT_TRUE(h.RunUntil([&] { return !Hook("A")->IsMoving; }, 2));
  EXPECT_FALSE(aShook);
  EXPECT_TRUE(cShook);
}

TEST_F(TugwickTest, HelpWithMoreThanTheHooksPullsThemAllFreeOfChargeAndClearsOnceAfterTheLast) {
  // B blocks A, but helped hooks pass through: their colliders are off.
  Play({{"A", {0, 0, 0}, {1, 0, 0}}, {"B", {8, 0, 0}, {0, 1, 0}, 1, 2}, {"C", {0, 0, 16}, {0, 1, 0}}}, 0, {"C"});
  int moves = gc->LeftMove();
  // Stays at -1 if the level never ends. The handler reads the list at the moment of the end: a 0
  // shows that the last hook was taken off before the clear was raised.
  int leftWhenCleared = -1;
  gc->OnLevelEnded.Add([&](bool) { leftWhenCleared = static_cast<int>(gc->Level->Hooks().size()); });
  gc->ForceMoveOutPin(10);
  EXPECT_TRUE(Hook("C")->IsMoving) << "the tutorial list goes first";
  EXPECT_FALSE(Hook("A")->IsMoving) << "one hook per 0.1 s of real time";
  // C went at once, so the other two follow at about 0.1 and 0.2 s, and both are moving by now.
  h.RunFor(0.3);
  EXPECT_TRUE(Hook("A")->IsMoving);
  EXPECT_TRUE(Hook("B")->IsMoving);
  EXPECT_FALSE(Hook("B")->IsFrozen()) << "the help breaks the ice completely";
  h.RunFor(2);
  // Ten were asked for and only three exist: the surplus must neither clear the level again nor
  // fail.
  EXPECT_EQ(ui->clears, 1);
  EXPECT_EQ(leftWhenCleared, 0);
  EXPECT_EQ(gc->LeftMove(), moves);
}

// Numbers of plain and of frozen hooks, the level's moves setting, and the moves the player should
// get.
struct AllowanceCase {
  int plain, frozen, setting, expected;
};

class MovesAllowance : public TugwickTest, public ::testing::WithParamInterface<AllowanceCase> {};

TEST_P(MovesAllowance, FollowsTheSettingAndTheMinimalMoveCount) {
  const AllowanceCase& c = GetParam();
  Play(FreeHooks(c.plain + c.frozen, c.frozen), c.setting);
  EXPECT_EQ(gc->LeftMove(), c.expected);
  // A hook with one stage of ice counts as three moves, a plain one as one.
  EXPECT_EQ(gc->Level->GetMinimalMoveCount(), c.plain + 3 * c.frozen);
}

// With a setting of 0 the minimal count grows by a fifth, rounded up: 7 + 2 = 9, and 4 + 2 * 3 =
// 10 gives 12. A setting below the minimal count is added to it: 12 + 5 = 17, 13 + 12 = 25. One
// that reaches it is the whole allowance: 15 for 12 hooks, 12 for 10.
INSTANTIATE_TEST_SUITE_P(Table, MovesAllowance,
                         ::testing::Values(AllowanceCase{7, 0, 0, 9}, AllowanceCase{12, 0, 5, 17},
                                           AllowanceCase{12, 0, 15, 15}, AllowanceCase{4, 2, 0, 12},
                                           AllowanceCase{10, 0, 12, 12}, AllowanceCase{13, 0, 12, 25}));

// Sets the scene up without Play, because the hooks come from the described records and not from
// HookSpecs.
TEST_F(TugwickTest, ADescribedLevelCreatesItsHooksInTutorialOrderUntutoredFirst) {
  engine::World& w = h.world();
  // The types must be registered before the text is read, as it names its components by type. The
  // colour table must exist before a hook looks up its colour.
  RegisterTugwickTypes();
  engine::Instantiate(*w.resources().LoadTemplate("Tugwick/ColorTable"));
  std::string text = R"({"name": "Described", "components": [{"type": "TugwickLevel"},
    {"type": "LevelInitInfo", "hookInitInfos": [
      {"prototypeTemplate": "res:Tugwick/Hooks/Pin1", "localPosition": [0, 0, 0], "tutorialIndex": 2},
      {"prototypeTemplate": "res:Tugwick/Hooks/Pin1", "localPosition": [8, 0, 0], "tutorialIndex": -1},
      {"prototypeTemplate": "res:Tugwick/Hooks/Pin1_Ice1", "localPosition": [16, 0, 0], "tutorialIndex": 0,
       "isFrozen": false},
      {"prototypeTemplate": "res:Tugwick/Hooks/Pin1", "localPosition": [24, 0, 0], "tutorialIndex": 1,
       "isColorOverrided": true, "overrideColor": 5}]}]})";
  engine::GameObject* tpl = engine::SceneReader::ReadTemplate(w, text, "described");
  ASSERT_NE(tpl, nullptr);
  strategy = std::make_shared<TestStrategy>(tpl->GetComponent<TugwickLevel>(), TugwickLevelConfig{});
  GameController::gameStrategy() = strategy;
  ui = engine::GameObject::Create("UI")->AddComponent<RecordingUI>();
  gc = engine::GameObject::Create("GameController")->AddComponent<GameController>();
  ASSERT_TRUE(h.RunUntil([&] { return gc->IsLevelReady(); }, 5));
  const auto& hooks = gc->Level->Hooks();
  // Sorted by tutorialIndex, the records run -1, 0, 1, 2, which puts the hooks at x = 8, 16, 24
  // and 0. The one with -1 is a hook of the level but not of the tutorial.
  ASSERT_EQ(hooks.size(), 4u);
  EXPECT_EQ(hooks[0]->transform()->localPosition->x, 8) << "the untutored record sorts first";
  const auto& tutorial = gc->Level->TutorialHooks();
  ASSERT_EQ(tutorial.size(), 3u);
  EXPECT_EQ(tutorial[0]->transform()->localPosition->x, 16);
  EXPECT_EQ(tutorial[1]->transform()->localPosition->x, 24);
  EXPECT_EQ(tutorial[2]->transform()->localPosition->x, 0);
  // The template has ice, but the record's isFrozen of false overrules it.
  EXPECT_FALSE(tutorial[0]->IsFrozen());
  EXPECT_FALSE(tutorial[0]->GetIceBlock()->gameObject()->activeSelf()) << "ice shown only on frozen hooks";
  // The override index counts from zero and the names from one, so 5 is color6.
  EXPECT_EQ(tutorial[1]->_pinColor, ColorHolder::Instance()->GetColor(PinColorID::color6));
}

TEST_F(TugwickTest, RestartDuringAPullDestroysTheCopyAndItsAnimationsNeverActOnIt) {
  Play(FreeHooks(2));
  // A handle turns false when its object is destroyed, which a plain pointer could not show.
  engine::Handle<TugwickLevel> old = gc->Level;
  int successes = 0;
  Hook("F0")->OnMoveOutSuccess.Add([&](HookController*) { ++successes; });
  Pull("F0");
  // Stops in the middle of the exit, so its animations are still running when the level is torn
  // down.
  h.RunFor(0.5);
  gc->Restart();
  ASSERT_TRUE(h.RunUntil([&] { return gc->IsLevelReady(); }, 5));
  // Longer than the rest of the old exit, so a leftover animation would have raised its success by
  // now.
  h.RunFor(2);
  EXPECT_FALSE(old);
  EXPECT_EQ(successes, 0);
  EXPECT_EQ(ui->clears, 0);
  EXPECT_EQ(gc->Level->Hooks().size(), 2u);
  // One load for Play and one for the restart.
  EXPECT_EQ(strategy->loads, 2);
}

TEST_F(TugwickTest, AHookWithoutBoundsPivotsIsNamedInTheLogAndStillFramed) {
  engine::LogCapture log;
  Play(FreeHooks(1));
  HookController* hook = Hook("F0");
  // The box is computed from these pivots. Without them the hook falls back to a small box 0.2
  // wide, so the level can still be framed, and the error names the hook to look for.
  hook->_boundsPivots.clear();
  hook->CalculateBoundingBox();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "F0"));
  EXPECT_EQ(hook->BoundingBox().size().x, 0.2f);
}

}  // namespace
}  // namespace tugwick_test
