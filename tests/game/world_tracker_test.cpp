#include <gtest/gtest.h>

#include "../support/physics_helpers.h"
#include "../support/world_fixture.h"
#include "content/scene_parts.h"
#include "engine/physics/rigidbody.h"
#include "game/world/item_script.h"
#include "game/world/object_status_tracker.h"

using namespace Vellmora;
using testing_support::WorldFixture;

namespace {

/// The town's props as the game places them, at four free spots: a remembered money
/// bag, a box, an old paper and the bag that is not remembered.
void townProps(engine::Scene& s) {
    testing_support::makeFloor(s);
    testing_support::addPlayer(s, {0, 0, -6});
    content::TownAnchors town;
    for (int i = 0; i < 4; ++i) {
        engine::GameObject& spot = s.createObject("Spot");
        spot.transform().setPosition({3.0f * static_cast<float>(i), 0, 0});
        town.propSpots.push_back(&spot);
    }
    content::buildWorldProps(s, town);
}

} // namespace

// A collected money bag is gone after a restart only when it is tracked.
TEST(WorldTracker, OnlyATrackedMoneyBagStaysCollected) {
    struct Case {
        const char* bag;
        const char* other;
        bool backAfterRestart;
    };
    for (const Case c :
         {Case{"MoneyBag_0", "MoneyBag_3", false}, Case{"MoneyBag_3", "MoneyBag_0", true}}) {
        SCOPED_TRACE(c.bag);
        WorldFixture f(townProps);
        f.seconds(1.0);
        engine::GameObject* bag = f.scene().find(c.bag);
        ASSERT_NE(bag, nullptr);
        ASSERT_EQ(bag->getComponent<ItemScript>()->itemType, ItemType::MoneyBag);
        bag->getComponent<ItemScript>()->Interact();
        f.frames(1);
        EXPECT_EQ(f.scene().find(c.bag), nullptr) << "collected";

        f.restart();
        EXPECT_EQ(f.scene().find(c.bag) != nullptr, c.backAfterRestart);
        EXPECT_NE(f.scene().find(c.other), nullptr) << "the other bag is untouched";
    }
}

// Read: the paper flutters, lets go of its pin and falls, and 2 s after it fell it is
// gone, also after a restart.
TEST(WorldTracker, AReadPaperFallsAndIsGoneForGood) {
    WorldFixture f(townProps);
    f.seconds(1.0);
    engine::GameObject* paper = f.scene().find("OldPaper_2");
    ASSERT_NE(paper, nullptr);
    engine::Ref<engine::GameObject> ref(paper);
    const float pinnedAt = paper->transform().position().y;
    paper->getComponent<ItemScript>()->Interact();
    EXPECT_TRUE(paper->getComponent<ItemScript>()->isInteracted);
    auto& body = *paper->getComponent<engine::Rigidbody>();
    EXPECT_TRUE(body.isKinematic());
    f.seconds(1.2);
    EXPECT_FALSE(body.isKinematic());
    EXPECT_FALSE(paper->transform().child(1)->gameObject().activeSelf()) << "the pin let go";
    EXPECT_TRUE(paper->transform().child(0)->gameObject().activeSelf());
    f.seconds(1.0);
    EXPECT_LT(paper->transform().position().y, pinnedAt - 0.5f) << "it fell";
    f.seconds(1.0);
    EXPECT_FALSE(ref);
    f.restart();
    EXPECT_EQ(f.scene().find("OldPaper_2"), nullptr);
}

// Removing an object whose tracker has no identifier destroys it and writes nothing.
TEST(WorldTracker, AnUnnamedTrackerWritesNothing) {
    engine::GameObject* thing = nullptr;
    WorldFixture f([&](engine::Scene& s) {
        thing = &s.createObject("Thing");
        thing->addComponent<ObjectStatusTracker>();
    });
    const std::size_t keys = f.eng->prefs().size();
    engine::Ref<engine::GameObject> ref(thing);
    ItemScript::DestroyTrackedOrPlain(*thing);
    f.frames(1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(f.eng->prefs().size(), keys);
    EXPECT_FALSE(f.eng->prefs().hasKey(""));
}
