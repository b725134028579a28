// The tween manager: steps every live tween once per frame in game or real time.
#include "engine/scene/world.h"
#include "engine/tween/tween_internal.h"

namespace engine {

// ---- manager ------------------------------------------------------------------------------------

TweenManager::TweenManager(World& world) : world_(world) {}

TweenManager::~TweenManager() {
  // The world's objects are gone by now: nothing is called back.
  for (auto& t : tweens_) t->Kill(false);
}

void TweenManager::Add(std::shared_ptr<detail::TweenCore> tween) { tweens_.push_back(std::move(tween)); }

void TweenManager::Update(float dt, float unscaledDt) {
  bool dropped = false;
  // Tweens made during this step start with the next one.
  const size_t n = tweens_.size();
  for (size_t i = 0; i < n; ++i) {
    detail::TweenCore* t = tweens_[i].get();
    if (t->killed || t->parent) {
      dropped = true;
      continue;
    }
    if (!t->Alive()) {
      t->Kill(false);
      dropped = true;
      continue;
    }
    if (t->playing) t->Step(t->updateType == UpdateType::Unscaled ? unscaledDt : dt);
    dropped |= t->killed;
  }
  if (dropped) std::erase_if(tweens_, [](const auto& t) { return t->killed || t->parent; });
}

namespace {
// Kills `t`'s children bound to `target`; they are skipped from then on.
int KillChildren(detail::TweenCore* t, const Object* target) {
  auto* s = dynamic_cast<detail::SequenceCore*>(t);
  if (!s) return 0;
  int n = 0;
  for (auto& it : s->items) {
    if (!it.tween || it.tween->killed) continue;
    if (it.tween->hasTarget && it.tween->target.get() == target) {
      it.tween->Kill(true);
      ++n;
    } else {
      n += KillChildren(it.tween.get(), target);
    }
  }
  return n;
}
}  // namespace

int TweenManager::Kill(const Object* target, bool complete) {
  if (!target) return 0;
  int n = 0;
  const size_t count = tweens_.size();
  for (size_t i = 0; i < count; ++i) {
    detail::TweenCore* t = tweens_[i].get();
    if (t->killed || t->parent) continue;
    if (t->hasTarget && t->target.get() == target) {
      if (complete) t->Complete();
      t->Kill(true);
      ++n;
    } else {
      n += KillChildren(t, target);
    }
  }
  return n;
}

int TweenManager::KillAll(bool complete) {
  int n = 0;
  const size_t count = tweens_.size();
  for (size_t i = 0; i < count; ++i) {
    detail::TweenCore* t = tweens_[i].get();
    if (t->killed || t->parent) continue;
    if (complete) t->Complete();
    t->Kill(true);
    ++n;
  }
  return n;
}

int TweenManager::activeCount() const {
  return static_cast<int>(
      std::count_if(tweens_.begin(), tweens_.end(), [](const auto& t) { return !t->killed && !t->parent; }));
}

}  // namespace engine
