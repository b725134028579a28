// Building sequences: insert, append, join, prepend, intervals and callbacks.
#include "engine/tween/tween_internal.h"

namespace engine {

using detail::Live;

// ---- sequences ----------------------------------------------------------------------------------

namespace {
// Null for an empty or killed handle and for a sequence already started, so the building calls
// below then do nothing; debug builds assert on the started case.
detail::SequenceCore* Editable(const std::shared_ptr<detail::TweenCore>& c) {
  auto* s = static_cast<detail::SequenceCore*>(Live(c));
  assert((!s || !s->started) && "a sequence is filled before it starts");
  return s && !s->started ? s : nullptr;
}
}  // namespace

Sequence& Sequence::Insert(float atSeconds, const Tween& tween) {
  detail::SequenceCore* s = Editable(core_);
  detail::TweenCore* t = Live(tween.core());
  if (!s || !t) return *this;
  assert(!t->parent && !t->started && t != s && "a tween joins one sequence, before it starts");
  if (t->parent || t->started || t == s) return *this;
  assert(!t->Endless() && "a tween inside a sequence needs a count of loops");
  // An endless child has infinite length, which Add would pass on to the sequence's duration.
  if (t->Endless()) t->loops = 1;
  t->parent = s;
  // The child's delay is folded into its place: inserted at 1 with a delay of 0.5 and a length of
  // 2, it spans 1.5 to 3.5. lastInsert keeps the 1, so a joined tween counts its own delay from
  // there.
  double start = std::max(0.0f, atSeconds) + t->delay;
  t->delay = t->elapsedDelay = 0;
  s->lastInsert = std::max(0.0f, atSeconds);
  s->Add({start, start + t->FullDuration(), tween.core(), nullptr});
  return *this;
}

Sequence& Sequence::Append(const Tween& tween) {
  if (auto* s = Editable(core_)) Insert(static_cast<float>(s->duration), tween);
  return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
  if (auto* s = Editable(core_)) {
    double keep = s->lastInsert;
    Insert(static_cast<float>(keep), tween);
  }
  return *this;
}

Sequence& Sequence::Prepend(const Tween& tween) {
  detail::TweenCore* t = Live(tween.core());
  if (!Editable(core_) || !t) return *this;
  // Room is made first, because Insert clears the delay that is part of the length needed.
  PrependInterval(static_cast<float>(t->delay + t->FullDuration()));
  return Insert(0, tween);
}

Sequence& Sequence::AppendInterval(float seconds) {
  // An interval is only extra duration, not an item, so a later Join still lines up with the tween
  // before it.
  if (auto* s = Editable(core_)) s->duration += std::max(0.0f, seconds);
  return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
  auto* s = Editable(core_);
  if (!s || seconds <= 0) return *this;
  for (auto& it : s->items) {
    it.start += seconds;
    it.end += seconds;
  }
  s->duration += seconds;
  s->lastInsert += seconds;
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
  if (auto* s = Editable(core_)) InsertCallback(static_cast<float>(s->duration), std::move(fn));
  return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> fn) {
  if (auto* s = Editable(core_)) {
    double at = std::max(0.0f, atSeconds);
    // A callback has no length. It goes after items already at the same time, and one placed past
    // the end lengthens the sequence.
    s->Add({at, at, nullptr, std::move(fn)});
  }
  return *this;
}

}  // namespace engine
