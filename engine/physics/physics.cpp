// The physics world on Bullet's collision layer: a dynamic AABB tree for the broad phase, Bullet's
// narrow phase for trigger contacts (fresh contact points at every fixed step) and ray/shape queries.
#include "engine/physics/physics.h"

#include <BulletCollision/CollisionDispatch/btSphereBoxCollisionAlgorithm.h>

#include <algorithm>
#include <array>
#include <functional>
#include <tuple>

#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_internal.h"
#include "engine/scene/fields.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace engine {

using detail::PhysicsBody;
using detail::ShapeSize;
using detail::ShapeSpec;

namespace {

btVector3 ToBt(Vector3 v) { return {v.x, v.y, v.z}; }
Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
Vector3 Abs(Vector3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

// Add stores the body in the user pointer. A query's probe has none, so the result is null for it
// and callers that may meet a probe have to check.
PhysicsBody* BodyOf(const btCollisionObject* o) { return static_cast<PhysicsBody*>(o->getUserPointer()); }

// Bullet rounds box edges by the margin; a small one keeps them sharp to a millimetre.
constexpr float BOX_MARGIN = 0.001f;

std::unique_ptr<btBoxShape> MakeBox(const btVector3& half) {
  auto box = std::make_unique<btBoxShape>(half);
  // The margin stays within half of the thinnest half extent, so a thin box is not swallowed by
  // it: half extents (1, 0.001, 1) get 0.0005 instead of 0.001.
  box->setMargin(std::min(BOX_MARGIN, half[half.minAxis()] * 0.5f));
  return box;
}

// Turns local sizes into world sizes. `scale` must have no negative parts, as Place ensures,
// because the radius products use it unchanged. `owner` serves the error message alone.
ShapeSize Measure(const ShapeSpec& s, Vector3 scale, const Collider& owner) {
  ShapeSize m;
  m.kind = s.kind;
  switch (s.kind) {
    case ShapeSpec::Kind::Box:
      // Negative sizes count like positive ones. Size (2,1,4) at scale (1,2,0.5) gives (2,2,2), so
      // half extents (1,1,1).
      m.half = ToBt(Abs(Vector3::Scale(s.size, scale)) * 0.5f);
      break;
    case ShapeSpec::Kind::Sphere:
      // The largest axis scale wins, since a sphere cannot stretch: radius 0.5 at scale (1,3,2)
      // becomes 1.5.
      m.radius = std::fabs(s.radius) * std::max({scale.x, scale.y, scale.z});
      break;
    case ShapeSpec::Kind::Capsule:
      m.axis = s.direction;
      // The axis indexes `scale` below, so a bad one must be replaced first. The spec Place stores
      // keeps the bad value and compares equal at later steps, so the error is logged per shape
      // rebuild, not per step.
      if (m.axis < 0 || m.axis > 2) {
        Log::Error("capsule collider on \"{}\": direction {} is not 0, 1 or 2; using 1 (y)", PathOf(owner.gameObject()),
                   m.axis);
        m.axis = 1;
      }
      // The radius follows the larger scale across the axis, the length the scale along it. Radius
      // 0.5, height 2, axis 1 at scale (1,2,3): the radius is 0.5 * 3 = 1.5 and the half segment 2
      // * 2 / 2 - 1.5 = 0.5. A height shorter than both caps gives 0, a sphere.
      m.radius = std::fabs(s.radius) * std::max(scale[(m.axis + 1) % 3], scale[(m.axis + 2) % 3]);
      m.halfSegment = std::max(0.0f, std::fabs(s.height) * scale[m.axis] * 0.5f - m.radius);
      break;
  }
  return m;
}

std::unique_ptr<btCollisionShape> MakeShape(const ShapeSize& m) {
  switch (m.kind) {
    case ShapeSpec::Kind::Box:
      return MakeBox(m.half);
    case ShapeSpec::Kind::Sphere:
      return std::make_unique<btSphereShape>(m.radius);
    case ShapeSpec::Kind::Capsule:
      // Bullet's capsule height is the distance between the cap centers, without the caps, hence
      // twice the half segment. Its plain capsule class lies along y.
      if (m.axis == 0) return std::make_unique<btCapsuleShapeX>(m.radius, 2 * m.halfSegment);
      if (m.axis == 2) return std::make_unique<btCapsuleShapeZ>(m.radius, 2 * m.halfSegment);
      return std::make_unique<btCapsuleShape>(m.radius, 2 * m.halfSegment);
  }
  return nullptr;
}

// Contacts are only worked out for pairs with a trigger on two different objects (an object's own
// colliders never touch each other); other pairs stay in the broad phase only.
class TriggerDispatcher : public btCollisionDispatcher {
 public:
  using btCollisionDispatcher::btCollisionDispatcher;
  // A false answer keeps Bullet's default near callback from running the narrow phase, so the pair
  // gets no contact points and TouchingPairs does not list it.
  bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
    if (!BodyOf(a) || !BodyOf(b)) return true;  // a query's probe
    const Collider* ca = BodyOf(a)->collider;
    const Collider* cb = BodyOf(b)->collider;
    return (ca->isTrigger || cb->isTrigger) && ca->gameObject() != cb->gameObject();
  }
};

// A layer outside the mask's range matches no mask, and the range check also keeps the shift
// defined. Layer 5 tests bit value 32.
bool LayerIn(const Collider& c, uint32_t mask) {
  int layer = c.gameObject()->layer;
  return layer >= 0 && layer < LayerMask::LayerCount && (mask & (1u << layer));
}

// The filter shared by ray casts and overlap queries, applied to broad-phase candidates before the
// costlier shape test.
bool Passes(const btBroadphaseProxy* proxy, uint32_t mask, TriggerHits triggers) {
  PhysicsBody* body = BodyOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
  if (!body) return false;
  if (triggers == TriggerHits::Ignore && body->collider->isTrigger) return false;
  return LayerIn(*body->collider, mask);
}

}  // namespace

