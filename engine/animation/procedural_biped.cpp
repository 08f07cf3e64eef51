/*
 * Poses a jointed figure by adding computed angles to a rest pose captured once. On each step
 * advance() reads the animator, smooths the speed into a stride, moves the phase and gesture times
 * on, sums walk, idle and gesture offsets in one array and writes the limbs in one batch. The limb
 * indices, both tables, limbs() and restRotation_ share one order, so a change to one must be made
 * in all. Disabling puts the rest pose back and drops running gestures, but keeps speed, phase and
 * the captured rest.
 */
#include "engine/animation/procedural_biped.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace engine {

namespace {

enum Limb : std::size_t {
    kHips,
    kTorso,
    kHead,
    kUpperArmL,
    kLowerArmL,
    kUpperArmR,
    kLowerArmR,
    kUpperLegL,
    kLowerLegL,
    kUpperLegR,
    kLowerLegR,
};

// Lets the gesture loop pick a pose's field by limb index; a swapped entry would still compile and
// turn the wrong joint.
constexpr Vec3 BipedPose::*kPoseFields[BipedRig::kLimbCount] = {
    &BipedPose::hips,          &BipedPose::torso,         &BipedPose::head,
    &BipedPose::upperArmLeft,  &BipedPose::lowerArmLeft,  &BipedPose::upperArmRight,
    &BipedPose::lowerArmRight, &BipedPose::upperLegLeft,  &BipedPose::lowerLegLeft,
    &BipedPose::upperLegRight, &BipedPose::lowerLegRight,
};

constexpr const char* kLimbNames[BipedRig::kLimbCount] = {
    "Hips",      "Torso",     "Head",      "UpperArmL", "LowerArmL", "UpperArmR",
    "LowerArmR", "UpperLegL", "LowerLegL", "UpperLegR", "LowerLegR",
};

constexpr float kTwoPi = 2.0f * kPi;

// Depth first: a child is tested before its own subtree, and that subtree before the next sibling,
// so with duplicate names the first in that order wins. The starting transform itself is not
// tested.
GameObject* findDescendant(const Transform& t, std::string_view name) {
    for (Transform* c : t.children()) {
        if (c->gameObject().name() == name) return &c->gameObject();
        if (GameObject* g = findDescendant(*c, name)) return g;
    }
    return nullptr;
}

// The clamp lets callers pass times outside the blend: 0.25 gives 0.156, 3.6 gives 1.
float smooth01(float u) {
    u = std::clamp(u, 0.0f, 1.0f);
    return u * u * (3.0f - 2.0f * u);
}

} // namespace

std::array<Ref<GameObject>*, BipedRig::kLimbCount> BipedRig::limbs() {
    return {&hips,         &torso,         &head,          &upperArmLeft,
            &lowerArmLeft, &upperArmRight, &lowerArmRight, &upperLegLeft,
            &lowerLegLeft, &upperLegRight, &lowerLegRight};
}

BipedRig BipedRig::findByName(GameObject& root) {
    BipedRig rig;
    const auto limbs = rig.limbs();
    for (std::size_t i = 0; i < kLimbCount; ++i)
        *limbs[i] = Ref<GameObject>(findDescendant(root.transform(), kLimbNames[i]));
    return rig;
}

void ProceduralBiped::addGesture(std::string name, Gesture gesture) {
    // Duration is made finite and non-negative first because it is the upper bound of both blend
    // clamps. A blendIn of 0.8 in a 0.5 second gesture becomes 0.5.
    gesture.duration = std::isfinite(gesture.duration) ? std::max(gesture.duration, 0.0f) : 0.0f;
    gesture.blendIn =
        std::clamp(std::isfinite(gesture.blendIn) ? gesture.blendIn : 0.0f, 0.0f, gesture.duration);
    gesture.blendOut = std::clamp(std::isfinite(gesture.blendOut) ? gesture.blendOut : 0.0f, 0.0f,
                                  gesture.duration);
    for (auto& [n, g] : gestures_)
        if (n == name) {
            // Replacing in place keeps the index, which running entries refer to; one already
            // under way takes the new values at once.
            g = gesture;
            return;
        }
    gestures_.emplace_back(std::move(name), gesture);
}

bool ProceduralBiped::hasGesture(std::string_view name) const {
    for (const auto& [n, g] : gestures_)
        if (n == name) return true;
    return false;
}

bool ProceduralBiped::playGesture(std::string_view name) {
    for (std::size_t i = 0; i < gestures_.size(); ++i) {
        if (gestures_[i].first != name) continue;
        // The gestures under way give way from wherever they are.
        for (Running& r : active_)
            if (r.fadeStart < 0.0f) {
                // The weight must be read before fadeStart is set, since weightOf() switches to
                // the fade branch on it and would return 0 here.
                r.fadeFrom = weightOf(r);
                r.fadeStart = r.time;
            }
        active_.push_back({i});
        return true;
    }
    return false;
}

