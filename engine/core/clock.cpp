/*
 * Turns each frame's real length into a clamped unscaled step and a scaled one that feeds both
 * game time and the fixed-step accumulator.
 */
#include "engine/core/clock.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"

namespace engine {

void Clock::beginFrame(double unscaledDelta) {
    if (!std::isfinite(unscaledDelta) || unscaledDelta < 0) unscaledDelta = 0;
    // With the default maximum of 1/3, a 2 second stall at scale 0.5 adds 0.333 to unscaled time
    // and 0.167 to game time.
    unscaledDelta = std::min(unscaledDelta, static_cast<double>(maximumDelta_));
    ++frameCount_;
    unscaledDelta_ = static_cast<float>(unscaledDelta);
    unscaledTime_ += unscaledDelta;
    const double scaled = unscaledDelta * timeScale_;
    delta_ = static_cast<float>(scaled);
    time_ += scaled;
    fixedAccumulator_ += scaled;
}

void Clock::setTimeScale(float scale) {
    if (!std::isfinite(scale) || scale < 0) {
        log::warn("time scale ", scale, " refused");
        return;
    }
    timeScale_ = scale;
}

void Clock::setFixedDeltaTime(float dt) {
    if (!std::isfinite(dt) || dt <= 0) return;
    fixedDelta_ = dt;
}

} // namespace engine
