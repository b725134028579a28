#include "app/autoplay/goods_sort_player.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "engine/backend/headless/harness.h"
#include "engine/core/log.h"
#include "engine/scene/world.h"
#include "goodssort/play_session.h"
#include "goodssort/ui/level_view.h"

namespace Autoplay {

using GoodsSort::Dialog;
using GoodsSort::DialogButton;
using GoodsSort::LevelOutcome;
using GoodsSort::LevelView;
using GoodsSort::PlaySession;
using GoodsSort::Prop;
using GoodsSort::TablesState;

namespace {

// Frames while goods settle after a drop: coarse, as the moves they wait for last 0.2 to 0.5 s.
constexpr double kSettleStep = 0.25;

// The board as the player sees it, for trying a move: type per front and back slot (0: empty).
// Fixed-size rows and counts keep the look-ahead free of allocations.
struct Sketch {
  static constexpr size_t kMaxShelves = 24;
  static constexpr int kMaxType = 128;  // small ids per attempt (GoodsSortPlayer::SketchId), 0: empty
  struct Row {
    std::array<int, 3> v{};
    uint8_t n = 0;
    const int* begin() const { return v.data(); }
    const int* end() const { return v.data() + n; }
    int* begin() { return v.data(); }
    int* end() { return v.data() + n; }
    size_t size() const { return n; }
    int& operator[](size_t i) { return v[i]; }
    int operator[](size_t i) const { return v[i]; }
  };
  struct Shelf {
    Row front, back;
    bool oneWay = false;
  };
  std::array<Shelf, kMaxShelves> shelves{};
  size_t count = 0;
  int cleared = 0;

