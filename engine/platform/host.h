// The bridge to the host application (on a phone: the activity around the game, with its ad SDK,
// login and agreement view). The game calls the host by method name with text arguments; the
// host sends messages to a named scene object's method, which arrive on the main thread between
// frames. Who answers on the other side is a pluggable HostPeer: a recording peer by default
// (tests read it), a simulated host on the desktop.
#pragma once

#include <fmt/format.h>

#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/scene/world_system.h"

namespace engine {

class World;

class HostPeer {
 public:
  virtual ~HostPeer() = default;
  // A call from the game, on the main thread. Answers go back through HostBridge::DeliverMessage.
  virtual void Call(const std::string& method, const std::vector<std::string>& args) = 0;
  // How the game's log names the other side.
  virtual std::string name() const { return "host"; }
};

// Keeps every call in order.
class RecordingHostPeer : public HostPeer {
 public:
  struct Entry {
    std::string method;
    std::vector<std::string> args;
    bool operator==(const Entry&) const = default;
  };
  void Call(const std::string& method, const std::vector<std::string>& args) override {
    calls.push_back({method, args});
  }
  // The method names called so far, in order.
  std::vector<std::string> methods() const;
  std::vector<Entry> calls;
};

namespace detail {
inline std::string HostArg(const std::string& s) { return s; }
inline std::string HostArg(const char* s) { return s; }
inline std::string HostArg(bool b) { return b ? "true" : "false"; }
template <class N>
requires std::is_arithmetic_v<N> std::string HostArg(N n) { return fmt::format("{}", n); }
}  // namespace detail

class HostBridge final : public WorldSystem {
 public:
  explicit HostBridge(World& world);
  ~HostBridge();
  HostBridge(const HostBridge&) = delete;
  HostBridge& operator=(const HostBridge&) = delete;

  // Calls the current world's host: HostBridge::Call("showNativeInterAd222", 0, false, 1).
  // Arguments travel as text: strings as they are, bools as "true"/"false", numbers in decimal.
  template <class... A>
  static void Call(const std::string& method, const A&... args);
  void Send(const std::string& method, std::vector<std::string> args = {});

  // Replaces the peer; null goes back to a fresh recording peer.
  void SetPeer(std::shared_ptr<HostPeer> peer);
  HostPeer& peer() { return *peer_; }
  // The peer when it is a recording one, else null.
  RecordingHostPeer* recorder() { return dynamic_cast<RecordingHostPeer*>(peer_.get()); }

  // Callable from any thread. In step 1 of the next frame, calls `method` (registered with
  // Fields::Method) with `arg` on every component that has it, of the active object named
  // `objectName`. An unknown object or method gives a log line and nothing else.
  void DeliverMessage(std::string objectName, std::string method, std::string arg = "");
  // Main thread only: the answer of the first component of the active object `objectName` that
  // has an answering method `method` (Fields::Method of a `R f() const`), in decimal; nothing
  // (logged) when there is no such object or method. For a host that reads a value of the game.
  std::optional<std::string> Ask(const std::string& objectName, const std::string& method);

  // The fraction of the screen's height, from its bottom edge, that the host's own views (a
  // banner) cover, as the host last reported it: screens keep what must stay pressable above it.
  // 0 until reported.
  float safeAreaBottom() const { return safeAreaBottom_; }
  void ReportSafeAreaBottom(float fraction) { safeAreaBottom_ = fraction < 0 ? 0 : fraction > 0.5f ? 0.5f : fraction; }

 private:
  void Dispatch(const std::string& objectName, const std::string& method, const std::string& arg);
  World& world_;
  std::shared_ptr<HostPeer> peer_;
  float safeAreaBottom_ = 0;
};

}  // namespace engine

#include "engine/scene/world.h"

namespace engine {
template <class... A>
void HostBridge::Call(const std::string& method, const A&... args) {
  World::Current().System<engine::HostBridge>().Send(method, {detail::HostArg(args)...});
}
}  // namespace engine
