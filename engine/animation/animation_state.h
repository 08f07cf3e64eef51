#pragma once
// The playback state of one clip inside an Animation component: where it is, how
// fast and which way it runs, and whether it plays.
#include <string>

#include "engine/animation/animation_clip.h"

namespace engine {

class AnimationState {
public:
    AnimationState(std::string name, AnimationClipPtr clip);

    const std::string& name() const { return name_; }
    const AnimationClipPtr& clip() const { return clip_; }
    float length() const { return clip_->length(); }

    /// Seconds into the clip. A time set while the clip is stopped is where the next
    /// play() starts (set it to length() with speed -1 to play backwards from the end).
    float time() const { return static_cast<float>(time_); }
    void setTime(float seconds);
    /// time / length, 0 for a clip of no length.
    float normalizedTime() const;
    void setNormalizedTime(float t);
    /// Rate and direction: 1 forwards, -1 backwards, 0 holds. Non-finite is refused.
    float speed() const { return speed_; }
    void setSpeed(float speed);
    /// Playing. Enabling resumes from the current time without restarting.
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    /// How much of the pose this clip sets, 0 to 1 (1 unless blending by hand).
    float weight() const { return weight_; }
    void setWeight(float weight);
    /// Starts as the clip's wrap mode.
    WrapMode wrapMode() const { return wrap_; }
    void setWrapMode(WrapMode wrap) { wrap_ = wrap; }

private:
    friend class Animation;
    std::string name_;
    AnimationClipPtr clip_;
    double time_ = 0.0;
    float speed_ = 1.0f;
    float weight_ = 1.0f;
    WrapMode wrap_;
    bool enabled_ = false;
    bool timeSet_ = false; ///< the game placed the time since the clip last stopped
    bool fresh_ = false;   ///< just started: the next pose is at its start time
    ClipBinding binding_;
};

} // namespace engine
