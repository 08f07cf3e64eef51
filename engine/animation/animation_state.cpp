/*
 * Guards the playback values of one clip: non-finite numbers are logged and dropped so the old
 * value stays, while two flags remember a time placed by hand and a fresh start.
 */
#include "engine/animation/animation_state.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"

namespace engine {

// The clip must not be null. wrap_ reads the member clip_, already initialised because it is
// declared earlier; the argument has been moved from by then.
AnimationState::AnimationState(std::string name, AnimationClipPtr clip)
    : name_(std::move(name)), clip_(std::move(clip)), wrap_(clip_->wrapMode()) {}

void AnimationState::setTime(float seconds) {
    if (!std::isfinite(seconds)) {
        log::warn("animation state '", name_, "': refused a non-finite time");
        return;
    }
    time_ = seconds;
    timeSet_ = true;
}

float AnimationState::normalizedTime() const {
    const float len = length();
    return len > 0.0f ? static_cast<float>(time_ / len) : 0.0f;
}

void AnimationState::setNormalizedTime(float t) {
    if (!std::isfinite(t)) {
        log::warn("animation state '", name_, "': refused a non-finite normalized time");
        return;
    }
    // Going through setTime() also marks the time as placed: 0.5 on a 4 second clip gives 2
    // seconds.
    setTime(t * length());
}

void AnimationState::setSpeed(float speed) {
    if (!std::isfinite(speed)) {
        log::warn("animation state '", name_, "': refused a non-finite speed");
        return;
    }
    speed_ = speed;
}

void AnimationState::setEnabled(bool enabled) {
    // Enabling a state that already plays does not count as a start.
    if (enabled && !enabled_) fresh_ = true;
    if (!enabled) timeSet_ = false;
    enabled_ = enabled;
}

void AnimationState::setWeight(float weight) {
    if (!std::isfinite(weight)) {
        log::warn("animation state '", name_, "': refused a non-finite weight");
        return;
    }
    weight_ = std::clamp(weight, 0.0f, 1.0f);
}

} // namespace engine
