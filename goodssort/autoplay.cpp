// The automatic player: plays levels through the pointer (press on a good's screen point, drag,
// release over a slot), deciding from what a player sees (front rows and darkened back rows), and
// writes one record per attempt.
#include <array>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <thread>

#include "engine/backend/headless/harness.h"
#include "engine/core/log.h"
#include "engine/scene/world.h"
#include "goodssort/autoplayer.h"
#include "goodssort/data/data_manager.h"
#include "goodssort/data/load_manager.h"
#include "goodssort/data/player.h"
#include "goodssort/goodssort.h"
#include "goodssort/level/container.h"
#include "goodssort/level/game_manager.h"
#include "goodssort/level/good.h"
#include "goodssort/level/good_manager.h"
#include "goodssort/level/level_manager.h"
#include "goodssort/time_manager.h"
#include "goodssort/total_scene_manager.h"
#include "goodssort/ui/level_ui_manager.h"
#include "goodssort/ui/loading.h"

namespace GoodsSort {

using GamePlay::Container;
using GamePlay::Good;

namespace {

// Frames while goods settle after a drop: coarse, as the moves they wait for last 0.2 to 0.5 s.
constexpr double kSettleStep = 0.25;

// front holds null for a free slot, so a slot index in it is also the index in the container's
// goodList. back holds plain types, None where nothing waits, since back goods are only looked at
// and never dragged.
struct Seen {  // one shelf as the player sees it
  Container* shelf;
  bool oneWay;
  std::vector<Good*> front;  // null = free slot
  std::vector<Data::GoodType> back;
};

// Null and a good without data both read as None, so callers can pass a free slot straight in.
Data::GoodType TypeOf(const Good* g) { return g && g->goodData ? g->goodData->goodType : Data::GoodType::None; }

// Takes a fresh snapshot of the shelves in ContainerList order. The pointers in it are only good
// for the current decision, so each user calls it again. Without a level manager the result is
// empty, which ChooseMove turns into "no move".
std::vector<Seen> Look() {
  std::vector<Seen> out;
  auto* lm = Level::LevelManager::Instance();
  if (!lm) return out;
  for (Container* c : lm->ContainerList()) {
    Seen s{c, c->IsDanTui(), {}, {}};
    // A good whose type is None counts as a free slot, the same as an empty handle.
    for (auto& h : c->goodList) s.front.push_back(h.get() && TypeOf(h.get()) != Data::GoodType::None ? h.get() : nullptr);
    for (auto& h : c->preservedGoodList) s.back.push_back(TypeOf(h.get()));
    out.push_back(std::move(s));
  }
  return out;
}

}  // namespace

namespace {

// The board as the player sees it, for trying a move: type per front and back slot (0: empty).
// Fixed-size rows and counts keep the look-ahead free of allocations.
struct Sketch {
  static constexpr size_t kMaxShelves = 24;
  // Score uses ids modulo this value to index its counters, so ids of 128 and above would share a
  // counter with a smaller one.
  static constexpr int kMaxType = 128;  // small ids per attempt (Autoplayer::SketchId), 0: empty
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

