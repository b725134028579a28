// A list of callbacks raised in subscription order. `Set` replaces every subscriber with one.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace Tugwick {

template <class... A>
class Event {
 public:
  using Fn = std::function<void(A...)>;
  using Token = uint64_t;

  Token Add(Fn fn) {
    entries_.push_back({++next_, std::move(fn)});
    return next_;
  }
  void Remove(Token t) {
    for (size_t i = entries_.size(); i-- > 0;)
      if (entries_[i].token == t) {
        entries_.erase(entries_.begin() + static_cast<long>(i));
        return;
      }
  }
  Token Set(Fn fn) {
    entries_.clear();
    return Add(std::move(fn));
  }
  void Clear() { entries_.clear(); }
  bool empty() const { return entries_.empty(); }
  size_t size() const { return entries_.size(); }

  // Subscribers added or removed during the call take effect from the next call.
  void Invoke(A... args) const {
    auto copy = entries_;
    for (auto& e : copy) e.fn(args...);
  }

 private:
  struct Entry {
    Token token;
    Fn fn;
  };
  std::vector<Entry> entries_;
  Token next_ = 0;
};

}  // namespace Tugwick
