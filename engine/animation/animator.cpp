/*
 * Stores a character's parameters and runs its controller's state machine on them. Setters write
 * into params_, which is searched by name and holds every type as a float. advance() then moves
 * the clocks of the current and the fading state, tests transitions against those parameters and
 * poses the object. States are indices into the controller's list, -1 meaning none, and bindings_
 * runs parallel to that list, so setController() resets both. The AnimationSystem ticks the
 * component between onEnable() and onDisable().
 */
#include "engine/animation/animator.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace engine {

namespace {
const char* typeName(AnimatorParameterType t) {
    switch (t) {
    case AnimatorParameterType::Float:
        return "float";
    case AnimatorParameterType::Int:
        return "int";
    case AnimatorParameterType::Bool:
        return "bool";
    case AnimatorParameterType::Trigger:
        return "trigger";
    }
    return "?";
}
// currentState() returns a reference to this, so it has to outlive the call.
const std::string kNoState;
} // namespace

void Animator::setController(AnimatorControllerPtr controller) {
    controller_ = std::move(controller);
    // With no current state, the next advance() enters the new controller's default state.
    current_ = previous_ = -1;
    bindings_.clear();
    if (!controller_) return;
    // One binding per state, because pose() indexes this vector by state.
    bindings_.resize(controller_->states().size());
    // Parameters that already exist keep their value and type, so what the game set before this
    // call wins over the defaults.
    for (const AnimatorParameter& p : controller_->parameters())
        if (!find(p.name)) params_.push_back({p.name, p.type, p.defaultValue});
}

void Animator::setSpeed(float speed) {
    if (!std::isfinite(speed) || speed < 0.0f) {
        log::warn("animator on '", gameObject().name(), "': refused speed ", speed);
        return;
    }
    speed_ = speed;
}

Animator::Param* Animator::find(std::string_view name) {
    for (Param& p : params_)
        if (p.name == name) return &p;
    return nullptr;
}

const Animator::Param* Animator::find(std::string_view name) const {
    return const_cast<Animator*>(this)->find(name);
}

// The result points into params_ and is good only until another parameter is added, as push_back
// may move the elements. Null means the name exists with a different type.
Animator::Param* Animator::findOrCreate(std::string_view name, AnimatorParameterType type) {
    if (Param* p = find(name)) {
        if (p->type == type) return p;
        log::warn("animator on '", gameObject().name(), "': parameter '", name, "' is a ",
                  typeName(p->type), ", not a ", typeName(type));
        return nullptr;
    }
    params_.push_back({std::string(name), type, 0.0f});
    return &params_.back();
}

void Animator::setFloat(std::string_view name, float value) {
    if (!std::isfinite(value)) {
        log::warn("animator on '", gameObject().name(), "': refused a non-finite value for '", name,
                  "'");
        return;
    }
    if (Param* p = findOrCreate(name, AnimatorParameterType::Float)) p->value = value;
}

float Animator::getFloat(std::string_view name) const {
    const Param* p = find(name);
    return p ? p->value : 0.0f;
}

void Animator::setInteger(std::string_view name, int value) {
    if (Param* p = findOrCreate(name, AnimatorParameterType::Int))
        p->value = static_cast<float>(value);
}

int Animator::getInteger(std::string_view name) const {
    const Param* p = find(name);
    // Rounds to the nearest whole number, so a float parameter of 2.7 reads as 3.
    return p ? static_cast<int>(std::lround(p->value)) : 0;
}

void Animator::setBool(std::string_view name, bool value) {
    if (Param* p = findOrCreate(name, AnimatorParameterType::Bool)) p->value = value ? 1.0f : 0.0f;
}

bool Animator::getBool(std::string_view name) const {
    const Param* p = find(name);
    return p && p->value != 0.0f;
}

void Animator::setTrigger(std::string_view name) {
    if (Param* p = findOrCreate(name, AnimatorParameterType::Trigger)) p->value = 1.0f;
}

void Animator::resetTrigger(std::string_view name) {
    if (Param* p = findOrCreate(name, AnimatorParameterType::Trigger)) p->value = 0.0f;
}

bool Animator::isTriggerSet(std::string_view name) const {
    const Param* p = find(name);
    return p && p->type == AnimatorParameterType::Trigger && p->value != 0.0f;
}

bool Animator::consumeTrigger(std::string_view name) {
    Param* p = find(name);
    if (!p || p->type != AnimatorParameterType::Trigger || p->value == 0.0f) return false;
    p->value = 0.0f;
    return true;
}

bool Animator::hasParameter(std::string_view name) const {
    return find(name) != nullptr;
}

const std::string& Animator::currentState() const {
    if (!controller_ || current_ < 0) return kNoState;
    return controller_->states()[static_cast<std::size_t>(current_)].name;
}

float Animator::clipLength(int state) const {
    const auto& def = controller_->states()[static_cast<std::size_t>(state)];
    return def.clip ? def.clip->length() : 0.0f;
}

float Animator::currentNormalizedTime() const {
    if (!controller_ || current_ < 0) return 0.0f;
    const float len = clipLength(current_);
    // The state's clock is not wrapped for loops: 5 seconds into a 2 second clip gives 2.5.
    return static_cast<float>(len > 0.0f ? currentTime_ / len : currentTime_);
}

float Animator::stateSpeed(int state) const {
    const auto& def = controller_->states()[static_cast<std::size_t>(state)];
    float s = def.speed;
    // A missing parameter reads as 0 and so holds the state still.
    if (!def.speedParameter.empty()) s *= getFloat(def.speedParameter);
    return s;
}

