// Fuzz target: shipped scene, template and combined mesh files, changed in their structure, built
// into a world and played for about 120 frames by the automatic player of their game, headless.
//
// An input is a recipe, not a file: its first line names a shipped file ("Scenes/Level.json",
// "GoodsSort/Goods/G001.json"; any other line picks one of them), and every 4 bytes after it are one
// change to that file's JSON, applied in order: [what, where (2 bytes), how]. So inputs stay small,
// every change keeps to the file's structure (a field, an object or a component dropped, renamed,
// retyped or duplicated, a reference pointed elsewhere, the file cut short), and a recipe still
// applies when the shipped file changes. The world then opens the game the file belongs to: its
// automatic player plays one level with 2 game seconds (120 frames) to spare, or, for another scene,
// the scene runs 120 frames. Whatever the change, nothing may crash, hang or trip a sanitizer.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "ads/ads_types.h"
#include "ads/sdk_listener.h"
#include "ads/stub_ad.h"
#include "app/autoplay/goods_sort_player.h"
#include "app/autoplay/tugwick_player.h"
#include "debug/register_debug_types.h"
#include "engine/backend/headless/harness.h"
#include "engine/engine.h"
#include "engine/scene/resources.h"
#include "engine/scene/world.h"
#include "goodssort/data/data_manager.h"
#include "goodssort/goodssort.h"
#include "quiet_log.h"
#include "resources/app_settings.h"
#include "startup/startup_types.h"
#include "tugwick/register_tugwick_types.h"

