// Colliders, trigger contacts at fixed steps, ray casts and overlap queries.
#include "engine/physics/physics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/backend/headless/harness.h"
#include "engine/physics/collider.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_reader.h"
#include "engine/scene/world.h"

using namespace engine;

namespace {

using Events = std::vector<std::string>;

// Logs "enter:Self<Other" for every trigger callback its object receives.
class ContactLog : public Component {
 public:
  // Points at the fixture's list and is not owned. Log dereferences it without a null check, so it
  // has to be set before the first contact; Make does that right after adding the component.
  Events* events = nullptr;
  std::function<void(Collider&)> onEnter;  // runs after logging an enter

 protected:
  void OnTriggerEnter(Collider& o) override {
    // Logged before onEnter runs, because that callback may disable or destroy a collider, and the
    // exit this causes must be listed after the enter.
    Log("enter", o);
    if (onEnter) onEnter(o);
  }
  void OnTriggerStay(Collider& o) override { Log("stay", o); }
  void OnTriggerExit(Collider& o) override { Log("exit", o); }

 private:
  // The receiver's name comes first: A hearing about B at a begin gives "enter:A<B". The names are
  // copied into the string, so entries stay readable after an object is destroyed.
  void Log(const char* what, Collider& o) { events->push_back(std::string(what) + ":" + name() + "<" + o.name()); }
};

// Gives each test its own world and event list. A test builds objects with Make, advances time
// with FixedStep, then compares the events or asks Physics. Moves and size changes reach the
// physics world at a fixed step, so a query made before one still sees the old state.
class PhysicsTest : public ::testing::Test {
 protected:
  PhysicsTest() { h.Frame(); }  // the first frame only starts the clock

  // Runs one frame holding exactly one fixed step.
  void FixedStep() { h.Frame(h.world().time().fixedDeltaTime); }

  // Creates an object that carries a ContactLog and one collider. Layer and position are set
  // before the collider is added, since adding it already places it in the physics world.
  // isTrigger can follow afterwards because it is read again at the steps.
  template <class C>
  C* Make(const std::string& name, Vector3 position, bool trigger = false, int layer = 0) {
    GameObject* go = GameObject::Create(name);
    go->layer = layer;
    go->transform()->SetPosition(position);
    go->AddComponent<ContactLog>()->events = &events;
    C* c = go->AddComponent<C>();
    c->isTrigger = trigger;
    return c;
  }

  // The direction is normalized so that hit distances come out in world units, which is what the
  // expected values in the ray tests assume.
  static Ray Along(Vector3 origin, Vector3 direction) { return {origin, direction.normalized()}; }

  // Members are destroyed in reverse order of declaration, so this has to stay above the harness.
  Events events;  // outlives the world: its teardown ends contacts too
  Harness h;
};

// The two lines one contact change logs, with a hearing it first: ("enter", "A", "B") gives
// "enter:A<B", "enter:B<A". Comparisons with it check the order too, so pass the object made first
// as a.
Events Contacts(const std::string& what, const std::string& a, const std::string& b) {
  return {what + ":" + a + "<" + b, what + ":" + b + "<" + a};
}

}  // namespace

// ---- trigger contacts ---------------------------------------------------------------------------

TEST_F(PhysicsTest, ContactBeginsOnceToBothObjectsThenStaysAtEveryFixedStep) {
  Make<SphereCollider>("A", {0, 0, 0}, /*trigger=*/true);
  BoxCollider* b = Make<BoxCollider>("B", {5, 0, 0});
  FixedStep();
  EXPECT_TRUE(events.empty());
  // The box's near face is now at x = 0.4, inside the sphere's radius of 0.5. At x = 5 it was 4
  // units clear.
  b->transform()->SetPosition({0.9f, 0, 0});
  FixedStep();
  EXPECT_EQ(events, Contacts("enter", "A", "B"));
  events.clear();
  h.Frame(0.001);  // a frame without a fixed step reports nothing
  EXPECT_TRUE(events.empty());
  // Two steps must give two pairs of stays and no second enter, which shows that stay repeats per
  // step while enter does not.
  FixedStep();
  FixedStep();
  EXPECT_EQ(events, (Events{"stay:A<B", "stay:B<A", "stay:A<B", "stay:B<A"}));
}

