// The callbacks of one ad request. Every one is optional, and so is the holder itself: a null
// holder (the usual case) means the caller does not want to hear about the ad.
#pragma once

#include <functional>
#include <memory>

namespace SDKExtension {

// Ad events carry no data of their own; the argument is there for players that add some.
struct AdEventArgs {};
// (sender, arguments): the sender is the object raising the event, the arguments may be null.
using AdEventHandler = std::function<void(const void* sender, const AdEventArgs* args)>;

class EventHolder {
 public:
  AdEventHandler onShow;
  AdEventHandler onClose;
  AdEventHandler onClick;
  AdEventHandler onPaid;
};

using EventHolderPtr = std::shared_ptr<EventHolder>;

// Runs `handler` of `holder` when both exist.
inline void Raise(const EventHolderPtr& holder, AdEventHandler EventHolder::*handler, const void* sender) {
  if (holder && (*holder).*handler) ((*holder).*handler)(sender, nullptr);
}

}  // namespace SDKExtension
