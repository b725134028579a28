/*
 * Local values are the source of truth: world position and rotation are worked out from them up
 * the parent chain, and world setters convert back to local values before writing. Each write
 * stamps the transform, and a cached world matrix is good only while the largest stamp on the path
 * to the root stays the same, so a change reaches descendants without visiting them. Reparenting
 * and reordering edit the parent's child list or, for a parentless object, the scene's root list,
 * then stamp the transform.
 */
#include "engine/scene/transform.h"

#include <algorithm>

#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace engine {

namespace detail {
// Stamps begin at 1, so a cachedStamp_ of 0 matches none and the first read computes the matrix.
static uint64_t transformStamp = 0;
uint64_t NextTransformStamp() { return ++transformStamp; }
}  // namespace detail

Transform::Transform(uint8_t widgetRoles) : Component(widgetRoles) { stamp_ = detail::NextTransformStamp(); }
Transform::~Transform() = default;

// Taking the maximum works because a new stamp exceeds all earlier ones: with the parent at 4 and
// the child at 5, moving the parent stamps it, say, 9, and the child's result goes from 5 to 9.
uint64_t Transform::worldStamp() const {
  uint64_t s = 0;
  for (const Transform* t = this; t; t = t->parent_) s = std::max(s, t->stamp_);
  return s;
}

const Matrix4x4& Transform::localToWorldMatrix() const {
  uint64_t s = worldStamp();
  if (s != cachedStamp_) {
    Matrix4x4 local = Matrix4x4::TRS(localPosition, localRotation, localScale);
    // The recursion refreshes stale ancestors too, so siblings read afterwards reuse the parent's
    // matrix.
    cachedWorld_ = parent_ ? parent_->localToWorldMatrix() * local : local;
    cachedStamp_ = s;
  }
  return cachedWorld_;
}

Vector3 Transform::position() const {
  const Matrix4x4& m = localToWorldMatrix();
  return {m.m[3][0], m.m[3][1], m.m[3][2]};
}

void Transform::SetPosition(Vector3 p) { localPosition = parent_ ? parent_->InverseTransformPoint(p) : p; }

Quaternion Transform::rotation() const {
  Quaternion q = localRotation;
  for (const Transform* t = parent_; t; t = t->parent_) q = t->localRotation.get() * q;
  return q;
}

void Transform::SetRotation(Quaternion q) {
  // World is parent * local, so local is the parent's inverse * world.
  localRotation = parent_ ? (parent_->rotation().Inverse() * q).Normalized() : q;
}

Vector3 Transform::lossyScale() const {
  Vector3 s = localScale;
  for (const Transform* t = parent_; t; t = t->parent_) s = Vector3::Scale(s, t->localScale);
  return s;
}

// A Self offset is turned by the rotation but not scaled, so the distance moved is in world units.
void Transform::Translate(Vector3 d, Space space) {
  SetPosition(position() + (space == Space::Self ? TransformDirection(d) : d));
}

// Multiplying on the right turns about the transform's own axes, on the left about the world's.
void Transform::Rotate(Vector3 e, Space space) {
  Quaternion r = Quaternion::Euler(e);
  if (space == Space::Self)
    localRotation = (localRotation.get() * r).Normalized();
  else
    SetRotation((r * rotation()).Normalized());
}

void Transform::RotateAround(Vector3 point, Vector3 axis, float degrees) {
  Quaternion q = Quaternion::AngleAxis(degrees, axis);
  SetPosition(point + q * (position() - point));
  SetRotation((q * rotation()).Normalized());
}

void Transform::LookAt(Vector3 target, Vector3 up) {
  Vector3 d = target - position();
  // A target at the transform's own position gives no direction, so the rotation stays.
  if (d.sqrMagnitude() > 0) SetRotation(Quaternion::LookRotation(d, up));
}

Transform* Transform::root() const {
  const Transform* t = this;
  while (t->parent_) t = t->parent_;
  return const_cast<Transform*>(t);
}