struct PhysicsWorld::Impl {
  // A contact between two registrations, `a` registered first. Colliders are kept by pointer and
  // registration serial: a collider that left the physics world is still in memory until the end
  // of the frame, and its serial tells that it left.
  struct Contact {
    Collider* a;
    Collider* b;
    uint64_t sa, sb;
    bool toldA = false, toldB = false;  // each side has heard the enter (only those hear the exit)
    // Ordering by serial instead of by address makes the order of callbacks follow registration:
    // (1,5) comes before (2,3). Report's set operations and Find rely on this same order.
    bool operator<(const Contact& o) const { return sa != o.sa ? sa < o.sa : sb < o.sb; }
    bool operator==(const Contact& o) const { return sa == o.sa && sb == o.sb; }
  };

  // Bullet's default pools hold 4096 manifolds and algorithms (some 3.5 MB made at once); the
  // worlds here touch a few hundred pairs at most, and a full pool falls back to the heap.
  static btDefaultCollisionConstructionInfo PoolSizes() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 256;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
    return info;
  }
  btDefaultCollisionConfiguration config{PoolSizes()};
  btSphereBoxCollisionAlgorithm::CreateFunc sphereBox, boxSphere;  // boxSphere: the box comes first
  TriggerDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btCollisionWorld world{&dispatcher, &broadphase, &config};
  std::vector<std::unique_ptr<PhysicsBody>> bodies;
  std::vector<Contact> contacts;  // sorted; the contacts whose enter has been reported
  uint64_t nextSerial = 1;
  int placements = 0;

  // Reads through `c`, so the collider's memory must still exist even if it has left the physics
  // world.
  static bool IsLive(const Collider* c, uint64_t serial) { return c->body_ && c->body_->serial == serial; }
  Contact* Find(const Contact& k) {
    auto it = std::lower_bound(contacts.begin(), contacts.end(), k);
    return it != contacts.end() && *it == k ? &*it : nullptr;
  }

  void Place(PhysicsBody& b);
  std::vector<Contact> TouchingPairs();
  // A pair of bodies that were not placed since the last step touches as it did then: it is
  // not worked out again (resting levels of many pieces stay cheap).
  std::vector<Contact> kept;
  static void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info);
  // Bullet takes the near callback as a plain function pointer without user data, so the running
  // Impl reaches it through this variable. It is null outside the dispatch in TouchingPairs.
  static thread_local Impl* stepping;  // the world whose contacts are being worked out
  void Report(const std::vector<Contact>& touching);
  enum class Side { A, B };
  void Notify(const Contact& c, Side side, Physics::Contact kind);
  void Unregister(Collider& c, bool reportExits);
};

// ---- colliders in and out -------------------------------------------------------------------

PhysicsWorld::PhysicsWorld(World&) : impl_(std::make_unique<Impl>()) {
  // Placements are pushed per collider when its transform changes; nothing is re-bounded in bulk.
  impl_->world.setForceUpdateAllAabbs(false);
  // Overlap queries ask for closest points, which Bullet works out for every pair of convex shapes
  // by its general (and slow) penetration search; boxes and spheres have exact tests of their own.
  // Bullet's default tables leave a sphere against a box to the general search for contacts too.
  const int box = BOX_SHAPE_PROXYTYPE, sphere = SPHERE_SHAPE_PROXYTYPE;
  btCollisionDispatcher& d = impl_->dispatcher;
  d.registerClosestPointsCreateFunc(box, box, impl_->config.getCollisionAlgorithmCreateFunc(box, box));
  impl_->boxSphere.m_swapped = true;
  for (auto [a, b, make] : {std::tuple{sphere, box, &impl_->sphereBox}, std::tuple{box, sphere, &impl_->boxSphere}}) {
    d.registerCollisionCreateFunc(a, b, make);
    d.registerClosestPointsCreateFunc(a, b, make);
  }
}

