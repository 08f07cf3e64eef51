#include "app/player_driver.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"
#include "game/player/camera_script.h"
#include "game/player/hero_player_script.h"
#include "game/player/touch_controls.h"
#include "game/world/item_script.h"

namespace app {

namespace {

using engine::Vec2;
using engine::Vec3;
using Vellmora::CameraScript;
using Vellmora::HeroPlayerScript;

constexpr float kRadToDeg = 57.29578f;
/// Pixels of look input in one frame at most: a brisk but human flick.
constexpr float kMaxLookPixels = 60.0f;
/// Part of the remaining turn asked for each frame; the rest follows next frame, so a
/// misjudged look speed only slows the turn down.
constexpr float kLookShare = 0.7f;
/// Heading error that stops the walk to turn on the spot, and the one that resumes it.
constexpr float kStopToTurnDegrees = 35.0f;
constexpr float kWalkOnDegrees = 15.0f;
/// A path corner counts as passed this close (flat metres).
constexpr float kCornerReached = 0.2f;
/// Frames without headway that end a walk.
constexpr int kStuckFrames = 120;

float wrap180(float degrees) {
    float a = std::fmod(degrees + 180.0f, 360.0f);
    if (a < 0) a += 360.0f;
    return a - 180.0f;
}

float flatDistance(Vec3 a, Vec3 b) {
    return Vec2{a.x - b.x, a.z - b.z}.length();
}

/// Compass yaw (degrees, 0 along +z, 90 along +x) from one point towards another.
float yawTowards(Vec3 from, Vec3 to) {
    return std::atan2(to.x - from.x, to.z - from.z) * kRadToDeg;
}

/// Pitch (degrees, positive looking down) from the eye towards a point.
float pitchTowards(Vec3 eye, Vec3 to) {
    return std::atan2(eye.y - to.y, flatDistance(eye, to)) * kRadToDeg;
}

HeroPlayerScript* hero() {
    return HeroPlayerScript::Instance.get();
}

engine::ui::RectTransform* rectNamed(const char* name) {
    engine::Scene* scene = engine::Scenes::active();
    engine::GameObject* g = scene ? scene->find(name) : nullptr;
    return g ? g->getComponent<engine::ui::RectTransform>() : nullptr;
}

} // namespace

// ---- looking ----------------------------------------------------------------------

/// Turns the view by look input. It learns how many degrees a pixel turns from what
/// the view did with the last frame's input, so that neither the sensitivity setting
/// nor the scheme's look speed has to be known.
class driver::Look {
public:
    virtual ~Look() = default;

    /// Asks for the view to come `yaw` and `pitch` degrees nearer (this frame's input).
    void turn(float yaw, float pitch) {
        learn();
        Vec2 px{std::clamp(kLookShare * yaw / gain_.x, -kMaxLookPixels, kMaxLookPixels),
                std::clamp(kLookShare * pitch / gain_.y, -kMaxLookPixels, kMaxLookPixels)};
        sent_ = send(px);
        remember();
    }
    /// No turning this frame (fingers lift off the look pad).
    void hold() {
        learn();
        sent_ = {};
        rest();
        remember();
    }

protected:
    explicit Look(Vec2 firstGuess) : gain_(firstGuess) {}
    /// Gives this frame's look input; returns the pixels that will turn the view.
    virtual Vec2 send(Vec2 px) = 0;
    virtual void rest() = 0;

private:
    void learn() {
        const CameraScript* cs = CameraScript::Instance.get();
        if (!cs || !seen_) return;
        const float dh = wrap180(cs->h - lastH_);
        const float dv = cs->v - lastV_;
        if (std::fabs(sent_.x) >= 0.5f && std::fabs(dh) > 1e-4f) gain_.x = dh / sent_.x;
        const bool pitchFree = cs->v > cs->minVerticalAngle && cs->v < cs->maxVerticalAngle;
        if (pitchFree && std::fabs(sent_.y) >= 0.5f && std::fabs(dv) > 1e-4f)
            gain_.y = dv / sent_.y;
    }
    void remember() {
        const CameraScript* cs = CameraScript::Instance.get();
        seen_ = cs != nullptr;
        if (cs) {
            lastH_ = cs->h;
            lastV_ = cs->v;
        }
    }

