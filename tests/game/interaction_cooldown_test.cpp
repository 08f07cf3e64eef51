#include <gtest/gtest.h>

#include "../support/world_fixture.h"
#include "content/world/prop_parts.h"
#include "engine/navigation/nav_mesh_obstacle.h"
#include "game/world/item_script.h"
#include "game/world/props.h"

using namespace Vellmora;
using testing_support::PlayerParts;
using testing_support::WorldFixture;

namespace {

ItemScript& addPaper(engine::Scene& s, const char* name) {
    auto& item = s.createObject(name).addComponent<ItemScript>();
    item.itemType = ItemType::OldPaper;
    return item;
}

} // namespace

// One cooldown for every item: a second item less than half a second after the first
// does not react; one later does.
TEST(InteractionCooldown, IsSharedByAllItems) {
    struct Case {
        double gap;
        bool secondReacts;
    };
    for (const Case c : {Case{0.4, false}, Case{0.6, true}}) {
        SCOPED_TRACE(c.gap);
        ItemScript* first = nullptr;
        ItemScript* second = nullptr;
        WorldFixture f([&](engine::Scene& s) {
            testing_support::addPlayer(s, {});
            first = &addPaper(s, "PaperA");
            second = &addPaper(s, "PaperB");
        });
        f.seconds(1.0);
        first->Interact();
        ASSERT_TRUE(first->isInteracted);
        f.seconds(c.gap);
        second->Interact();
        EXPECT_EQ(second->isInteracted, c.secondReacts);
    }
}

// A door toggles at most once a second, on top of the items' half second: a second
// try 0.6 s after the first is ignored by the door itself.
TEST(InteractionCooldown, ADoorKeepsItsOwnSecond) {
    engine::GameObject* door = nullptr;
    WorldFixture f([&](engine::Scene& s) {
        testing_support::addPlayer(s, {0, 0, -3});
        testing_support::addAudioManager(s);
        engine::GameObject& hinge = s.createObject("Hinge");
        door = &content::props::buildDoor(s, hinge, "Door_0", engine::Color::white(), {1.2f, 2.3f});
    });
    ItemScript& item = *door->getComponent<ItemScript>();
    DoorScript& script = *door->getComponent<DoorScript>();
    engine::Collider& leaf = *script.collider;
    f.seconds(1.5);
    ASSERT_FALSE(script.isOpened);
    ASSERT_FALSE(leaf.isTrigger());
    ASSERT_TRUE(script.navmeshObstacle->enabled());

    item.Interact();
    EXPECT_TRUE(script.isOpened);
    EXPECT_TRUE(leaf.isTrigger()) << "an open door lets people pass";
    EXPECT_FALSE(script.navmeshObstacle->enabled());

    f.seconds(0.6);
    item.Interact();
    EXPECT_TRUE(script.isOpened) << "0.6 s later: the door ignores it";

    f.seconds(0.5);
    item.Interact();
    EXPECT_FALSE(script.isOpened);
    EXPECT_FALSE(leaf.isTrigger());
    EXPECT_TRUE(script.navmeshObstacle->enabled());
}