// Pairs of pieces that did not move keep the answer of their last step: turned boxes whose world
// boxes overlap stay apart while they rest, and touch at the step after one moves onto the other.
TEST_F(PhysicsTest, PiecesAtRestKeepTheirContactsUntilOneMoves) {
  // Turned by 45 degrees, each unit box reaches 0.707 along x and y, so the world boxes overlap:
  // 1.3 is less than 1.414. Along the diagonal the centres are 1.84 apart while the facing sides
  // reach only 0.5 each, so the shapes are clear of each other.
  BoxCollider* a = Make<BoxCollider>("A", {0, 0, 0}, /*trigger=*/true);
  BoxCollider* b = Make<BoxCollider>("B", {1.3f, 1.3f, 0});
  a->transform()->localRotation = Quaternion::Euler(0, 0, 45);
  b->transform()->localRotation = Quaternion::Euler(0, 0, 45);
  for (int i = 0; i < 3; ++i) FixedStep();
  EXPECT_TRUE(events.empty()) << "the diamonds' world boxes overlap, the diamonds do not";
  Make<SphereCollider>("C", {0, 0, 0});  // a new piece in the resting pair's place
  FixedStep();
  EXPECT_EQ(events, Contacts("enter", "A", "C"));
  events.clear();
  // The centres are now 0.707 apart on the diagonal, less than the 1.0 the two halves cover, so A
  // and B touch. B also overlaps C, but neither of those is a trigger, so that pair logs nothing.
  b->transform()->SetPosition({0.5f, 0.5f, 0});
  FixedStep();
  FixedStep();
  // Within a step A's pair with B comes before its pair with C, whether it reports an enter or a
  // stay. The order does not depend on which contact is older.
  EXPECT_EQ(events,
            (Events{"enter:A<B", "enter:B<A", "stay:A<C", "stay:C<A", "stay:A<B", "stay:B<A", "stay:A<C", "stay:C<A"}));
}

// The parameter is the position B moves to after it has touched A.
class Parting : public PhysicsTest, public ::testing::WithParamInterface<Vector3> {};

TEST_P(Parting, EndsTheContactForBothObjectsOnce) {
  Make<SphereCollider>("A", {0, 0, 0}, /*trigger=*/true);
  BoxCollider* b = Make<BoxCollider>("B", {0.5f, 0, 0});
  FixedStep();
  events.clear();
  b->transform()->SetPosition(GetParam());
  // The first step reports the exit; the second shows that it is not repeated.
  FixedStep();
  FixedStep();
  EXPECT_EQ(events, Contacts("exit", "A", "B"));
}

// At (0.9, 0.9) the box's nearest edge is at (0.4, 0.4), 0.566 from the sphere's centre and so
// outside its radius of 0.5, although 0.4 is within 0.5 on each axis. A test of the surrounding
// boxes alone would miss this exit.
INSTANTIATE_TEST_SUITE_P(Physics, Parting,
                         ::testing::Values(Vector3{3, 0, 0},
                                           Vector3{0.9f, 0.9f, 0}));  // the boxes around them still overlap

struct PairCase {
  // Becomes part of the test's name through the lambda in the instantiation, so it must be unique
  // there and hold only characters GoogleTest accepts in names.
  const char* name;
  bool aTrigger, bTrigger;
  Vector3 bPosition;
  bool contact;
};

class ContactPairs : public PhysicsTest, public ::testing::WithParamInterface<PairCase> {};

TEST_P(ContactPairs, CountWhenOneIsATriggerAndTheShapesOverlap) {
  const PairCase& p = GetParam();
  Make<SphereCollider>("A", {0, 0, 0}, p.aTrigger);
  Make<SphereCollider>("B", p.bPosition, p.bTrigger);
  FixedStep();
  EXPECT_EQ(events, p.contact ? Contacts("enter", "A", "B") : Events{});
}

// Both spheres have radius 0.5, so they meet up to a centre distance of 1.0, and exactly 1.0 still
// counts. At (0.8, 0.8) the distance is 1.13, so there is no contact even though the boxes around
// them overlap.
INSTANTIATE_TEST_SUITE_P(
    Physics, ContactPairs,
    ::testing::Values(PairCase{"BothTriggers", true, true, {0.8f, 0, 0}, true},
                      PairCase{"OtherIsTrigger", false, true, {0.8f, 0, 0}, true},
                      PairCase{"NeitherIsATrigger", false, false, {0.8f, 0, 0}, false},
                      PairCase{"JustTouching", true, false, {1.0f, 0, 0}, true},
                      PairCase{"BoxesAroundThemOverlapButTheSpheresDoNot", true, false, {0.8f, 0.8f, 0}, false}),
    [](const auto& info) { return std::string(info.param.name); });

