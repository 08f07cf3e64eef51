/*
 * Serves the palette held in the current engine's settings, or one shared default when there is no
 * engine.
 */
#include "engine/ui/style.h"

#include "engine/core/engine.h"

namespace engine::ui {

const Palette& palette() {
    if (Engine* e = Engine::currentOrNull()) return e->settings<Palette>();
    static const Palette plain;
    return plain;
}

void setPalette(Engine& engine, const Palette& palette) {
    engine.settings<Palette>() = palette;
}

} // namespace engine::ui
