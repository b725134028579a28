/*
 * Joins several Tugwick levels into one, from an object tree or from files. MergeLevelFiles reads
 * each file under a temporary holder, runs LevelMerge::Merge on that holder and writes the result
 * out by way of a partial file. Merge returns a detached object, so it outlives both the working
 * copy and the holder, and its caller has to destroy it.
 */
#include "debug/level_merge.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_reader.h"
#include "engine/scene/scene_writer.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "tugwick/level/tugwick_level.h"

using engine::GameObject;
namespace Log = engine::Log;
using engine::Transform;
using Tugwick::TugwickLevel;

namespace {

// A sibling already marked destroyed can still be in the list; its name counts as free.
bool NameTaken(const Transform& parent, const Transform& child, const std::string& name) {
  for (const Transform* sibling : parent.children())
    if (sibling != &child && !sibling->gameObject()->IsDestroyed() && sibling->gameObject()->name == name) return true;
  return false;
}

// Gives `child` a name none of its siblings has, keeping its own when it is free.
void MakeNameUnique(Transform& child) {
  GameObject& go = *child.gameObject();
  const std::string base = go.name;
  // The number is added to the original name, not to the last try: with "Pin" and "Pin (2)" taken,
  // a further "Pin" becomes "Pin (3)". The child must have a parent.
  for (int n = 2; NameTaken(*child.parent(), child, go.name); ++n) go.name = base + " (" + std::to_string(n) + ")";
}

bool ReadFile(const std::string& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  text = s.str();
  return !in.bad();
}

}  // namespace

GameObject* LevelMerge::Merge() {
  engine::World& world = engine::World::Current();
  GameObject* scratch = world.CreateTemplateRoot("LevelMerge copy");
  GameObject* copy = world.Instantiate(*gameObject(), scratch->transform());
  std::vector<TugwickLevel*> levels = copy->GetComponentsInChildren<TugwickLevel>(true);
  if (levels.empty()) {
    Log::Error("LevelMerge: no TugwickLevel under {}", gameObject()->name);
    // The copy hangs under scratch, so this removes both.
    world.Destroy(scratch);
    return nullptr;
  }
  TugwickLevel* first = levels.front();
  Transform* into = first->transform();
  for (size_t i = 1; i < levels.size(); ++i) {
    TugwickLevel* level = levels[i];
    std::vector<Transform*> children = level->transform()->children();  // moving changes the list
    for (Transform* child : children) {
      child->SetParent(into);
      MakeNameUnique(*child);
    }
    // Appended before the level is destroyed, because the list being read belongs to it.
    auto& hooks = first->TutorialHooks();
    hooks.insert(hooks.end(), level->TutorialHooks().begin(), level->TutorialHooks().end());
    world.Destroy(level->gameObject());
  }
  // Detached first, or destroying scratch would take the merged level with it.
  into->SetParent(nullptr);
  first->gameObject()->name = "Merged";
  world.Destroy(scratch);
  Log::Info("LevelMerge: {} levels merged into \"Merged\" ({} objects, {} tutorial hooks)", levels.size(),
            into->childCount(), first->TutorialHooks().size());
  return first->gameObject();
}

bool MergeLevelFiles(const std::vector<std::string>& inputs, const std::string& output) {
  engine::World& world = engine::World::Current();
  GameObject* holder = world.CreateTemplateRoot("LevelMerge");
  auto* merge = holder->AddComponent<LevelMerge>();
  bool read = true;
  for (const std::string& path : inputs) {
    std::string text;
    if (!ReadFile(path, text)) {
      Log::Error("level merge: {} could not be read", path);
      // The loop goes on after a failure so that one run reports every bad input; the merge is
      // then skipped.
      read = false;
    } else if (GameObject* level = engine::SceneReader::ReadTemplate(world, text, path)) {
      level->transform()->SetParent(holder->transform());
    } else {
      read = false;  // the reader named the file and what is wrong with it
    }
  }
  GameObject* merged = read ? merge->Merge() : nullptr;
  world.Destroy(holder);
  if (!merged) return false;
  const std::string text = engine::SceneWriter::WriteTemplate(*merged).dump() + "\n";
  world.Destroy(merged);
  const std::string partial = output + ".partial";
  {
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    out << text;
    // Flushing forces buffered text out, so a failed write shows here and not after the rename.
    if (!out.flush()) {
      Log::Error("level merge: {} could not be written", output);
      std::error_code ignored;
      std::filesystem::remove(partial, ignored);
      return false;
    }
  }
  // The stream's scope has ended, so the file is closed before it is renamed.
  std::error_code ec;
  std::filesystem::rename(partial, output, ec);
  if (ec) {
    Log::Error("level merge: {} could not be written: {}", output, ec.message());
    std::filesystem::remove(partial, ec);
    return false;
  }
  return true;
}
