#include "app/web_page.h"

#include <optional>
#include <string>

#include "app/autoplay/view_query.h"
#include "engine/scene/world.h"
#include "framework/pref_data.h"

namespace WebPage {

#ifdef __EMSCRIPTEN__
void FrameDone(engine::World& world) {
  // clang-format off
  EM_ASM({
    const s = window.pocketduo || (window.pocketduo = {});
    s.scene = UTF8ToString($0);
    s.frame = $1;
    s.time = $2;
  }, world.activeScene().name.c_str(), static_cast<double>(world.time().frameCount), world.time().realtimeSinceStartup);
  // clang-format on
}

void Ended(int exitCode) {
  EM_ASM({ (window.pocketduo || (window.pocketduo = {})).ended = $0; }, exitCode);
}

void FirstFrameDrawn() {
  EM_ASM({
    if (window.pocketduoLoadLater) window.pocketduoLoadLater();
  });
}

bool AllArrived() {
  // clang-format off
  return EM_ASM_INT({
    const s = window.pocketduo;
    return s && s.storage != 'pending' && s.content != 'start' && s.content != 'loading' ? 1 : 0;
  }) != 0;
  // clang-format on
}

// window.pocketduo.pref(key): a preference as text (null when absent), e.g. Goods Sort's "level".
extern "C" EMSCRIPTEN_KEEPALIVE const char* pocketduo_pref(const char* key) {
  static std::string value;
  std::optional<std::string> text = GameExtension::PrefText(key);
  if (!text) return nullptr;
  value = std::move(*text);
  return value.c_str();
}

// window.pocketduo.setPref(key, n): stores an integer preference, as the game would (a test
// opening a given level: "level" of Goods Sort, "TUGWICK_LAST_LEVEL" of Tugwick, then ?scene=).
extern "C" EMSCRIPTEN_KEEPALIVE void pocketduo_set_pref_int(const char* key, int value) {
  GameExtension::PrefInt(key).SetValue(value);
}

// window.pocketduo.query(name): app/autoplay/view_query.h.
extern "C" EMSCRIPTEN_KEEPALIVE const char* pocketduo_query(const char* name) {
  static std::string answer;
  answer = Autoplay::ViewQuery(name);
  return answer.c_str();
}
#else
void FrameDone(engine::World&) {}
void Ended(int) {}
void FirstFrameDrawn() {}
bool AllArrived() { return true; }
#endif

}  // namespace WebPage