  static bool Empty(const Row& row) {
    return std::all_of(row.begin(), row.end(), [](int t) { return t == 0; });
  }
  static void Reveal(Shelf& s) {
    for (size_t i = 0; i < s.front.size() && i < s.back.size(); ++i) s.front[i] = s.back[i];
    std::fill(s.back.begin(), s.back.end(), 0);  // the next layer is hidden: counted as nothing
  }
  void Apply(size_t si, size_t slot, size_t ti) {
    Shelf& src = shelves[si];
    Shelf& dst = shelves[ti];
    int t = src.front[slot];
    src.front[slot] = 0;
    for (size_t k = dst.front.size(); k-- > 0;)
      if (dst.front[k] == 0) {
        dst.front[k] = t;
        break;
      }
    if (Empty(src.front)) Reveal(src);
    if (dst.front.size() == 3 && std::all_of(dst.front.begin(), dst.front.end(), [t](int x) { return x == t; })) {
      ++cleared;
      std::fill(dst.front.begin(), dst.front.end(), 0);
      Reveal(dst);
    }
  }
  // A shelf's share of the board's hash: a board hashes to the XOR of its shelves' shares, so a
  // move rehashes only the two shelves it changes.
  static size_t ShelfHash(size_t i, const Shelf& s) {
    size_t h = 1469598103934665603ull ^ (i * 0x9E3779B97F4A7C15ull);
    for (int t : s.front) h = (h ^ static_cast<size_t>(t + 1)) * 1099511628211ull;
    for (int t : s.back) h = (h ^ static_cast<size_t>(t + 7)) * 1099511628211ull;
    return h;
  }
  using FrontCounts = std::array<uint8_t, kMaxType>;  // goods of each type in the front rows
  static uint8_t CountOf(const FrontCounts& front, int t) { return front[static_cast<size_t>(t % kMaxType)]; }
  // A shelf's part of the score, given the front rows' counts of every type.
  static int ShelfScore(const Shelf& s, const FrontCounts& front) {
    int score = 0;
    int empty = static_cast<int>(std::count(s.front.begin(), s.front.end(), 0)), kinds = 0;
    for (size_t k = 0; k < s.front.size(); ++k) {
      int t = s.front[k];
      if (!t) continue;
      bool firstOfKind = true;
      for (size_t j = 0; j < k; ++j) firstOfKind &= s.front[j] != t;
      if (!firstOfKind) continue;
      ++kinds;
      int here = static_cast<int>(std::count(s.front.begin(), s.front.end(), t));
      if (!s.oneWay && here == 2 && empty == 1) score += CountOf(front, t) >= 3 ? 120 : 50;  // one drop from a triple
    }
    if (!s.oneWay && kinds >= 2) score -= 15 * (kinds - 1);
    // Goods waiting behind a front row: the fewer goods stand before them, the sooner they come.
    int waiting = 0;
    for (int t : s.back) {
      if (!t) continue;
      ++waiting;
      if (CountOf(front, t) == 2) score += 25;  // would complete a pair already out
    }
    if (waiting) score -= 12 * (static_cast<int>(s.front.size()) - empty);
    return score;
  }
  // What a board's score and hash are made of, kept so that a move is scored from its two shelves.
  struct Tally {
    FrontCounts front{};
    int free = 0;        // empty front slots on shelves that take goods
    int gatherable = 0;  // types with three or more goods in front rows
    int shelves = 0;     // the sum of ShelfScore
    size_t hash = 0;     // the XOR of ShelfHash
  };
  Tally Count() const {
    Tally k;
    for (size_t i = 0; i < count; ++i)
      for (int t : shelves[i].front) {
        if (t)
          k.gatherable += ++k.front[static_cast<size_t>(t % kMaxType)] == 3;
        else if (!shelves[i].oneWay)
          ++k.free;
      }
    for (size_t i = 0; i < count; ++i) {
      k.shelves += ShelfScore(shelves[i], k.front);
      k.hash ^= ShelfHash(i, shelves[i]);
    }
    return k;
  }
  int Score(const Tally& k) const {
    bool triple = k.gatherable > 0;
    if (k.free == 0 || (k.free == 1 && !triple)) return -100000 + 1000 * cleared;
    return 1000 * cleared + 45 * std::min(k.free, 6) + 60 * k.gatherable + k.shelves;
  }
  // The tally of this board after Apply(si, slot, ti), given its tally before and the two shelves
  // as they were: a move that neither clears nor brings a back row forward keeps every type's
  // front count, so only its two shelves are looked at again.
  Tally CountAfterMove(const Tally& before, int clearedBefore, size_t si, const Shelf& from, size_t ti,
                       const Shelf& to) const {
    int goodsBefore = static_cast<int>(std::count_if(from.front.begin(), from.front.end(), [](int t) { return t; }));
    if (cleared != clearedBefore || (goodsBefore == 1 && !Empty(from.back))) return Count();
    Tally k = before;
    k.free += from.oneWay ? -1 : 0;  // a slot filled where goods are taken, one emptied (counted on open shelves)
    k.shelves += ShelfScore(shelves[si], k.front) + ShelfScore(shelves[ti], k.front) - ShelfScore(from, k.front) -
                 ShelfScore(to, k.front);
    k.hash ^= ShelfHash(si, from) ^ ShelfHash(si, shelves[si]) ^ ShelfHash(ti, to) ^ ShelfHash(ti, shelves[ti]);
    return k;
  }
};

}  // namespace

std::optional<GoodsSortPlayer::Move> GoodsSortPlayer::ChooseMove(const LevelView& view) {
  const std::vector<LevelView::Shelf>& seen = view.shelves();
  Sketch base;
  for (auto& s : seen) {
    if (base.count == Sketch::kMaxShelves) break;
    Sketch::Shelf& sh = base.shelves[base.count++];
    sh.oneWay = s.oneWay;
    for (const LevelView::Slot& slot : s.front)
      if (sh.front.n < 3) sh.front.v[sh.front.n++] = SketchId(slot.type);
    for (auto t : s.back)
      if (sh.back.n < 3) sh.back.v[sh.back.n++] = SketchId(t);
  }
  const Sketch::Tally baseTally = base.Count();
  ++visited_[baseTally.hash];
  struct Candidate {
    size_t si, slot, ti;
    size_t next;  // index of the board after the move in `boards` and `tallies`
    int score;
  };
  std::vector<Sketch> boards;
  std::vector<Sketch::Tally> tallies;
  auto movesOf = [](const Sketch& sk, auto&& fn) {
    for (size_t si = 0; si < sk.count; ++si)
      for (size_t slot = 0; slot < sk.shelves[si].front.size(); ++slot) {
        if (!sk.shelves[si].front[slot]) continue;
        for (size_t ti = 0; ti < sk.count; ++ti) {
          const auto& dst = sk.shelves[ti];
          if (ti == si || dst.oneWay || std::find(dst.front.begin(), dst.front.end(), 0) == dst.front.end()) continue;
          fn(si, slot, ti);
        }
      }
  };
  // Digging: a shelf whose back row is wanted gives its front goods away until the back comes forward.
  int dig = -1;
  if (digShelf_) {
    for (size_t i = 0; i < seen.size(); ++i)
      if (seen[i].id == digShelf_) dig = static_cast<int>(i);
    if (dig >= 0 && (Sketch::Empty(base.shelves[static_cast<size_t>(dig)].front) ||
                     Sketch::Empty(base.shelves[static_cast<size_t>(dig)].back)))
      dig = -1;
    if (dig < 0) digShelf_ = 0;
  }
  std::vector<Candidate> first;
  first.reserve(base.count * 3 * base.count);
  boards.reserve(first.capacity());
  tallies.reserve(first.capacity());
  movesOf(base, [&](size_t si, size_t slot, size_t ti) {
    if (dig >= 0 && (static_cast<int>(si) != dig || static_cast<int>(ti) == dig)) return;
    Sketch next = base;
    next.Apply(si, slot, ti);
    Sketch::Tally tally = next.CountAfterMove(baseTally, base.cleared, si, base.shelves[si], ti, base.shelves[ti]);
    int score = next.Score(tally);
    if (seen[si].front[slot].good == lastGood_ && seen[ti].id == lastFrom_) score -= 300;  // undoes the last move
    score -= 150 * TimesSeen(tally.hash);                                                  // a board seen before
    first.push_back({si, slot, ti, boards.size(), score});
    boards.push_back(next);
    tallies.push_back(tally);
  });
  if (first.empty() && dig >= 0) {  // the dug shelf's goods have nowhere to go
    digShelf_ = 0;
    return ChooseMove(view);
  }
  if (first.empty()) return std::nullopt;
  std::sort(first.begin(), first.end(), [](const Candidate& a, const Candidate& b) { return a.score > b.score; });
  // Look one move further for the most promising first moves: a good dropped on a shelf and taken
  // away again reveals it, two goods moved off a row bring its back row forward.
  const size_t kWidth = 10;
  size_t bestIndex = 0;
  int bestScore = first[0].score;
  if (boards[first[0].next].cleared == 0 && dig < 0) {
    for (size_t i = 0; i < first.size() && i < kWidth; ++i) {
      int reply = first[i].score;
      Sketch& after = boards[first[i].next];
      const Sketch::Tally& afterTally = tallies[first[i].next];
      movesOf(after, [&](size_t si, size_t slot, size_t ti) {
        // A move changes only its two shelves and the count of clears: apply it, look, undo it.
        const Sketch::Shelf from = after.shelves[si], to = after.shelves[ti];
        const int cleared = after.cleared;
        after.Apply(si, slot, ti);
        Sketch::Tally tally = after.CountAfterMove(afterTally, cleared, si, from, ti, to);
#ifdef CHECK_TALLY
        {
          Sketch::Tally full = after.Count();
          if (after.Score(full) != after.Score(tally) || full.hash != tally.hash) std::abort();
        }
#endif
        reply = std::max(reply, after.Score(tally) - 20 - 150 * TimesSeen(tally.hash));
        after.shelves[si] = from;
        after.shelves[ti] = to;
        after.cleared = cleared;
      });
      int score = (first[i].score + 3 * reply) / 4;
      if (score > bestScore || i == 0) {
        if (i == 0 || score > bestScore) {
          bestScore = score;
          bestIndex = i;
        }
      }
    }
  }
  if (dig < 0 && boards[first[bestIndex].next].cleared == 0 && ++idleMoves_ >= 6) {
    // No clear in sight for a while: pick the shelf with the fewest goods before a back row.
    int freeElsewhere = 0, bestCost = 1 << 30;
    for (size_t i = 0; i < base.count; ++i)
      if (const auto& sh = base.shelves[i]; !sh.oneWay)
        freeElsewhere += static_cast<int>(std::count(sh.front.begin(), sh.front.end(), 0));
    for (size_t i = 0; i < base.count; ++i) {
      const auto& sh = base.shelves[i];
      int goods = static_cast<int>(sh.front.size() - std::count(sh.front.begin(), sh.front.end(), 0));
      int waiting = static_cast<int>(sh.back.size() - std::count(sh.back.begin(), sh.back.end(), 0));
      int room = freeElsewhere - (sh.oneWay ? 0 : static_cast<int>(sh.front.size()) - goods);
      if (goods == 0 || waiting == 0 || goods > room - 1) continue;
      int cost = goods * 10 - waiting;
      if (cost < bestCost) {
        bestCost = cost;
        digShelf_ = seen[i].id;
      }
    }
    idleMoves_ = 0;
  }
  if (boards[first[bestIndex].next].cleared > 0) idleMoves_ = 0;
  if (exploring_) {
    // Stuck for long: try a random move that does not end the level.
    std::vector<size_t> alive;
    for (size_t i = 0; i < first.size(); ++i)
      if (first[i].score > -50000) alive.push_back(i);
    if (!alive.empty() && rng_() % 2 == 0) bestIndex = alive[rng_() % alive.size()];
  }
  const Candidate& c = first[bestIndex];
  const LevelView::Shelf& dst = seen[c.ti];
  size_t free = 0;
  for (size_t k = dst.front.size(); k-- > 0;)
    if (!dst.front[k].good) {
      free = k;
      break;
    }
  return Move{c.si, c.slot, c.ti, free, c.score};
}

int GoodsSortPlayer::SketchId(Data::GoodType type) {
  if (type == Data::GoodType::None) return 0;
  auto [it, added] = sketchIds_.try_emplace(type, static_cast<int>(sketchIds_.size()) + 1);
  return it->second;
}

int GoodsSortPlayer::TimesSeen(size_t boardHash) const {
  auto it = visited_.find(boardHash);
  return it == visited_.end() ? 0 : it->second;
}

bool GoodsSortPlayer::FrontTripleVisible() const {
  std::map<Data::GoodType, int> counts;
  LevelView view = LevelView::Look();
  for (auto& s : view.shelves())
    for (const LevelView::Slot& slot : s.front)
      if (slot.good) ++counts[slot.type];
  for (auto& [t, n] : counts)
    if (n >= 3) return true;
  return false;
}

// Presses the prop's button in the prop bar, as a player would.
bool GoodsSortPlayer::UseProp(std::map<std::string, int>& used) {
  struct Choice {
    Prop prop;
    const char* name;
    bool wanted;
  };
  for (const Choice& c : {Choice{Prop::Hint, "hint", FrontTripleVisible()}, Choice{Prop::Magic, "magic", true},
                          Choice{Prop::Refresh, "refresh", true}}) {
    engine::Vector2 button;
    if (!c.wanted || LevelView::PropCount(c.prop) <= 0 || !LevelView::PropButtonPoint(c.prop, button)) continue;
    harness_.Tap(button);
    // The prop's work starts in the frames after the click: a board looked at sooner seems unchanged.
    harness_.RunFor(0.1);
    ++used[c.name];
    return true;
  }
  return false;
}

// Each dialog answered counts once under its name in the attempt's record.
bool GoodsSortPlayer::PressDialog(DialogButton button) {
  engine::Vector2 point;
  // A dialog takes its entrance (a fraction of a second) before it can be pressed.
  harness_.RunUntil([&] { return LevelView::ButtonPoint(button, point); }, 5);
  if (!LevelView::ButtonPoint(button, point)) return false;
  harness_.Tap(point);
  harness_.Frame();
  return true;
}

void GoodsSortPlayer::AnswerLivesOffer(std::map<std::string, int>& panels) {
  harness_.RunFor(0.3);
  if (LevelView::Front() == Dialog::Lives && PressDialog(DialogButton::LivesVideo)) ++panels["lives"];
}

bool GoodsSortPlayer::BuyProp(std::map<std::string, int>& panels) {
  struct Choice {
    Prop prop;
    bool wanted;
  };
  for (const Choice& c :
       {Choice{Prop::Hint, FrontTripleVisible()}, Choice{Prop::Magic, true}, Choice{Prop::Refresh, true}}) {
    auto seen = pricesSeen_.find(c.prop);
    engine::Vector2 button;
    if (!c.wanted || LevelView::PropCount(c.prop) > 0 ||
        (seen != pricesSeen_.end() && seen->second > LevelView::Gold()) || !LevelView::PropButtonPoint(c.prop, button))
      continue;
    harness_.Tap(button);  // with none left, the button opens the prop's purchase panel
    harness_.RunUntil([] { return LevelView::Front() == Dialog::Purchase; }, 5);
    if (LevelView::Front() != Dialog::Purchase) continue;
    int price = pricesSeen_[c.prop] = LevelView::PurchasePrice();
    bool bought = price <= LevelView::Gold() && PressDialog(DialogButton::PurchaseGold);
    PressDialog(DialogButton::PurchaseClose);
    harness_.RunFor(0.3);
    if (bought) {
      ++panels["buyProp"];
      return true;
    }
  }
  return false;
}

void GoodsSortPlayer::WaitForNewBoard() {
  harness_.Frame();
  harness_.RunUntil([] { return LevelView::Dealt() && LevelView::Outcome() == LevelOutcome::Playing; }, 30);
  visited_.clear();
  sketchIds_.clear();
  digShelf_ = 0;
  idleMoves_ = 0;
}

bool GoodsSortPlayer::ContinueAfterLoss(std::map<std::string, int>& panels) {
  harness_.RunUntil([] { return LevelView::Front() != Dialog::None; }, 5);
  if (LevelView::Front() == Dialog::TimeOut) {
    // One more minute is worth it while goods are being cleared; a minute spent without a clear
    // ends the attempt.
    if (LevelView::Cleared() == clearedAtTimeOut_ || !PressDialog(DialogButton::TimeOutContinue)) return false;
    clearedAtTimeOut_ = LevelView::Cleared();
    ++panels["timeOut"];
    return true;
  }
  engine::Vector2 gold;  // the continue for gold reads as available only with the price in hand
  if (LevelView::Front() == Dialog::Fail && LevelView::ButtonPoint(DialogButton::FailGold, gold) &&
      PressDialog(DialogButton::FailGold)) {
    ++panels["fail"];
    WaitForNewBoard();  // the level is dealt again with the goods cleared so far kept
    return true;
  }
  return false;
}

bool GoodsSortPlayer::LeaveAttempt(bool won, bool lastAttempt, std::map<std::string, int>& panels) {
  // The button that leads on, pressed again after a watched video when no life was left for it.
  auto leadOn = [&](DialogButton button) {
    if (!PressDialog(button)) return false;
    harness_.RunFor(0.3);
    if (LevelView::Front() != Dialog::Lives) return true;  // a level is entered with a life only
    AnswerLivesOffer(panels);
    return PressDialog(button);
  };
  if (won) {
    harness_.RunUntil([] { return LevelView::Front() != Dialog::None; }, 5);
    if (LevelView::Front() == Dialog::Unlock && PressDialog(DialogButton::UnlockContinue)) ++panels["unlock"];
    if (!leadOn(DialogButton::VictoryNext)) return false;
    ++panels["victory"];
    return true;
  }
  harness_.RunUntil([] { return LevelView::Front() != Dialog::None; }, 1);
  if (lastAttempt || LevelView::Front() != Dialog::Fail || !leadOn(DialogButton::FailRestart)) return false;
  ++panels["fail"];
  return true;
}

void GoodsSortPlayer::Drag(const LevelView& view, const Move& m) {
  harness_.Drag(view.GoodPoint(m.shelf, m.slot), view.SlotPoint(m.target, m.targetSlot), 3);
}

Record GoodsSortPlayer::PlayAttempt(int level, int attempt) {
  Record r{.level = level,
           .attempt = attempt,
           .props = std::map<std::string, int>{},
           .panels = std::map<std::string, int>{}};
  left_ = false;
  clearedAtTimeOut_ = -1;
  engine::World& world = harness_.world();
  harness_.RunUntil([] { return LevelView::Dealt(); }, 30);
  double start = world.time().time;
  visited_.clear();
  sketchIds_.clear();
  digShelf_ = 0;
  idleMoves_ = 0;
  int stuck = 0;
  int sinceClear = 0;
  int clearedBefore = LevelView::Cleared();
  while (!world.quitRequested) {
    harness_.RunUntil([] { return LevelView::Settled() || LevelView::Outcome() != LevelOutcome::Playing; }, 10,
                      kSettleStep);
    LevelOutcome o = LevelView::Outcome();
    double elapsed = world.time().time - start;
    if (o == LevelOutcome::Lost && elapsed <= options_.maxLevelSeconds && ContinueAfterLoss(*r.panels)) {
      sinceClear = 0;
      clearedBefore = LevelView::Cleared();
      continue;
    }
    if (o != LevelOutcome::Playing || elapsed > options_.maxLevelSeconds) {
      r.won = o == LevelOutcome::Won;
      r.seconds = elapsed;
      left_ = LeaveAttempt(r.won, attempt == options_.maxAttempts, *r.panels);
      return r;
    }
    exploring_ = sinceClear > 15;
    LevelView view = LevelView::Look();
    std::optional<Move> m = ChooseMove(view);
    bool hopeless = !m || m->score < -50000 || sinceClear > 40;

    int cleared = LevelView::Cleared();
    sinceClear = cleared != clearedBefore ? 0 : sinceClear;
    clearedBefore = cleared;
    if (hopeless && (UseProp(*r.props) || (BuyProp(*r.panels) && UseProp(*r.props)))) {
      sinceClear = 0;
      continue;
    }
    if (!m) {
      // Every front slot is taken and no prop is left: a drop onto its own slot ends the attempt.
      for (size_t si = 0; si < view.shelves().size(); ++si) {
        const auto& front = view.shelves()[si].front;
        auto taken = std::find_if(front.begin(), front.end(), [](const LevelView::Slot& s) { return s.good != 0; });
        if (taken == front.end()) continue;
        engine::Vector2 p = view.GoodPoint(si, static_cast<size_t>(taken - front.begin()));
        harness_.Drag(p, p, 1);
        break;
      }
      harness_.RunFor(0.5);
      if (++stuck > 100) break;
      continue;
    }
    if (std::getenv("POCKETDUO_VERBOSE")) {
      std::string line;
      auto out = std::back_inserter(line);
      auto name = [](Data::GoodType t) { return t == Data::GoodType::None ? std::string("_") : Data::GoodTypeName(t); };
      for (auto& s : view.shelves()) {
        fmt::format_to(out, "{}", s.oneWay ? " |1:" : " |");
        for (const LevelView::Slot& slot : s.front) fmt::format_to(out, "{},", name(slot.type));
        fmt::format_to(out, "/");
        for (auto t : s.back) fmt::format_to(out, "{},", name(t));
      }
      engine::Log::Warning("board{} -> move {} score {}", line, name(view.shelves()[m->shelf].front[m->slot].type),
                           m->score);
    }
    lastGood_ = view.shelves()[m->shelf].front[m->slot].good;
    lastFrom_ = view.shelves()[m->shelf].id;
    Drag(view, *m);
    ++r.moves;
    ++sinceClear;
  }
  r.seconds = world.time().time - start;
  return r;
}

bool GoodsSortPlayer::Open(int from, int) {
  PlaySession::StartAt(harness_.world(), from);
  harness_.Frame();
  harness_.Frame();
  // The tables come through the web request's worker thread: wait for them in real time.
  auto began = std::chrono::steady_clock::now();
  std::string error;
  for (TablesState t; (t = PlaySession::Tables(error)) != TablesState::Loaded; harness_.Frame()) {
    if (t == TablesState::Failed || std::chrono::steady_clock::now() - began > std::chrono::seconds(20)) {
      engine::Log::Error("autoplay: the Goods Sort tables could not be loaded{}{}", error.empty() ? "" : ": ", error);
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

LevelEnd GoodsSortPlayer::PlayLevel(int level, const RecordSink& write) {
  for (int attempt = 1; attempt <= options_.maxAttempts; ++attempt) {
    Record r = PlayAttempt(level, attempt);
    if (harness_.world().quitRequested) return LevelEnd::Stopped;
    write(r);
    if (!r.won && attempt == options_.maxAttempts) PlaySession::GiveUp(level);
    // The dialogs lead on as they do for a person; a level given up (or played past the time
    // allowed) goes on by the session's own step.
    if (!left_) PlaySession::LoadNextAttempt();
    harness_.Frame();
    if (r.won) return LevelEnd::Won;
  }
  return LevelEnd::Lost;
}

}  // namespace Autoplay