    Vec2 gain_; ///< degrees of (yaw, pitch) per pixel of (x, y)
    Vec2 sent_{};
    float lastH_ = 0, lastV_ = 0;
    bool seen_ = false;
};

namespace {

/// The mouse: each frame's movement turns the view in that frame only.
class MouseLook final : public driver::Look {
public:
    explicit MouseLook(engine::ScriptedInput& in) : Look({0.3f, -0.3f}), in_(in) {}

private:
    Vec2 send(Vec2 px) override {
        if (px.x != 0 || px.y != 0) in_.moveMouseBy(px);
        return px;
    }
    void rest() override {}
    engine::ScriptedInput& in_;
};

/// A finger on the look pad. The pad keeps turning by a drag for two frames after the
/// finger stops, and on by its inertia after it lifts, so the finger keeps moving
/// every frame while it is down (by next to nothing when no turn is wanted) and lifts
/// straight after such a still movement. When it nears the edge of its patch of screen
/// it lifts and lands again in the middle, with another finger.
class PadLook final : public driver::Look {
public:
    explicit PadLook(engine::ScriptedInput& in) : Look({0.3f, -0.3f}), in_(in) {}

private:
    static constexpr float kStill = 0.01f;
    static constexpr float kReach = 160.0f;

    Vec2 send(Vec2 px) override {
        if (std::fabs(px.x) < kStill && std::fabs(px.y) < kStill) px = {kStill, 0};
        if (down_ && (at_ + px - anchor_).length() > kReach) lift(); // the same frame
        if (!down_) {
            anchor_ = middle();
            finger_ = finger_ == 1 ? 2 : 1;
            in_.finger(engine::InputEvent::Type::FingerDown, finger_, anchor_);
            at_ = anchor_;
            down_ = true;
        }
        at_ += px;
        in_.finger(engine::InputEvent::Type::FingerMove, finger_, at_);
        return px;
    }
    void rest() override {
        if (down_) lift();
    }
    void lift() {
        at_ += Vec2{kStill, 0};
        in_.finger(engine::InputEvent::Type::FingerMove, finger_, at_);
        in_.finger(engine::InputEvent::Type::FingerUp, finger_, at_);
        down_ = false;
    }
    /// Right of the middle of the screen: on the look pad, clear of the stick's zone,
    /// the buttons and the HUD's top row.
    static Vec2 middle() {
        return {static_cast<float>(engine::Screen::width()) * 0.66f,
                static_cast<float>(engine::Screen::height()) * 0.5f};
    }

    engine::ScriptedInput& in_;
    bool down_ = false;
    int finger_ = 2;
    Vec2 anchor_{}, at_{};
};

} // namespace

// ---- walking ----------------------------------------------------------------------

/// Forwards and stop: W and a tap of S as a brake, or a thumb on the stick.
class driver::Legs {
public:
    virtual ~Legs() = default;
    /// Called once before each frame's decisions.
    virtual void tick() {}
    virtual void forwards() = 0;
    virtual void stop() = 0;
};

namespace {

class KeyLegs final : public driver::Legs {
public:
    explicit KeyLegs(engine::ScriptedInput& in) : in_(in) {}
    ~KeyLegs() override {
        if (walking_) in_.releaseKey(engine::KeyCode::W);
        if (braking_) in_.releaseKey(engine::KeyCode::S);
    }

private:
    void tick() override {
        if (!braking_) return;
        in_.releaseKey(engine::KeyCode::S);
        braking_ = false;
    }
    void forwards() override {
        if (walking_ || braking_) return;
        in_.pressKey(engine::KeyCode::W);
        walking_ = true;
    }
    /// Releasing W alone lets the body run on while the axis eases back (about a
    /// third of a second); a frame of S snaps it through zero.
    void stop() override {
        if (!walking_) return;
        in_.releaseKey(engine::KeyCode::W);
        in_.pressKey(engine::KeyCode::S);
        walking_ = false;
        braking_ = true;
    }

