// The cashier and the cleaner: characters that wait inside the store, inactive until
// the player hires them from the tool panel.
#include <memory>

#include "content/people/character_model.h"
#include "content/people/gestures.h"
#include "content/scene_parts.h"
#include "engine/animation/procedural_biped.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "game/people/staff.h"

namespace Vellmora::content {

namespace {

using engine::Vec3;

/// Where the staff wait before their first job: inside the store when the town has
/// one, else by the premises, else at the origin.
Vec3 staffHome(const TownAnchors& town) {
    Vec3 home{};
    // The interior wins over the root for x and z. With an interior at (4, 1.5, 10) and a root at
    // height 0, the result is (4, 0, 10); with an interior alone, the height stays at 1.5.
    if (town.storeInterior)
        home = town.storeInterior->transform().position();
    else if (town.storeRoot)
        home = town.storeRoot->transform().position();
    // The interior volume's centre is up in the air: stand on the premises' floor.
    if (town.storeInterior && town.storeRoot) home.y = town.storeRoot->transform().position().y;
    return home;
}

// Gives both staff the same walking speed, turning and size, so a change here alters the two
// together. Only the stopping distance is the caller's: the cashier halts within 0.35 of a target,
// the cleaner already at 0.6.
engine::NavMeshAgent& addAgent(engine::GameObject& g, float stoppingDistance) {
    auto& agent = g.addComponent<engine::NavMeshAgent>();
    agent.setSpeed(2.2f);
    agent.setAcceleration(8.0f);
    agent.setAngularSpeed(360.0f);
    agent.setRadius(0.3f);
    agent.setHeight(kCharacterHeight);
    agent.setStoppingDistance(stoppingDistance);
    return agent;
}

void addBroom(engine::Scene& scene, engine::GameObject& hand) {
    const auto handle =
        std::make_shared<engine::Material>("Standard", engine::Color::rgb8(150, 108, 72));
    const auto bristles =
        std::make_shared<engine::Material>("Standard", engine::Color::rgb8(214, 184, 96));
    // The broom hangs from the hand, so it follows the sweeping arm without any animation of its
    // own. This parent carries only the tilt and no scale, which lets the two pieces be sized
    // separately and placed in plain hand units.
    engine::GameObject& broom = scene.createObject("Broom", &hand.transform());
    broom.transform().setLocalEulerAngles({-20, 0, 0});
    engine::GameObject& stick = scene.createObject("Handle", &broom.transform());
    // The cylinder mesh is two units tall, so a scale of 0.6 makes a 1.2 long handle. Centred at
    // -0.25 it runs from 0.35 above the hand to -0.85, just into the bristles, whose box spans
    // -0.84 to -0.96. Change one offset or scale and the other has to follow.
    stick.transform().setLocalPosition({0, -0.25f, 0});
    stick.transform().setLocalScale({0.03f, 0.6f, 0.03f});
    stick.addComponent<engine::MeshRenderer>(engine::Mesh::cylinder(), handle);
    engine::GameObject& head = scene.createObject("Bristles", &broom.transform());
    head.transform().setLocalPosition({0, -0.9f, 0});
    head.transform().setLocalScale({0.28f, 0.12f, 0.08f});
    head.addComponent<engine::MeshRenderer>(engine::Mesh::box(), bristles);
}

} // namespace

StaffRefs buildStaff(engine::Scene& scene, const TownAnchors& town) {
    const Vec3 home = staffHome(town);
    StaffRefs out;

    CharacterLook cashierLook;
    cashierLook.skin = engine::Color::rgb8(240, 200, 172);
    cashierLook.hair = engine::Color::rgb8(34, 28, 26);
    cashierLook.shirt = engine::Color::rgb8(236, 232, 220);
    cashierLook.apron = true;
    cashierLook.apronColor = engine::Color::rgb8(56, 128, 96);
    const CharacterModel cashier = buildCharacterModel(scene, "Cashier", cashierLook);
    // The cashier stands one unit to one side of home and the cleaner one unit to the other, so
    // the two do not start inside each other.
    cashier.root->transform().setPosition(home + Vec3{-1.0f, 0, 0});
    // The checkout gesture plays on the controller's "Work" trigger.
    cashier.biped->addGesture("Work", scanGesture());
    addAgent(*cashier.root, 0.35f);
    cashier.root->addComponent<CashierController>().Name = "Noor";
    // Switched off as the last step, with model, gesture, agent and controller all in place, so
    // that hiring needs no more than activating the root returned in StaffRefs.
    cashier.root->setActive(false);
    out.cashier = cashier.root;

    CharacterLook cleanerLook;
    cleanerLook.skin = engine::Color::rgb8(160, 112, 84);
    cleanerLook.hair = engine::Color::rgb8(200, 196, 190);
    cleanerLook.shirt = engine::Color::rgb8(70, 110, 160);
    cleanerLook.trousers = engine::Color::rgb8(70, 110, 160);
    cleanerLook.height = 0.97f;
    const CharacterModel cleaner = buildCharacterModel(scene, "Cleaner", cleanerLook);
    cleaner.root->transform().setPosition(home + Vec3{1.0f, 0, 0});
    // The same motion that addPeopleGestures registers as "Sweep" gets the trigger "Clean" here.
    // Renaming it means renaming it wherever the trigger is fired.
    cleaner.biped->addGesture("Clean", sweepGesture());
    addBroom(scene, *cleaner.rightHand);
    addAgent(*cleaner.root, 0.6f);
    cleaner.root->addComponent<CleanerController>().Name = "Bram";
    cleaner.root->setActive(false);
    out.cleaner = cleaner.root;
    return out;
}

} // namespace Vellmora::content
