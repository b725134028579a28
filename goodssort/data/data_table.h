// An in-memory table of named string columns and numbered rows, read from and written to the
// plain comma-separated form of the game's tables: a header line of column names, then one record
// per line split at every "," (no quoting, no trimming). A data line with fewer fields than the
// header is refused.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace PlatformSDK {

class DataTable {
 public:
  std::vector<std::string> columns;
  std::vector<std::vector<std::string>> rows;  // each row has one value per column

  int ColumnIndex(const std::string& name) const;  // -1 when absent
  size_t rowCount() const { return rows.size(); }
  // Indices of the rows whose value in `column` equals `value`, in row order.
  std::vector<size_t> Select(const std::string& column, const std::string& value) const;

  // Parses CSV text; on a short line returns nothing and sets `error` to "line N: ..." (1-based).
  static std::optional<DataTable> Parse(const std::string& text, std::string& error);
  // The text form: every value followed by ",", lines ended by "\r\n"; empty for a table without rows.
  std::string ToCsv() const;
};

}  // namespace PlatformSDK
