// A required argument was given as null; names the parameter.
#pragma once

#include <stdexcept>
#include <string>

namespace GameExtension {

class ArgumentNullError : public std::invalid_argument {
 public:
  explicit ArgumentNullError(const std::string& paramName)
      : std::invalid_argument("argument must not be null: " + paramName), paramName(paramName) {}
  std::string paramName;
};

}  // namespace GameExtension