// Objects leave Bullet's world while their bodies and shapes still exist. Clearing `body_` turns a
// later Forget from a collider's destructor into a no-op instead of a use of freed memory.
PhysicsWorld::~PhysicsWorld() {
  for (auto& b : impl_->bodies) {
    impl_->world.removeCollisionObject(&b->object);
    b->collider->body_ = nullptr;
  }
  impl_->bodies.clear();
}

void PhysicsWorld::Add(Collider& c) {
  assert(!c.body_ && "collider is already in the physics world");
  Impl& im = *impl_;
  auto body = std::make_unique<PhysicsBody>();
  body->owner = &im;
  body->collider = &c;
  body->transform = c.transform();
  body->serial = im.nextSerial++;
  // Remembering its own slot lets Unregister remove the body without searching the vector.
  body->index = im.bodies.size();
  body->trigger = c.isTrigger;
  body->object.setUserPointer(body.get());
  body->object.setActivationState(DISABLE_DEACTIVATION);
  // Placing comes before joining the world, because Bullet computes the object's first box from
  // its shape and transform. There is no broad-phase proxy yet, so Place skips its updates there.
  im.Place(*body);
  // A collider without contacts pairs with nothing in the broad phase; queries filter on their own.
  im.world.addCollisionObject(&body->object, btBroadphaseProxy::DefaultFilter,
                              c.contacts ? int(btBroadphaseProxy::AllFilter) : 0);
  c.body_ = body.get();
  im.bodies.push_back(std::move(body));
}

// A world being torn down reports no exits: partners may already be gone.
void PhysicsWorld::Remove(Collider& c) { impl_->Unregister(c, !World::Current().isTearingDown()); }

// Goes through the body's owner and not the current world, since a collider may be freed while
// another world is current.
void PhysicsWorld::Forget(Collider& c) {
  if (c.body_) c.body_->owner->Unregister(c, /*reportExits=*/false);
}

void PhysicsWorld::Impl::Unregister(Collider& c, bool reportExits) {
  PhysicsBody* body = c.body_;
  if (!body) return;
  world.removeCollisionObject(&body->object);
  // Cleared before any exit is delivered, so callbacks and IsLive already see the collider as
  // gone.
  c.body_ = nullptr;
  size_t i = body->index;
  // The last body fills the gap and its index is corrected. Removing slot 1 of 4 moves the body
  // from slot 3 to slot 1; order in `bodies` carries no meaning, as serials hold the registration
  // order.
  if (i + 1 != bodies.size()) {
    std::swap(bodies[i], bodies.back());
    bodies[i]->index = i;
  }
  bodies.pop_back();  // frees `body`

  // Ended contacts are first moved out of `contacts`, because the exit callbacks below may
  // register or unregister other colliders and change that vector.
  std::vector<Contact> ended;
  std::erase_if(contacts, [&](const Contact& k) {
    bool mine = k.a == &c || k.b == &c;
    if (mine) ended.push_back(k);
    return mine;
  });
  if (!reportExits) return;
  for (const Contact& k : ended) {
    // The partner is told and the leaving collider is not. A partner that had not yet heard the
    // enter gets no exit either.
    Side other = k.a == &c ? Side::B : Side::A;
    if (other == Side::A ? k.toldA : k.toldB) Notify(k, other, Physics::Contact::Exit);
  }
}

void PhysicsWorld::Impl::Place(PhysicsBody& b) {
  Transform* t = b.transform;
  ShapeSpec shapeSpec = b.collider->ShapeOf();
  Vector3 scale = Abs(t->lossyScale());
  if (!b.shape || !(shapeSpec == b.shapeSpec) || !(scale == b.scale)) {
    std::unique_ptr<btCollisionShape> old = std::move(b.shape);
    b.size = Measure(shapeSpec, scale, *b.collider);
    b.shape = MakeShape(b.size);
    b.object.setCollisionShape(b.shape.get());
    // Cached narrow-phase state belongs to the old shape.
    if (btBroadphaseProxy* proxy = b.object.getBroadphaseHandle())
      broadphase.getOverlappingPairCache()->cleanProxyFromPairs(proxy, &dispatcher);
    b.shapeSpec = shapeSpec;
    b.scale = scale;
  }
  Vector3 position = t->localToWorldMatrix().MultiplyPoint3x4(shapeSpec.center);
  Quaternion q = t->rotation().Normalized();
  b.object.setWorldTransform(btTransform(btQuaternion(q.x, q.y, q.z, q.w), ToBt(position)));
  b.stamp = t->worldStamp();
  static uint64_t lastPlacement = 0;  // counted across worlds: a number is never given twice
  b.placement = ++lastPlacement;
  b.placed = true;
  if (b.object.getBroadphaseHandle()) world.updateSingleAabb(&b.object);
}