// A sphere of radius 0.5 at the origin against a unit box: the shapes as they are, not their boxes.
struct SphereBoxCase {
  const char* name;
  Vector3 boxPosition;
  bool contact;
};

class SphereAgainstBox : public PhysicsTest, public ::testing::WithParamInterface<SphereBoxCase> {};

TEST_P(SphereAgainstBox, TouchesWhereTheShapesMeet) {
  const SphereBoxCase& p = GetParam();
  Make<SphereCollider>("A", {0, 0, 0}, /*trigger=*/true);
  Make<BoxCollider>("B", p.boxPosition);
  FixedStep();
  EXPECT_EQ(events, p.contact ? Contacts("enter", "A", "B") : Events{});
  // The query box has the same place and size as B, so it finds B in each case and A only when the
  // shapes touch. Contacts and overlap queries must therefore agree on the same geometry.
  EXPECT_EQ(Physics::OverlapBox(p.boxPosition, {0.5f, 0.5f, 0.5f}).size(), p.contact ? 2u : 1u);
}

// The distance from the origin to the nearest point of the box decides. At (0.85, 0.85) the edge
// is at (0.35, 0.35), 0.495 away, a touch; at 0.9 it is 0.566 away. With 0.85 on three axes the
// corner is 0.606 away, a miss. A centre inside the box has no nearest face to measure to, hence
// its own case.
INSTANTIATE_TEST_SUITE_P(Physics, SphereAgainstBox,
                         ::testing::Values(SphereBoxCase{"IntoAFace", {0.9f, 0, 0}, true},
                                           SphereBoxCase{"CentreInside", {0.2f, 0.1f, 0}, true},
                                           SphereBoxCase{"IntoAnEdge", {0.85f, 0.85f, 0}, true},
                                           SphereBoxCase{"BesideAnEdge", {0.9f, 0.9f, 0}, false},
                                           SphereBoxCase{"BesideACorner", {0.85f, 0.85f, 0.85f}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct SwitchOffCase {
  const char* name;
  // Receives B's collider and takes it out of the physics world in one of several ways, all of
  // which must end the contact alike.
  std::function<void(Collider&)> switchOff;
};

class SwitchOff : public PhysicsTest, public ::testing::WithParamInterface<SwitchOffCase> {};

TEST_P(SwitchOff, EndsTheContactAtOnceReportedToTheOtherSideOnly) {
  Make<SphereCollider>("A", {0, 0, 0}, /*trigger=*/true);
  BoxCollider* b = Make<BoxCollider>("B", {0.5f, 0, 0});
  FixedStep();
  events.clear();
  // No step runs between this call and the check, so the exit has to be delivered from within the
  // call itself.
  GetParam().switchOff(*b);
  EXPECT_EQ(events, (Events{"exit:A<B"}));
  // Last use of b: some cases destroy it, and the steps below run without touching the pointer.
  EXPECT_FALSE(b->inPhysicsWorld());
  // Further steps must neither repeat A's exit nor bring B a late one.
  FixedStep();
  FixedStep();
  EXPECT_EQ(events, (Events{"exit:A<B"}));
  EXPECT_EQ(h.world().System<engine::PhysicsWorld>().colliderCount(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Physics, SwitchOff,
    ::testing::Values(SwitchOffCase{"ColliderDisabled", [](Collider& c) { c.SetEnabled(false); }},
                      SwitchOffCase{"ObjectDeactivated", [](Collider& c) { c.gameObject()->SetActive(false); }},
                      SwitchOffCase{"ParentDeactivated",
                                    [](Collider& c) {
                                      GameObject* parent = GameObject::Create("P");
                                      // Gaining a parent must not end the contact by itself;
                                      // switching the parent off takes the child's collider out,
                                      // giving the single expected exit.
                                      c.transform()->SetParent(parent->transform());
                                      parent->SetActive(false);
                                    }},
                      SwitchOffCase{"ColliderDestroyed", [](Collider& c) { Destroy(&c); }},
                      SwitchOffCase{"ObjectDestroyed", [](Collider& c) { Destroy(c.gameObject()); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, ColliderSwitchedBackOnBeginsANewContact) {
  Make<SphereCollider>("A", {0, 0, 0}, /*trigger=*/true);
  BoxCollider* b = Make<BoxCollider>("B", {0.5f, 0, 0});
  FixedStep();
  b->SetEnabled(false);
  b->SetEnabled(true);
  // Cleared after the switching, because disabling B has already logged "exit:A<B". Coming back
  // logs nothing until the next step, which reports an enter to both sides and not a stay.
  events.clear();
  FixedStep();
  EXPECT_EQ(events, Contacts("enter", "A", "B"));
}

TEST_F(PhysicsTest, DestroyingTheOtherObjectInsideEnterStopsItsCallbacks) {
  SphereCollider* a = Make<SphereCollider>("A", {0, 0, 0}, /*trigger=*/true);
  Make<BoxCollider>("B", {0.5f, 0, 0});
  Make<BoxCollider>("C", {-0.5f, 0, 0});
  // Runs while the step is still reporting contacts. Removing an object here must not keep the
  // step from going on to A's other contact.
  a->GetComponent<ContactLog>()->onEnter = [](Collider& other) { Destroy(other.gameObject()); };
  FixedStep();
  // B leaves during A's enter: A hears it end, B hears nothing; then the same for C.
  EXPECT_EQ(events, (Events{"enter:A<B", "exit:A<B", "enter:A<C", "exit:A<C"}));
  events.clear();
  FixedStep();
  FixedStep();
  EXPECT_TRUE(events.empty());
}

TEST_F(PhysicsTest, SwitchingItselfOffInsideEnterSpeaksToNoOneElse) {
  SphereCollider* a = Make<SphereCollider>("A", {0, 0, 0}, /*trigger=*/true);
  Make<BoxCollider>("B", {0.5f, 0, 0});
  // A leaves during its own enter. It hears no exit either, since the side that is switched off is
  // not told.
  a->GetComponent<ContactLog>()->onEnter = [a](Collider&) { a->SetEnabled(false); };
  FixedStep();
  FixedStep();
  EXPECT_EQ(events, (Events{"enter:A<B"}));  // B never heard the enter, so it hears no exit
}

TEST_F(PhysicsTest, CollidersOfOneObjectDoNotTouchEachOther) {
  SphereCollider* a = Make<SphereCollider>("A", {0, 0, 0}, /*trigger=*/true);
  a->gameObject()->AddComponent<BoxCollider>();
  // B reaches both of A's colliders, but A's box and B are both solid, so only the trigger sphere
  // forms a pair with B and one enter per side is expected.
  Make<BoxCollider>("B", {0.9f, 0, 0});
  FixedStep();
  EXPECT_EQ(events, Contacts("enter", "A", "B"));
}

TEST_F(PhysicsTest, AColliderWithoutContactsMeetsNothingYetQueriesFindIt) {
  Make<SphereCollider>("Trigger", {0, 0, 0}, /*trigger=*/true);
  BoxCollider* pick = Make<BoxCollider>("Pick", {0.5f, 0, 0}, /*trigger=*/true);
  // Make has already put the collider into the physics world with contacts on. It has to leave and
  // enter again for the changed flag to be read.
  pick->SetEnabled(false);
  pick->contacts = false;  // read as it enters the physics world
  pick->SetEnabled(true);
  FixedStep();
  FixedStep();
  EXPECT_TRUE(events.empty());
  RaycastHit hit;
  // Straight down at x = 0.5 the ray meets the top of Pick at y = 0.5, before it could reach the
  // trigger sphere, whose surface at that x is at y = 0.
  ASSERT_TRUE(Physics::Raycast(Along({0.5f, 5, 0}, {0, -1, 0}), hit));
  EXPECT_EQ(hit.collider, pick);
  auto found = Physics::OverlapSphere({0.5f, 0, 0}, 0.1f);
  // Searched for and not compared as a whole list, because the small query sphere also reaches
  // into Trigger.
  EXPECT_NE(std::find(found.begin(), found.end(), pick), found.end());
  // Back with contacts: the contact begins.
  pick->SetEnabled(false);
  pick->contacts = true;
  pick->SetEnabled(true);
  FixedStep();
  EXPECT_EQ(events, Contacts("enter", "Trigger", "Pick"));
}

TEST_F(PhysicsTest, DisabledComponentsHearNoContacts) {
  Make<SphereCollider>("A", {0, 0, 0}, /*trigger=*/true);
  BoxCollider* b = Make<BoxCollider>("B", {0.5f, 0, 0});
  // Only the listener is switched off; B's collider stays in the physics world, so A still hears
  // the contact begin.
  b->GetComponent<ContactLog>()->SetEnabled(false);
  FixedStep();
  EXPECT_EQ(events, (Events{"enter:A<B"}));
}

TEST_F(PhysicsTest, TriggerSwitchTakesEffectAtTheNextStep) {
  SphereCollider* a = Make<SphereCollider>("A", {0, 0, 0}, /*trigger=*/true);
  Make<BoxCollider>("B", {0.5f, 0, 0});
  FixedStep();
  events.clear();
  // With both colliders solid the pair no longer counts. Both are still in the physics world, so
  // both hear the exit, and they hear it at the step, unlike a collider that is switched off.
  a->isTrigger = false;
  FixedStep();
  EXPECT_EQ(events, Contacts("exit", "A", "B"));
}

// ---- placement ----------------------------------------------------------------------------------

TEST_F(PhysicsTest, StillCollidersAreNotReplacedAtFixedSteps) {
  // Unit boxes 2 apart, so they neither touch nor move. Of the eleven colliders only M may be
  // placed again after its move, and none at the step after that.
  for (int i = 0; i < 10; ++i) Make<BoxCollider>("S" + std::to_string(i), {i * 2.0f, 0, 0});
  BoxCollider* moving = Make<BoxCollider>("M", {0, 5, 0});
  FixedStep();
  moving->transform()->Translate({0, 0, 1});
  FixedStep();
  EXPECT_EQ(h.world().System<engine::PhysicsWorld>().lastStepPlacements(), 1);
  FixedStep();
  EXPECT_EQ(h.world().System<engine::PhysicsWorld>().lastStepPlacements(), 0);
}

TEST_F(PhysicsTest, PlacementChangesWhenTheColliderIsPlacedAgainOnly) {
  BoxCollider* box = Make<BoxCollider>("Box", {0, 0, 5});
  // Taken before any step has run: a collider gets its number as soon as it enters the physics
  // world.
  std::vector<uint64_t> seen{box->placement()};
  FixedStep();
  EXPECT_EQ(box->placement(), seen.back()) << "still";
  box->transform()->Translate({1, 0, 0});
  EXPECT_EQ(box->placement(), seen.back()) << "placed at the next fixed step";
  FixedStep();
  seen.push_back(box->placement());
  // A change of size alone, without a move, must also place the collider again.
  box->size = {2, 2, 2};
  FixedStep();
  seen.push_back(box->placement());
  box->SetEnabled(false);
  EXPECT_EQ(box->placement(), 0u);
  // Entering again gives a new number at once, with no step needed; 0 stands for being outside the
  // physics world.
  box->SetEnabled(true);
  seen.push_back(box->placement());
  // Sorting brings equal numbers side by side, so adjacent_find reaching the end proves that the
  // four differ. The smallest is then at the front, and if it is not 0 none of them is.
  std::sort(seen.begin(), seen.end());
  EXPECT_EQ(std::adjacent_find(seen.begin(), seen.end()), seen.end()) << "a new number each time";
  EXPECT_NE(seen.front(), 0u);
}

TEST_F(PhysicsTest, StillColliderThatMovesIsFoundAtItsNewPlaceAfterTheNextFixedStep) {
  BoxCollider* box = Make<BoxCollider>("Box", {0, 0, 5});
  // Lets the box rest for several steps first, so the move has to be noticed on a collider that
  // had been still.
  for (int i = 0; i < 5; ++i) FixedStep();
  box->transform()->SetPosition({10, 0, 5});
  FixedStep();
  RaycastHit hit;
  EXPECT_FALSE(Physics::Raycast(Along({0, 0, 0}, Vector3::forward()), hit));
  ASSERT_TRUE(Physics::Raycast(Along({10, 0, 0}, Vector3::forward()), hit));
  EXPECT_EQ(hit.collider, box);
}

TEST_F(PhysicsTest, RayCastsSeeTheWorldOfTheLastFixedStep) {
  BoxCollider* box = Make<BoxCollider>("Box", {0, 0, 5});
  FixedStep();
  box->transform()->SetPosition({10, 0, 5});
  // Changed together with the position, so the query below would show it if either one took effect
  // early. The old front face is at 5 - 0.5 = 4.5; after the step it is at 5 - 2 = 3.
  box->size = {4, 4, 4};
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Along({0, 0, 0}, Vector3::forward()), hit));
  EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);  // old place, old size
  EXPECT_FALSE(Physics::Raycast(Along({10, 0, 0}, Vector3::forward())));
  h.Frame(0.001);  // a frame without a fixed step changes nothing
  EXPECT_FALSE(Physics::Raycast(Along({10, 0, 0}, Vector3::forward())));
  FixedStep();
  ASSERT_TRUE(Physics::Raycast(Along({10, 0, 0}, Vector3::forward()), hit));
  EXPECT_NEAR(hit.distance, 3.0f, 1e-3f);
}

TEST_F(PhysicsTest, MovingAParentMovesItsChildrensCollidersAndScaleGrowsThem) {
  GameObject* parent = GameObject::Create("P");
  BoxCollider* box = Make<BoxCollider>("Child", {0, 0, 5});
  // The parent is still at the origin and unscaled, so the child's local position is (0, 0, 5) as
  // well.
  box->transform()->SetParent(parent->transform());
  box->center = {0, 0, -0.5f};  // local units, scaled with the object
  FixedStep();
  parent->transform()->SetPosition({3, 0, 0});
  parent->transform()->localScale = Vector3{2, 2, 2};
  FixedStep();
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Along({3, 0, 0}, Vector3::forward()), hit));
  EXPECT_EQ(hit.collider, box);
  // Child at local z 5 -> world z 10; center -0.5 local -> -1 world; half size 1 world.
  EXPECT_NEAR(hit.distance, 8.0f, 1e-3f);
  // The bounds are in world space and cover centre offset and scale: z is 5 * 2 - 0.5 * 2 = 9, x
  // follows the parent to 3, and the half height of 0.5 doubles to 1.
  Bounds b = box->bounds();
  EXPECT_NEAR(b.center.x, 3.0f, 1e-4f);
  EXPECT_NEAR(b.center.z, 9.0f, 1e-4f);
  EXPECT_NEAR(b.extents.y, 1.0f, 1e-3f);
}

// ---- ray casts ----------------------------------------------------------------------------------

struct RayCase {
  const char* name;
  float maxDistance;
  // One bit per layer; a collider can be hit only if the bit of its object's layer is set, so 0
  // hits nothing.
  uint32_t mask;
  TriggerHits triggers;
  const char* expected;  // nullptr: no hit
  float distance;
};

class RayCasts : public PhysicsTest, public ::testing::WithParamInterface<RayCase> {
 protected:
  void SetUp() override {
    // Along +z from the origin: a trigger at 3, then boxes on layers 10, 11, 10.
    Make<SphereCollider>("Trigger", {0, 0, 3}, /*trigger=*/true, 10);
    Make<BoxCollider>("Near10", {0, 0, 5}, false, 10);
    Make<BoxCollider>("Mid11", {0, 0, 10}, false, 11);
    Make<BoxCollider>("Far10", {0, 0, 15}, false, 10);
    // Closer in z than the rest but spanning x from 3.5 to 4.5, off the ray. It shares layer 11
    // with Mid11, so the masked cases would catch a search that went by depth alone.
    Make<BoxCollider>("Aside", {4, 0, 1}, false, 11);
    FixedStep();
  }
};

TEST_P(RayCasts, FindTheNearestHitInMaskAndReach) {
  const RayCase& c = GetParam();
  RaycastHit hit;
  bool found = Physics::Raycast(Along({0, 0, 0}, Vector3::forward()), hit, c.maxDistance, c.mask, c.triggers);
  // Without a hit there is no collider to look at, so the checks below must be skipped.
  if (!c.expected) {
    EXPECT_FALSE(found);
    return;
  }
  ASSERT_TRUE(found);
  EXPECT_EQ(hit.collider->name(), c.expected);
  EXPECT_EQ(hit.transform(), hit.collider->transform());
  EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
  // The ray starts at the origin and runs along +z, so the hit point's z equals the distance. The
  // normal points back towards the start, hence -1.
  EXPECT_NEAR(hit.point.z, c.distance, 1e-3f);
  EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
}

// Each front surface lies 0.5 before its centre: 2.5 for the trigger, then 4.5, 9.5 and 14.5. The
// reaches 9.6 and 9.4 sit on either side of Mid11's 9.5. No object here is on layer 0, so adding
// it to the mask changes nothing.
INSTANTIATE_TEST_SUITE_P(
    Physics, RayCasts,
    ::testing::Values(RayCase{"Everything", INFINITY, LayerMask::Everything, TriggerHits::Collide, "Trigger", 2.5f},
                      RayCase{"TriggersIgnored", INFINITY, LayerMask::Everything, TriggerHits::Ignore, "Near10", 4.5f},
                      RayCase{"MaskSkipsNearer", INFINITY, LayerMask::GetMask(11), TriggerHits::Collide, "Mid11", 9.5f},
                      RayCase{"MaskOfTwoLayers", INFINITY, LayerMask::GetMask(0, 11), TriggerHits::Collide, "Mid11",
                              9.5f},
                      RayCase{"JustInReach", 9.6f, LayerMask::GetMask(11), TriggerHits::Collide, "Mid11", 9.5f},
                      RayCase{"JustOutOfReach", 9.4f, LayerMask::GetMask(11), TriggerHits::Collide, nullptr, 0},
                      RayCase{"EmptyMask", INFINITY, 0, TriggerHits::Collide, nullptr, 0},
                      RayCase{"ZeroReach", 0, LayerMask::Everything, TriggerHits::Collide, nullptr, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, RaycastAllReportsEveryHitNearestFirst) {
  // Made in a different order from their distances, so a result in order of creation would fail.
  Make<BoxCollider>("Far", {0, 0, 9});
  Make<SphereCollider>("Near", {0, 0, 3});
  Make<CapsuleCollider>("Mid", {0, 0, 6});
  FixedStep();
  std::vector<RaycastHit> hits = Physics::RaycastAll(Along({0, 0, 0}, Vector3::forward()));
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[0].collider->name(), "Near");
  EXPECT_EQ(hits[1].collider->name(), "Mid");
  EXPECT_EQ(hits[2].collider->name(), "Far");
  EXPECT_NEAR(hits[2].distance, 8.5f, 1e-3f);
}

// The box around the start is not reported at all, not even where the ray leaves it through the
// far side.
TEST_F(PhysicsTest, RayStartingInsideAColliderPassesThroughIt) {
  Make<BoxCollider>("Around", {0, 0, 0});
  Make<BoxCollider>("Ahead", {0, 0, 5});
  FixedStep();
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Along({0, 0, 0}, Vector3::forward()), hit));
  EXPECT_EQ(hit.collider->name(), "Ahead");
}

TEST_F(PhysicsTest, RayMeetsRotatedAndScaledShapesAtTheirSurface) {
  CapsuleCollider* lying = Make<CapsuleCollider>("Capsule", {0, 0, 10});
  lying->direction = 0;  // along x: 2 long, radius 0.5
  BoxCollider* turned = Make<BoxCollider>("Box", {5, 0, 10});
  turned->transform()->SetEulerAngles({0, 45, 0});
  SphereCollider* big = Make<SphereCollider>("Sphere", {-5, 0, 10});
  big->transform()->localScale = Vector3{1, 4, 2};  // the largest axis scales the radius
  FixedStep();
  RaycastHit hit;
  // The capsule's end cap is centred at x = 0.5, so x = 0.9 is 0.4 off its centre. The surface
  // there is sqrt(0.25 - 0.16) = 0.3 in front of z = 10, giving 9.7. An upright capsule, 0.5 wide
  // to each side, would be missed.
  ASSERT_TRUE(Physics::Raycast(Along({0.9f, 0, 0}, Vector3::forward()), hit));
  EXPECT_EQ(hit.collider, lying);
  EXPECT_NEAR(hit.distance, 10 - std::sqrt(0.25f - 0.4f * 0.4f), 1e-3f);
  ASSERT_TRUE(Physics::Raycast(Along({5, 0, 0}, Vector3::forward()), hit));
  EXPECT_NEAR(hit.distance, 10 - std::sqrt(0.5f), 1e-3f);  // the edge of the turned box
  ASSERT_TRUE(Physics::Raycast(Along({-5, 0, 0}, Vector3::forward()), hit));
  // The radius 0.5 times the largest scale, 4, is 2, so the surface is at 8. Scaling by the z axis
  // alone would give 9.
  EXPECT_NEAR(hit.distance, 8.0f, 1e-3f);
}

// ---- overlap queries ----------------------------------------------------------------------------

TEST_F(PhysicsTest, OverlapQueriesFindShapesThatReachIntoThemWithMaskAndTriggers) {
  Make<SphereCollider>("In", {1, 0, 0}, false, 3);
  Make<BoxCollider>("Trigger", {0, 1.2f, 0}, true, 3);
  Make<BoxCollider>("OtherLayer", {-1, 0, 0}, false, 4);
  // From the origin it is 1.70 away, more than the radii 1.0 + 0.5. From the query box's corner at
  // (1, 1) it is 0.28 away, less than its radius of 0.5.
  Make<SphereCollider>("Corner", {1.2f, 1.2f, 0}, false, 3);  // inside the box's corner, outside the sphere
  Make<BoxCollider>("Out", {5, 0, 0}, false, 3);
  FixedStep();
  auto names = [](const std::vector<Collider*>& cs) {
    std::vector<std::string> n;
    for (Collider* c : cs) n.push_back(c->name());
    return n;
  };
  using Names = std::vector<std::string>;
  // The lists are compared in order, so the results are expected in the order the colliders were
  // made.
  EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 0}, 1.0f)), (Names{"In", "Trigger", "OtherLayer"}));
  EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 0}, 1.0f, LayerMask::GetMask(3), TriggerHits::Ignore)), (Names{"In"}));
  EXPECT_EQ(names(Physics::OverlapBox({0, 0, 0}, {1, 1, 1})), (Names{"In", "Trigger", "OtherLayer", "Corner"}));
}