// The smaller of the two ramps wins, so blends that overlap peak below 1. With the default
// gesture, 0.1 seconds in gives min(0.5, 1) = 0.5.
float ProceduralBiped::weightOf(const Running& r) const {
    const Gesture& g = gestures_[r.gesture].second;
    if (r.fadeStart >= 0.0f) {
        // The floor avoids dividing by zero when blendOut is 0.
        const float out = std::max(g.blendOut, 1e-3f);
        return r.fadeFrom * (1.0f - smooth01((r.time - r.fadeStart) / out));
    }
    const float in = g.blendIn > 0.0f ? smooth01(r.time / g.blendIn) : 1.0f;
    const float out = g.blendOut > 0.0f ? smooth01((g.duration - r.time) / g.blendOut) : 1.0f;
    return std::min(in, out);
}

// Can pass 1 while one gesture replaces another: with default blends, 0.2 seconds after the switch
// the new one is at 1 and the old at 0.104.
float ProceduralBiped::gestureWeight() const {
    float w = 0.0f;
    for (const Running& r : active_)
        w += weightOf(r);
    return w;
}

// With the default tuning, a speed of 0.8 gives 0.5 and 3.2 gives 2, cut to 1.4.
float ProceduralBiped::stride() const {
    const float full = tuning.fullStrideSpeed > 1e-3f ? tuning.fullStrideSpeed : 1e-3f;
    return std::clamp(speed_ / full, 0.0f, std::max(tuning.maxStride, 0.0f));
}

// Call it with the limbs at rest: in mid-stride it would take the current swing as part of the
// rest pose.
void ProceduralBiped::captureRestPose() {
    const auto limbs = rig.limbs();
    for (std::size_t i = 0; i < BipedRig::kLimbCount; ++i)
        if (GameObject* g = limbs[i]->get()) restRotation_[i] = g->transform().localRotation();
    if (GameObject* h = rig.hips.get()) restHips_ = h->transform().localPosition();
    hasRest_ = true;
}

void ProceduralBiped::readParameters() {
    if (!animator_) animator_ = Ref<Animator>(getComponentInParent<Animator>());
    Animator* a = animator_.get();
    if (!a) return;
    // The sign is dropped, so a negative speed walks like a positive one. Without an animator the
    // previous target stays.
    const float s = a->getFloat(tuning.speedParameter);
    targetSpeed_ = std::isfinite(s) ? std::fabs(s) : 0.0f;
    for (const auto& [name, g] : gestures_)
        if (a->consumeTrigger(name)) playGesture(name);
}

