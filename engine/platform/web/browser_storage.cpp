#include "engine/platform/web/browser_storage.h"

#include <emscripten/emscripten.h>

#include "engine/core/engine.h"

namespace engine::web {

void persistFiles() {
    EM_ASM({
        if (Module.persistFiles) Module.persistFiles();
    });
}

} // namespace engine::web

extern "C" {

/// The page is being hidden or closed: commit what the game has written since its
/// last save (a clean exit on the desktop does the same), then copy the files out.
EMSCRIPTEN_KEEPALIVE void vellmora_save_now() {
    if (engine::Engine* e = engine::Engine::currentOrNull()) e->prefs().save();
    engine::web::persistFiles();
}
}
