// What the page's own tests read of the running game, the way a player reads the
// screen: the scene on show, a widget's text, where a widget is drawn and where an
// object stands. Read-only; each answer is a short string that stays valid until the
// next call.
#include <emscripten/emscripten.h>

#include <cstdio>
#include <string>

#include "app/visible_text.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/ui/rect_transform.h"

namespace {

std::string g_answer;

engine::Scene* activeScene() {
    engine::Engine* e = engine::Engine::currentOrNull();
    return e ? e->scenes().activeScene() : nullptr;
}

engine::GameObject* find(const char* name) {
    engine::Scene* s = activeScene();
    return s && name ? s->find(name) : nullptr;
}

std::string triple(engine::Vec3 v) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "%.4f %.4f %.4f", v.x, v.y, v.z);
    return buf;
}

const char* answer(std::string text) {
    g_answer = std::move(text);
    return g_answer.c_str();
}

} // namespace

extern "C" {

/// The active scene's name; empty before the first scene.
EMSCRIPTEN_KEEPALIVE const char* vellmora_probe_scene() {
    engine::Scene* s = activeScene();
    return answer(s ? std::string(s->name()) : std::string());
}

/// The text a player reads on the active object of this name; empty when none.
EMSCRIPTEN_KEEPALIVE const char* vellmora_probe_text(const char* name) {
    engine::GameObject* g = find(name);
    return answer(g ? app::visibleText(*g) : std::string());
}

/// "x y width height screenWidth screenHeight": the widget's rectangle in drawable
/// pixels from the bottom left, and the drawable's size; empty when not on show.
EMSCRIPTEN_KEEPALIVE const char* vellmora_probe_rect(const char* name) {
    engine::GameObject* g = find(name);
    auto* rect = g ? g->getComponent<engine::ui::RectTransform>() : nullptr;
    if (!rect) return answer({});
    const engine::ui::Rect r = rect->screenRect();
    const engine::Vec2 screen = engine::Engine::current().screenSize();
    char buf[160];
    std::snprintf(buf, sizeof buf, "%.1f %.1f %.1f %.1f %.0f %.0f", r.x, r.y, r.width, r.height,
                  screen.x, screen.y);
    return answer(buf);
}

/// "x y z": the active object's world position; empty when there is none.
EMSCRIPTEN_KEEPALIVE const char* vellmora_probe_position(const char* name) {
    engine::GameObject* g = find(name);
    return answer(g ? triple(g->transform().position()) : std::string());
}

/// "x y z": the way the active object faces (its forward axis in the world).
EMSCRIPTEN_KEEPALIVE const char* vellmora_probe_forward(const char* name) {
    engine::GameObject* g = find(name);
    return answer(g ? triple(g->transform().forward()) : std::string());
}
}