  static bool Empty(const Row& row) { return std::all_of(row.begin(), row.end(), [](int t) { return t == 0; }); }
  // Brings the back row forward once the front row is empty. Only slots that both rows have are
  // copied.
  static void Reveal(Shelf& s) {
    for (size_t i = 0; i < s.front.size() && i < s.back.size(); ++i) s.front[i] = s.back[i];
    std::fill(s.back.begin(), s.back.end(), 0);  // the next layer is hidden: counted as nothing
  }
  // Moves one good and settles what follows from it. The caller must pass two different shelves, a
  // taken source slot and a target with a free slot, as movesOf does.
  void Apply(size_t si, size_t slot, size_t ti) {
    Shelf& src = shelves[si];
    Shelf& dst = shelves[ti];
    int t = src.front[slot];
    src.front[slot] = 0;
    // Fills the free slot with the highest index, the same choice ChooseMove makes for the real
    // drop, so the sketch and the board agree.
    for (size_t k = dst.front.size(); k-- > 0;)
      if (dst.front[k] == 0) { dst.front[k] = t; break; }
    if (Empty(src.front)) Reveal(src);
    // Three equal goods clear at once and the back row takes their place. With front {4, 0, 4} and
    // a dropped 4, the middle slot fills, cleared goes up by one and the row becomes the former
    // back row.
    if (dst.front.size() == 3 && std::all_of(dst.front.begin(), dst.front.end(), [t](int x) { return x == t; })) {
      ++cleared;
      std::fill(dst.front.begin(), dst.front.end(), 0);
      Reveal(dst);
    }
  }
  // Mixes every slot in shelf order, so the same goods on other shelves make another board. The
  // offsets 1 and 7 keep empty slots from mixing in as zero. cleared and oneWay are left out: only
  // the layout counts as "seen before".
  size_t Hash() const {
    size_t h = 1469598103934665603ull;
    for (size_t i = 0; i < count; ++i) {
      for (int t : shelves[i].front) h = (h ^ static_cast<size_t>(t + 1)) * 1099511628211ull;
      for (int t : shelves[i].back) h = (h ^ static_cast<size_t>(t + 7)) * 1099511628211ull;
    }
    return h;
  }
  // Rates a board without playing on; higher is better. Clears dominate at 1000 each, then come
  // free slots and types that can be gathered, then small terms per shelf. For example, no clear,
  // two free slots and one gatherable type give 45 * 2 + 60 = 150 before the shelf terms.
  int Score() const {
    int free = 0;
    std::array<uint8_t, kMaxType> front{};
    int gatherable = 0;  // types with three or more goods in front rows
    for (size_t i = 0; i < count; ++i)
      for (int t : shelves[i].front) {
        // The comparison is true only at the moment a type reaches three, so a type with five
        // goods in front still counts once. Free slots on one-way shelves are not counted, as
        // nothing can be dropped there.
        if (t) gatherable += ++front[static_cast<size_t>(t % kMaxType)] == 3;
        else if (!shelves[i].oneWay) ++free;
      }
    bool triple = gatherable > 0;
    // A board with no room, or a single free slot and no triple to use it for, is treated as lost.
    // The size of this penalty matters: ChooseMove and PlayAttempt tell such boards apart by
    // testing against -50000.
    if (free == 0 || (free == 1 && !triple)) return -100000 + 1000 * cleared;
    // Room beyond six free slots earns nothing more, so the player does not avoid useful moves
    // just to keep slots open.
    int score = 1000 * cleared + 45 * std::min(free, 6);
    score += 60 * gatherable;  // types that can be gathered now
    for (size_t i = 0; i < count; ++i) {
      const Shelf& s = shelves[i];
      int empty = static_cast<int>(std::count(s.front.begin(), s.front.end(), 0)), kinds = 0;
      for (size_t k = 0; k < s.front.size(); ++k) {
        int t = s.front[k];
        if (!t) continue;
        bool firstOfKind = true;
        // A type is handled at its first slot only, so a pair is not rewarded twice.
        for (size_t j = 0; j < k; ++j) firstOfKind &= s.front[j] != t;
        if (!firstOfKind) continue;
        ++kinds;
        int f = front[static_cast<size_t>(t % kMaxType)];
        int here = static_cast<int>(std::count(s.front.begin(), s.front.end(), t));
        // A pair beside one free slot is worth 120 when a third good of that type is already in a
        // front row, and 50 when it still has to appear.
        if (!s.oneWay && here == 2 && empty == 1) score += f >= 3 ? 120 : 50;  // one drop from a triple
      }
      // Mixed rows are harder to empty or complete: two kinds cost 15, three cost 30.
      if (!s.oneWay && kinds >= 2) score -= 15 * (kinds - 1);
      // Goods waiting behind a front row: the fewer goods stand before them, the sooner they come.
      int waiting = 0;
      for (int t : s.back) {
        if (!t) continue;
        ++waiting;
        if (front[static_cast<size_t>(t % kMaxType)] == 2) score += 25;  // would complete a pair already out
      }
      // Each good standing before a back row costs 12, so two goods in front of waiting ones take
      // off 24.
      if (waiting) score -= 12 * (static_cast<int>(s.front.size()) - empty);
    }
    return score;
  }
};

}  // namespace

// Works in steps: sketch the board, score every legal first move, look one move further for the
// best ten, then let digging or exploring change the plan. It also updates state kept between
// calls (visited_, digShelf_, idleMoves_), so it should run once per real decision.
std::optional<Autoplayer::Move> Autoplayer::ChooseMove() {
  std::vector<Seen> seen = Look();
  Sketch base;
  for (auto& s : seen) {
    // Shelves are copied from the start in order, so an index below base.count means the same
    // shelf in seen and in base.
    if (base.count == Sketch::kMaxShelves) break;
    Sketch::Shelf& sh = base.shelves[base.count++];
    sh.oneWay = s.oneWay;
    for (Good* g : s.front)
      if (sh.front.n < 3) sh.front.v[sh.front.n++] = SketchId(TypeOf(g));
    for (auto t : s.back)
      if (sh.back.n < 3) sh.back.v[sh.back.n++] = SketchId(t);
  }
  // Counts the board the player stands at now; TimesSeen later makes moves back to it cost more.
  ++visited_[base.Hash()];
  struct Candidate {
    size_t si, slot, ti;
    size_t next;  // index of the board after the move in `boards`
    int score;
  };
  std::vector<Sketch> boards;
  // Calls fn for each legal move of a sketch: a taken source slot, and another shelf that accepts
  // drops and has room.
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
  // The dug shelf is looked up again in the new snapshot. Digging ends when the shelf is gone, its
  // front is empty or nothing waits behind it.
  if (digShelf_) {
    for (size_t i = 0; i < seen.size(); ++i)
      if (seen[i].shelf == digShelf_) dig = static_cast<int>(i);
    if (dig >= 0 && (Sketch::Empty(base.shelves[static_cast<size_t>(dig)].front) ||
                     Sketch::Empty(base.shelves[static_cast<size_t>(dig)].back)))
      dig = -1;
    if (dig < 0) digShelf_ = nullptr;
  }
  std::vector<Candidate> first;
  first.reserve(base.count * 3 * base.count);
  boards.reserve(first.capacity());
  movesOf(base, [&](size_t si, size_t slot, size_t ti) {
    // While digging, only moves that take a good off the dug shelf are considered.
    if (dig >= 0 && (static_cast<int>(si) != dig || static_cast<int>(ti) == dig)) return;
    Sketch next = base;
    next.Apply(si, slot, ti);
    int score = next.Score();
    Good* g = seen[si].front[slot];
    // Putting the last good back where it came from is discouraged but not forbidden, since it can
    // be the only move left.
    if (g == lastGood_ && seen[ti].shelf == lastFrom_) score -= 300;  // undoes the last move
    score -= 150 * TimesSeen(next.Hash());                             // a board seen before
    // next is the position in boards before the push. The sort below reorders only the candidates,
    // so this index is what still ties each one to its board.
    first.push_back({si, slot, ti, boards.size(), score});
    boards.push_back(next);
  });
  if (first.empty() && dig >= 0) {  // the dug shelf's goods have nowhere to go
    digShelf_ = nullptr;
    // With digShelf_ cleared, dig stays -1 in the second call, so this cannot recurse again.
    return ChooseMove();
  }
  if (first.empty()) return std::nullopt;
  std::sort(first.begin(), first.end(), [](const Candidate& a, const Candidate& b) { return a.score > b.score; });
  // Look one move further for the most promising first moves: a good dropped on a shelf and taken
  // away again reveals it, two goods moved off a row bring its back row forward.
  const size_t kWidth = 10;
  size_t bestIndex = 0;
  int bestScore = first[0].score;
  // A best move that already clears is taken as it is, and a dig has its plan, so neither needs
  // the look-ahead.
  if (boards[first[0].next].cleared == 0 && dig < 0) {
    for (size_t i = 0; i < first.size() && i < kWidth; ++i) {
      // Starts from the first move's own score, so a poor second move never makes the first look
      // worse.
      int reply = first[i].score;
      Sketch& after = boards[first[i].next];
      movesOf(after, [&](size_t si, size_t slot, size_t ti) {
        // A move changes only its two shelves and the count of clears: apply it, look, undo it.
        const Sketch::Shelf from = after.shelves[si], to = after.shelves[ti];
        const int cleared = after.cleared;
        after.Apply(si, slot, ti);
        // The 20 is the price of needing a second move, so an equal result reached at once wins.
        reply = std::max(reply, after.Score() - 20 - 150 * TimesSeen(after.Hash()));
        after.shelves[si] = from;
        after.shelves[ti] = to;
        after.cleared = cleared;
      });
      // The follow-up weighs three times the first move: a first score of 100 with a reply of 1080
      // gives (100 + 3240) / 4 = 835.
      int score = (first[i].score + 3 * reply) / 4;
      // The first candidate replaces the plain score set above with its blended one, so the rest
      // are compared on the same scale.
      if (score > bestScore || i == 0) {
        if (i == 0 || score > bestScore) { bestScore = score; bestIndex = i; }
      }
    }
  }
  // The counter comes last in the condition, so it grows only for moves without a clear outside a
  // dig. The shelf picked here takes effect at the next call; this call still returns the move
  // found above.
  if (dig < 0 && boards[first[bestIndex].next].cleared == 0 && ++idleMoves_ >= 6) {
    // No clear in sight for a while: pick the shelf with the fewest goods before a back row.
    int freeElsewhere = 0, bestCost = 1 << 30;
    for (size_t i = 0; i < base.count; ++i)
      if (const auto& sh = base.shelves[i]; !sh.oneWay) freeElsewhere += static_cast<int>(std::count(sh.front.begin(), sh.front.end(), 0));
    for (size_t i = 0; i < base.count; ++i) {
      const auto& sh = base.shelves[i];
      int goods = static_cast<int>(sh.front.size() - std::count(sh.front.begin(), sh.front.end(), 0));
      int waiting = static_cast<int>(sh.back.size() - std::count(sh.back.begin(), sh.back.end(), 0));
      // Free slots on the shelf itself do not help to empty it, so they are taken out of the room.
      int room = freeElsewhere - (sh.oneWay ? 0 : static_cast<int>(sh.front.size()) - goods);
      // One slot must stay free after the shelf is emptied: two goods need at least three free
      // slots elsewhere.
      if (goods == 0 || waiting == 0 || goods > room - 1) continue;
      // The goods to move decide, and the waiting ones break ties: one good before one waiting
      // costs 9, two goods before three cost 17.
      int cost = goods * 10 - waiting;
      if (cost < bestCost) { bestCost = cost; digShelf_ = seen[i].shelf; }
    }
    // Reset even when no shelf qualified, so the search is tried again only after another run of
    // idle moves.
    idleMoves_ = 0;
  }
  if (boards[first[bestIndex].next].cleared > 0) idleMoves_ = 0;
  if (exploring_) {
    // Stuck for long: try a random move that does not end the level.
    std::vector<size_t> alive;
    for (size_t i = 0; i < first.size(); ++i)
      if (first[i].score > -50000) alive.push_back(i);
    // Half of the time the planned move stands, so exploring does not turn into purely random
    // play.
    if (!alive.empty() && rng_() % 2 == 0) bestIndex = alive[rng_() % alive.size()];
  }
  const Candidate& c = first[bestIndex];
  const Seen& dst = seen[c.ti];
  // movesOf offered only targets with a free slot, so the search finds one. The score returned is
  // the move's own, without the look-ahead, which is what the caller's test for a lost board
  // expects.
  int free = -1;
  for (int k = static_cast<int>(dst.front.size()) - 1; k >= 0; --k)
    if (!dst.front[static_cast<size_t>(k)]) { free = k; break; }
  return Move{seen[c.si].front[c.slot], dst.shelf, free, c.score};
}

int Autoplayer::SketchId(Data::GoodType type) {
  if (type == Data::GoodType::None) return 0;
  // A new type gets the next number, starting at 1 because 0 means empty; a known type keeps its
  // number.
  auto [it, added] = sketchIds_.try_emplace(type, static_cast<int>(sketchIds_.size()) + 1);
  return it->second;
}

int Autoplayer::TimesSeen(size_t boardHash) const {
  auto it = visited_.find(boardHash);
  return it == visited_.end() ? 0 : it->second;
}

// Counts over all front rows together, as the three goods need not share a shelf.
bool Autoplayer::FrontTripleVisible() {
  std::map<Data::GoodType, int> counts;
  for (auto& s : Look())
    for (Good* g : s.front)
      if (g) ++counts[TypeOf(g)];
  for (auto& [t, n] : counts)
    if (n >= 3) return true;
  return false;
}

// Guards each decision: a good in motion, a good without a type or a running refresh would give a
// snapshot that is about to change.
bool Autoplayer::Settled() {
  for (Good* g : engine::FindObjectsOfType<Good>())
    if (g->isMoving() || TypeOf(g) == Data::GoodType::None) return false;
  auto* bp = UI::LevelUIManager::Instance() ? UI::LevelUIManager::Instance()->bottomPanel.get() : nullptr;
  return !(bp && bp->refreshRunning());
}

Autoplayer::Outcome Autoplayer::State() {
  auto* ui = UI::LevelUIManager::Instance();
  if (!ui) return Outcome::Playing;
  // A win is tested before a loss, and the panel for a new good counts as a win too.
  if (UI::LevelUIManager::IsShown(ui->victoryPanel) || UI::LevelUIManager::IsShown(ui->unlockNewGoodPanel)) return Outcome::Won;
  if (UI::LevelUIManager::IsShown(ui->failPanel) || UI::LevelUIManager::IsShown(ui->timeOutPanel)) return Outcome::Lost;
  return Outcome::Playing;
}

// Clicks at most one prop and returns whether it did. The hint comes first but only when three
// goods of a type are in front rows; then the magic wand, then the refresh.
bool Autoplayer::UseProp(std::map<std::string, int>& used) {
  auto* ui = UI::LevelUIManager::Instance();
  auto* p = GamePlay::Player::Instance();
  UI::BottomPanel* bar = ui ? ui->bottomPanel.get() : nullptr;
  if (!bar || !p) return false;
  if (p->hintAmount > 0 && FrontTripleVisible()) {
    bar->ClickHint();
    ++used["hint"];
    return true;
  }
  if (p->magicWandAmount > 0) {
    bar->ClickMagic();
    ++used["magic"];
    return true;
  }
  if (p->refreshAmount > 0) {
    bar->ClickRefresh();
    ++used["refresh"];
    return true;
  }
  return false;
}

void Autoplayer::Drag(const Move& m) {
  engine::Vector2 from = harness_.ScreenOf(m.good->transform()->position());
  engine::Transform* slot = m.target->FrontSlot(m.slot);
  engine::Vector2 to = harness_.ScreenOf(slot->position());
  harness_.Drag(from, to, 3);
}

// Plays the level that is already loading; level and attempt only label the record. Each round
// waits for the board to settle, checks for an end, then makes one drag or uses one prop.
Autoplayer::Record Autoplayer::PlayAttempt(int level, int attempt, double maxSeconds) {
  Record r{level, attempt, false, 0, 0, {}};
  harness_.RunUntil([] { return Level::LevelManager::Instance() && Level::LevelManager::Instance()->isLevelInited; }, 30);
  double start = engine::World::Current().time().time;
  // Board hashes are built from sketch ids, so both maps must be cleared together; the dug shelf
  // belongs to the previous board.
  visited_.clear();
  sketchIds_.clear();
  digShelf_ = nullptr;
  idleMoves_ = 0;
  int stuck = 0;
  int sinceClear = 0;
  int clearedBefore = GamePlay::Player::Instance() ? GamePlay::Player::Instance()->levelGoodCleared : 0;
  while (true) {
    harness_.RunUntil([this] { return Settled() || State() != Outcome::Playing; }, 10, kSettleStep);
    Outcome o = State();
    double elapsed = engine::World::Current().time().time - start;
    // Running out of time leaves the outcome at Playing, so it is recorded as not won.
    if (o != Outcome::Playing || elapsed > maxSeconds) {
      r.won = o == Outcome::Won;
      r.seconds = elapsed;
      return r;
    }
    exploring_ = sinceClear > 15;
    std::optional<Move> m = ChooseMove();
    // Being hopeless only makes a prop worth spending. If none is left and a move exists, the move
    // is played anyway.
    bool hopeless = !m || m->score < -50000 || sinceClear > 40;

    int cleared = GamePlay::Player::Instance()->levelGoodCleared;
    sinceClear = cleared != clearedBefore ? 0 : sinceClear;
    clearedBefore = cleared;
    if (hopeless && UseProp(r.props)) {
      // A prop changes the board, so the count starts afresh and exploring stops for a while.
      sinceClear = 0;
      harness_.RunFor(0.1);
      continue;
    }
    if (!m) {
      // Every front slot is taken and no prop is left: a drop onto its own slot ends the attempt.
      Good* any = nullptr;
      for (auto& s : Look())
        for (Good* g : s.front)
          if (g && !any) any = g;
      if (any) {
        engine::Vector2 p = harness_.ScreenOf(any->transform()->position());
        harness_.Drag(p, p, 1);
      }
      harness_.RunFor(0.5);
      if (++stuck > 100) { r.seconds = engine::World::Current().time().time - start; return r; }
      continue;
    }
    if (std::getenv("POCKETDUO_VERBOSE")) {
      std::string line;
      auto out = std::back_inserter(line);
      for (auto& s : Look()) {
        fmt::format_to(out, "{}", s.oneWay ? " |1:" : " |");
        for (Good* g : s.front) fmt::format_to(out, "{},", g ? Data::GoodTypeName(TypeOf(g)) : "_");
        fmt::format_to(out, "/");
        for (auto t : s.back) fmt::format_to(out, "{},", t == Data::GoodType::None ? "_" : Data::GoodTypeName(t));
      }
      engine::Log::Warning("board{} -> move {} score {}", line, Data::GoodTypeName(TypeOf(m->good)), m->score);
    }
    // Both are read before the drag, while the good still hangs under the shelf it leaves;
    // ChooseMove uses them to spot an undo.
    lastGood_ = m->good;
    lastFrom_ = m->good->GetComponentInParent<Container>();
    Drag(*m);
    ++r.moves;
    ++sinceClear;
  }
}

// Plays a range of levels in one headless world and reports each attempt. The level to play is set
// through the player's data, before the scene is loaded.
int RunAutoplay(const AutoplayOptions& o) {
  RegisterGoodsSortTypes();
  if (o.quiet && !std::getenv("POCKETDUO_VERBOSE")) engine::Log::SetPrintLevel(engine::LogLevel::Warning);
  engine::HarnessOptions ho;
  ho.contentDir = o.contentDir;
  ho.dataDir = o.dataDir;
  ho.seed = o.seed;
  ho.step = 1.0 / 20.0;
  ho.backend = o.makeBackend;
  engine::Harness h(ho);
  h.step = ho.step;
  GamePlay::Player::WriteInt("level", o.from);
  Autoplayer player(h);
  nlohmann::json report = nlohmann::json::array();
  auto began = std::chrono::steady_clock::now();
  int won = 0, wonFirst = 0;
  h.LoadScene("Level");
  // The tables come through the web request's worker thread: wait for them in real time.
  auto loadBegan = std::chrono::steady_clock::now();
  while (!GamePlay::LoadManager::Instance() || !GamePlay::LoadManager::Instance()->isLoaded) {
    auto* dm = PlatformSDK::DataManager::Instance();
    if ((dm && !dm->loadError.empty()) || std::chrono::steady_clock::now() - loadBegan > std::chrono::seconds(20)) {
      engine::Log::Error("autoplay: the Goods Sort tables could not be loaded{}{}", dm ? ": " : "", dm ? dm->loadError : "");
      return 0;
    }
    // Frames must keep running here, since the load is a routine that only advances with them; the
    // short sleep gives the worker thread real time.
    h.Frame();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  for (int level = o.from; level < o.from + o.levels; ++level) {
    bool passed = false;
    for (int attempt = 1; attempt <= o.maxAttempts && !passed; ++attempt) {
      Autoplayer::Record r = player.PlayAttempt(level, attempt, o.maxLevelSeconds);
      report.push_back({{"level", r.level}, {"attempt", r.attempt}, {"won", r.won}, {"moves", r.moves},
                        {"seconds", std::round(r.seconds * 100) / 100}, {"props", r.props}});
      passed = r.won;
      if (passed) {
        ++won;
        if (attempt == 1) ++wonFirst;
      }
      auto* sm = SceneLoad::TotalSceneManager::Instance();
      auto* p = GamePlay::Player::Instance();
      // A level that was never won would otherwise come up again, so the progress is moved on and
      // saved before LoadLevel below.
      if (!passed && attempt == o.maxAttempts && p) {  // given up: on to the next level
        p->currentLevel = level + 1;
        p->SetAllData();
      }
      if (p && p->health < 1) p->AddHealth(GamePlay::Player::healthMax);  // the player buys lives
      if (sm) sm->LoadLevel();
      h.Frame();
    }
  }
  double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  // Logged as a warning so that the summary still prints in quiet mode, which hides lower levels.
  engine::Log::Warning("autoplay: {} levels from {}, {} won ({} at the first attempt), {:.1f} s, {:.1f} levels/s", o.levels,
                       o.from, won, wonFirst, secs, secs > 0 ? o.levels / secs : 0.0);
  if (!o.report.empty()) {
    std::ofstream out(o.report);
    out << report.dump(1) << "\n";
    // Tested after writing, so a file that could not be opened is reported as well.
    if (!out) engine::Log::Error("autoplay: report {} could not be written", o.report);
  }
  return 0;
}

}  // namespace GoodsSort
