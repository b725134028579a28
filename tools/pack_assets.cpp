// Packs a folder into an asset package (a zip archive) that the resource kit loads:
//   pocketduo-pack content/Tugwick/Skins/forest build/packages/forest.zip
// Every file under the folder goes in under its path relative to the folder, with "/" between
// parts, in name order. The package is written only when every file could be read.
#include <CLI/CLI.hpp>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <string>

#include "resources/asset_bundle.h"

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  CLI::App app{"Packs a folder into an asset package of the resource kit"};
  std::string folder, output;
  app.add_option("folder", folder, "the folder to pack")->required()->check(CLI::ExistingDirectory);
  app.add_option("output", output, "the package to write (.zip)")->required();
  CLI11_PARSE(app, argc, argv);

  std::map<std::string, std::string> files;
  for (const fs::directory_entry& e : fs::recursive_directory_iterator(folder)) {
    if (!e.is_regular_file()) continue;
    std::ifstream in(e.path(), std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    if (!in.good() && !in.eof()) {
      std::cerr << "pocketduo-pack: cannot read " << e.path() << "\n";
      return 1;
    }
    files[fs::relative(e.path(), folder).generic_string()] = std::move(bytes);
  }
  std::string package = GameExtension::AssetBundle::Pack(files);
  if (package.empty()) {
    std::cerr << "pocketduo-pack: the package could not be made\n";
    return 1;
  }
  if (fs::path(output).has_parent_path()) fs::create_directories(fs::path(output).parent_path());
  std::ofstream out(output, std::ios::binary | std::ios::trunc);
  out.write(package.data(), static_cast<std::streamsize>(package.size()));
  if (!out.flush()) {
    std::cerr << "pocketduo-pack: cannot write " << output << "\n";
    return 1;
  }
  std::cout << output << ": " << files.size() << " files, " << package.size() << " bytes\n";
  return 0;
}
