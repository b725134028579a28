// The contract of a class that offers its one instance.
#pragma once

namespace GameExtension {

template <class T>
class ISingleton {
 public:
  virtual ~ISingleton() = default;
  virtual T* Instance() const = 0;
};

}  // namespace GameExtension
