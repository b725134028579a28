/*
 * Calls the page's sync hook in browser builds, and skips it where the page defines none.
 */
#include "engine/platform/data_folder.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#endif

namespace engine {

void DataFolderWritten() {
#ifdef __EMSCRIPTEN__
  EM_ASM({
    if (window.pocketduoSync) window.pocketduoSync();
  });
#endif
}

}  // namespace engine
