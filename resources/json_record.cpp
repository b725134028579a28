/*
 * Fills a record whose type is known only through its field table: each JSON key is looked up
 * there, and the field found loads the value into the record.
 */
#include "resources/json_record.h"

#include "engine/core/log.h"

namespace GameExtension::detail {

bool ReadJsonRecord(const engine::Json& j, void* record, const engine::RecordInfo& info, const std::string& source,
                    UnknownKeys unknown) {
  if (!j.is_object()) {
    engine::Log::Error("{}: expected a JSON object", source);
    return false;
  }
  engine::LoadContext ctx(source);  // logs each field it cannot read, naming the source
  // The walk follows the JSON, not the record, so a member without a key is never touched.
  for (auto it = j.begin(); it != j.end(); ++it) {
    const engine::FieldInfo* field = info.FindField(it.key());
    if (field)
      field->load(record, it.value(), ctx);
    else if (unknown == UnknownKeys::Report)
      engine::Log::Error("{}: unknown key \"{}\" ignored", source, it.key());
  }
  return true;
}

}  // namespace GameExtension::detail
