// One preference write on a store file in a temporary folder (WAL, synchronous NORMAL).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "engine/core/log.h"
#include "engine/platform/prefs.h"

namespace fs = std::filesystem;

// Each benchmark opens a PreferenceStore in its own temporary folder, times one call per iteration
// on a single key, and then removes the folder.
static void BM_PrefsSetInt(benchmark::State& state) {
  engine::Log::SetPrintLevel(engine::LogLevel::Warning);  // not the "created" line of every run
  std::string dir = (fs::temp_directory_path() / "pocketduo-bench-XXXXXX").string();
  // mkdtemp replaces the XXXXXX in place, so dir then holds the real path.
  if (!mkdtemp(dir.data())) return state.SkipWithError("no temporary folder");
  {
    // Scoped so that the store is destroyed before remove_all deletes its folder.
    engine::PreferenceStore store(dir + "/prefs.sqlite");
    int i = 0;
    // Counts up so that no write repeats the previous value.
    for (auto _ : state) store.SetInt("goldAmount", ++i);
  }
  fs::remove_all(dir);
}
BENCHMARK(BM_PrefsSetInt);

static void BM_PrefsGetInt(benchmark::State& state) {
  engine::Log::SetPrintLevel(engine::LogLevel::Warning);
  std::string dir = (fs::temp_directory_path() / "pocketduo-bench-XXXXXX").string();
  if (!mkdtemp(dir.data())) return state.SkipWithError("no temporary folder");
  {
    engine::PreferenceStore store(dir + "/prefs.sqlite");
    // Written before the loop so that the reads look up a stored key.
    store.SetInt("goldAmount", 5);
    for (auto _ : state) benchmark::DoNotOptimize(store.GetInt("goldAmount"));
  }
  fs::remove_all(dir);
}
BENCHMARK(BM_PrefsGetInt);