void Animator::play(std::string_view state, float normalizedTime) {
    const int i = controller_ ? controller_->stateIndex(state) : -1;
    if (i < 0) {
        log::warn("animator on '", gameObject().name(), "': no state named '", state, "'");
        return;
    }
    const float len = clipLength(i);
    // Turns the normalized time into seconds: 0.5 in a 2 second clip enters at 1. Without a clip
    // length the factor is 1, matching currentNormalizedTime(), which then counts seconds.
    enter(i, std::isfinite(normalizedTime) ? normalizedTime * (len > 0.0f ? len : 1.0f) : 0.0);
    // Ends a running crossfade, so the old state no longer shows through.
    previous_ = -1;
}

void Animator::enter(int state, double time) {
    current_ = state;
    currentTime_ = time;
}

bool Animator::holds(const AnimatorCondition& c) const {
    const Param* p = find(c.parameter);
    // A missing parameter fails every mode, IfNot included, although getBool() would read it as
    // false.
    if (!p) return false;
    using Mode = AnimatorCondition::Mode;
    switch (c.mode) {
    case Mode::If:
        return p->value != 0.0f;
    case Mode::IfNot:
        return p->value == 0.0f;
    case Mode::Greater:
        return p->value > c.threshold;
    case Mode::Less:
        return p->value < c.threshold;
    case Mode::Equals:
        // Both sides are rounded, so 2.4 equals a threshold of 2.
        return std::lround(p->value) == std::lround(c.threshold);
    case Mode::NotEqual:
        return std::lround(p->value) != std::lround(c.threshold);
    }
    return false;
}

// Needs a current state. Starts at most one transition per call and leaves everything untouched
// when none qualifies.
bool Animator::tryTransitions() {
    const auto& states = controller_->states();
    const std::string& here = states[static_cast<std::size_t>(current_)].name;
    // Any-state transitions first, then the current state's, each in the order added.
    for (int pass = 0; pass < 2; ++pass) {
        for (const AnimatorTransition& t : controller_->transitions()) {
            // Pass 0 takes only transitions with an empty from, pass 1 only those that name the
            // current state.
            if (pass == 0 ? !t.from.empty() : t.from != here) continue;
            const int to = controller_->stateIndex(t.to);
            // Unknown targets are skipped. The self check covers any-state transitions alone;
            // without it one whose conditions stay true would restart its own target again and
            // again. A state may still name itself in from and to.
            if (to < 0 || (pass == 0 && to == current_)) continue;
            if (t.exitTime >= 0.0f && currentNormalizedTime() < t.exitTime) continue;
            bool ok = true;
            for (const AnimatorCondition& c : t.conditions)
                ok = ok && holds(c);
            if (!ok) continue;
            // Triggers are cleared only once the transition is certain to fire. Clearing them
            // while testing would lose a trigger when a later condition fails.
            for (const AnimatorCondition& c : t.conditions) {
                Param* p = find(c.parameter);
                if (p && p->type == AnimatorParameterType::Trigger) p->value = 0.0f;
            }
            // The old state and its clock must be saved before enter() overwrites them. A duration
            // of 0 leaves no previous state, which makes a hard cut and keeps advance() from
            // dividing by zero.
            previous_ = t.duration > 0.0f ? current_ : -1;
            previousTime_ = currentTime_;
            fadeElapsed_ = 0.0f;
            fadeDuration_ = t.duration;
            enter(to, 0.0);
            return true;
        }
    }
    return false;
}

void Animator::pose(int state, double time, float weight) {
    const auto& def = controller_->states()[static_cast<std::size_t>(state)];
    if (!def.clip) return;
    const double len = def.clip->length();
    double t = time;
    if (def.clip->wrapMode() == WrapMode::Loop && len > 0.0) {
        // fmod keeps the sign of the time, so backwards play needs the shift: with a length of 2,
        // 5 becomes 1 and -0.5 becomes 1.5. Without looping, sample() clamps the time.
        t = std::fmod(t, len);
        if (t < 0.0) t += len;
    }
    def.clip->sample(gameObject(), bindings_[static_cast<std::size_t>(state)],
                     static_cast<float>(t), weight);
}

void Animator::advance(float dt) {
    if (!controller_ || controller_->states().empty()) return;
    if (current_ < 0) enter(controller_->defaultState(), 0.0);
    // The machine's speed scales the fade as well as the clips, so 0 freezes a crossfade midway.
    dt *= speed_;
    currentTime_ += static_cast<double>(dt) * stateSpeed(current_);
    if (previous_ >= 0) {
        previousTime_ += static_cast<double>(dt) * stateSpeed(previous_);
        fadeElapsed_ += dt;
        if (fadeElapsed_ >= fadeDuration_) previous_ = -1;
    }
    // A fade that ended just above allows a new transition in the same frame.
    if (previous_ < 0) tryTransitions();
    // The old state is posed first at full weight, because sample() blends the new one from the
    // values it finds on the object. In the frame a transition fires the new weight is 0; 0.05
    // seconds into a 0.2 second fade it is 0.25.
    if (previous_ >= 0) pose(previous_, previousTime_, 1.0f);
    pose(current_, currentTime_, previous_ >= 0 ? fadeElapsed_ / fadeDuration_ : 1.0f);
}

void Animator::onEnable() {
    if (AnimationSystem* sys = AnimationSystem::current())
        sys->attach(*this, slot_);
    else
        log::warn("animator on '", gameObject().name(), "': no animation module installed");
}

void Animator::onDisable() {
    // Does nothing if onEnable() found no module, since the slot index is then still -1.
    if (AnimationSystem* sys = AnimationSystem::current()) sys->detach(*this, slot_);
}

} // namespace engine
