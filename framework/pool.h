// Keeps objects that are costly to make for reuse, with no size limit: Get hands out the object
// returned last, or a new one from the factory. The pool never destroys anything and does not
// check returns (an object returned twice is handed out twice).
#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace GameExtension {

template <class T>
class Pool {
 public:
  // A pooled object that knows its pool and can run a callback when it goes back.
  class PooledObj {
   public:
    GameExtension::Pool<T>* Pool = nullptr;
    std::function<void()> OnReturn;  // may be empty
    T Obj{};
    void Return() { Pool->Return(*this); }
  };

  explicit Pool(std::function<T()> factory) : factory_(std::move(factory)) {}

  // Idle objects.
  int Count() const { return static_cast<int>(pool_.size()); }

  T Get() {
    if (pool_.empty()) return factory_();
    T obj = std::move(pool_.back());
    pool_.pop_back();
    return obj;
  }
  PooledObj GetPooledObj() {
    PooledObj handle;
    handle.Pool = this;
    handle.Obj = Get();
    return handle;
  }

  Pool& Return(T obj) {
    pool_.push_back(std::move(obj));
    return *this;
  }
  // Runs the handle's OnReturn first, then makes its object idle.
  Pool& Return(const PooledObj& pooledObj) {
    if (pooledObj.OnReturn) pooledObj.OnReturn();
    return Return(pooledObj.Obj);
  }

 private:
  std::vector<T> pool_;  // a stack: the back is handed out next
  std::function<T()> factory_;
};

}  // namespace GameExtension