thread_local PhysicsWorld::Impl* PhysicsWorld::Impl::stepping = nullptr;

void PhysicsWorld::Impl::NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                                      const btDispatcherInfo& info) {
  PhysicsBody* x = BodyOf(static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject));
  PhysicsBody* y = BodyOf(static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject));
  // When neither body changed, last step's answer stands and the narrow phase is skipped.
  // `contacts` still holds that step's result here, as Report runs later; a pair not found in it
  // was apart and stays so. One changed body is enough to test the pair again.
  if (stepping && x && y && !x->placed && !y->placed) {
    // Puts the earlier registration first, as the stored contacts have it; otherwise Find would
    // miss the pair.
    if (y->serial < x->serial) std::swap(x, y);
    Contact k{x->collider, y->collider, x->serial, y->serial};
    if (stepping->Find(k)) stepping->kept.push_back(k);
    return;
  }
  btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

// ---- fixed step -----------------------------------------------------------------------------

void PhysicsWorld::Step(float) {
  // The time step is ignored because nothing is simulated: a step re-places changed colliders,
  // then works out and reports contacts. All placing finishes before the first pair is tested, so
  // results do not depend on the order of `bodies`.
  Impl& im = *impl_;
  im.placements = 0;
  for (auto& b : im.bodies) {
    // Switching the trigger flag moves nothing, yet it changes which pairs count. Marking the body
    // as placed makes NearCallback test its pairs again instead of reusing the old answer.
    if (b->collider->isTrigger != b->trigger) {
      b->trigger = b->collider->isTrigger;
      b->placed = true;
    }
    // The stamp catches movement and the spec comparison catches edited fields. Either difference
    // leads to a new placement.
    if (b->transform->worldStamp() == b->stamp && b->collider->ShapeOf() == b->shapeSpec) continue;
    im.Place(*b);
    ++im.placements;
  }
  im.Report(im.TouchingPairs());
}

std::vector<PhysicsWorld::Impl::Contact> PhysicsWorld::Impl::TouchingPairs() {
  world.computeOverlappingPairs();
  // Points kept from earlier steps could outlive the overlap; every step starts from none.
  for (int i = 0; i < dispatcher.getNumManifolds(); ++i) dispatcher.getManifoldByIndexInternal(i)->clearManifold();
  kept.clear();
  stepping = this;
  dispatcher.setNearCallback(&Impl::NearCallback);
  dispatcher.dispatchAllCollisionPairs(broadphase.getOverlappingPairCache(), world.getDispatchInfo(), &dispatcher);
  stepping = nullptr;
  // Reset before Report runs its callbacks, not after. A collider enabled in a callback is placed
  // at that moment and must keep its mark, or the next step would take its pairs for resting ones
  // and miss new contacts.
  for (auto& b : bodies) b->placed = false;

  // Resting pairs had their points cleared above and were not recomputed, so they come from
  // `kept`; the manifolds supply the pairs that were tested in this step.
  std::vector<Contact> touching = kept;
  for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
    const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    bool touches = false;
    // Bullet also keeps points with a small gap between the shapes. Zero or negative distance
    // means touching or overlapping.
    for (int p = 0; p < m->getNumContacts() && !touches; ++p) touches = m->getContactPoint(p).getDistance() <= 0;
    if (!touches) continue;
    PhysicsBody* x = BodyOf(m->getBody0());
    PhysicsBody* y = BodyOf(m->getBody1());
    if (y->serial < x->serial) std::swap(x, y);
    touching.push_back({x->collider, y->collider, x->serial, y->serial});
  }
  // Report needs a sorted list for its set operations, and a pair listed twice would be handled as
  // two contacts.
  std::sort(touching.begin(), touching.end());
  touching.erase(std::unique(touching.begin(), touching.end()), touching.end());
  return touching;
}

