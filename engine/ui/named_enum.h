// Enumerations in data files by name ("Filled", "MiddleCenter") or by number.
#pragma once

#include <iterator>
#include <span>
#include <string>
#include <utility>

#include "engine/scene/fields.h"

namespace engine {

template <class E>
struct EnumNames;  // specialised by ENGINE_ENUM_NAMES

template <class E>
struct NamedEnumCodec {
  // `v` is written only when the table has a match, so after an error it keeps the value it had. A
  // number must be listed too: 3 loads as SliderDirection::TopToBottom, while 4 is refused instead
  // of being cast to a value that no switch expects.
  static void Load(const Json& j, E& v, LoadContext& ctx, const std::string& f) {
    if (j.is_number_integer()) {
      int i = j.get<int>();
      for (auto& [e, n] : EnumNames<E>::names())
        if (static_cast<int>(e) == i) {
          v = e;
          return;
        }
      return CodecError(ctx, f, "no value numbered " + std::to_string(i));
    }
    if (j.is_string()) {
      std::string s = j.get<std::string>();
      // Names match exactly, case included: "toptobottom" is refused although "TopToBottom" is
      // listed.
      for (auto& [e, n] : EnumNames<E>::names())
        if (s == n) {
          v = e;
          return;
        }
      return CodecError(ctx, f, "unknown value \"" + s + "\"");
    }
    CodecError(ctx, f, "expected a name or a number");
  }
  static void Copy(const E& s, E& d, CopyContext&) { d = s; }
  // Writes the first name listed for the value, so a table with two names for one value loads both
  // but shows the earlier one. A value outside the table is shown as its number.
  static Json Show(const E& v) {
    for (auto& [e, n] : EnumNames<E>::names())
      if (e == v) return n;
    return static_cast<int>(v);
  }
};

}  // namespace engine

// Declares the names of an enumeration for data files (at namespace engine scope).
#define ENGINE_ENUM_NAMES(E, ...)                                     \
  template <>                                                         \
  struct EnumNames<E> {                                               \
    static std::span<const std::pair<E, const char*>> names() {       \
      static const std::pair<E, const char*> table[] = {__VA_ARGS__}; \
      return table;                                                   \
    }                                                                 \
  };                                                                  \
  template <>                                                         \
  struct FieldCodec<E> : NamedEnumCodec<E> {}
