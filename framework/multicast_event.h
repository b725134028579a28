// A list of callbacks with a fixed signature, each bound to a subscriber object and one of its
// methods (or to a free function). The pair identifies the subscription, so a subscriber removes
// a callback by naming the same pair again.
//
//   event.Add(this, &LevelUIManager::UIStartCombo);
//   event.Remove(this, &LevelUIManager::UIStartCombo);
//   event.Raise(3);
//
// The list is immutable once stored: changes build a new list and store it over the one they
// were built from (compared and swapped under a lock held only for that), retrying when another
// change came first, so changes are safe from any thread and a raise runs over the snapshot it read. A
// callback that subscribes or unsubscribes during a raise changes later raises only. Nothing is
// caught: an exception in a callback reaches the raiser and the callbacks behind it do not run.
#pragma once

#include <memory>
#include <mutex>
#include <type_traits>
#include <vector>

namespace Utilities {

template <class... Args>
class MulticastEvent {
 public:
  MulticastEvent() = default;
  MulticastEvent(const MulticastEvent&) = delete;
  MulticastEvent& operator=(const MulticastEvent&) = delete;

  // Adding the same pair twice makes it run twice.
  template <class S, class C, class... P>
  void Add(S* subscriber, void (C::*handler)(P...)) {
    static_assert(std::is_base_of_v<C, S>, "the handler must be a method of the subscriber");
    static_assert(std::is_invocable_v<void (C::*)(P...), C*, Args...>, "the handler cannot take the event's arguments");
    Append(std::make_shared<MemberCallback<C, P...>>(subscriber, handler));
  }
  template <class... P>
  void Add(void (*handler)(P...)) {
    static_assert(std::is_invocable_v<void (*)(P...), Args...>, "the handler cannot take the event's arguments");
    Append(std::make_shared<FunctionCallback<P...>>(handler));
  }

  // Removes the most recently added matching pair; a pair that is not in the list is no error.
  template <class S, class C, class... P>
  void Remove(S* subscriber, void (C::*handler)(P...)) {
    RemoveLast(MemberCallback<C, P...>(subscriber, handler));
  }
  template <class... P>
  void Remove(void (*handler)(P...)) {
    RemoveLast(FunctionCallback<P...>(handler));
  }

  // Calls every callback in the order of subscription over the list as it was on entry.
  void Raise(Args... args) const {
    std::shared_ptr<const List> list = Load();
    if (!list) return;
    for (const auto& callback : *list) callback->Call(args...);
  }

  size_t Count() const {
    std::shared_ptr<const List> list = Load();
    return list ? list->size() : 0;
  }
  bool Empty() const { return Count() == 0; }

 private:
  struct Callback {
    virtual ~Callback() = default;
    virtual void Call(Args... args) const = 0;
    virtual bool Same(const Callback& other) const = 0;
  };

  template <class C, class... P>
  struct MemberCallback final : Callback {
    MemberCallback(C* t, void (C::*h)(P...)) : target(t), handler(h) {}
    void Call(Args... args) const override { (target->*handler)(args...); }
    bool Same(const Callback& other) const override {
      auto* o = dynamic_cast<const MemberCallback*>(&other);
      return o && o->target == target && o->handler == handler;
    }
    C* target;
    void (C::*handler)(P...);
  };

  template <class... P>
  struct FunctionCallback final : Callback {
    explicit FunctionCallback(void (*h)(P...)) : handler(h) {}
    void Call(Args... args) const override { handler(args...); }
    bool Same(const Callback& other) const override {
      auto* o = dynamic_cast<const FunctionCallback*>(&other);
      return o && o->handler == handler;
    }
    void (*handler)(P...);
  };

  using List = std::vector<std::shared_ptr<const Callback>>;

  // `change` builds the next list from the current one (which may be null), or returns null to
  // leave the list as it is; the result is stored only over the list it was built from.
  template <class Change>
  void Replace(Change change) {
    std::shared_ptr<const List> seen = Load();
    for (;;) {
      std::shared_ptr<const List> next = change(seen.get());
      if (!next) return;
      std::lock_guard lock(mutex_);
      if (list_ == seen) {
        list_ = std::move(next);
        return;
      }
      seen = list_;
    }
  }

  std::shared_ptr<const List> Load() const {
    std::lock_guard lock(mutex_);
    return list_;
  }

  void Append(std::shared_ptr<const Callback> callback) {
    Replace([&](const List* current) {
      auto next = current ? std::make_shared<List>(*current) : std::make_shared<List>();
      next->push_back(callback);
      return std::shared_ptr<const List>(std::move(next));
    });
  }

  void RemoveLast(const Callback& match) {
    Replace([&](const List* current) -> std::shared_ptr<const List> {
      if (!current) return nullptr;
      for (size_t i = current->size(); i-- > 0;) {
        if (!(*current)[i]->Same(match)) continue;
        auto next = std::make_shared<List>(*current);
        next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
        return next;
      }
      return nullptr;
    });
  }

  mutable std::mutex mutex_;
  std::shared_ptr<const List> list_;
};

}  // namespace Utilities
