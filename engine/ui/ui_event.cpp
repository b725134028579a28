/*
 * Stores, resolves and calls the persistent listeners of widget events, independently of the
 * event's argument types. Loading checks each entry at once but defers finding its target; until
 * that lookup succeeds, Call does nothing for the entry.
 */
#include "engine/ui/ui_event.h"

#include <atomic>

#include "engine/scene/game_object.h"

namespace engine {

void PersistentCall::Call() const {
  Component* c = target.get();
  if (!c || !method) return;
  method->call(c, arg);
}

namespace detail {

ListenerId NextListenerId() {
  // One counter serves all event types and is atomic, so ids stay unique even across threads.
  static std::atomic<ListenerId> next{1};
  return next++;
}

void LoadPersistentCalls(const Json& j, std::vector<PersistentCall>& calls, LoadContext& ctx, const std::string& f) {
  if (!j.is_array()) return CodecError(ctx, f, "expected a list of {\"target\": PATH, \"method\": NAME}");
  calls.clear();
  // Sized once: the deferred lookups below hold pointers into the list.
  calls.resize(j.size());
  for (size_t i = 0; i < j.size(); ++i) {
    const Json& e = j[i];
    std::string where = f + "[" + std::to_string(i) + "]";
    if (!e.is_object() || !e.contains("target") || !e["target"].is_string() || !e.contains("method") ||
        !e["method"].is_string() || (e.contains("arg") && !e["arg"].is_string())) {
      CodecError(ctx, where, "expected {\"target\": PATH, \"method\": NAME, \"arg\": TEXT (optional)}");
      // A rejected entry keeps its slot with a null method, so the others keep their indices and
      // Call ignores it.
      continue;
    }
    for (auto it = e.begin(); it != e.end(); ++it)
      if (it.key() != "target" && it.key() != "method" && it.key() != "arg")
        CodecError(ctx, where + "." + it.key(), "unknown key");
    PersistentCall* call = &calls[i];
    call->methodName = e["method"].get<std::string>();
    call->arg = e.value("arg", std::string());
    bool hasArg = e.contains("arg");
    std::string path = e["target"].get<std::string>();
    // The lookup captures a pointer into calls and a reference to ctx, so both must stay alive,
    // and the list must not be resized, until it runs.
    ctx.Defer([call, path, hasArg, where, &ctx] {
      GameObject* go = ctx.resolvePath ? ctx.resolvePath(path) : nullptr;
      if (!go) return CodecError(ctx, where, "no object at path \"" + path + "\"");
      for (auto& c : go->components()) {
        const TypeInfo* ti = c->typeInfo();
        const MethodInfo* m = ti ? ti->FindMethodInChain(call->methodName) : nullptr;
        // The first component whose type or base types have the method wins. If an argument was
        // given and that method takes none, the search ends with an error and the target stays
        // empty.
        if (!m) continue;
        if (hasArg && !m->takesString)
          return CodecError(ctx, where, "method \"" + call->methodName + "\" takes no argument");
        call->target = c.get();
        call->method = m;
        return;
      }
      CodecError(ctx, where, "no component of \"" + path + "\" has a method \"" + call->methodName + "\"");
    });
  }
}

Json ShowPersistentCalls(const std::vector<PersistentCall>& calls) {
  Json a = Json::array();
  for (const PersistentCall& c : calls) {
    Json o = {{"target", ShowObjectRef(c.target.get())}, {"method", c.methodName}};
    if (!c.arg.empty()) o["arg"] = c.arg;
    a.push_back(std::move(o));
  }
  return a;
}

void CopyPersistentCalls(const std::vector<PersistentCall>& src, std::vector<PersistentCall>& dst, CopyContext& ctx) {
  dst = src;
  // The plain assignment still points at the source's targets, so each is remapped for the copy.
  for (PersistentCall& c : dst) c.target = ctx.Remap(c.target.get());
}

}  // namespace detail
}  // namespace engine
