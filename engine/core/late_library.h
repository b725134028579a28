#pragma once
// A shared library opened at its first use instead of linked: a library linked to the program is
// loaded and bound before main on every start, with every library it brings, even when the run
// never calls it.
#include <dlfcn.h>

#include <string>

namespace engine {

// A library opened by its soname with its symbols kept to itself, and functions bound from it. It
// is never closed, so its functions stay callable to the process's end.
class LateLibrary {
 public:
  explicit LateLibrary(const char* soname) : soname_(soname), handle_(dlopen(soname, RTLD_NOW | RTLD_LOCAL)) {
    if (!handle_) why_ = soname_ + " could not be opened: " + dlerror();
  }

  // Sets `function` to the library's `symbol`; a missing one leaves the library not ok.
  template <typename Function>
  void Bind(Function*& function, const char* symbol) {
    function = handle_ ? reinterpret_cast<Function*>(dlsym(handle_, symbol)) : nullptr;
    if (!function && why_.empty()) why_ = soname_ + " has no " + symbol;
  }

  // Opened, and every function bound so far was found.
  bool ok() const { return why_.empty(); }
  // Why it is not ok.
  const std::string& why() const { return why_; }

 private:
  std::string soname_;
  void* handle_;
  std::string why_;
};

}  // namespace engine
