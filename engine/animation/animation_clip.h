#pragma once
// A keyframed animation: tracks that drive properties of an object and its children.
//
// A track is addressed by a child path below the animated object ("" is the object
// itself, "Lid", "Arm/Hand") and a property:
//   position / scale      local position or scale, Vec3 keys
//   eulerAngles           local rotation from Euler degrees; the degree values are
//                         interpolated as numbers (0 to 270 turns three quarters, the
//                         long way), as an author of a door or lid expects
//   rotation              local rotation from quaternion keys, slerped (shortest way)
//   color / alpha         every ColorAnimatable component on the target (widgets,
//                         sprites, text); alpha leaves the colour's rgb alone
//   active                the target's active flag; keys hold until the next
//   float                 a named value: a setter of the track's own, or else every
//                         FloatAnimatable component on the target
// Clips are shared and immutable once handed out (AnimationClipPtr).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/keyframes.h"
#include "engine/core/ref.h"

namespace engine {

class GameObject;

enum class WrapMode {
    Once,         ///< plays to the end (or back to the start), holds that pose, stops
    Loop,         ///< starts over at the other end
    ClampForever, ///< holds the last pose and keeps reading as playing
};

enum class TrackProperty { Position, EulerAngles, Rotation, Scale, Color, Alpha, Active, Float };

/// Sets a float property on the track's target (for needs no component covers).
using FloatSetter = std::function<void(GameObject& target, float value)>;

struct AnimationTrack {
    std::string path{};
    TrackProperty property = TrackProperty::Position;
    std::string floatName{}; ///< Float tracks: the property name
    FloatSetter setter{};    ///< Float tracks: optional setter
    std::vector<Keyframe<Vec3>> vec3{};
    std::vector<Keyframe<Quat>> quat{};
    std::vector<Keyframe<Color>> color{};
    std::vector<Keyframe<float>> scalar{}; ///< alpha, active (0 or 1) and float tracks
};

class AnimationClip;

/// Where a clip's tracks land below one animated object; resolved once and kept
/// (re-resolved for a target that was destroyed, or after rebind()).
class ClipBinding {
public:
    void rebind() { clip_ = nullptr; }

private:
    friend class AnimationClip;
    const AnimationClip* clip_ = nullptr;
    std::vector<Ref<GameObject>> targets_;
    std::vector<bool> warned_;
};

class AnimationClip {
public:
    explicit AnimationClip(std::string name, WrapMode wrap = WrapMode::Once);

    const std::string& name() const { return name_; }
    WrapMode wrapMode() const { return wrap_; }
    void setWrapMode(WrapMode wrap) { wrap_ = wrap; }
    /// Seconds: the last key's time, unless set longer (a pause at the end) or shorter.
    float length() const { return length_ >= 0.0f ? length_ : lastKey_; }
    void setLength(float seconds);

    // Tracks. Keys are sorted by time; keys with a negative or non-finite time or a
    // non-finite value are dropped with one log line. A track without keys is refused.
    AnimationClip& position(std::string path, std::vector<Keyframe<Vec3>> keys);
    AnimationClip& eulerAngles(std::string path, std::vector<Keyframe<Vec3>> keys);
    AnimationClip& rotation(std::string path, std::vector<Keyframe<Quat>> keys);
    AnimationClip& scale(std::string path, std::vector<Keyframe<Vec3>> keys);
    AnimationClip& color(std::string path, std::vector<Keyframe<Color>> keys);
    AnimationClip& alpha(std::string path, std::vector<Keyframe<float>> keys);
    AnimationClip& active(std::string path, std::vector<Keyframe<bool>> keys);
    AnimationClip& floatValue(std::string path, std::string property,
                              std::vector<Keyframe<float>> keys, FloatSetter setter = {});

    const std::vector<AnimationTrack>& tracks() const { return tracks_; }

    /// Poses `root` (and the children the tracks name) at `time` seconds, clamped to
    /// the clip. With `weight` below 1 the pose is blended from the current values
    /// (crossfades): positions, scales and colours mix, rotations slerp; active and
    /// float tracks are not blended and apply while the weight is 0.5 or more.
    void sample(GameObject& root, ClipBinding& binding, float time, float weight = 1.0f) const;

private:
    AnimationClip& add(AnimationTrack track, std::size_t keyCount);

    std::string name_;
    WrapMode wrap_;
    float length_ = -1.0f;
    float lastKey_ = 0.0f;
    std::vector<AnimationTrack> tracks_;
};

using AnimationClipPtr = std::shared_ptr<const AnimationClip>;

} // namespace engine
