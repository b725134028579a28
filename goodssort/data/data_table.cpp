/*
 * Reads table text into string columns and rows, finds values by column name, and writes the table
 * back out. Parse makes every row exactly as long as the header, and Select relies on that when it
 * indexes a row by column number. Code that fills rows directly must keep the same rule.
 */
#include "goodssort/data/data_table.h"

namespace PlatformSDK {

namespace {
// Gives at least one field: "a,,b," yields "a", "", "b", "", and an empty line yields one empty
// string.
std::vector<std::string> SplitFields(const std::string& line) {
  std::vector<std::string> out;
  size_t start = 0;
  while (true) {
    size_t comma = line.find(',', start);
    out.push_back(line.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return out;
}
}  // namespace

int DataTable::ColumnIndex(const std::string& name) const {
  for (size_t i = 0; i < columns.size(); ++i)
    if (columns[i] == name) return static_cast<int>(i);
  return -1;
}

std::vector<size_t> DataTable::Select(const std::string& column, const std::string& value) const {
  std::vector<size_t> out;
  int c = ColumnIndex(column);
  if (c < 0) return out;
  for (size_t r = 0; r < rows.size(); ++r)
    if (rows[r][static_cast<size_t>(c)] == value) out.push_back(r);
  return out;
}

std::optional<DataTable> DataTable::Parse(const std::string& text, std::string& error) {
  DataTable t;
  size_t pos = 0;
  int lineNo = 0;
  bool header = true;
  if (text.rfind("\xEF\xBB\xBF", 0) == 0) pos = 3;  // a UTF-8 byte order mark is not part of the first name
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    std::string line = text.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
    pos = end == std::string::npos ? text.size() : end + 1;
    ++lineNo;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (header) {
      t.columns = SplitFields(line);
      header = false;
      continue;
    }
    // Only a blank last line is skipped; an earlier one counts as a single empty field, so it is
    // refused under a header of two or more columns.
    if (line.empty() && pos >= text.size()) break;  // the final line end
    std::vector<std::string> fields = SplitFields(line);
    if (fields.size() < t.columns.size()) {
      error = "line " + std::to_string(lineNo) + ": " + std::to_string(fields.size()) + " fields, the header has " +
              std::to_string(t.columns.size());
      return std::nullopt;
    }
    // Fields beyond the header's count are dropped.
    fields.resize(t.columns.size());
    t.rows.push_back(std::move(fields));
  }
  // Still set only when no line was read, as with empty text.
  if (header) {
    error = "line 1: no header";
    return std::nullopt;
  }
  return t;
}

std::string DataTable::ToCsv() const {
  if (rows.empty()) return {};
  std::string out;
  for (const auto& c : columns) out += c + ",";
  out += "\r\n";
  for (const auto& r : rows) {
    for (const auto& v : r) out += v + ",";
    out += "\r\n";
  }
  return out;
}

}  // namespace PlatformSDK