// ---- data files ---------------------------------------------------------------------------------

// A long turned box, like the way out of a hook of a tipped level: a sphere a little beyond its
// end is not in it, one reaching into it is.
TEST_F(PhysicsTest, ATurnedOverlapBoxFindsOnlyShapesThatReachIntoIt) {
  Quaternion turn = Quaternion::Euler(-20, -4, 21);
  // Half sizes, as OverlapBox takes them: the box is 20 long and 3.4 wide before turning.
  Vector3 half{1.7f, 10, 1.7f};
  // Worked out along the box's own long axis and then turned with it. The centre is 11.95 down, so
  // the sphere of radius 1.25 comes no nearer than 10.7, leaving a gap of 0.7 to the end at 10.
  Vector3 below = turn * Vector3{0, -(10 + 1.25f + 0.7f), 0};
  SphereCollider* sphere = Make<SphereCollider>("Sphere", below);
  sphere->radius = 1.25f;
  FixedStep();
  EXPECT_TRUE(Physics::OverlapBox({0, 0, 0}, half, turn).empty());
  // Now 10.95 down, so the sphere reaches up to 9.7, which is 0.3 inside the end of the box.
  sphere->transform()->SetPosition(turn * Vector3{0, -(10 + 1.25f - 0.3f), 0});
  FixedStep();
  EXPECT_EQ(Physics::OverlapBox({0, 0, 0}, half, turn).size(), 1u);
}

