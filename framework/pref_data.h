// Typed values kept in the preference store, one per key: read lazily once and cached, written
// through at once on every change. They are the games' one way to the store: code that keeps
// the value itself reads and writes through a short-lived wrapper.
//
//   PrefInt coins("TUGWICK_COIN");
//   coins.GetValue(0);     // 0 on a fresh install; nothing is written
//   coins.SetValue(5);     // the store holds 5 from now on
//   coins.GetValue();      // 5; throws PrefKeyNotFoundError when the store has no such key
//   PrefInt("goldAmount", 1000).LoadValue();  // one read: 1000 when absent or not an integer
//
// Stored forms: PrefInt, PrefFloat and PrefString in their own slots; PrefBool as the integer 1
// or 0 (only exactly 1 reads as true); PrefJson and PrefJsonList as compact JSON text in the
// string slot (a list of strings as ["a","b"], a time span as "00:01:35.5000000").
//
// Once loaded, a value is not read again, so a write that other code makes under the same key
// is not seen; a deletion is, because both GetValue forms ask whether the key is present.
#pragma once

#include <algorithm>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/platform/prefs.h"

namespace GameExtension {

// GetValue() of a key that the store does not hold.
class PrefKeyNotFoundError : public std::runtime_error {
 public:
  explicit PrefKeyNotFoundError(const std::string& key) : std::runtime_error("无该键值对:" + key), key(key) {}
  std::string key;
};

// Why this run's progress is not saved (the store keeps to memory; see engine/platform/prefs.h),
// or None while it is.
using SavingFallback = engine::PreferenceStore::Fallback;
SavingFallback CurrentSavingFallback();

namespace detail {
engine::PreferenceStore& CurrentPrefs();  // the current world's store
void LogUnreadable(const std::string& key, const char* what);
}  // namespace detail

// The value under `key` as text whatever its kind, nullopt when absent: for what shows the store
// (the web page's status object), not for game code, which keeps to the typed values below.
inline std::optional<std::string> PrefText(const std::string& key) { return detail::CurrentPrefs().GetAsText(key); }

template <class T>
class PrefData {
 public:
  // `fallback` is what a slot reads as when it is absent or holds another type of value (and,
  // for the JSON forms, when its text is empty).
  explicit PrefData(std::string _key, T fallback = T{}) : key(std::move(_key)), fallback(std::move(fallback)) {}
  virtual ~PrefData() = default;
  PrefData(const PrefData&) = delete;
  PrefData& operator=(const PrefData&) = delete;

  const std::string key;
  const T fallback;

  // Writes the store, then the cache; a wrapper that was not loaded stays not loaded.
  PrefData& SetValue(T _value) {
    Write(_value);
    value = std::move(_value);
    return *this;
  }
  // The value; throws PrefKeyNotFoundError when the store has no such key.
  const T& GetValue() {
    if (!HasValue()) throw PrefKeyNotFoundError(key);
    return LoadValue();
  }
  // The value, or `defaultValue` (not written) when the store has no such key.
  T GetValue(T defaultValue) { return HasValue() ? T(LoadValue()) : std::move(defaultValue); }
  // The cached value, read from the store first when not yet loaded. A read that fails (text
  // that is not the JSON of a T) throws and leaves the wrapper not loaded.
  const T& LoadValue() {
    if (!isLoad) {
      value = Read();
      isLoad = true;
    }
    return value;
  }
  bool HasValue() const { return Store().HasKey(key); }
  bool isLoaded() const { return isLoad; }

 protected:
  // The slot under `key`, or `fallback`.
  virtual T Read() = 0;
  virtual void Write(const T& v) = 0;
  engine::PreferenceStore& Store() const { return detail::CurrentPrefs(); }

  T value{};
  bool isLoad = false;
};

class PrefInt : public PrefData<int> {
 public:
  using PrefData::PrefData;

 protected:
  int Read() override;
  void Write(const int& v) override;
};

class PrefFloat : public PrefData<float> {
 public:
  using PrefData::PrefData;

 protected:
  float Read() override;
  void Write(const float& v) override;
};

class PrefString : public PrefData<std::string> {
 public:
  using PrefData::PrefData;

 protected:
  std::string Read() override;
  void Write(const std::string& v) override;
};

class PrefBool : public PrefData<bool> {
 public:
  using PrefData::PrefData;

 protected:
  bool Read() override;
  void Write(const bool& v) override;
};

// Any type with nlohmann JSON conversions; empty text reads as `fallback`.
template <class T>
class PrefJson : public PrefData<T> {
 public:
  using PrefData<T>::PrefData;

 protected:
  T Read() override {
    std::string text = this->Store().GetString(this->key, "");
    if (text.empty()) return this->fallback;
    try {
      return nlohmann::json::parse(text).template get<T>();
    } catch (const nlohmann::json::exception& e) {
      detail::LogUnreadable(this->key, e.what());
      throw;
    }
  }
  void Write(const T& v) override { this->Store().SetString(this->key, nlohmann::json(v).dump()); }
};

// A list of I stored as a JSON array. Add, Remove and IsContains go through GetValue(), so they
// throw PrefKeyNotFoundError until a list has been stored under the key.
template <class T, class I>
class PrefJsonList : public PrefJson<T> {
  static_assert(std::is_same_v<typename T::value_type, I>, "T must be a list of I");

 public:
  using PrefJson<T>::PrefJson;

  void Add(I element) {
    T list = this->GetValue();
    list.push_back(std::move(element));
    this->SetValue(std::move(list));
  }
  // Removes the first equal element, if any, and writes the list back.
  void Remove(const I& element) {
    T list = this->GetValue();
    auto it = std::find(list.begin(), list.end(), element);
    if (it != list.end()) list.erase(it);
    this->SetValue(std::move(list));
  }
  bool IsContains(const I& item) {
    const T& list = this->GetValue();
    return std::find(list.begin(), list.end(), item) != list.end();
  }
};

}  // namespace GameExtension
