// pocketduo-levelmerge: merges Tugwick level template files into one level, "Merged".
//   pocketduo-levelmerge content/Tugwick/Levels/level001.json content/Tugwick/Levels/level002.json --out merged.json
#include <CLI/CLI.hpp>
#include <string>
#include <vector>

#include "debug/level_merge.h"
#include "debug/register_debug_types.h"
#include "engine/backend/headless/harness.h"
#include "tugwick/register_tugwick_types.h"

int main(int argc, char** argv) {
  CLI::App app{"Merges Tugwick level template files into one level named \"Merged\""};
  std::vector<std::string> inputs;
  std::string output;
  app.add_option("levels", inputs, "level template files, merged in this order")->required()->check(CLI::ExistingFile);
  app.add_option("--out", output, "the merged level's template file (replaced)")->required();
  CLI11_PARSE(app, argc, argv);
  RegisterTugwickTypes();
  RegisterDebugTypes();
  engine::Harness h;  // a headless world with the shipped content, for the templates the levels name
  return MergeLevelFiles(inputs, output) ? 0 : 1;
}
