// Fills a plain record (one with a static Describe) from a JSON object by field name. A key the
// record lacks keeps its default; a value of the wrong type keeps the default too and is logged,
// naming `source`. Keys the record does not know are ignored (a newer server may send more) or
// reported, as the caller asks.
#pragma once

#include <string>

#include "engine/scene/fields.h"

namespace GameExtension {

enum class UnknownKeys { Ignore, Report };

namespace detail {
bool ReadJsonRecord(const engine::Json& j, void* record, const engine::RecordInfo& info, const std::string& source,
                    UnknownKeys unknown);
}

// False (logged) when `j` is not an object; the record is then unchanged.
template <class R>
bool ReadJsonRecord(const engine::Json& j, R& record, const std::string& source,
                    UnknownKeys unknown = UnknownKeys::Ignore) {
  return detail::ReadJsonRecord(j, &record, engine::FieldCodec<R>::Info(), source, unknown);
}

}  // namespace GameExtension
