/*
 * Carries text traffic between the game and its host in both directions. Outgoing calls go
 * straight through Send to the current peer, while incoming messages are posted to the world and
 * reach Dispatch when it runs them. Dispatch and Ask both find the object by name and walk its
 * components' registered methods, and both log a failed lookup and carry on.
 */
#include "engine/platform/host.h"

#include "engine/core/log.h"
#include "engine/scene/component.h"
#include "engine/scene/fields.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace engine {

std::vector<std::string> RecordingHostPeer::methods() const {
  std::vector<std::string> out;
  for (const Entry& e : calls) out.push_back(e.method);
  return out;
}

HostBridge::HostBridge(World& world) : world_(world), peer_(std::make_shared<RecordingHostPeer>()) {}

HostBridge::~HostBridge() = default;

void HostBridge::Send(const std::string& method, std::vector<std::string> args) {
  std::shared_ptr<HostPeer> peer = peer_;  // stays alive if the call replaces the peer
  peer->Call(method, args);
}

// peer_ is set here and in the constructor and is null after neither, which lets Send and peer()
// dereference it unchecked.
void HostBridge::SetPeer(std::shared_ptr<HostPeer> peer) {
  peer_ = peer ? std::move(peer) : std::make_shared<RecordingHostPeer>();
}

// The strings are moved into the closure, so nothing refers to the caller's data when it runs. The
// object is looked up then, not now.
void HostBridge::DeliverMessage(std::string objectName, std::string method, std::string arg) {
  world_.Post([this, objectName = std::move(objectName), method = std::move(method), arg = std::move(arg)] {
    Dispatch(objectName, method, arg);
  });
}

void HostBridge::Dispatch(const std::string& objectName, const std::string& method, const std::string& arg) {
  GameObject* go = GameObject::Find(objectName);
  if (!go) {
    Log::Error("host message {}.{}: no active object named \"{}\"", objectName, method, objectName);
    return;
  }
  bool delivered = false;
  // By index: a method may add components to its object.
  for (size_t i = 0; i < go->components().size(); ++i) {
    Component* c = go->components()[i].get();
    if (c->IsDestroyed() || !c->typeInfo()) continue;
    if (const MethodInfo* m = c->typeInfo()->FindMethodInChain(method)) {
      m->call(c, arg);
      delivered = true;
    }
  }
  if (!delivered)
    Log::Error("host message {}.{}: object \"{}\" has no method \"{}\"", objectName, method, objectName, method);
}

std::optional<std::string> HostBridge::Ask(const std::string& objectName, const std::string& method) {
  GameObject* go = GameObject::Find(objectName);
  if (!go) {
    Log::Error("host question {}.{}: no active object named \"{}\"", objectName, method, objectName);
    return std::nullopt;
  }
  for (const auto& c : go->components()) {
    if (c->IsDestroyed() || !c->typeInfo()) continue;
    const MethodInfo* m = c->typeInfo()->FindMethodInChain(method);
    // A matching method without an ask function is passed over, and a later component may still
    // answer.
    if (m && m->ask) return m->ask(c.get());
  }
  Log::Error("host question {}.{}: object \"{}\" has no answering method \"{}\"", objectName, method, objectName,
             method);
  return std::nullopt;
}

}  // namespace engine
