// A content folder of a test's own, removed with it: tests write the files a world then loads.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/backend/headless/harness.h"

class TempContent {
 public:
  explicit TempContent(const std::string& prefix) {
    std::string tmpl = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    if (!mkdtemp(tmpl.data())) std::abort();
    path_ = tmpl;
  }
  ~TempContent() { std::filesystem::remove_all(path_); }
  TempContent(const TempContent&) = delete;
  TempContent& operator=(const TempContent&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // Writes `text` to the content path `rel`, making its folders.
  void Write(const std::string& rel, const std::string& text) const {
    std::filesystem::path p = path_ / rel;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p) << text;
  }
  // Harness options for a world over this folder.
  engine::HarnessOptions Options() const {
    engine::HarnessOptions o;
    o.contentDir = path_.string();
    return o;
  }

 private:
  std::filesystem::path path_;
};
