#pragma once
// Plays keyframed clips on its object (doors, lids, signs, overlays, notices).
//
// Clips are added by name; play(name) stops the others and plays that one. Where it
// starts: at the time the game set on the state since the clip last stopped, or else
// at the start for its direction (0 for speed >= 0, the end for speed < 0). So a door
// closes with  state("DoorOpen")->setTime(length); setSpeed(-1); play("DoorOpen")
// and opens with  setTime(0); setSpeed(1); play("DoorOpen").
//
// Clips move on after every update by scaled game time. The first pose after play()
// is at the start time; a Once clip poses its exact end (or start, backwards) in the
// frame it gets there, then stops and keeps that time.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animation_state.h"
#include "engine/animation/animation_system.h"
#include "engine/core/component.h"

namespace engine {

class Animation : public Component {
public:
    Animation() = default;
    Animation(const Animation& other);

    /// Plays the default clip when enabled.
    bool playAutomatically = true;
    /// Name of the clip play() plays; the first clip added when left empty.
    std::string defaultClip;

    /// Adds a clip under its own name or `name`; a clip of the same name is replaced.
    void addClip(AnimationClipPtr clip);
    void addClip(AnimationClipPtr clip, std::string name);
    void removeClip(std::string_view name);
    std::size_t clipCount() const { return states_.size(); }

    /// Plays the default clip; false (with a log line) when there is none.
    bool play();
    /// Stops the other clips and (re)starts `name`; false when there is no such clip.
    bool play(std::string_view name);
    /// Stops every clip; the object keeps its current pose and each state its time.
    void stop();
    void stop(std::string_view name);
    bool isPlaying() const;
    bool isPlaying(std::string_view name) const;

    /// The state of a clip, or null (with a log line) when there is no such clip.
    /// Stays valid until that clip is removed or replaced.
    AnimationState* state(std::string_view name);
    const AnimationState* state(std::string_view name) const;

    /// Poses the object now from every playing clip at its current time.
    void sample();
    /// Moves the playing clips on by `dt` seconds and poses the object (the module
    /// calls this once per frame).
    void advance(float dt);

    void onEnable() override;
    void onDisable() override;

private:
    AnimationState* find(std::string_view name) const;

    std::vector<std::unique_ptr<AnimationState>> states_;
    detail::AnimationSlot slot_;
};

} // namespace engine