void ProceduralBiped::advance(float dt) {
    if (!hasRest_) captureRestPose();
    readParameters();

    // Speed follows its target with a time constant; a stride cycle advances with it.
    const float k =
        tuning.speedSmoothing > 0.0f ? 1.0f - std::exp(-dt / tuning.speedSmoothing) : 1.0f;
    // With dt equal to speedSmoothing, k is 0.63. For a steady target, two half steps land where
    // one full step does, so the blend does not depend on frame rate.
    speed_ += (targetSpeed_ - speed_) * k;
    const float s = stride();
    // Capped apart from s: beyond a full stride the limbs swing wider, but lean and elbow bend
    // stop growing.
    const float walk = std::min(s, 1.0f);
    const float cadence =
        tuning.cyclesPerSecond * (0.55f + 0.45f * walk) * (s > 1.0f ? std::sqrt(s) : 1.0f);
    // The phase stands still at rest, unseen because the swing is scaled by s. Wrapping keeps it
    // small, so float precision does not fade over a long walk.
    if (s > 1e-3f) phase_ = std::fmod(phase_ + kTwoPi * cadence * dt, kTwoPi);
    clock_ += dt;

    for (Running& r : active_)
        r.time += dt;
    // A gesture cut short lasts blendOut from the cut, even past its own duration; the others end
    // at their duration.
    std::erase_if(active_, [this](const Running& r) {
        const Gesture& g = gestures_[r.gesture].second;
        return r.fadeStart >= 0.0f ? r.time - r.fadeStart >= g.blendOut : r.time >= g.duration;
    });
    const float gestures = std::min(gestureWeight(), 1.0f);

    std::array<Vec3, BipedRig::kLimbCount> off{};
    const float sn = std::sin(phase_), cs = std::cos(phase_);
    const float armsFree = 1.0f - gestures;
    // At a quarter cycle sn is 1: the left leg is furthest forwards, the right furthest back, and
    // each arm opposes the leg on its side.
    off[kUpperLegL].x = -tuning.legSwing * s * sn;
    off[kUpperLegR].x = tuning.legSwing * s * sn;
    // Each knee bends while its leg swings forwards.
    off[kLowerLegL].x = tuning.kneeBend * s * std::max(0.0f, cs);
    off[kLowerLegR].x = tuning.kneeBend * s * std::max(0.0f, -cs);
    off[kUpperArmL].x = tuning.armSwing * s * sn * armsFree;
    off[kUpperArmR].x = -tuning.armSwing * s * sn * armsFree;
    off[kLowerArmL].x = off[kLowerArmR].x = -tuning.elbowBend * (0.25f + 0.75f * walk) * armsFree;
    off[kHips].y = tuning.twist * s * sn;
    off[kTorso].y = -tuning.twist * s * sn * armsFree;
    off[kTorso].x = tuning.lean * walk;
    off[kHead].x = -0.5f * tuning.lean * walk;

    // Standing: breathing, a slow weight shift and a look around, gone once walking.
    const float idle = 1.0f - smooth01(s * 3.0f);
    // The idle weight is 0.5 at a stride of 1/6 and 0 from 1/3 up. clock_ runs on while walking,
    // so idle motion resumes wherever it has got to.
    const float breath = std::sin(kTwoPi * tuning.breathsPerSecond * clock_);
    off[kTorso].x += tuning.breathDegrees * breath * idle;
    off[kHead].x -= 0.5f * tuning.breathDegrees * breath * idle;
    off[kUpperArmL].z -= 0.6f * tuning.breathDegrees * breath * idle;
    off[kUpperArmR].z += 0.6f * tuning.breathDegrees * breath * idle;
    off[kHips].z += 1.2f * std::sin(kTwoPi * 0.11f * clock_) * idle;
    off[kHead].y += tuning.lookDegrees * std::sin(kTwoPi * 0.07f * clock_ + 1.3f) * idle;

    // Gestures add to the walk rather than replace it; only arm swing, elbow bend and torso twist
    // were scaled down by armsFree above.
    for (const Running& r : active_) {
        const Gesture& g = gestures_[r.gesture].second;
        const float w = weightOf(r);
        const float wig = std::sin(kTwoPi * g.wiggleHz * r.time);
        for (std::size_t i = 0; i < BipedRig::kLimbCount; ++i)
            off[i] += (g.pose.*kPoseFields[i] + g.wiggle.*kPoseFields[i] * wig) * w;
    }

    // Highest when the legs pass each other, lowest with both feet down.
    const float bob = tuning.bobHeight * s * (std::fabs(cs) - 1.0f);
    // At full stride with the default height, the hips are at rest height when cs is 1 or -1 and
    // 0.035 lower when cs is 0.
    const Vec3 hipsAt = restHips_ + Vec3{0.0f, bob, 0.0f};
    // All limbs at once (the hips first, with their bob): each bone and what hangs from
    // it is marked moved once.
    std::array<LocalPose, BipedRig::kLimbCount> poses;
    std::size_t n = 0;
    const auto limbs = rig.limbs();
    for (std::size_t i = 0; i < BipedRig::kLimbCount; ++i)
        if (GameObject* g = limbs[i]->get()) {
            Transform& t = g->transform();
            // Built from the rest rotation, not the current one, so offsets do not pile up from
            // frame to frame. Limbs other than the hips keep their current position.
            poses[n++] = {&t, limbs[i] == &rig.hips ? hipsAt : t.localPosition(),
                          restRotation_[i] * Quat::euler(off[i])};
        }
    Transform::setLocalPoses({poses.data(), n});
}

void ProceduralBiped::restore() {
    // Before the first capture the stored values are only defaults, and writing them would destroy
    // the authored placement.
    if (!hasRest_) return;
    const auto limbs = rig.limbs();
    for (std::size_t i = 0; i < BipedRig::kLimbCount; ++i)
        if (GameObject* g = limbs[i]->get()) g->transform().setLocalRotation(restRotation_[i]);
    if (GameObject* h = rig.hips.get()) h->transform().setLocalPosition(restHips_);
}

void ProceduralBiped::onEnable() {
    if (AnimationSystem* sys = AnimationSystem::current())
        sys->attach(*this, slot_);
    else
        log::warn("procedural biped on '", gameObject().name(), "': no animation module installed");
}

void ProceduralBiped::onDisable() {
    if (AnimationSystem* sys = AnimationSystem::current()) sys->detach(*this, slot_);
    // Back to the rest pose, so that a character switched off later stands straight.
    restore();
    active_.clear();
}

} // namespace engine
