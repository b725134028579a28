// Pulls, contacts, the red flash and ice, on hooks of the shipped templates.
#include <gtest/gtest.h>

#include "engine/render/mesh_renderer.h"
#include "tests/tugwick/tugwick_fixture.h"
#include "tugwick/level/ice_block.h"

namespace tugwick_test {
namespace {

using engine::Color;

// The colour the first renderer really draws with, which a flash changes while the shared material
// keeps its own. A hook must have at least one renderer, since front() on an empty list is
// undefined.
Color DrawnColor(HookController* hook) { return hook->_meshRenderers.front()->DrawnColor("_Color"); }

// Each channel is checked on its own, so a failure names the one that is off.
void ExpectNear(Color a, Color b) {
  EXPECT_NEAR(a.r, b.r, 1e-4f);
  EXPECT_NEAR(a.g, b.g, 1e-4f);
  EXPECT_NEAR(a.b, b.b, 1e-4f);
  EXPECT_NEAR(a.a, b.a, 1e-4f);
}

// Covers a whole exit: the slide, the shrinking, the success callback, the deactivation and the
// removal from the level's list.
TEST_F(TugwickTest, AFreePullLeavesSixtyUnitsAlongTheHandleShrinksAndIsGoneOnce) {
  // B stands 12 units to the side of A's way along z, so nothing can send A back.
  Play({{"A", {0, 0, 0}, {0, 0, 1}}, {"B", {12, 0, 0}, {0, 1, 0}}});
  HookController* a = Hook("A");
  int successes = 0;
  a->OnMoveOutSuccess.Add([&](HookController*) {
    ++successes;
    EXPECT_TRUE(a->gameObject()->activeSelf()) << "raised before the hook is deactivated";
  });
  Pull("A");
  EXPECT_TRUE(a->IsMoving);
  // After 1 s the slide has covered its 60 units. The next 0.55 s take in the shrinking and the
  // deactivation, which is why other tests run 1.6 s for an exit.
  h.RunFor(1.0);
  EXPECT_NEAR(a->transform()->position().z, 60, 0.5f);
  EXPECT_NEAR(a->transform()->position().x, 0, 1e-3f);
  h.RunFor(0.55);
  EXPECT_EQ(successes, 1);
  EXPECT_FALSE(a->gameObject()->activeSelf());
  EXPECT_FALSE(a->IsMoving);
  // A hook that got out also leaves the level's list, which the clear decision depends on.
  ASSERT_EQ(gc->Level->Hooks().size(), 1u);
  EXPECT_EQ(gc->Level->Hooks()[0].get(), Hook("B"));
  // Two idle seconds would show a second success raised by a leftover animation.
  h.RunFor(2);
  EXPECT_EQ(successes, 1);
}

// The callback takes its readings inside the step of the contact, because the flash starts to fade
// right after it and a later reading could miss pure red.
TEST_F(TugwickTest, AContactSendsTheHookBackToItsExactStartInTheSameStepAndFlashesTheOther) {
  Play({{"A", {0, 0, 0}, {1, 0, 0}}, {"B", {8, 0, 0}, {0, 1, 0}, 1, 0, 3}});
  HookController* a = Hook("A");
  HookController* b = Hook("B");
  Vector3 start = a->transform()->position();
  int fails = 0;
  Vector3 atFail;
  Color otherAtFail;
  a->OnMoveOutFail.Add([&](HookController*) {
    ++fails;
    atFail = a->transform()->position();
    otherAtFail = DrawnColor(b);
  });
  Pull("A");
  ASSERT_TRUE(h.RunUntil([&] { return fails > 0; }, 2));
  // Compared exactly, not within a tolerance: the hook must be put back on its stored start, or
  // small errors would add up over repeated contacts.
  EXPECT_EQ(atFail.x, start.x);
  EXPECT_EQ(a->transform()->position().x, start.x);
  EXPECT_EQ(a->transform()->localScale->x, 1);
  EXPECT_FALSE(a->IsMoving);
  EXPECT_EQ(otherAtFail, Color::red());
  // The flash needs about a second to run out. Then B is drawn in its own colour again; index 3 in
  // its spec is color4, as the names count from one.
  h.RunFor(1.05);
  ExpectNear(DrawnColor(b), ColorHolder::Instance()->GetColor(PinColorID::color4)->PrimaryColor());
  EXPECT_EQ(fails, 1);
  EXPECT_EQ(gc->Level->Hooks().size(), 2u);
  EXPECT_EQ(gc->LeftMove(), 2 + 1 - 1);  // two hooks: 2 + ceil(0.4) moves, one spent
}

TEST_F(TugwickTest, AHitDuringARunningFlashRestartsItFromRed) {
  Play({{"A", {0, 0, 0}, {1, 0, 0}}, {"B", {8, 0, 0}, {0, 1, 0}}});
  Pull("A");
  h.RunFor(1.0);  // sent back, B flashing, the shake over
  HookController* b = Hook("B");
  // B has already left pure red here, so the red read at the second contact can only come from a
  // flash that started over.
  EXPECT_NE(DrawnColor(b), Color::red());
  Color atSecondHit;
  // Added after the first contact, so it records the second one alone.
  Hook("A")->OnMoveOutFail.Add([&](HookController*) { atSecondHit = DrawnColor(b); });
  Pull("A");
  ASSERT_TRUE(h.RunUntil([&] { return !Hook("A")->IsMoving; }, 2));
  EXPECT_EQ(atSecondHit, Color::red());
}

TEST_F(TugwickTest, TwoContactsFreeAHookFrozenInTwoStagesAndThenItsIceLetsHooksThrough) {
  // The setting of 20 leaves ample moves for the four pulls below, so running out of moves cannot
  // end the level early.
  Play({{"A", {0, 0, 0}, {1, 0, 0}}, {"F", {8, 0, 0}, {0, 1, 0}, 1, 2}}, 20);
  HookController* a = Hook("A");
  HookController* f = Hook("F");
  ASSERT_TRUE(f->IsFrozen());
  // Waits for more than the end of the movement: a pull during the bounce or the shake is ignored,
  // and the second contact would then never happen.
  auto pullAndSettle = [&] {
    Pull("A");
    h.RunFor(0.1);
    h.RunUntil([&] { return !a->IsMoving && a->CanTryMove() && gc->Level->CanMoveHook(); }, 3);
  };
  pullAndSettle();
  EXPECT_TRUE(f->IsFrozen());
  // The first contact takes one of the two stages, and A comes back whole, as from any other
  // contact.
  EXPECT_EQ(f->GetIceBlock()->_stages.size(), 1u);
  EXPECT_TRUE(a->gameObject()->activeSelf());
  pullAndSettle();
  EXPECT_FALSE(f->IsFrozen());
  EXPECT_TRUE(f->GetIceBlock()->IsBroken());
  // The ice's collider is still there, but a free hook's ice lets A through: A still hits F itself.
  Pull("F");
  h.RunFor(1.6);
  EXPECT_FALSE(f->gameObject()->activeSelf());
  Pull("A");
  h.RunFor(1.6);
  EXPECT_FALSE(a->gameObject()->activeSelf());
  // Both hooks are out, so the level is cleared, and just once.
  EXPECT_EQ(ui->clears, 1);
}

// A press on a frozen hook: it stays, and its ice shows why (it flashes white, then clears).
TEST_F(TugwickTest, APressOnAFrozenHookLeavesItInPlaceAndFlashesItsIce) {
  Play({{"F", {0, 0, 0}, {0, 1, 0}, 1, 2}}, 20);
  HookController* f = Hook("F");
  // The front stage stands for the ice. The flash is measured against the colour of its shared
  // material, which has to be what is drawn again at the end.
  auto* ice = f->GetIceBlock()->_stages.front()->GetComponentInChildren<engine::MeshRenderer>();
  ASSERT_TRUE(ice && ice->sharedMaterial);
  const Color own = ice->sharedMaterial->color;
  const Vector3 at = f->transform()->position();
  Pull("F");
  h.Frame();
  // The flash shows as a rise in alpha, already more than 0.2 one frame after the press.
  EXPECT_GT(ice->DrawnColor("_Color").a, own.a + 0.2f) << "the ice flashes";
  h.RunFor(0.6);
  ExpectNear(ice->DrawnColor("_Color"), own);
  EXPECT_TRUE(f->IsFrozen());
  EXPECT_EQ(f->transform()->position().y, at.y);
}

// Leaving downwards, a hook has faded out by the time its head reaches the floor; leaving
// sideways, it stays whole through its slide.
TEST_F(TugwickTest, AHookLeavingDownwardsFadesOutBeforeTheFloorAndOneLeavingSidewaysDoesNot) {
  Play({{"D", {0, 0, 0}, {0, -1, 0}}, {"S", {12, 0, 0}, {1, 0, 0}}});
  HookController* d = Hook("D");
  HookController* s = Hook("S");
  // The head reaches HEAD_HALF_WIDTH below the bounding box, so that is taken off first and then
  // the 6 units of free fall. The fade has to end within those 6 units.
  gc->Level->floorTop = d->BoundingBox().min().y - HookController::HEAD_HALF_WIDTH - 6;  // 6 below its head
  gc->Level->floorCentre = {0, gc->Level->floorTop, 0};
  gc->Level->floorRadius = 30;
  const float startY = d->transform()->position().y;
  Pull("D");
  Pull("S");
  // Stays at -1 until a sample is taken, so a fall without one fails the lower limit below.
  float alphaOnTheWay = -1;
  ASSERT_TRUE(h.RunUntil(
      [&] {
        float fallen = startY - d->transform()->position().y;
        // Takes the first frame between 2 and 5 units of fall. A fade even over the 6 units would
        // leave 1 - 2/6 = 0.67 at 2 and 0.17 at 5, both inside the limits of 0.7 and 0.1.
        if (fallen >= 2 && fallen < 5 && alphaOnTheWay < 0) alphaOnTheWay = DrawnColor(d).a;
        return fallen >= 6;
      },
      1));
  EXPECT_GT(alphaOnTheWay, 0.1f) << "it fades on its way down";
  EXPECT_LT(alphaOnTheWay, 0.7f);
  EXPECT_NEAR(DrawnColor(d).a, 0, 0.03f) << "gone as its head meets the floor";
  // S was pulled in the same frame as D, so it is read in the middle of its own slide.
  EXPECT_NEAR(DrawnColor(s).a, 1, 1e-4f);
}

TEST_F(TugwickTest, AMovingHookPassesTheIcePieceOfAHookWhoseIceIsBroken) {
  // A runs along F's side: it meets F's ice but never F's body.
  Play({{"A", {0, 0, 0}, {1, 0, 0}}, {"F", {8, 3.0f, 0}, {0, 1, 0}, 1, 1}}, 20);
  HookController* f = Hook("F");
  // Breaks all the ice without a contact, so that A is the first hook to meet what is left of it.
  f->BreakIceCompetely();
  ASSERT_FALSE(f->IsFrozen());
  Pull("A");
  h.RunFor(1.6);
  EXPECT_FALSE(Hook("A")->gameObject()->activeSelf());
}

// A hook is drawn by one renderer; hooks of one length (frozen or not) share its mesh, and hooks of
// one colour and material share their material.
TEST_F(TugwickTest, HooksOfOneColourAndMaterialShareOneMaterialAndTheFlashLeavesItAlone) {
  Play({{"A", {0, 0, 0}, {1, 0, 0}, 1, 0, 2},
        {"B", {8, 0, 0}, {0, 1, 0}, 1, 0, 2},
        {"C", {0, 8, 0}, {0, 1, 0}},
        {"D", {0, -8, 0}, {0, -1, 0}, 1, 2},
        {"E", {-8, 0, 0}, {0, 1, 0}, 3}});
  auto materialOf = [&](const char* n) { return Hook(n)->_meshRenderers.front()->sharedMaterial; };
  auto meshOf = [&](const char* n) { return Hook(n)->_meshRenderers.front()->mesh; };
  for (const char* n : {"A", "E"}) {
    // Checked for a hook of length 1 and one of length 3: a longer shaft must not add renderers.
    engine::Transform* visual = Hook(n)->transform()->Find("Visual");
    ASSERT_TRUE(visual);
    EXPECT_EQ(visual->GetComponentsInChildren<engine::MeshRenderer>().size(), 1u) << n;
  }
  EXPECT_EQ(meshOf("A"), meshOf("C"));
  EXPECT_EQ(meshOf("A"), meshOf("D"));
  EXPECT_NE(meshOf("A"), meshOf("E"));
  EXPECT_EQ(materialOf("A"), materialOf("B"));
  EXPECT_NE(materialOf("A"), materialOf("C"));
  // A runs into B and both use this material. A flash written into it would recolour every hook
  // that shares it, so the flash has to stay with B's own renderer.
  Color before = materialOf("B")->GetColor("_Color");
  Pull("A");
  h.RunFor(0.3);
  EXPECT_EQ(materialOf("B")->GetColor("_Color"), before);
  EXPECT_EQ(materialOf("B")->GetColor("_EmissionColor"),
            ColorHolder::Instance()->GetColor(PinColorID::color3)->OutlineColor() * 0.6f);
}

// The two run side by side 2.75 apart. Pieces 2.6 wide need 1.3 + 1.3 = 2.6 and leave a gap of
// 0.15, while pick areas 3 wide need 3 and overlap by 0.25. A contact here would mean that the
// pick areas count as pieces.
TEST_F(TugwickTest, AHookPassingCloserThanThePickAreasReachButClearOfThePiecesGetsOut) {
  // The pick areas fit the hooks' meshes (a head 3 wide); the pieces are narrower (2.6).
  Play({{"Still", {0, 0, 0}, {0, 1, 0}}, {"Passing", {2.75f, -12, 0}, {0, 1, 0}}});
  HookController* passing = Hook("Passing");
  Pull("Passing");
  int fails = 0;
  passing->OnMoveOutFail.Add([&](HookController*) { ++fails; });
  h.RunFor(1.6);
  EXPECT_EQ(fails, 0);
  EXPECT_FALSE(passing->gameObject()->activeSelf()) << "gone: the pick areas took no part";
  EXPECT_TRUE(Hook("Still")->gameObject()->activeSelf());
}

TEST_F(TugwickTest, ATapOnABouncingHookIsIgnored) {
  Play({{"A", {0, 0, 0}, {1, 0, 0}}, {"B", {8, 0, 0}, {0, 1, 0}}}, 10);
  Pull("A");
  ASSERT_TRUE(h.RunUntil([&] { return !Hook("A")->IsMoving; }, 2));
  // Makes sure that the tap below falls into the time when pulls are refused; otherwise the test
  // would prove nothing.
  ASSERT_TRUE(Hook("A")->IsBounding || Hook("A")->IsShaking || !gc->Level->CanMoveHook());
  int left = gc->LeftMove();
  Pull("A");
  // An ignored tap must cost no move either.
  EXPECT_EQ(gc->LeftMove(), left);
  EXPECT_FALSE(Hook("A")->IsMoving);
}

}  // namespace
}  // namespace tugwick_test
