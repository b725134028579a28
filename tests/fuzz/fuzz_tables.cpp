// Fuzz target: the CSV tables of Goods Sort, parsed and read back as they are on a load.
#include <cstddef>
#include <cstdint>
#include <string>

#include "goodssort/data/data_table.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  std::string error;
  if (auto table = PlatformSDK::DataTable::Parse(text, error)) {
    for (size_t c = 0; c < table->columns.size(); ++c)
      if (!table->rows.empty()) table->Select(table->columns[c], table->rows[0][c]);
    std::string again;
    PlatformSDK::DataTable::Parse(table->ToCsv(), again);
  }
  return 0;
}
