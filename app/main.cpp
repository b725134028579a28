#include <CLI/CLI.hpp>

#include "engine/world.h"

int main(int argc, char** argv) {
  CLI::App app{"Pocket Duo"};
  CLI11_PARSE(app, argc, argv);
  engine::World world;
  world.Frame();
  return 0;
}