// Callbacks may switch colliders off or on, move them or destroy objects: a contact is reported
// only while it is still current (a contact ended by a switch-off was reported as an exit already).
void PhysicsWorld::Impl::Report(const std::vector<Contact>& touching) {
  // Splits the two sorted lists into three groups. With P and Q before and Q and R now, Q stays, R
  // enters and P exits.
  std::vector<Contact> previous = std::move(contacts);
  contacts.clear();
  std::vector<Contact> enters, exits;
  // The intersection copies its elements from the first range, so `previous` must come first: its
  // entries carry the told flags, while those in `touching` are all false.
  std::set_intersection(previous.begin(), previous.end(), touching.begin(), touching.end(),
                        std::back_inserter(contacts));
  std::set_difference(touching.begin(), touching.end(), previous.begin(), previous.end(), std::back_inserter(enters));
  std::set_difference(previous.begin(), previous.end(), touching.begin(), touching.end(), std::back_inserter(exits));
  // A copy, because enter callbacks can add to or erase from `contacts`. Contacts entered in this
  // step are not in it and get their first stay at the next step.
  std::vector<Contact> stays = contacts;

  for (const Contact& k : enters) {
    // An earlier callback in this loop may have taken either collider out of the world.
    if (!IsLive(k.a, k.sa) || !IsLive(k.b, k.sb)) continue;
    // Inserted before the callbacks, because Notify looks the contact up here, and a collider
    // switched off inside its callback must be found by Unregister for the partner's exit to be
    // sent. The sorted position keeps binary search working.
    contacts.insert(std::lower_bound(contacts.begin(), contacts.end(), k), k);
    Notify(k, Side::A, Physics::Contact::Enter);
    Notify(k, Side::B, Physics::Contact::Enter);
  }
  for (const Contact& k : stays) {
    Notify(k, Side::A, Physics::Contact::Stay);
    Notify(k, Side::B, Physics::Contact::Stay);
  }
  // These are already out of `contacts`, so Notify checks instead that the receiving side is still
  // registered under the same serial.
  for (const Contact& k : exits) {
    Notify(k, Side::A, Physics::Contact::Exit);
    Notify(k, Side::B, Physics::Contact::Exit);
  }
}

void PhysicsWorld::Impl::Notify(const Contact& k, Side side, Physics::Contact kind) {
  Collider& self = side == Side::A ? *k.a : *k.b;
  Collider& other = side == Side::A ? *k.b : *k.a;
  uint64_t selfSerial = side == Side::A ? k.sa : k.sb;
  if (kind == Physics::Contact::Enter) {
    // If side A's callback ended the contact, side B finds nothing here and hears no enter. The
    // flag is set before delivery, so a partner that leaves during this very callback still causes
    // an exit.
    Contact* held = Find(k);
    if (!held) return;
    (side == Side::A ? held->toldA : held->toldB) = true;
  }
  // An exit goes to a side still in the world; enter and stay only while the contact holds.
  auto current = [&] { return kind == Physics::Contact::Exit ? IsLive(&self, selfSerial) : Find(k) != nullptr; };
  const auto& components = self.gameObject()->components();
  // Callbacks can add components or end the contact, so the size and `current()` are checked again
  // before every delivery. An index survives growth of the vector where an iterator might not.
  for (size_t i = 0; i < components.size() && current(); ++i) {
    Component* c = components[i].get();
    if (c->isActiveAndEnabled()) Physics::Deliver(*c, other, kind);
  }
}

void Physics::Deliver(Component& receiver, Collider& other, Contact kind) {
  switch (kind) {
    case Contact::Enter:
      receiver.OnTriggerEnter(other);
      break;
    case Contact::Stay:
      receiver.OnTriggerStay(other);
      break;
    case Contact::Exit:
      receiver.OnTriggerExit(other);
      break;
  }
}

int PhysicsWorld::colliderCount() const { return static_cast<int>(impl_->bodies.size()); }
// Counts the colliders re-placed by the last step. Placements made when a collider is added are
// not included.
int PhysicsWorld::lastStepPlacements() const { return impl_->placements; }

// ---- queries --------------------------------------------------------------------------------

