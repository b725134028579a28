// Readable, namespace-qualified type names ("GamePlay::Player") for log lines and singletons.
#pragma once

#include <string>
#include <typeindex>
#include <typeinfo>

namespace Utilities {

std::string QualifiedTypeName(std::type_index type);

template <class T>
const std::string& QualifiedTypeName() {
  static const std::string name = QualifiedTypeName(typeid(T));
  return name;
}

}  // namespace Utilities
