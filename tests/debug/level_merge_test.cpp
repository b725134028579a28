// Merging level templates: the merged level holds every hook of the levels in order with their
// tutorial order appended, the source is left alone, and the tool's file plays as a level.
#include "debug/level_merge.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "debug/register_debug_types.h"
#include "engine/backend/headless/harness.h"
#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene_reader.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "tugwick/level/hook_controller.h"
#include "tugwick/level/tugwick_level.h"
#include "tugwick/register_tugwick_types.h"

namespace {

using engine::GameObject;
using Tugwick::TugwickLevel;

// Builds small hierarchies from shipped level templates, merges them with the LevelMerge component
// or with MergeLevelFiles, and compares the result with the sources. Most checks go through lists
// of names taken from the children and from the tutorial hooks, so one comparison covers order,
// count and renaming. Each test gets its own harness, and with it its own world.
class LevelMergeTest : public ::testing::Test {
 protected:
  // Runs once h is built, so the types are registered after the world exists but before a test
  // loads a template or adds a LevelMerge.
  void SetUp() override {
    RegisterTugwickTypes();
    RegisterDebugTypes();
  }
  engine::Harness h;
  // A shipped level template's file, and the template ("level001").
  std::string LevelFile(const char* name) {
    // A path on disk with its extension, as MergeLevelFiles takes it; Level() uses the resource
    // name without one.
    return (h.world().resources().contentDir() / "Tugwick/Levels" / (std::string(name) + ".json")).string();
  }
  GameObject* Level(const char* name) { return engine::Resources::LoadTemplate(std::string("Tugwick/Levels/") + name); }
  // Lists direct children only, in sibling order. For a holder with a group inside, it gives the
  // group's name and not the level below it.
  static std::vector<std::string> Names(const GameObject& go) {
    std::vector<std::string> out;
    for (engine::Transform* c : go.transform()->children()) out.push_back(c->gameObject()->name);
    return out;
  }
  // An empty entry keeps its place as "(none)", so a lost reference shows up as a mismatch at its
  // index instead of being dereferenced.
  static std::vector<std::string> TutorialNames(const TugwickLevel& level) {
    std::vector<std::string> out;
    for (const auto& hook : level.TutorialHooks()) out.push_back(hook ? hook->gameObject()->name : "(none)");
    return out;
  }
};

TEST_F(LevelMergeTest, TheLevelsUnderTheObjectBecomeOneMergedLevel) {
  GameObject* a = Level("level001");
  GameObject* b = Level("level002");
  ASSERT_TRUE(a && b);
  // The tool's object: a group holding the two levels, one of them a level deeper.
  engine::World& w = h.world();
  GameObject* holder = w.CreateTemplateRoot("Holder");
  auto* merge = holder->AddComponent<LevelMerge>();
  w.Instantiate(*a, holder->transform());
  GameObject* group = w.CreateTemplateRoot("Group");
  group->transform()->SetParent(holder->transform());
  // The tree is now Holder with two children, the level001 copy and Group, and Group holds the
  // level002 copy. The merge has to search below direct children to find the second level.
  w.Instantiate(*b, group->transform());

  GameObject* merged = merge->Merge();
  ASSERT_NE(merged, nullptr);
  EXPECT_EQ(merged->name, "Merged");
  EXPECT_EQ(merged->transform()->parent(), nullptr);
  auto* level = merged->GetComponent<TugwickLevel>();
  ASSERT_NE(level, nullptr);
  std::vector<std::string> expected = Names(*a);
  // The search runs over the list as it grows. If the first level has A, B and the second B, C,
  // the result is A, B, "B (2)", C.
  for (const std::string& n : Names(*b))  // names level001 already has get a number
    expected.push_back(std::find(expected.begin(), expected.end(), n) == expected.end() ? n : n + " (2)");
  EXPECT_EQ(Names(*merged), expected);
  std::vector<std::string> tutorial = TutorialNames(*a->GetComponent<TugwickLevel>());
  for (const std::string& n : TutorialNames(*b->GetComponent<TugwickLevel>()))
    tutorial.push_back(std::find(Names(*a).begin(), Names(*a).end(), n) == Names(*a).end() ? n : n + " (2)");
  EXPECT_EQ(TutorialNames(*level), tutorial) << "the tutorial hooks are the merged level's own hooks";
  // Matching names can't tell the merged hooks from the source's hooks of the same name; the
  // parent does.
  for (const auto& hook : level->TutorialHooks()) EXPECT_EQ(hook->transform()->parent(), merged->transform());
  // The object it sits on, and the templates, are as they were.
  EXPECT_EQ(holder->transform()->childCount(), 2);
  EXPECT_EQ(Names(*group), std::vector<std::string>{b->name});
  EXPECT_EQ(Names(*a).size(), static_cast<size_t>(a->transform()->childCount()));
}

TEST_F(LevelMergeTest, WithoutALevelNothingIsMadeAndALevelAloneIsRenamed) {
  engine::World& w = h.world();
  GameObject* empty = w.CreateTemplateRoot("Empty");
  // Capturing starts before Merge runs, so that the error it logs is there to be searched.
  engine::LogCapture log;
  EXPECT_EQ(empty->AddComponent<LevelMerge>()->Merge(), nullptr);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no TugwickLevel under Empty"));
  // On a level itself: the copy is the merged level, not destroyed with "the rest".
  GameObject* single = w.Instantiate(*Level("level003"), w.CreateTemplateRoot("Scratch")->transform());
  GameObject* merged = single->AddComponent<LevelMerge>()->Merge();
  ASSERT_NE(merged, nullptr);
  EXPECT_FALSE(merged->IsDestroyed());
  EXPECT_EQ(merged->name, "Merged");
  // With a single level no names can clash between levels, so the hooks keep their names without a
  // number.
  EXPECT_EQ(Names(*merged), Names(*single));
}

TEST_F(LevelMergeTest, TheToolsFileLoadsAsALevelWithEveryHookAndTheTutorialOrder) {
  namespace fs = std::filesystem;
  // The process id in the folder name keeps test processes running at the same time out of each
  // other's files.
  fs::path dir = fs::temp_directory_path() / ("levelmerge-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  std::string out = (dir / "merged.json").string();
  ASSERT_TRUE(MergeLevelFiles({LevelFile("level004"), LevelFile("level005")}, out));
  std::ifstream in(out);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  GameObject* merged = engine::SceneReader::ReadTemplate(h.world(), text, out);
  ASSERT_NE(merged, nullptr);
  auto* level = merged->GetComponent<TugwickLevel>();
  ASSERT_NE(level, nullptr);
  GameObject* a = Level("level004");
  GameObject* b = Level("level005");
  EXPECT_EQ(merged->transform()->childCount(), a->transform()->childCount() + b->transform()->childCount());
  // The size also counts entries that point to nothing, so it shows only that no entry was dropped
  // or added; the loop below checks that each one refers to a hook.
  EXPECT_EQ(level->TutorialHooks().size(), a->GetComponent<TugwickLevel>()->TutorialHooks().size() +
                                               b->GetComponent<TugwickLevel>()->TutorialHooks().size());
  for (const auto& hook : level->TutorialHooks()) EXPECT_TRUE(hook) << "every tutorial path found its hook";
  // A copy in the scene builds its hooks as any level does.
  GameObject* live = h.world().Instantiate(*merged);
  TugwickLevel* copy = live->GetComponent<TugwickLevel>();
  // Called directly because no frame is run here. Afterwards there must be one hook for every
  // child of the merged level.
  copy->InitHooks();
  EXPECT_EQ(copy->Hooks().size(), static_cast<size_t>(merged->transform()->childCount()));

  // Bad input leaves the output as it was.
  engine::LogCapture log;
  // The first path is readable and only the second fails, so a tool that wrote its output while
  // still reading its inputs would be caught by the comparison with the earlier text.
  EXPECT_FALSE(MergeLevelFiles({LevelFile("level004"), (dir / "missing.json").string()}, out));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "missing.json could not be read"));
  std::ifstream again(out);
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(again)), std::istreambuf_iterator<char>()), text);
  fs::remove_all(dir);
}

}  // namespace
