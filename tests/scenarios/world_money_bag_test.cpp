// A player walks up to a money bag, collects it with E, and the game restarts: the
// bag stays collected and the money stays paid.
//
// The scene is a fixture of its own rather than the whole game: a floor, the game's
// props at one free spot (a remembered money bag), the game manager, and a player made
// of engine pieces whose walking is a stand-in for the movement component (W moves
// the body forwards). Interaction, the bag and its saving are the game's own code.
#include <gtest/gtest.h>

#include "../support/physics_helpers.h"
#include "../support/world_fixture.h"
#include "content/scene_parts.h"
#include "engine/input/input.h"
#include "game/core/advanced_game_manager.h"
#include "game/world/item_script.h"

using namespace Vellmora;
using testing_support::WorldFixture;

namespace {

/// Walks the body forwards while W is held.
class Walker : public engine::Component {
public:
    engine::Ref<engine::CharacterController> body;
    void onUpdate() override {
        engine::CharacterController* c = body.get();
        if (!c || !engine::Input::getKey(engine::KeyCode::W)) return;
        c->move(transform().forward() * (2.0f * engine::Time::deltaTime()));
    }
};

void street(engine::Scene& s) {
    testing_support::makeFloor(s);
    testing_support::addAudioManager(s);
    testing_support::PlayerParts p = testing_support::addPlayer(s, {0, 0.02f, -6});
    p.body->addComponent<Walker>().body = p.controller;
    // Looking down the street at the pavement, the way one walks up to things.
    p.camera->transform().setLocalEulerAngles({40, 0, 0});

    engine::GameObject& gm = s.createObject("GameManager");
    auto& manager = gm.addComponent<AdvancedGameManager>();
    manager.InteractingKey = engine::KeyCode::E;
    manager.GrabbingKey = engine::KeyCode::F;

    content::TownAnchors town;
    engine::GameObject& spot = s.createObject("Spot");
    town.propSpots.push_back(&spot);
    content::buildWorldProps(s, town);
}

HeroPlayerScript& player(WorldFixture& f) {
    return *f.scene().find("Player")->getComponent<HeroPlayerScript>();
}

} // namespace

TEST(WorldMoneyBag, CollectedOnceAndForAll) {
    WorldFixture f(street);
    f.seconds(1.0);
    ASSERT_TRUE(AdvancedGameManager::Instance);
    const int before = f.eng->prefs().getInt("Money", 1000);
    ASSERT_NE(f.scene().find("MoneyBag_0"), nullptr);

    f.input->pressKey(engine::KeyCode::W);
    ASSERT_TRUE(f.until([&] { return player(f).InteractableObject != nullptr; }, 6.0))
        << "walking up the street brings the bag under the crosshair";
    f.input->releaseKey(engine::KeyCode::W);
    EXPECT_EQ(player(f).InteractableObject->gameObject().name(), "MoneyBag_0");
    const float walked = f.scene().find("Player")->transform().position().z + 6;
    EXPECT_GT(walked, 3.0f);

    f.tap(engine::KeyCode::E);
    f.frames(1);
    EXPECT_EQ(f.scene().find("MoneyBag_0"), nullptr);
    const int after = f.eng->prefs().getInt("Money", 1000);

    f.restart();
    f.seconds(1.0);
    EXPECT_EQ(f.scene().find("MoneyBag_0"), nullptr) << "gone for good";
    EXPECT_EQ(f.eng->prefs().getInt("Money", 1000), after) << "the money stayed";
    EXPECT_EQ(after, before + 250);
}
