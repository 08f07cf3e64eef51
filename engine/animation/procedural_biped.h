#pragma once
// Procedural motion for characters built from primitive shapes: walking driven by the
// Animator's "Speed" parameter and one-shot gestures started by its triggers.
//
// The rig is a set of limb objects. Each limb's origin is its joint (hip, knee,
// shoulder, elbow) and it hangs along its local -y with x to the character's right,
// so a rotation about x swings it forwards (negative) or backwards (positive). The
// placement the limbs have when the rig first runs is their rest pose; motion is an
// offset from it.
//
// Walking: the stride (0 at rest, 1 at tuning.fullStrideSpeed, up to maxStride) sets
// the leg and arm swing, knee and elbow bend, bob, twist and lean; the step rate grows
// with it too. At speed 0 the character breathes, shifts its weight and looks around.
// Speed changes are smoothed, so starting and stopping blend.
//
// Gestures: a biped starts with none; the game registers its own (addGesture) under
// trigger names. A trigger named like a gesture is used up and starts it. A gesture
// blends in, holds a pose (plus an optional wiggle) and blends out; while it is on,
// the walk's arm swing fades under it. A new gesture takes over: the previous one
// blends out from where it was.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animation_system.h"
#include "engine/core/component.h"
#include "engine/math/quat.h"

namespace engine {

class Animator;

struct BipedRig {
    Ref<GameObject> hips, torso, head;
    Ref<GameObject> upperArmLeft, lowerArmLeft, upperArmRight, lowerArmRight;
    Ref<GameObject> upperLegLeft, lowerLegLeft, upperLegRight, lowerLegRight;

    static constexpr std::size_t kLimbCount = 11;
    /// The limbs in a fixed order (hips, torso, head, arms left then right, legs).
    std::array<Ref<GameObject>*, kLimbCount> limbs();
    /// Finds the limbs among the descendants of `root` by the names Hips, Torso, Head,
    /// UpperArmL, LowerArmL, UpperArmR, LowerArmR, UpperLegL, LowerLegL, UpperLegR,
    /// LowerLegR. Missing limbs stay empty (the rig animates what it has).
    static BipedRig findByName(GameObject& root);
};

/// Euler offsets in degrees from the rest pose, per limb.
struct BipedPose {
    Vec3 hips{}, torso{}, head{};
    Vec3 upperArmLeft{}, lowerArmLeft{}, upperArmRight{}, lowerArmRight{};
    Vec3 upperLegLeft{}, lowerLegLeft{}, upperLegRight{}, lowerLegRight{};
};

struct Gesture {
    float duration = 1.0f; ///< seconds, blends included
    float blendIn = 0.2f;
    float blendOut = 0.25f;
    BipedPose pose{};   ///< held at full weight
    BipedPose wiggle{}; ///< added times sin(2 pi wiggleHz t) on top of the pose
    float wiggleHz = 2.0f;
};

struct BipedTuning {
    std::string speedParameter = "Speed";
    float fullStrideSpeed = 1.6f;  ///< metres a second for a full stride
    float maxStride = 1.4f;        ///< faster than that lengthens the stride up to this
    float cyclesPerSecond = 0.95f; ///< stride cycles (two steps) a second at full stride
    float legSwing = 30.0f;        ///< degrees each way at full stride
    float kneeBend = 45.0f;
    float armSwing = 22.0f;
    float elbowBend = 18.0f;
    float bobHeight = 0.035f;     ///< metres
    float twist = 5.0f;           ///< hips and counter-turned torso, degrees
    float lean = 4.0f;            ///< torso forwards at full stride, degrees
    float speedSmoothing = 0.15f; ///< seconds to follow a speed change (time constant)
    float breathsPerSecond = 0.25f;
    float breathDegrees = 1.5f;
    float lookDegrees = 6.0f; ///< idle looking around
};

class ProceduralBiped : public Component {
public:
    BipedRig rig;
    BipedTuning tuning;

    /// Adds or replaces the gesture started by the trigger `name`.
    void addGesture(std::string name, Gesture gesture);
    bool hasGesture(std::string_view name) const;
    /// Starts a gesture without a trigger; false when there is none of that name.
    bool playGesture(std::string_view name);
    /// Sum of the weights of the gestures under way (0 when none).
    float gestureWeight() const;
    bool isGesturing() const { return !active_.empty(); }

    /// Takes the limbs' current placement as the rest pose (done on the first frame;
    /// call it again after changing the rig).
    void captureRestPose();
    /// The smoothed speed the walk follows, and the stride it gives (0 to maxStride).
    float speed() const { return speed_; }
    float stride() const;

    /// Moves the motion on by `dt` and poses the limbs (the module calls this).
    void advance(float dt);

    void onEnable() override;
    void onDisable() override;

private:
    struct Running {
        std::size_t gesture;
        float time = 0.0f;
        float fadeStart = -1.0f; ///< time when it was cut short, or -1
        float fadeFrom = 0.0f;   ///< its weight then
    };
    float weightOf(const Running& r) const;
    void readParameters();
    void restore();

    std::vector<std::pair<std::string, Gesture>> gestures_;
    std::vector<Running> active_;
    Ref<Animator> animator_;
    std::array<Quat, BipedRig::kLimbCount> restRotation_{};
    Vec3 restHips_{};
    bool hasRest_ = false;
    float speed_ = 0.0f;
    float targetSpeed_ = 0.0f;
    float phase_ = 0.0f; ///< radians through the stride cycle
    float clock_ = 0.0f; ///< seconds of idle motion
    detail::AnimationSlot slot_;
};

} // namespace engine