namespace {

// Ray against shape, in the shape's frame, `d` of unit length: the distance to where the ray
// enters the shape and the outward normal there. A ray that starts inside does not enter.
struct Entry {
  float t;
  btVector3 normal;
};

// Solves t^2 + 2bt + c = 0 for the nearer root, which has this form because `d` has unit length.
// From (0,0,-5) along +z with radius 1: b = -5, c = 24, disc = 1, so t = 4 and the normal is
// (0,0,-1).
bool EnterSphere(const btVector3& o, const btVector3& d, float r, Entry& e) {
  if (r <= 0) return false;
  float b = o.dot(d), c = o.length2() - r * r;
  if (c <= 0 || b >= 0) return false;  // inside, or heading away
  float disc = b * b - c;
  if (disc < 0) return false;
  e.t = -b - std::sqrt(disc);
  e.normal = (o + d * e.t) / r;
  return true;
}

// Clips the ray against the three pairs of faces; it is inside the box between the latest entry
// and the earliest exit. From (-5,0,0) along +x with half extents 1, x gives 4 to 6, so t = 4 and
// the normal is (-1,0,0).
bool EnterBox(const btVector3& o, const btVector3& d, const btVector3& half, Entry& e) {
  float enter = -INFINITY, exit = INFINITY;
  int axis = -1;
  for (int i = 0; i < 3; ++i) {
    // A ray parallel to these faces has no crossing to divide for: it is either between them all
    // the way or misses the box.
    if (std::fabs(d[i]) < 1e-12f) {
      if (std::fabs(o[i]) > half[i]) return false;
      continue;
    }
    float t0 = (-half[i] - o[i]) / d[i], t1 = (half[i] - o[i]) / d[i];
    if (t0 > t1) std::swap(t0, t1);
    if (t0 > enter) {
      enter = t0;
      axis = i;
    }
    exit = std::min(exit, t1);
  }
  // A negative entry means the ray starts inside or the box lies behind. Starting exactly on a
  // face and heading inward gives 0 and counts as a hit.
  if (axis < 0 || enter < 0 || enter > exit) return false;
  e.t = enter;
  e.normal = btVector3(0, 0, 0);
  e.normal[axis] = d[axis] > 0 ? -1 : 1;
  return true;
}

bool EnterCapsule(const btVector3& o, const btVector3& d, const ShapeSize& m, Entry& e) {
  int a = m.axis;
  float h = m.halfSegment, r = m.radius;
  if (r <= 0) return false;
  btVector3 onAxis(0, 0, 0);
  // The point of the inner segment nearest to the origin, to measure the start against both the
  // side and the caps. Clamping needs h >= 0, which Measure ensures.
  onAxis[a] = std::clamp(o[a], -h, h);
  if ((o - onAxis).length2() <= r * r) return false;  // starts inside
  bool found = false;
  // The side: an infinite cylinder, kept between the caps.
  btVector3 op = o, dp = d;
  op[a] = 0;
  dp[a] = 0;
  // With the axis component removed, the direction is no longer of unit length, so the quadratic
  // keeps its factor A. For a y capsule with r = 1 and h = 1, from (-3,0,0) along +x: A = 1, B =
  // -3, C = 8, t = 2.
  float A = dp.length2(), B = op.dot(dp), C = op.length2() - r * r;
  // A near zero means the ray runs along the axis and can enter through a cap alone; the test also
  // avoids dividing by it.
  if (A > 1e-12f && B * B - A * C >= 0) {
    float t = (-B - std::sqrt(B * B - A * C)) / A;
    if (t >= 0 && std::fabs(o[a] + d[a] * t) <= h) {
      e = {t, (op + dp * t) / r};
      found = true;
    }
  }
  // Whole spheres are tested at both ends. The parts of them inside the capsule do no harm, since
  // the ray meets the outer surface earlier and the smallest distance is kept.
  for (float side : {-h, h}) {
    btVector3 cap(0, 0, 0);
    cap[a] = side;
    Entry c;
    if (EnterSphere(o - cap, d, r, c) && (!found || c.t < e.t)) {
      e = c;
      found = true;
    }
  }
  return found;
}

// Collects the hits of a ray among the colliders whose boxes the ray crosses.
struct RayHits : btBroadphaseRayCallback {
  enum class Mode { Nearest, All };
  Mode mode;
  uint32_t mask;
  TriggerHits triggers;
  btVector3 from, dir;
  std::vector<RaycastHit> hits;

  RayHits(Mode m, uint32_t layerMask, TriggerHits t, const btVector3& origin, const btVector3& unitDir, float length)
      : mode(m), mask(layerMask), triggers(t), from(origin), dir(unitDir) {
    for (int i = 0; i < 3; ++i) {
      // The tree's box test multiplies by these inverses, so a zero component gets a huge finite
      // number instead of a division by zero.
      m_rayDirectionInverse[i] = dir[i] == 0 ? BT_LARGE_FLOAT : 1 / dir[i];
      m_signs[i] = m_rayDirectionInverse[i] < 0;
    }
    m_lambda_max = length;
  }

