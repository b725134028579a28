// The tweens of transforms: moves, rotations, scales, paths, shakes and punches.
#include "engine/scene/random.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "engine/tween/tween_internal.h"

namespace engine {

namespace {
// Looks the manager up afresh on each call, so a tween belongs to whichever world is current when
// it is created. A current world is a precondition: the assert vanishes in NDEBUG builds and the
// pointer is dereferenced right after.
TweenManager& Manager() {
  World* w = World::CurrentOrNull();
  assert(w && "tweens need a world");
  return w->System<TweenManager>();
}
}  // namespace

// ---- factories ----------------------------------------------------------------------------------

namespace detail {

namespace {
template <class Core>
std::shared_ptr<Core> NewCore(float duration) {
  // The core joins the manager before the caller has set its getter, setter or points, so callers
  // must fill these in straight away, before the manager next updates. A negative duration becomes
  // 0, and the ease is taken from the default in force at this moment.
  auto c = std::make_shared<Core>();
  TweenManager& m = Manager();
  c->duration = std::max(0.0f, duration);
  c->ease = m.defaultEase;
  m.Add(c);
  return c;
}

template <class T>
Tween MakeTweenerOf(std::function<T()> get, std::function<void(const T&)> set, T end, float duration) {
  // The getter is only stored here, not called, so the start value is not read at creation.
  assert(get && set && "a tween needs a getter and a setter");
  auto c = NewCore<Tweener<T>>(duration);
  c->getter = std::move(get);
  c->setter = std::move(set);
  c->endSetting = end;
  return Tween(c);
}
}  // namespace

// These plain overloads fix the value types that can be tweened and instantiate the template for
// each, so callers elsewhere need only the declarations.
Tween MakeTweener(std::function<float()> g, std::function<void(const float&)> s, float e, float d) {
  return MakeTweenerOf(std::move(g), std::move(s), e, d);
}
Tween MakeTweener(std::function<Vector2()> g, std::function<void(const Vector2&)> s, Vector2 e, float d) {
  return MakeTweenerOf(std::move(g), std::move(s), e, d);
}
Tween MakeTweener(std::function<Vector3()> g, std::function<void(const Vector3&)> s, Vector3 e, float d) {
  return MakeTweenerOf(std::move(g), std::move(s), e, d);
}
Tween MakeTweener(std::function<Quaternion()> g, std::function<void(const Quaternion&)> s, Quaternion e, float d) {
  return MakeTweenerOf(std::move(g), std::move(s), e, d);
}
Tween MakeTweener(std::function<Color()> g, std::function<void(const Color&)> s, Color e, float d) {
  return MakeTweenerOf(std::move(g), std::move(s), e, d);
}

}  // namespace detail

namespace {

// One axis of a vector property.
Tween AxisTween(Transform* t, int axis, float to, float duration, Vector3 (*get)(Transform*),
                void (*set)(Transform*, Vector3)) {
  // The setter reads the whole vector again and replaces one component, so tweens on X and Y of
  // the same transform can run together without undoing each other. The lambdas hold a raw
  // pointer, so the transform must be alive whenever they run.
  return Tween::To(
      t, [t, axis, get] { return get(t)[axis]; },
      [t, axis, get, set](float v) {
        Vector3 p = get(t);
        p[axis] = v;
        set(t, p);
      },
      to, duration);
}
// Plain functions give the world accessors and the local field one signature, which AxisTween can
// take as function pointers.
Vector3 WorldPosition(Transform* t) { return t->position(); }
void SetWorldPosition(Transform* t, Vector3 p) { t->SetPosition(p); }
Vector3 LocalPosition(Transform* t) { return t->localPosition; }
void SetLocalPosition(Transform* t, Vector3 p) { t->localPosition = p; }

// Draws points in a cube and keeps those inside the unit ball, so directions are even instead of
// crowding towards the corners. About half the draws pass. Points very near the centre are
// rejected too, as dividing by their tiny length would be inaccurate.
Vector3 RandomUnit(RandomState& r) {
  while (true) {
    Vector3 v{r.Range(-1.0f, 1.0f), r.Range(-1.0f, 1.0f), r.Range(-1.0f, 1.0f)};
    float m = v.sqrMagnitude();
    if (m > 1e-4f && m <= 1) return v / std::sqrt(m);
  }
}

// `d` turned by up to `degrees` about a random axis across it.
Vector3 RandomTurn(Vector3 d, float degrees, RandomState& r) {
  // Returns before drawing any random numbers, so a shake with zero randomness leaves the world's
  // random state untouched.
  if (degrees <= 0) return d;
  Vector3 axis;
  // The cross product is perpendicular to d, so the turn angle is exactly the angle between old
  // and new direction. A random vector nearly parallel to d gives no usable axis and is drawn
  // again. d must not be zero, or the loop would never end.
  do axis = Vector3::Cross(d, RandomUnit(r));
  while (axis.sqrMagnitude() < 1e-6f);
  return Quaternion::AngleAxis(r.Range(-degrees, degrees), axis) * d;
}

// Vibrato counts legs per second: 10 over 0.5 s gives 5 legs. The minimum of 2 leaves at least one
// displaced point before the return to rest and keeps the divisor legs - 1 in the callers above
// zero.
int Legs(float duration, int vibrato) { return std::max(2, static_cast<int>(std::lround(vibrato * duration))); }

std::vector<Vector3> ShakePoints(float duration, Vector3 strength, int vibrato, float randomness, bool fadeOut) {
  // Uses the world's shared random state, so each shake with randomness advances it for later
  // users.
  RandomState& r = Manager().world().random();
  randomness = std::clamp(randomness, 0.0f, 180.0f);
  int legs = Legs(duration, vibrato);
  std::vector<Vector3> points;
  // Starts on the diagonal, so without randomness each axis gets about 0.577 of its strength.
  Vector3 dir = RandomTurn(Vector3::one().normalized(), randomness, r);
  for (int i = 0; i < legs - 1; ++i) {
    // With 5 legs and fadeOut the sizes run 1, 0.75, 0.5, 0.25, and the closing zero point
    // completes the fade.
    float size = fadeOut ? 1 - static_cast<float>(i) / static_cast<float>(legs - 1) : 1;
    // Scaling per component keeps an axis with zero strength still, whatever direction was drawn.
    points.push_back(Vector3::Scale(dir, strength) * size);
    // Reversing before the turn makes successive points swing to opposite sides; with zero
    // randomness the shake runs back and forth along one line.
    dir = RandomTurn(-dir, randomness, r);
  }
  // The last offset is zero, so the path ends back at the base value.
  points.push_back({});
  return points;
}

std::vector<Vector3> PunchPoints(float duration, Vector3 punch, int vibrato, float elasticity) {
  int legs = Legs(duration, vibrato);
  elasticity = Mathf::Clamp01(elasticity);
  std::vector<Vector3> points;
  for (int i = 0; i < legs - 1; ++i) {
    // The first point is the full punch whatever the elasticity, which scales only the rebounds.
    // With 5 legs and elasticity 0.5 the signed sizes are 1, -0.375, 0.25, -0.125, then the
    // closing zero.
    float size = i == 0 ? 1 : elasticity * (1 - static_cast<float>(i) / static_cast<float>(legs - 1));
    points.push_back(punch * (i % 2 == 0 ? size : -size));
  }
  points.push_back({});
  return points;
}

// Base is the type of the animated property, while offsets are Vector3 in every case; the setter
// combines the two. That split lets one path routine serve both vectors and quaternions.
template <class Base>
Tween PathTween(Transform* t, float duration, std::vector<Vector3> points, bool snapping, std::function<Base()> get,
                std::function<void(const Base&, Vector3)> set) {
  auto c = detail::NewCore<detail::PathTweener<Base>>(duration);
  c->getter = std::move(get);
  c->setter = std::move(set);
  c->points = std::move(points);
  c->snapping = snapping;
  return Tween(c).SetTarget(t);
}

Tween PositionPath(Transform* t, float duration, std::vector<Vector3> points, bool snapping) {
  // Each write is base plus offset, not a step added to the current value, so rounding errors do
  // not build up over the path.
  return PathTween<Vector3>(
      t, duration, std::move(points), snapping, [t] { return Vector3(t->localPosition); },
      [t](const Vector3& b, Vector3 o) { t->localPosition = b + o; });
}
Tween RotationPath(Transform* t, float duration, std::vector<Vector3> points, bool snapping) {
  // The offset is a set of Euler angles multiplied on the right, so it turns about the axes of the
  // base rotation, not those of the parent.
  return PathTween<Quaternion>(
      t, duration, std::move(points), snapping, [t] { return Quaternion(t->localRotation); },
      [t](const Quaternion& b, Vector3 o) { t->localRotation = b * Quaternion::Euler(o); });
}
Tween ScalePath(Transform* t, float duration, std::vector<Vector3> points, bool snapping) {
  return PathTween<Vector3>(
      t, duration, std::move(points), snapping, [t] { return Vector3(t->localScale); },
      [t](const Vector3& b, Vector3 o) { t->localScale = b + o; });
}

Vector3 Uniform(float s) { return {s, s, s}; }

}  // namespace

Tween DOMove(Transform* t, Vector3 to, float d) {
  return Tween::To(
      t, [t] { return t->position(); }, [t](const Vector3& p) { t->SetPosition(p); }, to, d);
}
Tween DOMoveX(Transform* t, float to, float d) { return AxisTween(t, 0, to, d, WorldPosition, SetWorldPosition); }
Tween DOMoveY(Transform* t, float to, float d) { return AxisTween(t, 1, to, d, WorldPosition, SetWorldPosition); }
Tween DOMoveZ(Transform* t, float to, float d) { return AxisTween(t, 2, to, d, WorldPosition, SetWorldPosition); }
Tween DOLocalMove(Transform* t, Vector3 to, float d) {
  return Tween::To(
      t, [t] { return Vector3(t->localPosition); }, [t](const Vector3& p) { t->localPosition = p; }, to, d);
}
Tween DOLocalMoveX(Transform* t, float to, float d) { return AxisTween(t, 0, to, d, LocalPosition, SetLocalPosition); }
Tween DOLocalMoveY(Transform* t, float to, float d) { return AxisTween(t, 1, to, d, LocalPosition, SetLocalPosition); }
Tween DOLocalMoveZ(Transform* t, float to, float d) { return AxisTween(t, 2, to, d, LocalPosition, SetLocalPosition); }

Tween DORotate(Transform* t, Vector3 euler, float d, RotateMode mode) {
  // A quaternion cannot tell 360 degrees from 0, so Fast drops whole turns. Other modes tween the
  // Euler angles as a plain vector: going from 0 to 720 on one axis really spins twice.
  if (mode == RotateMode::Fast) return DORotateQuaternion(t, Quaternion::Euler(euler), d);
  return Tween::To(
      t, [t] { return t->eulerAngles(); }, [t](const Vector3& e) { t->SetEulerAngles(e); }, euler, d);
}
Tween DOLocalRotate(Transform* t, Vector3 euler, float d, RotateMode mode) {
  // Same split as DORotate, but relative to the parent.
  if (mode == RotateMode::Fast) return DOLocalRotateQuaternion(t, Quaternion::Euler(euler), d);
  return Tween::To(
      t, [t] { return t->localEulerAngles(); }, [t](const Vector3& e) { t->SetLocalEulerAngles(e); }, euler, d);
}
Tween DORotateQuaternion(Transform* t, Quaternion to, float d) {
  return Tween::To(
      t, [t] { return t->rotation(); }, [t](const Quaternion& q) { t->SetRotation(q); }, to, d);
}
Tween DOLocalRotateQuaternion(Transform* t, Quaternion to, float d) {
  return Tween::To(
      t, [t] { return Quaternion(t->localRotation); }, [t](const Quaternion& q) { t->localRotation = q; }, to, d);
}
Tween DOScale(Transform* t, Vector3 to, float d) {
  return Tween::To(
      t, [t] { return Vector3(t->localScale); }, [t](const Vector3& s) { t->localScale = s; }, to, d);
}
Tween DOScale(Transform* t, float to, float d) { return DOScale(t, Uniform(to), d); }

Tween DOShakePosition(Transform* t, float d, Vector3 strength, int vibrato, float randomness, bool snapping,
                      bool fadeOut) {
  // The duration is used twice: it sets the number of legs and the length of the tween, so a
  // longer shake gets more swings, not slower ones.
  return PositionPath(t, d, ShakePoints(d, strength, vibrato, randomness, fadeOut), snapping);
}
Tween DOShakePosition(Transform* t, float d, float strength, int vibrato, float randomness, bool snapping,
                      bool fadeOut) {
  return DOShakePosition(t, d, Uniform(strength), vibrato, randomness, snapping, fadeOut);
}
Tween DOShakeRotation(Transform* t, float d, Vector3 strength, int vibrato, float randomness, bool snapping,
                      bool fadeOut) {
  return RotationPath(t, d, ShakePoints(d, strength, vibrato, randomness, fadeOut), snapping);
}
Tween DOShakeRotation(Transform* t, float d, float strength, int vibrato, float randomness, bool snapping,
                      bool fadeOut) {
  return DOShakeRotation(t, d, Uniform(strength), vibrato, randomness, snapping, fadeOut);
}
Tween DOShakeScale(Transform* t, float d, Vector3 strength, int vibrato, float randomness, bool snapping,
                   bool fadeOut) {
  // Offsets are added to the scale, not multiplied, so the same strength looks stronger on a small
  // object.
  return ScalePath(t, d, ShakePoints(d, strength, vibrato, randomness, fadeOut), snapping);
}
Tween DOShakeScale(Transform* t, float d, float strength, int vibrato, float randomness, bool snapping, bool fadeOut) {
  return DOShakeScale(t, d, Uniform(strength), vibrato, randomness, snapping, fadeOut);
}
Tween DOPunchPosition(Transform* t, Vector3 punch, float d, int vibrato, float elasticity) {
  return PositionPath(t, d, PunchPoints(d, punch, vibrato, elasticity), false);
}
Tween DOPunchScale(Transform* t, Vector3 punch, float d, int vibrato, float elasticity) {
  return ScalePath(t, d, PunchPoints(d, punch, vibrato, elasticity), false);
}
Tween DOPunchRotation(Transform* t, Vector3 punch, float d, int vibrato, float elasticity) {
  return RotationPath(t, d, PunchPoints(d, punch, vibrato, elasticity), false);
}

// The getter returns the captured start value, so the tween runs between two numbers without
// reading any object. The wrapping lambda is never empty itself, so onValue must be callable by
// the time the tween first writes.
Tween DOVirtual::Float(float from, float to, float d, std::function<void(float)> onValue) {
  return Tween::To([from] { return from; }, [fn = std::move(onValue)](float v) { fn(v); }, to, d);
}

Tween DOVirtual::DelayedCall(float delay, std::function<void()> fn, bool ignoreTimeScale) {
  // A timer made from a tween: it runs from 0 to 1 with a setter that does nothing, and only its
  // completion callback matters. A negative delay counts as 0.
  return Tween::To([] { return 0.0f; }, [](float) {}, 1.0f, std::max(0.0f, delay))
      .SetEase(Ease::Linear)
      .SetUpdate(ignoreTimeScale)
      .OnComplete(std::move(fn));
}

Sequence DOTween::Sequence() {
  auto c = detail::NewCore<detail::SequenceCore>(0);
  // Overrides the default ease that NewCore applied, which would otherwise bend the timeline of
  // the whole sequence.
  c->ease = Ease::Linear;
  // The qualifier is needed because inside this member function the plain name finds
  // DOTween::Sequence, not the class.
  return engine::Sequence(c);
}
// Acts on the current world's manager only, and like the factories needs a world to exist.
int DOTween::Kill(const Object* target, bool complete) { return Manager().Kill(target, complete); }
int DOTween::KillAll(bool complete) { return Manager().KillAll(complete); }
int DOTween::ActiveTweenCount() { return Manager().activeCount(); }
// Reads and assigns like a variable, but the value lives in the current world's manager. A new
// default affects only cores created afterwards, since NewCore takes it at creation.
DOTween::DefaultEaseSetting::operator Ease() const { return Manager().defaultEase; }
DOTween::DefaultEaseSetting& DOTween::DefaultEaseSetting::operator=(Ease ease) {
  Manager().defaultEase = ease;
  return *this;
}

}  // namespace engine
