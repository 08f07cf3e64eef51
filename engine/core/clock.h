#pragma once
// Game time (scaled), unscaled time, frame count and the fixed physics step.
#include <cstdint>

namespace engine {

class Clock {
public:
    /// Starts a frame that lasted `unscaledDelta` seconds of real time. A long frame
    /// is clamped to `maximumDeltaTime` so that a stall does not jump the game.
    void beginFrame(double unscaledDelta);

    double time() const { return time_; }
    double unscaledTime() const { return unscaledTime_; }
    float deltaTime() const { return delta_; }
    float unscaledDeltaTime() const { return unscaledDelta_; }
    float timeScale() const { return timeScale_; }
    /// Negative or non-finite scales are refused; 0 stops game time.
    void setTimeScale(float scale);
    std::int64_t frameCount() const { return frameCount_; }
    float fixedDeltaTime() const { return fixedDelta_; }
    void setFixedDeltaTime(float dt);
    int targetFrameRate() const { return targetFrameRate_; }
    void setTargetFrameRate(int fps) { targetFrameRate_ = fps; }
    float maximumDeltaTime() const { return maximumDelta_; }

    /// Game time still to be simulated by fixed steps; the physics loop consumes it.
    double& fixedAccumulator() { return fixedAccumulator_; }

private:
    double time_ = 0;
    double unscaledTime_ = 0;
    float delta_ = 0;
    float unscaledDelta_ = 0;
    float timeScale_ = 1;
    std::int64_t frameCount_ = 0;
    float fixedDelta_ = 0.02f;
    int targetFrameRate_ = -1;
    float maximumDelta_ = 1.0f / 3.0f;
    double fixedAccumulator_ = 0;
};

} // namespace engine
