/*
 * Collects states, transitions and parameters through chainable calls and looks states up by name.
 * Transitions store names, which the animator resolves when it tests them, so they may be added
 * before their states.
 */
#include "engine/animation/animator_controller.h"

#include <cmath>

#include "engine/core/log.h"

namespace engine {

AnimatorController& AnimatorController::addState(AnimatorStateDef state) {
    // Names must be unique because stateIndex() returns the first match, and non-empty because an
    // empty from means any state.
    if (state.name.empty() || stateIndex(state.name) >= 0) {
        log::warn("animator controller: refused a state with an empty or repeated name '",
                  state.name, "'");
        return *this;
    }
    if (!std::isfinite(state.speed)) state.speed = 1.0f;
    states_.push_back(std::move(state));
    return *this;
}

AnimatorController& AnimatorController::addTransition(AnimatorTransition t) {
    if (t.conditions.empty() && t.exitTime < 0.0f) {
        log::warn("animator controller: transition to '", t.to,
                  "' has neither conditions nor an exit time; refused");
        return *this;
    }
    // A duration of 0 makes the transition a cut.
    if (!std::isfinite(t.duration) || t.duration < 0.0f) t.duration = 0.0f;
    transitions_.push_back(std::move(t));
    return *this;
}

AnimatorController& AnimatorController::addParameter(AnimatorParameter parameter) {
    // Repeated names are kept, but Animator::setController() uses the first.
    parameters_.push_back(std::move(parameter));
    return *this;
}

AnimatorController& AnimatorController::setDefaultState(std::string name) {
    default_ = std::move(name);
    return *this;
}

int AnimatorController::defaultState() const {
    if (states_.empty()) return -1;
    const int i = default_.empty() ? 0 : stateIndex(default_);
    // An unknown default name falls back to the first state.
    return i >= 0 ? i : 0;
}

int AnimatorController::stateIndex(std::string_view name) const {
    for (std::size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name == name) return static_cast<int>(i);
    return -1;
}

} // namespace engine
