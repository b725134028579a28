// The report of an automatic play run: one JSON record per level played (per attempt in Goods
// Sort), written to the file as each record is made.
#pragma once

#include <fstream>
#include <map>
#include <optional>
#include <string>

namespace Autoplay {

struct Record {
  int level = 0;
  bool won = false;
  int moves = 0;
  double seconds = 0;                                // game time; written to the hundredth
  std::optional<int> attempt;                        // Goods Sort: the attempt at the level, from 1
  std::optional<std::map<std::string, int>> props;   // Goods Sort: the props used, by name
  std::optional<int> allowance;                      // Tugwick: the level's moves allowance
  std::optional<int> coins;                          // Tugwick: coins earned in the level
  std::optional<std::map<std::string, int>> panels;  // the panels answered or offers taken, by name
};

// After every Write the file holds a complete JSON array of the records so far and is flushed, so
// a run that is stopped or breaks off leaves a report that reads. Without a file it writes nothing.
class ReportWriter {
 public:
  // Creates (or empties) `path`; false, logged, when it cannot be written.
  bool Open(const std::string& path);
  // False, logged once, when the file could not be written.
  bool Write(const Record& record);
  bool ok() const { return ok_; }

 private:
  std::ofstream out_;
  std::string path_;
  std::streamoff end_ = 0;  // where the closing "]" begins, overwritten by the next record
  int count_ = 0;
  bool ok_ = true;
};

}  // namespace Autoplay
