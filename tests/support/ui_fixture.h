#pragma once
// An engine with the widget module and one canvas, plus pointer gestures that go
// through the scripted input like a real mouse or finger would.
#include <string>

#include "engine/input/scripted_input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_module.h"
#include "engine_fixture.h"

namespace testing_support {

/// "Entry3" and the like. (Written out: GCC 12 at -O3 warns falsely on "E" + to_string(i).)
inline std::string uiName(const char* base, int i) {
    std::string s(base);
    s.append(std::to_string(i));
    return s;
}

class UiFixture : public EngineFixture {
public:
    explicit UiFixture(int width = 1920, int height = 1080) {
        eng->setScreenSize(width, height);
        engine::ui::installUi(*eng);
        canvas = &engine::ui::createCanvas(scene(), "Canvas");
    }

    engine::ui::UiModule& ui() { return *eng->service<engine::ui::UiModule>(); }
    engine::Transform& root() { return canvas->transform(); }
    void resize(int width, int height) { eng->setScreenSize(width, height); }

    using Stepping::tap;
    /// A finger down and up again at `p`, each in its own frame.
    void tap(engine::Vec2 p, int id = 0) {
        fingerDown(id, p);
        fingerUp(id, p);
    }
    void mouseMove(engine::Vec2 p) {
        input->movePointer(p);
        frames(1);
    }
    void mouseDown(engine::Vec2 p) {
        input->movePointer(p);
        input->pressKey(engine::KeyCode::Mouse0);
        frames(1);
    }
    void mouseUp(engine::Vec2 p) {
        input->movePointer(p);
        input->releaseKey(engine::KeyCode::Mouse0);
        frames(1);
    }
    void click(engine::Vec2 p) {
        mouseDown(p);
        mouseUp(p);
    }

    engine::ui::Canvas* canvas = nullptr;
};

} // namespace testing_support