namespace {

namespace fs = std::filesystem;
using engine::Json;

// The shipped scenes, templates and combined meshes, as content paths, in a fixed order.
const std::vector<std::string>& ShippedFiles() {
  static const std::vector<std::string> files = [] {
    std::vector<std::string> out;
    const fs::path root = POCKETDUO_CONTENT_DIR;
    for (const char* folder : {"Scenes", "GoodsSort/Goods", "GoodsSort/Layouts", "Tugwick/Levels", "Tugwick/Hooks",
                               "Tugwick/Meshes", "Tugwick/Challenge"})
      for (const auto& e : fs::directory_iterator(root / folder))
        if (e.path().extension() == ".json") out.push_back(e.path().lexically_relative(root).generic_string());
    std::sort(out.begin(), out.end());
    return out;
  }();
  return files;
}

std::string ReadShipped(const std::string& file) {
  std::ifstream in(fs::path(POCKETDUO_CONTENT_DIR) / file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Every value of the document, in document order, with a way to its parent.
struct Node {
  Json* value;
  Json* parent;      // null for the root
  std::string key;   // in an object parent
  size_t index = 0;  // in an array parent
};

void Collect(Json& j, Json* parent, const std::string& key, size_t index, std::vector<Node>& out) {
  out.push_back({&j, parent, key, index});
  if (j.is_object())
    for (auto it = j.begin(); it != j.end(); ++it) Collect(it.value(), &j, it.key(), 0, out);
  else if (j.is_array())
    for (size_t i = 0; i < j.size(); ++i) Collect(j[i], &j, "", i, out);
}

// Strings that name something (objects' names, paths, templates): what a changed reference takes.
std::vector<std::string> Names(const std::vector<Node>& nodes) {
  std::vector<std::string> names{"", "Missing/Path", "res:Nowhere", "."};
  for (const Node& n : nodes)
    if (n.value->is_string() && names.size() < 4096) names.push_back(n.value->get<std::string>());
  return names;
}

const Json kOddValues[] = {Json(17),           Json("17"),  Json(nullptr),     Json::array(), Json::object(),
                           Json(-1),           Json(1e300), Json(-1e300),      Json(true),    Json(0),
                           Json(2147483648.0), Json(0.5),   Json("GameObject")};

// One change to `doc`; false when it is to cut the text at `how`/256 of its length instead.
bool Change(Json& doc, uint8_t what, uint16_t where, uint8_t how, double& cutAt) {
  std::vector<Node> nodes;
  Collect(doc, nullptr, "", 0, nodes);
  Node& n = nodes[where % nodes.size()];
  Json* parent = n.parent;
  switch (what % 8) {
    case 0:  // drop a field, an object, a component
      if (!parent) return true;
      if (parent->is_object())
        parent->erase(n.key);
      else
        parent->erase(n.index);
      return true;
    case 1:  // rename a field
      if (parent && parent->is_object()) {
        Json moved = *n.value;
        std::string key = n.key;
        parent->erase(key);
        static const char* const keys[] = {"name", "type", "template", "children", "components", "x", "Name", ""};
        (*parent)[how % 2 ? key + "_" : keys[how % 8]] = std::move(moved);
      }
      return true;
    case 2:  // retype a value
      *n.value = kOddValues[how % std::size(kOddValues)];
      return true;
    case 3:  // duplicate an object, a component, a field
      if (parent && parent->is_array())
        parent->insert(parent->begin() + static_cast<long>(n.index), *n.value);
      else if (parent && parent->is_object())
        (*parent)[n.key + (how % 2 ? "" : "2")] = *n.value;
      return true;
    case 4: {  // point a reference elsewhere
      if (!n.value->is_string()) return true;
      std::vector<std::string> names = Names(nodes);
      *n.value = names[how % names.size()];
      return true;
    }
    case 5:  // swap two neighbours (the order of objects or components)
      if (parent && parent->is_array() && n.index + 1 < parent->size())
        std::swap((*parent)[n.index], (*parent)[n.index + 1]);
      return true;
    case 6:  // a number pushed out of its range
      if (n.value->is_number()) *n.value = n.value->get<double>() * (how % 2 ? -1e6 : 1e6);
      return true;
    default:  // cut the file short
      cutAt = how / 256.0;
      return false;
  }
}

// Where the file is played: the game whose content it is.
enum class Play { GoodsSort, Tugwick, TugwickChallenge, SceneOnly };
Play PlayOf(const std::string& file) {
  if (file == "Scenes/Main.json" || file == "Scenes/Level.json" || file.starts_with("GoodsSort/"))
    return Play::GoodsSort;
  if (file == "Scenes/ChallengeGame.json" || file.starts_with("Tugwick/Challenge")) return Play::TugwickChallenge;
  if (file == "Scenes/MainScene.json" || file == "Scenes/LevelGame.json" || file.starts_with("Tugwick/"))
    return Play::Tugwick;
  return Play::SceneOnly;
}

void Run(const std::string& file, const std::string& text) {
  Play play = PlayOf(file);
  engine::HarnessOptions ho;
  ho.step = play == Play::GoodsSort ? 1.0 / 20.0 : 0.02;  // the automatic players' paces
  engine::Harness h(ho);
  h.world().resources().ChangeText(file, text);
  h.world().SetHomeScene("Start");  // a scene that does not build goes back, as in the app
  AppSettings::Current().switchesHost = AppSettings::Current().regionHost = "https://127.0.0.1:1";
  SDKExtension::SDKListener::Init(std::make_shared<SDKExtension::StubAD>());
  PlatformSDK::DataManager::Fetcher() = PlatformSDK::DataManager::ContentFileFetcher();
  if (play == Play::SceneOnly) {
    h.world().LoadScene(fs::path(file).stem().string());
    h.RunFrames(120, 1.0 / 60.0);
    return;
  }
  Autoplay::Options o;
  o.game = play == Play::GoodsSort ? Autoplay::Game::GoodsSort
           : play == Play::Tugwick ? Autoplay::Game::Tugwick
                                   : Autoplay::Game::TugwickChallenge;
  o.maxAttempts = 1;
  o.maxLevelSeconds = 2;
  std::unique_ptr<Autoplay::Player> player;
  if (play == Play::GoodsSort)
    player = std::make_unique<Autoplay::GoodsSortPlayer>(h, o);
  else
    player = std::make_unique<Autoplay::TugwickPlayer>(h, o);
  if (player->Open(1, 1)) player->PlayLevel(1, [](const Autoplay::Record&) {});
  h.RunFrames(10, ho.step);  // whatever the last step asked for (a scene load) is carried out
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool ready = [] {
    fuzz::QuietLog();
    engine::RegisterEngineTypes();
    SDKExtension::RegisterAdsTypes();
    RegisterStartupTypes();
    GoodsSort::RegisterGoodsSortTypes();
    RegisterTugwickTypes();
    RegisterDebugTypes();
    return true;
  }();
  (void)ready;
  std::string input(reinterpret_cast<const char*>(data), size);
  size_t lineEnd = input.find('\n');
  std::string file = input.substr(0, lineEnd);
  const std::vector<std::string>& shipped = ShippedFiles();
  if (std::find(shipped.begin(), shipped.end(), file) == shipped.end())
    file = shipped[std::hash<std::string>{}(file) % shipped.size()];
  std::string recipe = lineEnd == std::string::npos ? "" : input.substr(lineEnd + 1);

  Json doc = Json::parse(ReadShipped(file), nullptr, /*allow_exceptions=*/false);
  double cutAt = 1;
  constexpr size_t MAX_CHANGES = 8;
  for (size_t i = 0; i + 4 <= recipe.size() && i < 4 * MAX_CHANGES && cutAt >= 1; i += 4) {
    auto byte = [&](size_t k) { return static_cast<uint8_t>(recipe[i + k]); };
    if (!Change(doc, byte(0), static_cast<uint16_t>(byte(1) << 8 | byte(2)), byte(3), cutAt)) break;
  }
  std::string text = doc.dump(1);
  if (cutAt < 1) text.resize(static_cast<size_t>(static_cast<double>(text.size()) * cutAt));
  Run(file, text);
  return 0;
}
