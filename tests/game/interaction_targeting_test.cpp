/*
 * Checks which object the player's hero holds as its target while the view moves between boxes
 * placed around the eye. Each test builds its scene in a WorldFixture callback, runs frames so the
 * game can update the target, then compares InteractableObject or GrableObject with the component
 * it added. After lookAt turns the view, frames must run again before the result is read.
 */
#include <gtest/gtest.h>

#include "../support/hud_probe.h"
#include "../support/world_fixture.h"
#include "game/store/equipment.h"
#include "game/world/item_script.h"

using namespace Vellmora;
using testing_support::PlayerParts;
using testing_support::WorldFixture;

namespace {

constexpr engine::Vec3 kEye{0, testing_support::kEyeHeight, 0};

engine::GameObject& addTarget(engine::Scene& s, const char* name, engine::Vec3 center,
                              const char* tag = "Item") {
    engine::GameObject& g = s.createObject(name);
    g.setTag(tag);
    g.transform().setPosition(center);
    // The numbers are full edge lengths, so each face lies 0.25 from the centre.
    g.addComponent<engine::BoxCollider>(engine::Vec3{0.5f, 0.5f, 0.5f});
    return g;
}

ItemScript& addItem(engine::GameObject& g, ItemType type = ItemType::None) {
    auto& item = g.addComponent<ItemScript>();
    item.itemType = type;
    item.Name = g.name();
    return item;
}

} // namespace

// The reach is two units from the eye: the near face of a box 1.9 away is targeted,
// one 2.1 away is not.
TEST(InteractionTargeting, ReachEndsAtTwoUnitsFromTheEye) {
    struct Case {
        float faceDistance;
        bool targeted;
    };
    // Each case gets a fresh world, so a target taken at 1.9 cannot carry over into the 2.1 case.
    for (const Case c : {Case{1.9f, true}, Case{2.1f, false}}) {
        SCOPED_TRACE(c.faceDistance);
        PlayerParts p;
        ItemScript* item = nullptr;
        WorldFixture f([&](engine::Scene& s) {
            p = testing_support::addPlayer(s, {});
            // Adding half the box turns a face distance into a centre: 1.9 puts the centre at 2.15
            // and the near face at 1.9.
            item =
                &addItem(addTarget(s, "Crate", kEye + engine::Vec3{0, 0, c.faceDistance + 0.25f}));
        });
        f.frames(3);
        EXPECT_EQ(p.hero->InteractableObject == item, c.targeted);
    }
}

// Looking from a placed shelf onto a wall (both hit by the ray) keeps the shelf on
// offer; looking at nothing at all lets it go.
TEST(InteractionTargeting, AShelfStaysOfferedWhenTheLookMovesOnToAWall) {
    PlayerParts p;
    PhysicalEquipmentDetails* shelf = nullptr;
    testing_support::HudProbe hud;
    WorldFixture f([&](engine::Scene& s) {
        p = testing_support::addPlayer(s, {});
        hud.build(s);
        testing_support::addBindings(s);
        engine::GameObject& g = addTarget(s, "Shelf", kEye + engine::Vec3{0, 0, 1.5f});
        shelf = &g.addComponent<PhysicalEquipmentDetails>();
        shelf->Name = "Shelf";
        // The near face is 1.25 from the eye, well within reach, so distance is not what keeps the
        // wall from replacing the shelf.
        addTarget(s, "Wall", kEye + engine::Vec3{1.5f, 0, 0}, "Wall");
    });
    f.frames(2);
    ASSERT_EQ(p.hero->GrableObject, shelf);

    testing_support::lookAt(p, kEye + engine::Vec3{1.5f, 0, 0});
    f.frames(3);
    EXPECT_EQ(p.hero->GrableObject, shelf) << "a wall changes nothing";
    if (hud.live()) {
        EXPECT_NE(f.scene().find("Text_GrabHint"), nullptr) << "the grab hint stays up";
    }

    testing_support::lookAt(p, kEye + engine::Vec3{-5, 0, 0});
    f.frames(2);
    EXPECT_FALSE(p.hero->GrableObject) << "a look into the empty street drops the offer";
}

TEST(InteractionTargeting, AReadPaperOrADisabledItemIsNotTakenUp) {
    PlayerParts p;
    ItemScript* paper = nullptr;
    ItemScript* crate = nullptr;
    WorldFixture f([&](engine::Scene& s) {
        p = testing_support::addPlayer(s, {});
        paper = &addItem(addTarget(s, "Paper", kEye + engine::Vec3{0, 0, 1}), ItemType::OldPaper);
        // Set before the first frame, so the paper is never seen unread.
        paper->isInteracted = true;
        crate = &addItem(addTarget(s, "Crate", kEye + engine::Vec3{1, 0, 0}));
    });
    f.frames(2);
    EXPECT_FALSE(p.hero->InteractableObject) << "a paper once read is not targeted again";

    testing_support::lookAt(p, kEye + engine::Vec3{1, 0, 0});
    f.frames(2);
    ASSERT_EQ(p.hero->InteractableObject, crate);
    // Disabled while it is still the target; looking away first would let it go before the case is
    // reached.
    crate->setEnabled(false);
    testing_support::lookAt(p, kEye + engine::Vec3{-5, 0, 0});
    f.frames(2);
    EXPECT_EQ(p.hero->InteractableObject, crate) << "a disabled target is kept";
    // The view still points at empty space, so enabling the crate is the only change that can
    // release it.
    crate->setEnabled(true);
    f.frames(1);
    EXPECT_FALSE(p.hero->InteractableObject);
}
