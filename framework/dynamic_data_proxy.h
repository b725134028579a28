// One value behind a setter and a getter given by its owner, with listeners told of every Set.
// The proxy stores nothing itself.
//
//   DynamicDataProxy<int> Coin([&](int v) { coin.SetValue(v); }, [&] { return coin.GetValue(0); });
//   Coin.OnValueChange.Add(this, &CoinText::UpdateCoin);
//   Coin.Set(Coin + 10);   // reads through Get, writes through Set, listeners hear 10 more
//
// Set notifies on every call, also when the value does not change, with the value passed (not a
// re-read). Listeners are removed by the same (target, function) pair.
#pragma once

#include <functional>
#include <utility>

#include "framework/argument_null_error.h"
#include "framework/multicast_event.h"

namespace GameExtension {

template <class T>
class ISetter {
 public:
  virtual ~ISetter() = default;
  virtual void Set(T obj) = 0;
};

template <class T>
class IGetter {
 public:
  virtual ~IGetter() = default;
  virtual T Get() = 0;
};

template <class T>
class DynamicDataProxy : public ISetter<T>, public IGetter<T> {
 public:
  // Both functions are required: throws ArgumentNullError naming "_setter", else "_getter".
  DynamicDataProxy(std::function<void(T)> _setter, std::function<T()> _getter)
      : setter(std::move(_setter)), getter(std::move(_getter)) {
    if (!setter) throw ArgumentNullError("_setter");
    if (!getter) throw ArgumentNullError("_getter");
  }

  // Writes through the setter, then tells the listeners; a failing setter tells nobody.
  void Set(T obj) override {
    setter(obj);
    OnValueChange.Raise(obj);
  }
  T Get() override { return getter(); }
  operator T() { return Get(); }

  Utilities::MulticastEvent<T> OnValueChange;

 private:
  std::function<void(T)> setter;
  std::function<T()> getter;
};

}  // namespace GameExtension
