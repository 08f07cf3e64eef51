/*
 * Keeps a list of named clip states and poses the object from the enabled ones. Playing a clip
 * poses nothing by itself: it disables the other states, settles the start time and marks the
 * state enabled and fresh. advance(), called once per frame, then moves each enabled state's time,
 * applies its wrap mode and has the clip write the pose through the state's own binding. Enabling
 * attaches the component to the current animation module before anything plays, and disabling
 * detaches it and stops every state.
 */
#include "engine/animation/animation.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace engine {

namespace {
// Sums of frame times land a hair short of a clip's end; count that as the end.
constexpr double kEndEpsilon = 1e-5;
} // namespace

Animation::Animation(const Animation& other)
    : Component(other), playAutomatically(other.playAutomatically), defaultClip(other.defaultClip) {
    // A copy has the clips and their settings but plays nothing yet; its bindings
    // resolve afresh below the copy.
    for (const auto& s : other.states_) {
        auto copy = std::make_unique<AnimationState>(s->name_, s->clip_);
        copy->time_ = s->time_;
        copy->speed_ = s->speed_;
        copy->weight_ = s->weight_;
        copy->wrap_ = s->wrap_;
        states_.push_back(std::move(copy));
    }
}

AnimationState* Animation::find(std::string_view name) const {
    for (const auto& s : states_)
        if (s->name() == name) return s.get();
    return nullptr;
}

void Animation::addClip(AnimationClipPtr clip) {
    if (!clip) {
        log::warn("animation on '", gameObject().name(), "': addClip() without a clip");
        return;
    }
    // The name is copied before the clip is moved; in a single call the move could empty `clip`
    // before name() is read.
    std::string name = clip->name();
    addClip(std::move(clip), std::move(name));
}

void Animation::addClip(AnimationClipPtr clip, std::string name) {
    if (!clip) {
        log::warn("animation on '", gameObject().name(), "': addClip() without a clip");
        return;
    }
    // A replacement is a new state at the back of the list. With A and B added, adding A again
    // leaves B first, so play() without a default clip then picks B.
    removeClip(name);
    states_.push_back(std::make_unique<AnimationState>(std::move(name), std::move(clip)));
}

void Animation::removeClip(std::string_view name) {
    std::erase_if(states_, [&](const auto& s) { return s->name() == name; });
}

bool Animation::play() {
    // A default clip name that matches no state makes this return false; it does not fall back to
    // the first clip.
    if (!defaultClip.empty()) return play(defaultClip);
    if (states_.empty()) {
        log::warn("animation on '", gameObject().name(), "': play() without any clip");
        return false;
    }
    return play(states_.front()->name());
}

bool Animation::play(std::string_view name) {
    AnimationState* s = find(name);
    if (!s) {
        log::warn("animation on '", gameObject().name(), "': no clip named '", name, "'");
        return false;
    }
    for (const auto& other : states_)
        if (other.get() != s) other->setEnabled(false);
    // With a length of 2 and no time set, speed 1 starts at 0 and speed -1 at 2. A time set by the
    // game is used for this one start, as the flag is cleared next.
    if (!s->timeSet_) s->time_ = s->speed_ < 0.0f ? s->length() : 0.0;
    s->timeSet_ = false;
    s->enabled_ = true;
    // Makes the next advance() pose the start time without adding its dt; otherwise the first
    // frame of the clip would be skipped over.
    s->fresh_ = true;
    return true;
}

void Animation::stop() {
    for (const auto& s : states_)
        s->setEnabled(false);
}

void Animation::stop(std::string_view name) {
    if (AnimationState* s = find(name)) s->setEnabled(false);
}

bool Animation::isPlaying() const {
    for (const auto& s : states_)
        if (s->enabled_) return true;
    return false;
}

bool Animation::isPlaying(std::string_view name) const {
    const AnimationState* s = find(name);
    return s && s->enabled_;
}

AnimationState* Animation::state(std::string_view name) {
    AnimationState* s = find(name);
    if (!s) log::warn("animation on '", gameObject().name(), "': no clip named '", name, "'");
    return s;
}

const AnimationState* Animation::state(std::string_view name) const {
    return const_cast<Animation*>(this)->state(name);
}

void Animation::sample() {
    // Where several states are enabled they are applied in list order, so a later one at full
    // weight overwrites what an earlier one wrote to the same property.
    for (const auto& s : states_)
        if (s->enabled_)
            s->clip_->sample(gameObject(), s->binding_, static_cast<float>(s->time_), s->weight_);
}

void Animation::advance(float dt) {
    // Index loop: a pose may add or remove nothing, but it may disable this component
    // (an active track on its own object), which stops every state.
    for (std::size_t i = 0; i < states_.size(); ++i) {
        AnimationState& s = *states_[i];
        if (!s.enabled_) continue;
        if (!s.fresh_) s.time_ += static_cast<double>(dt) * s.speed_;
        s.fresh_ = false;
        const double len = s.length();
        bool finished = false;
        switch (s.wrap_) {
        case WrapMode::Loop:
            if (len > 0.0) {
                // fmod keeps the sign of the time, so backward play needs the extra step: with
                // length 2, a time of -0.25 becomes 1.75, while 2.5 becomes 0.5. A zero length
                // takes the other branch because fmod by zero gives NaN.
                s.time_ = std::fmod(s.time_, len);
                if (s.time_ < 0.0) s.time_ += len;
            } else {
                s.time_ = 0.0;
            }
            break;
        case WrapMode::ClampForever:
            // This mode never finishes: the state stays enabled and poses the end (or start) again
            // each frame.
            s.time_ = std::clamp(s.time_, 0.0, len);
            break;
        case WrapMode::Once:
            // With length 1, a time of 0.999995 counts as the end and becomes exactly 1. At speed
            // 0 a state resting at its end stays enabled, unless the clip has no length.
            if (s.speed_ >= 0.0f && s.time_ >= len - kEndEpsilon) {
                s.time_ = len;
                finished = s.speed_ > 0.0f || len == 0.0;
            } else if (s.speed_ < 0.0f && s.time_ <= kEndEpsilon) {
                s.time_ = 0.0;
                finished = true;
            }
            s.time_ = std::clamp(s.time_, 0.0, len);
            break;
        }
        const AnimationClipPtr clip = s.clip_; // the pose may replace the clip
        clip->sample(gameObject(), s.binding_, static_cast<float>(s.time_), s.weight_);
        // The stop comes after the pose so that the exact end is shown first. The list is looked
        // at again because posing can run other code, and the state may no longer be at this
        // index.
        if (finished && i < states_.size() && states_[i].get() == &s) s.setEnabled(false);
    }
}

void Animation::onEnable() {
    if (AnimationSystem* sys = AnimationSystem::current()) {
        sys->attach(*this, slot_);
    } else {
        log::warn("animation on '", gameObject().name(), "': no animation module installed");
    }
    if (playAutomatically && !states_.empty()) play();
}

void Animation::onDisable() {
    if (AnimationSystem* sys = AnimationSystem::current()) sys->detach(*this, slot_);
    stop();
}

} // namespace engine