  bool process(const btBroadphaseProxy* proxy) override {
    if (!Passes(proxy, mask, triggers)) return true;
    const PhysicsBody& b = *BodyOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    const btTransform& t = b.object.getWorldTransform();
    // A vector times the basis multiplies by its transpose, which for a rotation is the inverse.
    // Lengths are unchanged, so distances found in the shape's frame are valid in the world too.
    btVector3 o = t.invXform(from), d = dir * t.getBasis();  // inverse rotation
    Entry e;
    bool entered = b.size.kind == ShapeSpec::Kind::Box      ? EnterBox(o, d, b.size.half, e)
                   : b.size.kind == ShapeSpec::Kind::Sphere ? EnterSphere(o, d, b.size.radius, e)
                                                            : EnterCapsule(o, d, b.size, e);
    // The broad phase compares boxes, so a shape whose box is within reach may still be entered
    // beyond the ray's end.
    if (!entered || e.t > m_lambda_max) return true;
    // On equal distances the collider found first is kept.
    if (mode == Mode::Nearest && !hits.empty() && e.t >= hits[0].distance) return true;
    RaycastHit h;
    h.collider = b.collider;
    h.distance = e.t;
    h.point = FromBt(from + dir * e.t);
    h.normal = FromBt(t.getBasis() * e.normal).normalized();
    if (mode == Mode::Nearest)
      hits.assign(1, h);
    else
      hits.push_back(h);
    return true;
  }
};

// How far a ray from `origin` can go and still meet a collider.
float Reach(const btDbvtBroadphase& broadphase, Vector3 origin) {
  btVector3 lo, hi;
  broadphase.getBroadphaseAabb(lo, hi);
  // Takes the distance to the farther side on every axis, so the sum covers the whole broad-phase
  // box. For a box from 0 to 10 on each axis and origin (-5,0,0): (15,10,10), about 20.6, plus 1
  // of slack.
  Vector3 far{std::max(std::fabs(origin.x - lo.x()), std::fabs(origin.x - hi.x())),
              std::max(std::fabs(origin.y - lo.y()), std::fabs(origin.y - hi.y())),
              std::max(std::fabs(origin.z - lo.z()), std::fabs(origin.z - hi.z()))};
  return far.magnitude() + 1.0f;
}

std::vector<RaycastHit> CastRay(const PhysicsWorld::Impl& im, const Ray& ray, float maxDistance, uint32_t mask,
                                TriggerHits triggers, RayHits::Mode mode) {
  Vector3 dir = ray.direction.normalized();
  // Written as a negation so that a NaN distance is refused along with zero and negative ones.
  if (!(maxDistance > 0) || dir == Vector3{} || im.bodies.empty()) return {};
  // Cutting the length keeps an unlimited ray finite; an infinite length times a zero direction
  // component would make the end point NaN.
  float length = std::min(maxDistance, Reach(im.broadphase, ray.origin));
  RayHits cb(mode, mask, triggers, ToBt(ray.origin), ToBt(dir), length);
  // The broad phase keeps scratch stacks for ray tests; queries run on the main thread only.
  const_cast<btDbvtBroadphase&>(im.broadphase).rayTest(cb.from, cb.from + cb.dir * length, cb);
  std::sort(cb.hits.begin(), cb.hits.end(),
            [](const RaycastHit& x, const RaycastHit& y) { return x.distance < y.distance; });
  return std::move(cb.hits);
}

struct OverlapHits : btCollisionWorld::ContactResultCallback {
  const btCollisionObject* probe;
  uint32_t mask;
  TriggerHits triggers;
  std::vector<PhysicsBody*> found;

  OverlapHits(const btCollisionObject* p, uint32_t m, TriggerHits t) : probe(p), mask(m), triggers(t) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override { return Passes(proxy, mask, triggers); }
  btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* w0, int, int,
                           const btCollisionObjectWrapper* w1, int, int) override {
    // Bullet also reports points a little apart (within its contact threshold): only touching counts.
    if (point.getDistance() > 0) return 0;
    const btCollisionObject* o =
        w0->getCollisionObject() == probe ? w1->getCollisionObject() : w0->getCollisionObject();
    // Several contact points can add the same body more than once; Overlap removes the repeats.
    found.push_back(BodyOf(o));
    return 0;
  }
};

std::vector<Collider*> Overlap(const PhysicsWorld::Impl& im, btCollisionShape& shape, Vector3 center, Quaternion q,
                               uint32_t mask, TriggerHits triggers) {
  // The probe is a temporary object that is not added to the world, so other queries and the
  // trigger step do not meet it.
  btCollisionObject probe;
  probe.setCollisionShape(&shape);
  q = q.Normalized();
  probe.setWorldTransform(btTransform(btQuaternion(q.x, q.y, q.z, q.w), ToBt(center)));
  OverlapHits cb(&probe, mask, triggers);
  const_cast<btCollisionWorld&>(im.world).contactTest(&probe, cb);
  // Sorting by serial brings repeats together for `unique` and returns colliders in registration
  // order, independent of the tree's layout.
  std::sort(cb.found.begin(), cb.found.end(), [](PhysicsBody* x, PhysicsBody* y) { return x->serial < y->serial; });
  cb.found.erase(std::unique(cb.found.begin(), cb.found.end()), cb.found.end());
  std::vector<Collider*> out;
  for (PhysicsBody* b : cb.found) out.push_back(b->collider);
  return out;
}

}  // namespace

