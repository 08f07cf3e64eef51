// A customer's walking and talking: the speaking pause and its restart, the player
// brushing past, dirt in the shop, giving up on a way that cannot end, going home.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "../support/customer_world.h"

using namespace Vellmora;
using engine::GameObject;
using engine::Vec3;
using testing_support::CustomerWorld;
using testing_support::CustomerWorldOptions;

namespace {

// Distance over the ground only. Height is left out so that a customer and a door whose origins
// lie at different heights still count as being in the same place.
float flat(Vec3 a, Vec3 b) {
    return engine::Vec2{a.x - b.x, a.z - b.z}.length();
}

float speedOf(const CivilianController& c) {
    return c.agent->velocity().length();
}

// The limit lies well above the 0.05 and 0.3 that the tests accept as standing, so a customer that
// is just starting or stopping does not count as walking.
bool walking(const CivilianController& c) {
    return speedOf(c) > 0.5f;
}

bool isTargetPoint(const CustomerWorld& w, const GameObject* g) {
    for (const GameObject* p : w.targets)
        if (p == g) return true;
    return false;
}

// Follows one pause from beginning to end: the walk stops, the customer turns, a second line
// restarts the four seconds, and the walk goes on to the same target.
TEST(CustomerBehaviour, ASpokenToCustomerStandsFacingThePlayerForFourSecondsThenWalksOn) {
    CustomerWorld w;
    CivilianController& c = w.customer();
    // Speaking time starts long past: nothing holds the first walk, 2 or 3 s in.
    ASSERT_TRUE(w.until([&] { return walking(c); }, 3.8)) << "held as if it had just spoken";
    w.seconds(1);
    // Remembered before the talk, to show later that the pause only interrupts the walk and does
    // not choose a new target.
    const GameObject* goingTo = c.target.get();
    ASSERT_TRUE(isTargetPoint(w, goingTo));
    EXPECT_NEAR(c.animator->getFloat("Speed"), speedOf(c), 0.05f) << "legs at the walk's pace";

    // The player stands to the customer's right and talks to it.
    w.player->transform().setPosition(c.transform().position() + c.transform().right() * 3.0f);
    c.SpeakwithHero();
    w.seconds(1.5);
    const float checked = c.lastCheckTime;
    w.seconds(2.0);
    EXPECT_LT(speedOf(c), 0.05f) << "stands while it speaks";
    EXPECT_LT(c.animator->getFloat("Speed"), 0.05f) << "and its legs stand too";
    // Height is removed because the customer turns on the spot and stays upright. A difference in
    // height would lower the dot product even when it faces the player exactly.
    Vec3 toPlayer = w.player->transform().position() - c.transform().position();
    toPlayer.y = 0;
    EXPECT_GT(engine::dot(c.transform().forward(), toPlayer.normalized()), 0.97f)
        << "has turned to the player";
    EXPECT_NEAR(c.transform().forward().y, 0, 1e-4f) << "turned on the spot, upright";
    EXPECT_EQ(c.lastCheckTime, checked) << "decides nothing while it speaks";

    // Spoken to again 3.5 s in: another four seconds from now.
    c.SpeakwithHero();
    // By now 7.1 s have passed since the first line and 3.6 s since the second. Without the
    // restart the pause would have ended 0.5 s after the second line, and the customer would be
    // walking.
    w.seconds(3.6);
    EXPECT_LT(speedOf(c), 0.05f) << "the second line restarted the pause";
    ASSERT_TRUE(w.until([&] { return walking(c); }, 1.5)) << "walks on after the pause";
    EXPECT_EQ(c.target.get(), goingTo) << "to where it was going";
    EXPECT_EQ(c.currentStatus, Status::isWalkingAround);
}

TEST(CustomerBehaviour, SpeakingShowsALineAsThisSpeakerOneWithoutLinesOnlyListens) {
    CustomerWorld w;
    CivilianController& c = w.customer();
    c.SpeakwithHero();
    ASSERT_NE(SpeechManager::instance.get(), nullptr);
    // The panel follows its speaker: walking away from it sends it somewhere else.
    EXPECT_EQ(SpeechManager::instance->LastSpeakerObject.get(), &c.gameObject());
    EXPECT_TRUE(c.animator->isTriggerSet("Talk0") || c.animator->isTriggerSet("Talk1"));

    // A customer without lines still stops to listen, and shows nothing.
    c.Conversations.clear();
    // Cleared so that the speaker left over from the first line cannot be mistaken for one set by
    // the second call.
    SpeechManager::instance->LastSpeakerObject = nullptr;
    // Time has to move on, otherwise the mark of the first call would already equal the present
    // time and the last check would prove nothing.
    w.seconds(0.5);
    c.SpeakwithHero();
    EXPECT_EQ(SpeechManager::instance->LastSpeakerObject.get(), nullptr);
    EXPECT_EQ(c.LastTimeSpeking, w.now());
}

struct BrushCase {
    const char* name;
    Status status;
    bool playerAtRegister;
    bool pausesAndTurns;
};

// Only a wanderer reacts to being walked through, and not even that one while the player is at a
// register. The other rows must keep both their status and their planned next decision.
TEST(CustomerBehaviour, ThePlayerWalkingThroughAWandererMakesItPauseAndPickAnotherPoint) {
    const BrushCase cases[] = {
        {"wandering", Status::isWalkingAround, false, true},
        {"wandering, player at a register", Status::isWalkingAround, true, false},
        {"shopping", Status::isShopping, false, false},
        {"queuing", Status::isInQueue, false, false},
        {"going home", Status::isGoingHome, false, false},
    };
    for (const BrushCase& k : cases) {
        SCOPED_TRACE(k.name);
        CustomerWorld w;
        CivilianController& c = w.customer();
        ASSERT_TRUE(w.until([&] { return walking(c); }, 3.8));
        // Going home is entered through GoToHome, which also gives the customer its door and its
        // walk. For the other rows the status alone is enough.
        if (k.status == Status::isGoingHome)
            c.GoToHome(*w.homeDoor);
        else
            c.currentStatus = k.status;
        if (k.playerAtRegister) HeroPlayerScript::Instance->currentCashRegister = &w.addRegister();
        // Its own decisions held off, so that only the player's passing can move it.
        const float held = w.now() + 100;
        c.lastCheckTime = held;

        // The player is put on top of the customer and then 6 m away, with a few frames after each
        // move so that both the touch and the parting are noticed.
        w.player->transform().setPosition(c.transform().position());
        w.frames(4);
        w.player->transform().setPosition(c.transform().position() + Vec3{6, 0, 0});
        w.frames(4);
        if (!k.pausesAndTurns) {
            EXPECT_EQ(c.lastCheckTime, held);
            EXPECT_EQ(c.currentStatus, k.status);
            continue;
        }
        // The pause is made by putting the last check time into the future, which is why it is
        // compared with a time after now. The lower bound is under 2 s because some frames have
        // passed since the touch.
        EXPECT_GT(c.lastCheckTime, w.now() + 1.5f) << "a pause of 2 or 3 s";
        EXPECT_LE(c.lastCheckTime, w.now() + 3.0f);
        EXPECT_TRUE(c.agent->isStopped());
        // Longer than the longest pause of 3 s, so the customer has chosen its new point by now
        // whichever length was drawn.
        w.seconds(3.1);
        EXPECT_TRUE(isTargetPoint(w, c.target.get()));
        EXPECT_TRUE(w.until([&] { return walking(c); }, 1.0));
    }
}

// An attempt shows as a change of lastTimeDirt, and dirt as an entry in the manager's list.
// Counting them separately shows that queuing customers go on making attempts but never leave
// dirt.
TEST(CustomerBehaviour, InTheShopADirtAttemptComesEveryTenSecondsWithOneChanceInThree) {
    struct Run {
        const char* name;
        bool queuing;
    };
    for (const Run run : {Run{"wandering", false}, Run{"queuing", true}}) {
        SCOPED_TRACE(run.name);
        CustomerWorldOptions o;
        o.customers = 12;
        o.shopEverywhere = true;
        CustomerWorld w(o);
        if (run.queuing) {
            // Waiting at a busy register with something to pay for.
            CashRegister& reg = w.addRegister({0, 0, 0});
            // A busy register serves nobody, so the customers stay in the queue for the whole run.
            // The loop asserts that status every frame, because zero dirt would mean nothing if
            // they had gone wandering.
            reg.isBusy = true;
            for (CivilianController* c : w.customers) {
                GameObject& product = w.addProduct({}, c->transform().position()).gameObject();
                product.setActive(false);
                c->myBasket.emplace_back(product);
                c->target = reg.pointCustomersCome;
                c->currentStatus = Status::isInQueue;
            }
        }
        std::map<const CivilianController*, std::vector<float>> attempts;
        std::map<const CivilianController*, float> seen;
        for (const CivilianController* c : w.customers)
            seen[c] = c->lastTimeDirt;
        int dirt = 0;
        const double end = w.time() + 45;
        while (w.time() < end) {
            w.frames(1);
            for (const CivilianController* c : w.customers) {
                if (run.queuing) {
                    ASSERT_EQ(c->currentStatus, Status::isInQueue);
                }
                // The mark is compared after every single frame, so two attempts cannot merge into
                // one change.
                if (c->lastTimeDirt == seen[c]) continue;
                seen[c] = c->lastTimeDirt;
                attempts[c].push_back(c->lastTimeDirt);
            }
            // Swept up at once, so that the five-at-a-time cap never hides an attempt.
            for (const engine::Ref<GameObject>& d : w.gm().dusts)
                if (GameObject* g = d.get(); g && !g->isBeingDestroyed()) {
                    ++dirt;
                    engine::destroy(*g);
                }
            w.gm().dusts.clear();
        }
        int total = 0;
        for (const CivilianController* c : w.customers) {
            // The first mark is coming in, at the first physics step; the attempts follow
            // a period apart.
            const std::vector<float>& at = attempts[c];
            ASSERT_FALSE(at.empty());
            EXPECT_LT(at.front(), 0.1f) << "came in";
            // The first mark is the arrival and no attempt, so it is left out. Four or five marks
            // each give three or four attempts, or 36 to 48 for the twelve customers.
            total += static_cast<int>(at.size()) - 1;
            for (std::size_t i = 1; i < at.size(); ++i)
                EXPECT_GT(at[i] - at[i - 1], 10.0f);
            EXPECT_LE(at.size(), 5u);
            EXPECT_GE(at.size(), 4u);
        }
        if (run.queuing) {
            EXPECT_EQ(dirt, 0) << "no dirt while queuing, in " << total << " attempts";
        } else {
            // About a third of some 45 attempts.
            EXPECT_GE(dirt, 5) << total << " attempts";
            EXPECT_LE(dirt, 27) << total << " attempts";
        }
    }
}

// The door is shut only once the customer is on its way with a complete path. Giving up is then
// caused by the blocked way and not by a target that could never be reached.
TEST(CustomerBehaviour, AShopperOrQueuerWhoseWayIsShutGivesUpAndLosesWhatItCarries) {
    for (const Status status : {Status::isShopping, Status::isInQueue}) {
        SCOPED_TRACE(static_cast<int>(status));
        CustomerWorldOptions o;
        o.wall = true;
        CustomerWorld w(o);
        CivilianController& c = w.customer();
        CashRegister& reg = w.addRegister({10, 0, -6});
        ArrayableArea& shelf = w.addShelf({10, 0, 6}, {{}, {}});
        w.frames(1);
        GameObject& carried = w.addProduct({}, c.transform().position()).gameObject();
        carried.setActive(false);
        // The reference turns null once the product is destroyed, which tells a destroyed product
        // from one merely taken out of the basket.
        const engine::Ref<GameObject> carriedRef = carried;
        c.myBasket.emplace_back(carried);
        c.currentStatus = status;
        c.target = status == Status::isShopping ? shelf.PlacablePoints[0]->objectToGrab.get()
                                                : reg.pointCustomersCome.get();
        c.GoToTarget();
        w.seconds(1.0);
        ASSERT_EQ(c.currentStatus, status) << "on its way through the doorway";
        ASSERT_EQ(c.agent->pathStatus(), engine::NavMeshPathStatus::Complete);

        // Enabling the obstacle closes the doorway in the wall, so the path that was complete a
        // moment ago no longer reaches the target.
        w.door->getComponent<engine::NavMeshObstacle>()->setEnabled(true);
        ASSERT_TRUE(w.until([&] { return c.currentStatus == Status::isWalkingAround; }, 1.5))
            << "gives up within a check or two";
        EXPECT_TRUE(c.myBasket.empty());
        w.frames(1);
        EXPECT_EQ(carriedRef.get(), nullptr) << "what it carried is gone";
        EXPECT_TRUE(isTargetPoint(w, c.target.get()));
    }
}

TEST(CustomerBehaviour, GoSomewhereSendsOnlyAWandererOff) {
    for (const Status status :
         {Status::isWalkingAround, Status::isShopping, Status::isInQueue, Status::isGoingHome}) {
        SCOPED_TRACE(static_cast<int>(status));
        CustomerWorld w;
        CivilianController& c = w.customer();
        c.currentStatus = status;
        // The door is the starting target in all four cases, so a call that was ignored can be
        // told from one that chose a target point.
        c.target = w.homeDoor;
        c.GoSomewhere();
        if (status == Status::isWalkingAround) {
            EXPECT_TRUE(isTargetPoint(w, c.target.get()));
            EXPECT_TRUE(c.hasPath);
        } else {
            EXPECT_EQ(c.target.get(), w.homeDoor);
            EXPECT_EQ(c.currentStatus, status);
        }
    }
}

// Covers the whole round: sent home, held up by a talk, switched off at the door, brought out
// again at the same place, and walking on after a short wait.
TEST(CustomerBehaviour, GoingHomeItHurriesToItsDoorAndIsGoneTillItComesOutThere) {
    CustomerWorld w;
    CivilianController& c = w.customer();
    // Sent home during its first pause: the walk it was about to start does not count.
    c.GoToHome(*w.homeDoor);
    EXPECT_EQ(c.currentStatus, Status::isGoingHome);
    EXPECT_GE(c.agent->speed(), 1.5f);
    EXPECT_LE(c.agent->speed(), 1.75f);
    // Spoken to on the way, it listens and then goes on home.
    w.seconds(1);
    c.SpeakwithHero();
    // The time limit is generous because it covers the four-second talk as well as the whole walk.
    // Arrival shows as the object being switched off, not as a change of status.
    ASSERT_TRUE(w.until([&] { return !c.gameObject().activeSelf(); }, 40))
        << "reaches the door and is gone";
    EXPECT_LT(flat(c.transform().position(), w.homeDoor->transform().position()), 1.0f);

    w.seconds(5);
    c.OutFromHome();
    EXPECT_TRUE(c.gameObject().activeInHierarchy());
    EXPECT_EQ(c.currentStatus, Status::isWalkingAround);
    EXPECT_LT(flat(c.transform().position(), w.homeDoor->transform().position()), 1.0f)
        << "out of its own door";
    w.seconds(1);
    EXPECT_LT(speedOf(c), 0.3f) << "a moment at the door first";
    // Together with the second already waited this allows 3.5 s, enough for a pause of up to 3 s
    // and for getting up to walking speed.
    ASSERT_TRUE(w.until([&] { return walking(c); }, 2.5));
    EXPECT_TRUE(isTargetPoint(w, c.target.get()));
}

} // namespace
