// A whole text as a number, read as std::from_chars reads it: the C locale's form, no spaces, no
// "+", no hexadecimal ("inf" and "nan" are numbers, as there). Floating point goes through strtod, because not
// every standard library has a floating-point from_chars yet (the web build's libc++ has not).
#pragma once

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>

namespace engine {

// False (out untouched) unless all of `text` is one number that fits N.
template <class N>
bool ParseWhole(std::string_view text, N& out) {
  if constexpr (std::is_floating_point_v<N>) {
    // What strtod takes and from_chars does not: leading spaces, "+", hexadecimal.
    if (text.empty() || std::isspace(static_cast<unsigned char>(text[0])) || text[0] == '+' ||
        text.find_first_of("xX") != std::string_view::npos)
      return false;
    const std::string copy(text);  // strtod reads up to a NUL
    char* end = nullptr;
    errno = 0;
    N v = std::is_same_v<N, float> ? std::strtof(copy.c_str(), &end) : std::strtod(copy.c_str(), &end);
    if (end != copy.c_str() + copy.size() || errno == ERANGE) return false;
    out = v;
    return true;
  } else {
    auto r = std::from_chars(text.data(), text.data() + text.size(), out);
    return r.ec == std::errc() && r.ptr == text.data() + text.size();
  }
}

}  // namespace engine
