// File URLs reach the writable data folder as well as the content folder, and nothing else: a
// path outside both, or a link inside the data folder that leads out of it, is refused.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "engine/backend/headless/harness.h"
#include "engine/platform/web.h"
#include "tests/support/temp_content.h"

namespace {

TEST(WebDataFolder, FileUrlsReachTheDataFolderButNotPastIt) {
  TempContent data("pocketduo-web-data"), outside("pocketduo-web-outside");
  data.Write("saved/a.txt", "saved bytes");
  outside.Write("secret.txt", "not for the app");
  std::filesystem::create_symlink(outside.path() / "secret.txt", data.path() / "link.txt");
  engine::HarnessOptions o;
  o.dataDir = data.path().string();
  engine::Harness h(o);
  struct Case {
    std::string path;
    bool read;
    std::string body;
  };
  const Case cases[] = {
      {data.path().string() + "/saved/a.txt", true, "saved bytes"},
      {data.path().string() + "/saved/missing.txt", false, ""},
      {data.path().string() + "/saved/../../" + outside.path().filename().string() + "/secret.txt", false, ""},
      {(outside.path() / "secret.txt").string(), false, ""},
      {data.path().string() + "/link.txt", false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    auto request = engine::WebRequest::Get("file://" + c.path);
    request->SendWebRequest();
    for (int i = 0; i < 2500 && !request->isDone; ++i) {  // the worker reads in real time
      h.Frame();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_TRUE(request->isDone);
    EXPECT_EQ(request->result == engine::WebRequest::Result::Success, c.read) << request->error;
    EXPECT_EQ(request->downloadHandler.text, c.body);
  }
}

}  // namespace
