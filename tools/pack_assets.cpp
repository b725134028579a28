// Packs a folder into an asset package (a zip archive) that the resource kit loads:
//   pocketduo-pack content/Tugwick/Skins/forest build/packages/forest.zip
// Every file under the folder goes in under its path relative to the folder, with "/" between
// parts, in name order. The package is written only when every file could be read.
// The build runs it to pack the skins, so it asks for no library beyond the resource kit's.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <string>

#include "resources/asset_bundle.h"

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  const std::string usage =
      "usage: pocketduo-pack FOLDER OUTPUT.zip\nPacks a folder into an asset package of the resource kit.\n";
  if (argc == 2 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h")) {
    std::cout << usage;
    return 0;
  }
  if (argc != 3) {
    std::cerr << usage;
    return 2;
  }
  const std::string folder = argv[1], output = argv[2];
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) {
    std::cerr << "pocketduo-pack: " << folder << " is not a folder\n";
    return 2;
  }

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
