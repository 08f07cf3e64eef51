/*
 * Checks which tool is active, which tool animation plays, and whether the modelled fists fit
 * round the handles. The first tests use a rig inside a full player in a world scene; the later
 * ones build the game's own rig under a bare camera. In both, a test calls the hands component
 * directly, lets simulated time pass where the effect needs it, then reads object activity,
 * animation state or mesh vertices. The grip test reduces each hand mesh to two figures, the
 * distance to the handle line and the directions covered round it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <tuple>

#include "../support/engine_fixture.h"
#include "../support/world_fixture.h"
#include "content/player/hands.h"
#include "engine/render/mesh_renderer.h"

using namespace Vellmora;
using testing_support::PlayerParts;
using testing_support::WorldFixture;

namespace {

/// Counts how often the tool it sits on is shown and hidden.
class Visibility : public engine::Component {
public:
    int shown = 0, hidden = 0;
    void onEnable() override { ++shown; }
    void onDisable() override { ++hidden; }
};

struct Hands {
    // Declared before the fixture, so the fixture is destroyed first and the parts it filled in
    // outlive it.
    PlayerParts p;
    std::unique_ptr<WorldFixture> f;
    Hands() {
        f = std::make_unique<WorldFixture>([&](engine::Scene& s) {
            p = testing_support::addPlayer(s, {});
            testing_support::addAudioManager(s);
        });
        f->frames(1);
    }
    engine::Animation& anim(engine::GameObject* tool) {
        return *tool->getComponent<engine::Animation>();
    }
};

} // namespace

TEST(InteractionHands, SwitchingToTheHandHeldChangesNothing) {
    Hands h;
    h.p.hands->Switch_Hand(Hand_Type::Build);
    ASSERT_TRUE(h.p.hammer->activeSelf());
    // Added only once the hammer is out, so the counter misses the first switch. Hiding and
    // showing the hammer again would leave `hidden` at 1.
    auto& seen = h.p.hammer->addComponent<Visibility>();
    h.p.hands->Switch_Hand(Hand_Type::Build);
    EXPECT_EQ(seen.hidden, 0) << "the hammer is not hidden and shown again";
    h.p.hands->Switch_Hand(Hand_Type::Clean);
    EXPECT_FALSE(h.p.hammer->activeSelf());
    EXPECT_TRUE(h.p.broom->activeSelf());
    h.p.hands->Switch_Hand(Hand_Type::Free);
    EXPECT_FALSE(h.p.broom->activeSelf());
    EXPECT_FALSE(h.p.hammer->activeSelf());
}

// Each tool works only for its own verbs; the hammer also swings for "None" (a
// fitting being placed).
TEST(InteractionHands, AToolSwingsOnlyForItsVerbs) {
    struct Case {
        Hand_Type hand;
        InteractionType verb;
        bool hammer, broom;
    };
    for (const Case c : {Case{Hand_Type::Build, InteractionType::Build, true, false},
                         Case{Hand_Type::Build, InteractionType::None, true, false},
                         Case{Hand_Type::Build, InteractionType::Clean, false, false},
                         Case{Hand_Type::Clean, InteractionType::Clean, false, true},
                         Case{Hand_Type::Clean, InteractionType::Build, false, false},
                         Case{Hand_Type::Free, InteractionType::Build, false, false}}) {
        SCOPED_TRACE(std::string(handTypeName(c.hand)) + " " +
                     std::string(interactionTypeName(c.verb)));
        // A fresh scene for each row, so a swing started by one case cannot still be playing in
        // the next.
        Hands h;
        h.p.hands->Switch_Hand(c.hand);
        h.p.hands->AnimateHand(c.verb);
        EXPECT_EQ(h.anim(h.p.hammer).isPlaying(), c.hammer);
        EXPECT_EQ(h.anim(h.p.broom).isPlaying(), c.broom);
    }
}

// A switch started with a delay applies when its time comes, whatever happened since.
TEST(InteractionHands, ADelayedSwitchAppliesAfterItsTime) {
    Hands h;
    h.p.hands->Switch_Hand(Hand_Type::Build);
    h.p.hands->startRoutine(h.p.hands->Switch_Hand_InTime(Hand_Type::Free, 1.5f));
    h.f->seconds(0.5);
    h.p.hands->Switch_Hand(Hand_Type::Clean);
    // 0.5 + 0.9 = 1.4 s, just short of the 1.5 s delay, so the broom chosen in between is still
    // held. The next 0.2 s passes the mark and the older request wins.
    h.f->seconds(0.9);
    EXPECT_EQ(h.p.hands->Current_HandType, Hand_Type::Clean);
    h.f->seconds(0.2);
    EXPECT_EQ(h.p.hands->Current_HandType, Hand_Type::Free);
    EXPECT_FALSE(h.p.broom->activeSelf());
}

TEST(InteractionHands, HidingTheRigEmptiesTheHands) {
    Hands h;
    h.p.hands->Switch_Hand(Hand_Type::Clean);
    h.p.hands->Hide_HandParent();
    EXPECT_EQ(h.p.hands->Current_HandType, Hand_Type::Free);
    EXPECT_FALSE(h.p.broom->activeSelf());
    EXPECT_FALSE(h.p.hands->gameObject().activeSelf());
    // The hand is also readable through the class without an instance, and that value must follow
    // the reset too.
    EXPECT_EQ(FPSHandRotator::CurrentHand(), Hand_Type::Free);
    h.p.hands->Show_HandParent();
    EXPECT_TRUE(h.p.hands->gameObject().activeSelf());
}

namespace {

/// The game's own hands rig under a camera.
struct GameHands {
    content::HandsRig rig;
    std::unique_ptr<testing_support::EngineFixture> f;
    GameHands() {
        f = std::make_unique<testing_support::EngineFixture>([&](engine::Scene& s) {
            engine::GameObject& cam = s.createObject("Camera");
            rig = content::buildHands(s, cam.transform());
        });
        f->frames(1);
    }
    FPSHandRotator& hands() { return *rig.rig->getComponent<FPSHandRotator>(); }
};

/// Round the line through `at` along `axis`: the least distance to the vertices of
/// the hand mesh on `hand` within `reach` along it, and in how many of 12 directions
/// round the line the hand has a vertex within 4 cm of it.
std::pair<float, int> gripAround(const engine::GameObject& hand, engine::Vec3 at, engine::Vec3 axis,
                                 float reach) {
    const auto* r = hand.getComponent<engine::MeshRenderer>();
    const engine::Mat4& m = r->transform().localToWorldMatrix();
    const engine::Vec3 u = engine::cross(axis, {0.3f, 0.5f, 0.8f}).normalized();
    const engine::Vec3 w = engine::cross(axis, u);
    // Stays this large if no vertex lies within reach, so the caller's upper bound then fails.
    float least = 1e9f;
    std::array<bool, 12> sides{};
    for (const engine::Vec3& v : r->mesh()->vertices()) {
        const engine::Vec3 p = m.transformPoint(v) - at;
        const float along = engine::dot(p, axis);
        if (std::fabs(along) > reach) continue;
        const engine::Vec3 off = p - axis * along;
        // Taken before the 4 cm cut, so the least distance is still true for a hand that is too
        // far away to fill any direction.
        least = std::min(least, off.length());
        if (off.length() > 0.04f) continue;
        const float angle = std::atan2(engine::dot(off, w), engine::dot(off, u)) + engine::kPi;
        // Each direction spans 30 degrees: an angle of 100 degrees gives 3.33, so index 3. A full
        // turn gives 12, which the remainder wraps to 0 to stay inside the array.
        sides[static_cast<std::size_t>(angle / (2 * engine::kPi) * 12) % 12] = true;
    }
    return {least, static_cast<int>(std::count(sides.begin(), sides.end(), true))};
}

} // namespace

// The empty hands give way to the arm that holds a tool, and come back with empty hands.
TEST(InteractionHands, TheEmptyHandsShowOnlyWithoutATool) {
    GameHands h;
    ASSERT_TRUE(h.rig.freeHands && h.rig.hammer && h.rig.broom);
    EXPECT_TRUE(h.rig.freeHands->activeSelf());
    // The rows run in order on one rig, so each also checks that the tool of the row before is put
    // away. `Any` shows the same as `Free`.
    for (const auto& [hand, free, hammer, broom] :
         {std::tuple{Hand_Type::Build, false, true, false},
          std::tuple{Hand_Type::Clean, false, false, true},
          std::tuple{Hand_Type::Free, true, false, false},
          std::tuple{Hand_Type::Any, true, false, false}}) {
        SCOPED_TRACE(std::string(handTypeName(hand)));
        h.hands().Switch_Hand(hand);
        EXPECT_EQ(h.rig.freeHands->activeSelf(), free);
        EXPECT_EQ(h.rig.hammer->activeSelf(), hammer);
        EXPECT_EQ(h.rig.broom->activeSelf(), broom);
    }
    // The broom is out when the rig is hidden, so a rig that merely restored its old state would
    // fail here.
    h.hands().Switch_Hand(Hand_Type::Clean);
    h.hands().Hide_HandParent();
    h.hands().Show_HandParent();
    EXPECT_TRUE(h.rig.freeHands->activeSelf()) << "the rig comes back with empty hands";
    EXPECT_FALSE(h.rig.broom->activeSelf());
}

// Each tool's handle runs through a closed fist: fingers round it on every side,
// touching it without passing into it, also in the middle of a swing or a sweep.
TEST(InteractionHands, EveryToolIsHeldInAFistRoundItsHandle) {
    GameHands h;
    struct Held {
        const char* name;
        engine::GameObject* tool;
        Hand_Type hand;
        InteractionType verb;
    };
    for (const Held& held :
         {Held{"hammer", h.rig.hammer, Hand_Type::Build, InteractionType::Build},
          Held{"broom", h.rig.broom, Hand_Type::Clean, InteractionType::Clean}}) {
        SCOPED_TRACE(held.name);
        h.hands().Switch_Hand(held.hand);
        // The number of frames to run before measuring: 0 is the pose right after the switch, 9 is
        // partway through the animation.
        for (int frame : {0, 9}) {
            if (frame) {
                h.hands().AnimateHand(held.verb);
                h.f->frames(frame);
            }
            int fists = 0;
            for (engine::MeshRenderer* r :
                 held.tool->getComponentsInChildren<engine::MeshRenderer>()) {
                if (r->gameObject().name() != "Hand") continue;
                ++fists;
                // The hand's parent defines the handle line: its position is a point on it and its
                // up direction runs along it. Turning that transform in the content would move the
                // line being measured.
                const engine::Transform& grip = *r->transform().parent();
                const auto [least, around] =
                    gripAround(r->gameObject(), grip.position(), grip.up(), 0.035f);
                // With the handle surface taken at 1.5 cm from the line, the nearest vertex may
                // lie between 1.3 and 1.9 cm from it.
                EXPECT_GE(least, 0.015f - 0.002f) << "a finger passes into the handle";
                EXPECT_LE(least, 0.015f + 0.004f) << "the fingers do not touch the handle";
                // Up to two of the twelve directions may be empty, 60 degrees in all if they are
                // adjacent.
                EXPECT_GE(around, 10) << "the fist is open on one side of the handle";
            }
            // Without this, a tool with no mesh named "Hand" would skip every check above and
            // pass.
            EXPECT_GE(fists, 1);
        }
    }
}
