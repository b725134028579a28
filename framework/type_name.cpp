/*
 * Turns a run-time type's mangled name into readable text, falling back to the raw name when
 * demangling fails.
 */
#include "framework/type_name.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace Utilities {

std::string QualifiedTypeName(std::type_index type) {
  int status = 0;
  // __cxa_demangle returns malloc'd memory, so free has to release it.
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                   std::free);
  return status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
}

}  // namespace Utilities