// Takes one path segment per pass. An empty path gives this transform, ".." above a root gives
// null, and among siblings of one name the first that is not destroyed wins.
Transform* Transform::Find(std::string_view path) const {
  const Transform* cur = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    const Transform* next = nullptr;
    if (head == ".")
      next = cur;
    else if (head == "..")
      next = cur->parent_;
    else
      for (Transform* c : cur->children_)
        if (!c->gameObject()->IsDestroyed() && c->gameObject()->name == head) {
          next = c;
          break;
        }
    if (!next) return nullptr;
    cur = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Transform*>(cur);
}

// Returns the parent's list for a child and fills `roots` for a scene root; both are null for a
// parentless object without a scene.
static std::vector<Transform*>* SiblingList(Transform* t, std::vector<GameObject*>** roots) {
  *roots = nullptr;
  if (t->parent()) return const_cast<std::vector<Transform*>*>(&t->parent()->children());
  if (Scene* s = t->gameObject()->scene()) *roots = const_cast<std::vector<GameObject*>*>(&s->rootObjects());
  return nullptr;
}

int Transform::GetSiblingIndex() const {
  std::vector<GameObject*>* roots;
  auto* list = SiblingList(const_cast<Transform*>(this), &roots);
  if (list) return static_cast<int>(std::find(list->begin(), list->end(), this) - list->begin());
  if (roots) return static_cast<int>(std::find(roots->begin(), roots->end(), gameObject()) - roots->begin());
  return 0;
}

// The index counts after the removal, so it is the final place: moving A to 1 in [A, B, C] gives
// [B, A, C].
template <class V, class E>
static void MoveWithin(V& list, E item, int index) {
  auto it = std::find(list.begin(), list.end(), item);
  if (it == list.end()) return;
  list.erase(it);
  index = std::clamp(index, 0, static_cast<int>(list.size()));
  list.insert(list.begin() + index, item);
}

void Transform::SetSiblingIndex(int index) {
  std::vector<GameObject*>* roots;
  if (auto* list = SiblingList(this, &roots))
    MoveWithin(*list, this, index);
  else if (roots)
    MoveWithin(*roots, gameObject(), index);
  MarkChanged();  // sibling order matters to layout and drawing
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

// A transform counts as its own child here, which lets the assertion in SetParent also reject
// parenting to itself.
bool Transform::IsChildOf(const Transform* t) const {
  for (const Transform* p = this; p; p = p->parent_)
    if (p == t) return true;
  return false;
}

void Transform::SetParent(Transform* newParent, KeepWorld keep) {
  if (newParent == parent_) return;
  assert(!(newParent && newParent->IsChildOf(this)) && "a transform cannot become its own descendant");
  GameObject* go = gameObject();
  Vector3 wp;
  Quaternion wr;
  Vector3 ws;
  // Must be read before parent_ changes, since all three walk the parent chain.
  if (keep == KeepWorld::Yes) {
    wp = position();
    wr = rotation();
    ws = lossyScale();
  }
  Scene* scene = go->scene();
  if (parent_)
    std::erase(parent_->children_, this);
  else if (scene)
    std::erase(scene->roots_, go);
  parent_ = newParent;
  if (parent_) {
    parent_->children_.push_back(this);
  } else if (!go->isTemplate()) {
    Scene* target = scene ? scene : &World::Current().activeScene();
    target->roots_.push_back(go);
  }
  if (!go->isTemplate()) {
    Scene* target = parent_ ? parent_->gameObject()->scene() : (scene ? scene : &World::Current().activeScene());
    if (target && target != go->scene()) World::Current().SetSceneRecursive(go, target);
  }
  MarkChanged();
  if (keep == KeepWorld::Yes) {
    SetPosition(wp);
    SetRotation(wr);
    Vector3 ps = parent_ ? parent_->lossyScale() : Vector3::one();
    auto safe = [](float a, float b) { return b != 0 ? a / b : a; };
    // World scale 2 under a parent scale of 4 gives local 0.5; an axis where the parent's scale is
    // 0 keeps the world value.
    localScale = Vector3{safe(ws.x, ps.x), safe(ws.y, ps.y), safe(ws.z, ps.z)};
  }
  // Comes last, so an Awake, OnEnable or OnDisable it triggers sees the final parent and
  // placement.
  if (!go->isTemplate()) World::Current().RefreshActive(go);
}

}  // namespace engine