    engine::ScriptedInput& in_;
    bool walking_ = false;
    bool braking_ = false;
};

class StickLegs final : public driver::Legs {
public:
    explicit StickLegs(engine::ScriptedInput& in) : in_(in) {}
    ~StickLegs() override { stop(); }

private:
    static constexpr int kFinger = 0;
    /// Part of the stick's travel: a walk (beyond three quarters the player sprints).
    static constexpr float kPush = 0.6f;

    void forwards() override {
        if (down_) return;
        const engine::ui::RectTransform* zone = rectNamed("Joystick");
        const auto* stick = zone ? zone->getComponent<Vellmora::SimpleJoystick>() : nullptr;
        if (!stick) return;
        const engine::ui::Rect r = zone->screenRect();
        at_ = {r.x + r.width * 0.4f, r.y + r.height * 0.35f};
        in_.finger(engine::InputEvent::Type::FingerDown, kFinger, at_);
        at_ += Vec2{0, stick->MovementRange * zone->scaleFactor() * kPush};
        in_.finger(engine::InputEvent::Type::FingerMove, kFinger, at_);
        down_ = true;
    }
    void stop() override {
        if (!down_) return;
        in_.finger(engine::InputEvent::Type::FingerUp, kFinger, at_);
        down_ = false;
    }

