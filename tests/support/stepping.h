#pragma once
// How every fixture runs its engine: whole frames at the engine's fixed frame time, by
// count, by game time or until a condition holds, and input through a scripted source
// (a key tap or a finger gesture step each take one frame of their own). A fixture
// derives from it and builds `eng` with `input` as its input source.
#include <memory>

#include "engine/core/engine.h"
#include "engine/input/scripted_input.h"

namespace testing_support {

class Stepping {
public:
    Stepping(const Stepping&) = delete;
    Stepping& operator=(const Stepping&) = delete;

    void frames(int n) {
        for (int i = 0; i < n; ++i)
            eng->step();
    }
    /// Steps until `s` seconds of game time have passed. While game time stands still
    /// (time scale 0) it steps that long in frames instead, so it always ends.
    void seconds(double s) {
        if (eng->clock().timeScale() <= 0.0f) {
            frames(static_cast<int>(s / eng->config().fixedFrameTime + 0.5));
            return;
        }
        const double end = eng->clock().time() + s - 1e-9;
        while (eng->clock().time() < end)
            eng->step();
    }
    /// Steps until `done()` holds, for at most `limit` seconds of frames; returns
    /// whether it held.
    template <class Pred> bool until(Pred done, double limit) {
        eng->makeCurrent(); // `done` may ask the engine before the first frame
        const int most = static_cast<int>(limit / eng->config().fixedFrameTime + 0.5);
        for (int i = 0; i < most && !done(); ++i)
            eng->step();
        return done();
    }
    /// Game time in seconds.
    double time() const { return eng->clock().time(); }
    float now() const { return static_cast<float>(eng->clock().time()); }

    /// A key pressed in the next frame and released in the one after (both stepped).
    void tap(engine::KeyCode key) {
        input->pressKey(key);
        frames(1);
        input->releaseKey(key);
        frames(1);
    }
    void fingerDown(int id, engine::Vec2 p) { finger(engine::InputEvent::Type::FingerDown, id, p); }
    void fingerMove(int id, engine::Vec2 p) { finger(engine::InputEvent::Type::FingerMove, id, p); }
    void fingerUp(int id, engine::Vec2 p) { finger(engine::InputEvent::Type::FingerUp, id, p); }

    std::shared_ptr<engine::ScriptedInput> input = std::make_shared<engine::ScriptedInput>();
    std::unique_ptr<engine::Engine> eng;

protected:
    Stepping() = default;
    ~Stepping() = default;

private:
    void finger(engine::InputEvent::Type type, int id, engine::Vec2 p) {
        input->finger(type, id, p);
        frames(1);
    }
};

} // namespace testing_support
