// Trigger reports: enter, stay and exit on both sides, and every way a pair can end.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "../support/physics_helpers.h"

using namespace engine;
using testing_support::makeBox;
using testing_support::makeFloor;
using testing_support::PhysicsFixture;
using testing_support::TriggerLog;
using Lines = std::vector<std::string>;

namespace {

/// A shop zone (static trigger) and a visitor (a static box moved in code), both logging.
/// (Logs outlive the fixture: unloading the scene at its end reports exits too.)
struct Shop {
    Shop(PhysicsFixture& f, Lines& lines, bool visitorIsTrigger = false)
        : zone(makeBox(f.scene(), "Zone", {0, 0, 0}, {2, 2, 2}, true)),
          visitor(makeBox(f.scene(), "Visitor", {5, 0, 0}, {1, 1, 1}, visitorIsTrigger)),
          log(lines) {
        zone.addComponent<TriggerLog>(&log);
        visitor.addComponent<TriggerLog>(&log);
        visitorFirst = visitor.getComponent<Collider>()->handle().key() <
                       zone.getComponent<Collider>()->handle().key();
    }
    GameObject& zone;
    GameObject& visitor;
    Lines& log;
    bool visitorFirst = false;
};

/// The lines of each report pair ("Zone ... Visitor", "Visitor ... Zone") in the order
/// they go out: by the colliders' handles.
Lines inHandleOrder(Lines lines, const Shop& s) {
    if (s.visitorFirst)
        for (std::size_t i = 0; i + 1 < lines.size(); i += 2)
            std::swap(lines[i], lines[i + 1]);
    return lines;
}

struct SequenceCase {
    const char* name;
    bool visitorIsTrigger;
    /// Run after the visitor has been inside for two steps (log cleared then).
    std::function<void(PhysicsFixture&, Shop&)> act;
    Lines expected;
};

TEST(TriggerTest, EnterStayExitSequencesTable) {
    const auto stepOut = [](PhysicsFixture& f, Shop& s) {
        s.visitor.transform().setPosition({5, 0, 0});
        f.physicsSteps(2);
    };
    const Lines exits = {"Zone exit Visitor", "Visitor exit Zone"};
    const SequenceCase cases[] = {
        {"walks out", false, stepOut, exits},
        {"visitor collider disabled", false,
         [](PhysicsFixture& f, Shop& s) {
             s.visitor.getComponent<BoxCollider>()->setEnabled(false);
             f.physicsSteps(2);
         },
         exits},
        {"zone collider disabled", false,
         [](PhysicsFixture& f, Shop& s) {
             s.zone.getComponent<BoxCollider>()->setEnabled(false);
             f.physicsSteps(2);
         },
         exits},
        {"visitor object deactivated", false,
         [](PhysicsFixture& f, Shop& s) {
             s.visitor.setActive(false);
             f.physicsSteps(2);
         },
         // The visitor's own log (added after its collider) is still live at that moment.
         exits},
        {"visitor destroyed", false,
         [](PhysicsFixture& f, Shop& s) {
             destroy(s.visitor);
             f.framesWithoutPhysics(1);
             f.physicsSteps(2);
         },
         exits},
        {"zone destroyed", false,
         [](PhysicsFixture& f, Shop& s) {
             destroy(s.zone);
             f.framesWithoutPhysics(1);
             f.physicsSteps(2);
         },
         exits},
        {"zone made solid", false,
         [](PhysicsFixture& f, Shop& s) {
             s.zone.getComponent<BoxCollider>()->setIsTrigger(false);
             f.physicsSteps(2);
         },
         exits},
        {"trigger with trigger walks out", true, stepOut, exits},
        {"one of two triggers made solid keeps the pair",
         true,
         [](PhysicsFixture& f, Shop& s) {
             s.zone.getComponent<BoxCollider>()->setIsTrigger(false);
             f.physicsSteps(1);
         },
         {"Zone stay Visitor", "Visitor stay Zone"}},
        {"stays while inside",
         false,
         [](PhysicsFixture& f, Shop&) { f.physicsSteps(1); },
         {"Zone stay Visitor", "Visitor stay Zone"}},
        {"moved within the zone",
         false,
         [](PhysicsFixture& f, Shop& s) {
             s.visitor.transform().setPosition({0.4f, 0, 0});
             f.physicsSteps(1);
         },
         {"Zone stay Visitor", "Visitor stay Zone"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Lines log;
        PhysicsFixture f;
        Shop shop(f, log, c.visitorIsTrigger);
        f.physicsSteps(2);
        EXPECT_TRUE(shop.log.empty()) << "apart";
        shop.visitor.transform().setPosition({0.5f, 0, 0});
        f.physicsSteps(1);
        EXPECT_EQ(shop.log, inHandleOrder({"Zone enter Visitor", "Visitor enter Zone"}, shop));
        f.physicsSteps(1);
        EXPECT_EQ(shop.log, inHandleOrder({"Zone enter Visitor", "Visitor enter Zone",
                                           "Zone stay Visitor", "Visitor stay Zone"},
                                          shop));
        shop.log.clear();
        c.act(f, shop);
        EXPECT_EQ(shop.log, inHandleOrder(c.expected, shop));
        EXPECT_EQ(f.physics().triggerPairCount(), c.expected == exits ? 0u : 1u);
    }
}

TEST(TriggerTest, SolidMadeTriggerStartsReporting) {
    Lines log;
    PhysicsFixture f;
    GameObject& door = makeBox(f.scene(), "Door", {0, 0, 0}, {2, 2, 0.2f});
    GameObject& crate = makeBox(f.scene(), "Crate", {0, 0, 0});
    door.addComponent<TriggerLog>(&log);
    crate.addComponent<TriggerLog>(&log);
    f.physicsSteps(2);
    EXPECT_TRUE(log.empty()) << "two solids do not report";
    door.getComponent<BoxCollider>()->setIsTrigger(true); // the door opens
    f.physicsSteps(1);
    EXPECT_EQ(log, (Lines{"Door enter Crate", "Crate enter Door"}));
}

TEST(TriggerTest, BodyObjectHearsThePairsOfItsParts) {
    Lines log;
    PhysicsFixture f;
    GameObject& zone = makeBox(f.scene(), "Zone", {0, 0, 0}, {2, 2, 2}, true);
    zone.addComponent<TriggerLog>(&log);
    GameObject& cart = f.scene().createObject("Cart");
    cart.transform().setPosition({10, 0, 0});
    cart.addComponent<Rigidbody>().setIsKinematic(true);
    cart.addComponent<TriggerLog>(&log);
    GameObject& basket =
        makeBox(f.scene(), "Basket", {10, 0, 0.5f}, {1, 1, 1}, false, &cart.transform());
    basket.addComponent<TriggerLog>(&log);
    f.physicsSteps(1);
    cart.transform().setPosition({0, 0, 0});
    f.physicsSteps(1);
    EXPECT_EQ(log, (Lines{"Zone enter Basket", "Basket enter Zone", "Cart enter Zone"}));
    log.clear();
    destroy(cart);
    f.framesWithoutPhysics(1);
    // Children go first, while their body's object still listens.
    EXPECT_EQ(log, (Lines{"Zone exit Basket", "Basket exit Zone", "Cart exit Zone"}));
}

// A fixed volume moved in one jump (a finder that follows the view) off a row of fixed
// triggers it overlapped: every pair ends in that step, none lingers on old contacts.
TEST(TriggerTest, AFixedTriggerMovedOffARowOfThemEndsEveryPairAtOnce) {
    Lines log;
    PhysicsFixture f;
    GameObject& zone = f.scene().createObject("Zone");
    zone.transform().setPosition({0, 0.2f, 0.675f});
    zone.addComponent<BoxCollider>(Vec3{1.0f, 0.36f, 0.5f}, Vec3{0, -0.12f, 0.2f})
        .setIsTrigger(true);
    zone.addComponent<TriggerLog>(&log);
    for (int i = 0; i < 4; ++i) {
        GameObject& slot = f.scene().createObject("Slot" + std::to_string(i));
        slot.transform().setPosition({-0.36f + 0.24f * static_cast<float>(i), 0.12f, 0.88f});
        slot.addComponent<BoxCollider>(Vec3{0.16f, 0.02f, 0.16f}, Vec3{0, -0.014f, 0})
            .setIsTrigger(true);
    }
    f.physicsSteps(2);
    ASSERT_EQ(f.physics().triggerPairCount(), 4u);
    log.clear();
    zone.transform().setPosition({0, 0.6f, 0.675f});
    f.physicsSteps(1);
    std::sort(log.begin(), log.end()); // reports go in handle order
    EXPECT_EQ(log,
              (Lines{"Zone exit Slot0", "Zone exit Slot1", "Zone exit Slot2", "Zone exit Slot3"}));
    EXPECT_EQ(f.physics().triggerPairCount(), 0u);
}

TEST(TriggerTest, FallingBodyEntersAndStaysOnTheFloorInside) {
    Lines log;
    PhysicsFixture f;
    makeFloor(f.scene());
    GameObject& zone = makeBox(f.scene(), "Zone", {0, 1, 0}, {4, 2, 4}, true);
    zone.addComponent<TriggerLog>(&log);
    GameObject& crate = makeBox(f.scene(), "Crate", {0, 5, 0}, {0.5f, 0.5f, 0.5f});
    crate.addComponent<Rigidbody>();
    f.seconds(0.5);
    EXPECT_TRUE(log.empty());
    f.seconds(1.0);
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front(), "Zone enter Crate");
    EXPECT_EQ(std::count(log.begin(), log.end(), "Zone enter Crate"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "Zone exit Crate"), 0);
    f.seconds(3.0); // asleep on the floor: still inside, still reported
    log.clear();
    f.physicsSteps(1);
    EXPECT_EQ(log, (Lines{"Zone stay Crate"}));
    // The floor overlaps the zone too, but it carries no log.
}

TEST(TriggerTest, ReportsWithinAStepFollowTheHandleOrder) {
    Lines log;
    PhysicsFixture f;
    // Handles: reuse some slots first so that creation order and handle order differ.
    for (int i = 0; i < 5; ++i)
        destroy(f.scene().createObject("Filler"));
    f.framesWithoutPhysics(1);
    std::vector<GameObject*> visitors;
    for (const char* n : {"A", "B", "C", "D"}) {
        visitors.push_back(&makeBox(f.scene(), n, {0, 0, 0}, {0.5f, 0.5f, 0.5f}));
        f.scene().createObject("Spacer");
    }
    GameObject& zone = makeBox(f.scene(), "Zone", {0, 0, 0}, {2, 2, 2}, true);
    zone.addComponent<TriggerLog>(&log);
    f.physicsSteps(1);
    std::sort(visitors.begin(), visitors.end(), [](GameObject* a, GameObject* b) {
        return a->getComponent<Collider>()->handle().key() <
               b->getComponent<Collider>()->handle().key();
    });
    Lines expected;
    for (GameObject* v : visitors)
        expected.push_back("Zone enter " + v->name());
    EXPECT_EQ(log, expected);
}

/// Disables another collider from inside a report: the pair table must stay sound.
class Closer : public Component {
public:
    Collider* victim = nullptr;
    Lines* log = nullptr;
    void onTriggerEnter(Collider& other) override {
        log->push_back("closer enter " + other.gameObject().name());
        if (victim) victim->setEnabled(false);
        victim = nullptr;
    }
    void onTriggerExit(Collider& other) override {
        log->push_back("closer exit " + other.gameObject().name());
    }
};

TEST(TriggerTest, ReportsMayDisableCollidersOfLaterPairs) {
    Lines log;
    PhysicsFixture f;
    GameObject& zone = makeBox(f.scene(), "Zone", {0, 0, 0}, {2, 2, 2}, true);
    GameObject& first = makeBox(f.scene(), "First", {0, 0, 0}, {0.5f, 0.5f, 0.5f});
    GameObject& second = makeBox(f.scene(), "Second", {0, 0, 0}, {0.5f, 0.5f, 0.5f});
    auto& closer = zone.addComponent<Closer>();
    closer.log = &log;
    const bool firstIsEarlier = first.getComponent<Collider>()->handle().key() <
                                second.getComponent<Collider>()->handle().key();
    GameObject& early = firstIsEarlier ? first : second;
    GameObject& late = firstIsEarlier ? second : first;
    closer.victim = late.getComponent<Collider>();
    f.physicsSteps(1);
    // The later pair ends before its enter went out: neither enter nor exit for it.
    EXPECT_EQ(log, (Lines{"closer enter " + early.name()}));
    log.clear();
    f.physicsSteps(1);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(f.physics().triggerPairCount(), 1u);
}

// Two resting fixed colliders keep their pair without being looked at again: a side
// that starts listening later hears the stays at once, one that stops hears no more,
// and a moved one ends it with an exit.
TEST(TriggerTest, QuietRestingPairsSpeakUpWhenSomeoneListens) {
    Lines log;
    PhysicsFixture f;
    GameObject& zone = makeBox(f.scene(), "Zone", {0, 0, 0}, {2, 2, 2}, true);
    GameObject& shelf = makeBox(f.scene(), "Shelf", {0.3f, 0, 0}, {0.5f, 0.5f, 0.5f});
    makeBox(f.scene(), "Far", {9, 0, 0}, {0.5f, 0.5f, 0.5f});
    f.physicsSteps(3);
    EXPECT_EQ(f.physics().triggerPairCount(), 1u) << "the far one does not pair";
    EXPECT_TRUE(log.empty());
    auto& ear = zone.addComponent<TriggerLog>(&log);
    f.physicsSteps(2);
    EXPECT_EQ(log, (Lines{"Zone stay Shelf", "Zone stay Shelf"}));
    log.clear();
    ear.setEnabled(false);
    f.physicsSteps(2);
    EXPECT_TRUE(log.empty());
    ear.setEnabled(true);
    shelf.addComponent<TriggerLog>(&log);
    shelf.transform().setPosition({6, 0, 0});
    f.physicsSteps(2);
    EXPECT_EQ(std::count(log.begin(), log.end(), "Zone exit Shelf"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "Shelf exit Zone"), 1);
    EXPECT_EQ(f.physics().triggerPairCount(), 0u);
}

// A pair whose side gets or loses a body moves between the simulation's contacts and
// the fixed pairs without ending: it stays.
TEST(TriggerTest, AColliderThatGetsOrLosesABodyStaysInside) {
    Lines log;
    PhysicsFixture f;
    GameObject& zone = makeBox(f.scene(), "Zone", {0, 0, 0}, {2, 2, 2}, true);
    zone.addComponent<TriggerLog>(&log);
    GameObject& crate = makeBox(f.scene(), "Crate", {0.2f, 0, 0}, {0.5f, 0.5f, 0.5f});
    f.physicsSteps(2);
    EXPECT_EQ(log, (Lines{"Zone enter Crate", "Zone stay Crate"}));
    log.clear();
    Rigidbody& body = crate.addComponent<Rigidbody>();
    body.setIsKinematic(true);
    f.physicsSteps(2);
    EXPECT_EQ(log, (Lines{"Zone stay Crate", "Zone stay Crate"}));
    log.clear();
    body.setEnabled(false);
    f.physicsSteps(2);
    EXPECT_EQ(log, (Lines{"Zone stay Crate", "Zone stay Crate"}));
    EXPECT_EQ(f.physics().triggerPairCount(), 1u);
}

} // namespace
