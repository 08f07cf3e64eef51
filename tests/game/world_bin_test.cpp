#include <gtest/gtest.h>

#include "../support/physics_helpers.h"
#include "../support/world_fixture.h"
#include "content/world/prop_parts.h"
#include "engine/physics/rigidbody.h"
#include "game/world/item_script.h"
#include "game/world/props.h"

using namespace Vellmora;
using testing_support::PlayerParts;
using testing_support::WorldFixture;

namespace {

/// A bin at the origin on a floor, a loose box and (optionally) the player.
struct BinScene {
    PlayerParts p;
    BinScript* bin = nullptr;
    engine::GameObject* box = nullptr;
    std::unique_ptr<WorldFixture> f;

    BinScene(engine::Vec3 boxAt, bool withPlayer, engine::Vec3 playerAt = {0, 0, -4}) {
        f = std::make_unique<WorldFixture>([&](engine::Scene& s) {
            testing_support::makeFloor(s);
            testing_support::addAudioManager(s);
            if (withPlayer) p = testing_support::addPlayer(s, playerAt);
            engine::GameObject& spot = s.createObject("BinSpot");
            bin = content::props::buildBin(s, spot, 0).getComponent<BinScript>();
            engine::GameObject& boxSpot = s.createObject("BoxSpot");
            boxSpot.transform().setPosition(boxAt);
            box = &content::props::buildLooseBox(s, boxSpot, 0);
        });
        f->frames(2);
    }
};

/// Moves the player's body by `step` per frame for `frames` frames.
void walk(WorldFixture& f, const PlayerParts& p, engine::Vec3 step, int frames) {
    for (int i = 0; i < frames; ++i) {
        p.controller->move(step);
        f.frames(1);
    }
}

} // namespace

// A box dropped into the bin's volume is swallowed only while the lid is open, and
// then for good.
TEST(WorldBin, SwallowsAThrownBoxOnlyWhenOpen) {
    for (const bool open : {false, true}) {
        SCOPED_TRACE(open ? "open" : "closed");
        BinScene b({0, 2.2f, 0}, /*withPlayer=*/false);
        engine::Ref<engine::GameObject> box(b.box);
        b.bin->isOpened = open;
        b.f->seconds(2);
        EXPECT_EQ(!box, open);
        EXPECT_EQ(b.f->eng->prefs().getInt("Collected_Box_0", 0), open ? 1 : 0);
    }
}

TEST(WorldBin, TheLidFollowsThePlayerInAndOut) {
    BinScene b({6, 0, 6}, /*withPlayer=*/true, {0, 0, -3});
    engine::Animation& lid = *b.bin->animation;
    int changes = 0;
    bool last = b.bin->isOpened;
    auto count = [&] {
        if (b.bin->isOpened != last) ++changes;
        last = b.bin->isOpened;
    };
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < 40; ++i) {
            walk(*b.f, b.p, {0, 0, 0.05f}, 1); // to z = -1
            count();
        }
        EXPECT_TRUE(b.bin->isOpened);
        EXPECT_TRUE(lid.isPlaying("BinOpeningAnim"));
        for (int i = 0; i < 40; ++i) {
            walk(*b.f, b.p, {0, 0, -0.05f}, 1);
            count();
        }
        EXPECT_FALSE(b.bin->isOpened);
        EXPECT_TRUE(lid.isPlaying("BinClosingAnim") || lid.state("BinClosingAnim")->time() > 0);
    }
    EXPECT_EQ(changes, 4) << "each walk in opens it once, each walk out closes it once";
}

// A box carried into the open bin is not swallowed; thrown from there it is, and the
// lid stays open while the player's colliders pause for the throw.
TEST(WorldBin, ACarriedBoxIsKeptAndAThrownOneSwallowed) {
    BinScene b({0.8f, 0, -1.6f}, /*withPlayer=*/true, {0, 0, -0.8f});
    engine::Ref<engine::GameObject> box(b.box);
    b.f->seconds(1.0);
    ASSERT_TRUE(b.bin->isOpened) << "the player stands in the bin's volume";

    b.box->getComponent<ItemScript>()->Interact();
    ASSERT_TRUE(b.box->getComponent<BoxScript>()->isHolding);
    b.f->seconds(1.0);
    EXPECT_TRUE(box) << "carried: no collider, no swallowing";

    b.f->seconds(0.5);
    b.box->getComponent<ItemScript>()->Interact();
    b.f->seconds(0.5);
    EXPECT_TRUE(b.bin->isOpened);
    EXPECT_FALSE(box);
}
