#include <gtest/gtest.h>

#include "../support/world_fixture.h"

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
    EXPECT_EQ(FPSHandRotator::CurrentHand(), Hand_Type::Free);
    h.p.hands->Show_HandParent();
    EXPECT_TRUE(h.p.hands->gameObject().activeSelf());
}