    engine::ScriptedInput& in_;
    bool down_ = false;
    Vec2 at_{};
};

} // namespace

// ---- the driver -------------------------------------------------------------------

PlayerDriver::PlayerDriver(engine::ScriptedInput& input, Vellmora::ControllerType scheme,
                           std::function<void()> step)
    : input_(input), scheme_(scheme), step_(std::move(step)) {
    if (scheme_ == Vellmora::ControllerType::Mobile) {
        look_ = std::make_unique<PadLook>(input_);
        legs_ = std::make_unique<StickLegs>(input_);
    } else {
        look_ = std::make_unique<MouseLook>(input_);
        legs_ = std::make_unique<KeyLegs>(input_);
    }
}

PlayerDriver::~PlayerDriver() = default;

void PlayerDriver::frame() {
    step_();
    legs_->tick();
}

bool PlayerDriver::walk(Vec3 goal, const std::function<bool(Vec3)>& arrived, int maxFrames) {
    HeroPlayerScript* h = hero();
    if (!h) return false;
    std::vector<Vec3> corners;
    engine::NavMeshPath path;
    if (engine::NavMesh::calculatePath(h->transform().position(), goal, path))
        corners.assign(path.corners.begin() + (path.corners.empty() ? 0 : 1), path.corners.end());
    corners.push_back(goal); // the last stretch, when the path ends short of the goal

    std::size_t next = 0;
    bool walking = false;
    int stillFrames = 0;
    Vec3 last = h->transform().position();
    for (int f = 0; f < maxFrames; ++f) {
        h = hero();
        if (!h) break;
        const Vec3 feet = h->transform().position();
        const Vec3 before = last;
        const bool moved = flatDistance(feet, before) > 0.002f;
        last = feet;
        if (arrived(feet)) {
            if (!walking && !moved) {
                look_->hold();
                return true;
            }
            // The brake sets the body back by about one frame's travel: stop once the
            // last frame's place is inside too.
            if (walking && arrived(before)) {
                legs_->stop();
                walking = false;
            }
            if (!walking) {
                look_->hold();
                frame();
                continue;
            }
        }
        stillFrames = walking && !moved ? stillFrames + 1 : 0;
        if (stillFrames > kStuckFrames) break;

        while (next + 1 < corners.size() && flatDistance(feet, corners[next]) < kCornerReached)
            ++next;
        const Vec3 corner = corners[next];
        const float heading = wrap180(yawTowards(feet, corner) - h->transform().eulerAngles().y);
        if (const CameraScript* cs = CameraScript::Instance.get();
            cs && flatDistance(feet, corner) > 0.2f)
            look_->turn(wrap180(yawTowards(feet, corner) - cs->h), -cs->v);
        else
            look_->hold();
        if (walking && std::fabs(heading) > kStopToTurnDegrees) {
            legs_->stop();
            walking = false;
        } else if (!walking && std::fabs(heading) < kWalkOnDegrees) {
            legs_->forwards();
            walking = true;
        }
        frame();
    }
    legs_->stop();
    look_->hold();
    frame();
    return false;
}

bool PlayerDriver::face(Vec3 point, const engine::Ref<engine::GameObject>& target, int maxFrames) {
    int unanswered = 0;
    float lastYaw = 0, lastPitch = 0;
    for (int f = 0; f < maxFrames; ++f) {
        const CameraScript* cs = CameraScript::Instance.get();
        const engine::Camera* eye = engine::Camera::main();
        if (!cs || !eye) break;
        const Vec3 from = eye->transform().position();
        const float yaw = wrap180(yawTowards(from, point) - cs->h);
        const float pitch =
            std::clamp(pitchTowards(from, point), cs->minVerticalAngle, cs->maxVerticalAngle) -
            cs->v;
        // The view itself trails the look by its smoothing: done once it has caught up.
        const Vec3 view = eye->transform().forward();
        const Vec3 want = (point - from).normalized();
        const float off = std::acos(std::clamp(engine::dot(view, want), -1.0f, 1.0f)) * kRadToDeg;
        if (target.get() ? targets(*target) && off < 5.0f : off < 1.0f) {
            look_->hold();
            return true;
        }
        // A view that does not answer the look input (a panel holds play) is not waited for.
        const bool asked = std::fabs(yaw) > 0.5f || std::fabs(pitch) > 0.5f;
        unanswered =
            asked && std::fabs(yaw - lastYaw) < 1e-3f && std::fabs(pitch - lastPitch) < 1e-3f
                ? unanswered + 1
                : 0;
        if (unanswered > 30) break;
        lastYaw = yaw;
        lastPitch = pitch;
        look_->turn(yaw, pitch);
        frame();
    }
    look_->hold();
    frame();
    return false;
}

bool PlayerDriver::pressInteract() {
    if (scheme_ != Vellmora::ControllerType::Mobile) {
        input_.pressKey(HeroPlayerScript::InteractKey());
        frame();
        input_.releaseKey(HeroPlayerScript::InteractKey());
        frame();
        return true;
    }
    const engine::ui::RectTransform* button = rectNamed("Button_Interact");
    if (!button || !button->gameObject().activeInHierarchy()) return false;
    constexpr int kThumb = 3;
    const Vec2 at = button->screenRect().center();
    input_.finger(engine::InputEvent::Type::FingerDown, kThumb, at);
    frame();
    input_.finger(engine::InputEvent::Type::FingerUp, kThumb, at);
    frame();
    return true;
}

bool PlayerDriver::targets(const engine::GameObject& target) {
    const HeroPlayerScript* h = hero();
    const Vellmora::ItemScript* item = h ? h->InteractableObject.get() : nullptr;
    if (!item) return false;
    const engine::Transform& t = item->gameObject().transform();
    return t.isChildOf(target.transform()) || target.transform().isChildOf(t);
}

Vec3 PlayerDriver::aimPoint(const engine::GameObject& target) {
    bool any = false;
    engine::WorldBounds box{};
    // Its own colliders when it has any (a building's key board, not its walls).
    std::vector<engine::Collider*> colliders = target.getComponents<engine::Collider>();
    if (colliders.empty()) colliders = target.getComponentsInChildren<engine::Collider>();
    for (const engine::Collider* c : colliders) {
        if (c->isTrigger() || !c->enabled()) continue;
        const engine::WorldBounds b = c->bounds();
        if (!any) {
            box = b;
        } else {
            box.min = {std::min(box.min.x, b.min.x), std::min(box.min.y, b.min.y),
                       std::min(box.min.z, b.min.z)};
            box.max = {std::max(box.max.x, b.max.x), std::max(box.max.y, b.max.y),
                       std::max(box.max.z, b.max.z)};
        }
        any = true;
    }
    return any ? box.center() : target.transform().position();
}

} // namespace app