TEST_F(PhysicsTest, ColliderFieldsLoadFromDataFiles) {
  const char* text = R"({"name": "Slot", "layer": 11, "components": [
      {"type": "BoxCollider", "isTrigger": true, "center": [0, 1, 0], "size": [2, 1, 3]},
      {"type": "CapsuleCollider", "enabled": false, "radius": 0.25, "height": 3, "direction": 2},
      {"type": "SphereCollider", "radius": 2}]})";
  GameObject* tpl = SceneReader::ReadTemplate(h.world(), text, "slot.json");
  ASSERT_TRUE(tpl);
  GameObject* go = Instantiate(*tpl);
  auto* box = go->GetComponent<BoxCollider>();
  auto* capsule = go->GetComponent<CapsuleCollider>();
  ASSERT_TRUE(box && capsule && go->GetComponent<SphereCollider>());
  EXPECT_TRUE(box->isTrigger);
  EXPECT_EQ(box->center, (Vector3{0, 1, 0}));
  EXPECT_EQ(box->size, (Vector3{2, 1, 3}));
  EXPECT_EQ(capsule->radius, 0.25f);
  EXPECT_EQ(capsule->height, 3.0f);
  EXPECT_EQ(capsule->direction, 2);
  EXPECT_FALSE(capsule->inPhysicsWorld());
  EXPECT_EQ(go->GetComponent<SphereCollider>()->radius, 2.0f);
  // The box and the sphere of the instance count; the capsule was loaded disabled. The template's
  // own colliders must stay out of the physics world, or the count would be higher.
  EXPECT_EQ(h.world().System<engine::PhysicsWorld>().colliderCount(), 2);
}

TEST(LayerMaskTest, NamesAndMasks) {
  EXPECT_EQ(LayerMask::GetMask(10), 1u << 10);
  // The shift is done on an unsigned 1 because layer 31 uses the top bit of the 32-bit mask.
  EXPECT_EQ(LayerMask::GetMask(0, 31), 1u | (1u << 31));
  EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
  // An unknown name gives -1, which is not a layer and must not be passed on to GetMask.
  EXPECT_EQ(LayerMask::NameToLayer("NoSuchLayer"), -1);
  LayerMask::SetLayerName(10, "Good");
  EXPECT_EQ(LayerMask::NameToLayer("Good"), 10);
  EXPECT_EQ(LayerMask::LayerToName(10), "Good");
  // Layer 40 lies beyond the 32 a mask can hold; asking for its name gives an empty string.
  EXPECT_EQ(LayerMask::LayerToName(40), "");
}
