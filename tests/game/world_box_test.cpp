#include <gtest/gtest.h>

#include "../support/hud_probe.h"
#include "../support/physics_helpers.h"
#include "../support/world_fixture.h"
#include "content/world/prop_parts.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "game/world/item_script.h"
#include "game/world/props.h"

using namespace Vellmora;
using testing_support::PlayerParts;
using testing_support::WorldFixture;

namespace {

/// The player at the origin with a loose box 1.2 m ahead and a second one to the right.
struct BoxScene {
    PlayerParts p;
    engine::GameObject* box = nullptr;
    engine::GameObject* other = nullptr;
    std::unique_ptr<WorldFixture> f;

    explicit BoxScene(ControllerType scheme = ControllerType::PC) {
        f = std::make_unique<WorldFixture>([&, scheme](engine::Scene& s) {
            testing_support::makeFloor(s);
            testing_support::addAudioManager(s);
            testing_support::addBindings(s, engine::KeyCode::E, scheme);
            p = testing_support::addPlayer(s, {});
            engine::GameObject& a = s.createObject("SpotA");
            a.transform().setPosition({0, 0, 1.2f});
            box = &content::props::buildLooseBox(s, a, 0);
            engine::GameObject& b = s.createObject("SpotB");
            b.transform().setPosition({1.2f, 0, 0});
            other = &content::props::buildLooseBox(s, b, 1);
        });
        testing_support::lookAt(p, {0, 0.25f, 1.2f});
        f->seconds(1.0);
    }
    BoxScript& script(engine::GameObject* g) const { return *g->getComponent<BoxScript>(); }
};

} // namespace

// Carried: half size under the camera, kinematic, without collider; thrown: the scale
// it had before (whatever that was), a body again, flying forwards and up, and the
// player's colliders off for 0.2 s.
TEST(WorldBox, ACarriedBoxIsThrownBackToItsOwnScale) {
    BoxScene b;
    const engine::Vec3 odd{1.3f, 0.7f, 1.3f};
    b.box->transform().setLocalScale(odd);
    b.f->frames(2);
    ASSERT_EQ(b.p.hero->InteractableObject, b.box->getComponent<ItemScript>());

    b.f->tap(engine::KeyCode::E);
    auto& body = *b.box->getComponent<engine::Rigidbody>();
    auto& collider = *b.box->getComponent<engine::BoxCollider>();
    ASSERT_TRUE(b.script(b.box).isHolding);
    EXPECT_TRUE(b.p.hero->isHoldingBox);
    EXPECT_EQ(b.box->transform().parent(), &b.p.camera->transform());
    EXPECT_EQ(b.box->transform().localScale(), (engine::Vec3{0.5f, 0.5f, 0.5f}));
    EXPECT_TRUE(body.isKinematic());
    EXPECT_FALSE(collider.enabled());

    testing_support::lookAt(b.p, {0, testing_support::kEyeHeight, 5}); // level
    b.f->seconds(0.6);
    b.f->tap(engine::KeyCode::E);
    EXPECT_FALSE(b.script(b.box).isHolding);
    EXPECT_FALSE(b.p.hero->isHoldingBox);
    EXPECT_EQ(b.box->transform().parent(), nullptr);
    EXPECT_EQ(b.box->transform().localScale(), odd);
    EXPECT_FALSE(body.isKinematic());
    EXPECT_TRUE(collider.enabled());
    EXPECT_FALSE(b.p.controller->enabled()) << "the body lets the box go";
    EXPECT_GT(body.velocity().z, 1.0f);
    EXPECT_GT(body.velocity().y, 0.5f);
    b.f->seconds(0.25);
    EXPECT_TRUE(b.p.controller->enabled());
}

// While carrying, other items are not taken up (the carried box stays the target),
// a second box cannot be picked up, and releasing the key throws the carried one.
TEST(WorldBox, OneBoxAtATime) {
    BoxScene b;
    b.f->tap(engine::KeyCode::E);
    ASSERT_TRUE(b.script(b.box).isHolding);
    testing_support::lookAt(b.p, {1.2f, 0.25f, 0});
    b.f->frames(3);
    EXPECT_EQ(b.p.hero->InteractableObject, b.box->getComponent<ItemScript>());

    b.f->seconds(0.6);
    b.other->getComponent<ItemScript>()->Interact();
    EXPECT_FALSE(b.script(b.other).isHolding) << "ignored while carrying";
    b.f->seconds(0.6);
    b.f->tap(engine::KeyCode::E);
    EXPECT_FALSE(b.script(b.box).isHolding);
    EXPECT_FALSE(b.script(b.other).isHolding);
}

// On the touch scheme the held Interact button repeats whenever the cooldown allows:
// a box picked up that way is thrown again half a second later.
TEST(WorldBox, AHeldTouchButtonPicksUpAndThrowsAgain) {
    BoxScene b(ControllerType::Mobile);
    b.p.hero->PointerDown();
    b.f->frames(1);
    ASSERT_TRUE(b.script(b.box).isHolding);
    const float picked = b.f->now();
    ASSERT_TRUE(b.f->until([&] { return !b.script(b.box).isHolding; }, 1.0));
    EXPECT_NEAR(b.f->now() - picked, 0.5f, 0.02f);
    b.p.hero->PointerUp();
}