// Leaves `hit` untouched when nothing is found.
bool PhysicsWorld::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, uint32_t mask,
                           TriggerHits triggers) const {
  std::vector<RaycastHit> hits = CastRay(*impl_, ray, maxDistance, mask, triggers, RayHits::Mode::Nearest);
  if (hits.empty()) return false;
  hit = hits.front();
  return true;
}

// At most one hit per collider, where the ray enters it, nearest first. Colliders the ray starts
// inside are left out.
std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Ray& ray, float maxDistance, uint32_t mask,
                                                 TriggerHits triggers) const {
  return CastRay(*impl_, ray, maxDistance, mask, triggers, RayHits::Mode::All);
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(Vector3 center, float radius, uint32_t mask,
                                                   TriggerHits triggers) const {
  btSphereShape shape(std::fabs(radius));
  return Overlap(*impl_, shape, center, Quaternion::identity(), mask, triggers);
}

std::vector<Collider*> PhysicsWorld::OverlapBox(Vector3 center, Vector3 halfExtents, Quaternion orientation,
                                                uint32_t mask, TriggerHits triggers) const {
  // Half extents (1,1,1) make a box 2 wide on each side; negative values count as positive.
  std::unique_ptr<btBoxShape> shape = MakeBox(ToBt(Abs(halfExtents)));
  return Overlap(*impl_, *shape, center, orientation, mask, triggers);
}

// ---- facade ---------------------------------------------------------------------------------

Transform* RaycastHit::transform() const { return collider ? collider->transform() : nullptr; }

// The static queries go to the physics of whichever world is current at the time of the call.
bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, uint32_t mask, TriggerHits triggers) {
  return World::Current().System<engine::PhysicsWorld>().Raycast(ray, hit, maxDistance, mask, triggers);
}
bool Physics::Raycast(const Ray& ray, float maxDistance, uint32_t mask, TriggerHits triggers) {
  RaycastHit unused;
  return World::Current().System<engine::PhysicsWorld>().Raycast(ray, unused, maxDistance, mask, triggers);
}
std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, uint32_t mask, TriggerHits triggers) {
  return World::Current().System<engine::PhysicsWorld>().RaycastAll(ray, maxDistance, mask, triggers);
}
std::vector<Collider*> Physics::OverlapSphere(Vector3 center, float radius, uint32_t mask, TriggerHits triggers) {
  return World::Current().System<engine::PhysicsWorld>().OverlapSphere(center, radius, mask, triggers);
}
std::vector<Collider*> Physics::OverlapBox(Vector3 center, Vector3 halfExtents, Quaternion orientation, uint32_t mask,
                                           TriggerHits triggers) {
  return World::Current().System<engine::PhysicsWorld>().OverlapBox(center, halfExtents, orientation, mask, triggers);
}

// ---- layer names ----------------------------------------------------------------------------

namespace {
// Built on first use and shared by the whole process, so names outlive any single world. Layers
// not listed here start with an empty name.
std::array<std::string, LayerMask::LayerCount>& LayerNames() {
  static std::array<std::string, LayerMask::LayerCount> names = [] {
    std::array<std::string, LayerMask::LayerCount> n;
    n[0] = "Default";
    n[1] = "TransparentFX";
    n[2] = "Ignore Raycast";
    n[4] = "Water";
    n[5] = "UI";
    return n;
  }();
  return names;
}
}  // namespace

void LayerMask::SetLayerName(int layer, std::string name) {
  assert(layer >= 0 && layer < LayerCount && "layer out of range");
  LayerNames()[static_cast<size_t>(layer)] = std::move(name);
}

// An invalid layer gives an empty string. For a valid one the reference points into the table, so
// a later SetLayerName changes what it reads.
const std::string& LayerMask::LayerToName(int layer) {
  static const std::string none;
  return layer >= 0 && layer < LayerCount ? LayerNames()[static_cast<size_t>(layer)] : none;
}

int LayerMask::NameToLayer(std::string_view name) {
  // Unnamed layers hold empty strings, so without this check an empty name would match the first
  // of them. For duplicate names the lowest layer wins.
  if (name.empty()) return -1;
  const auto& names = LayerNames();
  for (int i = 0; i < LayerCount; ++i)
    if (names[static_cast<size_t>(i)] == name) return i;
  return -1;
}

// ---- registration ---------------------------------------------------------------------------

void RegisterPhysicsTypes() {
  Register<Collider>("Collider");
  Register<BoxCollider, Collider>("BoxCollider");
  Register<SphereCollider, Collider>("SphereCollider");
  Register<CapsuleCollider, Collider>("CapsuleCollider");
}

}  // namespace engine
