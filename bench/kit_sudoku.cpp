// The sudoku generator beside the qqwing command-line generator/solver, when it is installed
// (`apt-get install qqwing`). Both sides work through the same number of puzzles in one process
// run on one machine; bench/sudoku_vs_qqwing.py prints the ratios.
//   Generate/<difficulty>: our classical puzzles per second; Qqwing_Generate/<difficulty>: qqwing's
//     `--generate N --difficulty` at the matching level (simple, easy, intermediate, expert).
//   UniquenessTest/<difficulty>: full solution counts (to two) of our puzzles per second;
//     Qqwing_CountSolutions/<difficulty>: `qqwing --solve --count-solutions` on the same puzzles.
//   Generate<Variant>/<difficulty>: the rule variants, for reference (qqwing has none).
// Run: build-bench/bin/bench_kit (Release, -DPOCKETDUO_BENCH=ON).
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "kit/kit_random.h"
#include "kit/sudoku.h"
#include "kit/sudoku_solver.h"

namespace {

using GameExtension::SuDoKu;
using GameExtension::SuDoKuSolver;

constexpr int PUZZLES_PER_GENERATE = 50;      // per side and difficulty
constexpr int PUZZLES_PER_UNIQUENESS = 5000;  // per side and difficulty
const char* const QQWING_DIFFICULTY[] = {"simple", "easy", "intermediate", "expert"};

bool HasQqwing() { return std::system("command -v qqwing > /dev/null 2>&1") == 0; }

void GenerateIn(benchmark::State& state, SuDoKu::Mode mode) {
  engine::Log::SetPrintLevel(engine::LogLevel::Error);
  GameExtension::KitRandom::InitState(1);
  auto difficult = static_cast<SuDoKu::Difficult>(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(GameExtension::CreateSuDoKu(mode, difficult));  // retries inside
  state.SetItemsProcessed(state.iterations());
}

void BM_Generate(benchmark::State& state) { GenerateIn(state, SuDoKu::Mode::Classical); }
void BM_GenerateDiagonal(benchmark::State& state) { GenerateIn(state, SuDoKu::Mode::Diagonal); }
void BM_GeneratePyramid(benchmark::State& state) { GenerateIn(state, SuDoKu::Mode::Pyramid); }
void BM_GenerateStronghold(benchmark::State& state) { GenerateIn(state, SuDoKu::Mode::Stronghold); }

// Runs a shell command once and reports its wall time as the iteration's time.
void TimeCommand(benchmark::State& state, const std::string& command, int items) {
  if (!HasQqwing()) {
    state.SkipWithError("qqwing is not installed");
    return;
  }
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    if (std::system(command.c_str()) != 0) state.SkipWithError(("failed: " + command).c_str());
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  state.SetItemsProcessed(static_cast<int64_t>(items) * state.iterations());
}

void BM_Qqwing_Generate(benchmark::State& state) {
  TimeCommand(state,
              fmt::format("qqwing --generate {} --difficulty {} --one-line > /dev/null", PUZZLES_PER_GENERATE,
                          QQWING_DIFFICULTY[state.range(0)]),
              PUZZLES_PER_GENERATE);
}

// Our classical puzzles of one difficulty, made once per process.
const std::vector<SuDoKuSolver::Grid>& Puzzles(int difficulty) {
  static std::vector<SuDoKuSolver::Grid> puzzles[4];
  auto& list = puzzles[difficulty];
  if (list.empty()) {
    engine::Log::SetPrintLevel(engine::LogLevel::Error);
    GameExtension::KitRandom::InitState(100 + difficulty);
    for (int i = 0; i < PUZZLES_PER_UNIQUENESS; ++i) {
      auto made = GameExtension::CreateSuDoKu(SuDoKu::Mode::Classical, static_cast<SuDoKu::Difficult>(difficulty));
      SuDoKuSolver::Grid grid;
      std::copy_n(made.puzzle.items.begin(), 81, grid.begin());
      list.push_back(grid);
    }
  }
  return list;
}

void BM_UniquenessTest(benchmark::State& state) {
  const auto& puzzles = Puzzles(static_cast<int>(state.range(0)));
  SuDoKuSolver solver(SuDoKu::Mode::Classical);
  for (auto _ : state) {
    for (const auto& puzzle : puzzles)
      if (solver.CountSolutions(puzzle, 2) != 1) state.SkipWithError("a puzzle without a unique solution");
  }
  state.SetItemsProcessed(static_cast<int64_t>(puzzles.size()) * state.iterations());
}

void BM_Qqwing_CountSolutions(benchmark::State& state) {
  const auto& puzzles = Puzzles(static_cast<int>(state.range(0)));
  auto file = std::filesystem::temp_directory_path() / fmt::format("sudoku_bench_{}.txt", state.range(0));
  {
    std::ofstream out(file);
    for (const auto& puzzle : puzzles) {
      for (int v : puzzle) out << static_cast<char>(v ? '0' + v : '.');
      out << '\n';
    }
  }
  TimeCommand(state, fmt::format("qqwing --solve --count-solutions --one-line < {} > /dev/null", file.string()),
              static_cast<int>(puzzles.size()));
  std::filesystem::remove(file);
}

void Difficulties(benchmark::internal::Benchmark* b) { b->DenseRange(0, 3)->ArgName("difficulty"); }

BENCHMARK(BM_Generate)->Apply(Difficulties)->UseRealTime()->Iterations(PUZZLES_PER_GENERATE)->Repetitions(1);
BENCHMARK(BM_Qqwing_Generate)->Apply(Difficulties)->UseManualTime()->Iterations(1)->Repetitions(1);
BENCHMARK(BM_UniquenessTest)->Apply(Difficulties)->UseRealTime()->Iterations(1)->Repetitions(1);
BENCHMARK(BM_Qqwing_CountSolutions)->Apply(Difficulties)->UseManualTime()->Iterations(1)->Repetitions(1);
BENCHMARK(BM_GenerateDiagonal)->Apply(Difficulties);
BENCHMARK(BM_GeneratePyramid)->Apply(Difficulties);
BENCHMARK(BM_GenerateStronghold)->Apply(Difficulties);

}  // namespace
