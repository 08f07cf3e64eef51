// Things lying about the town: boxes to carry and throw, money bags to pick up and
// old papers pinned to posts.
#include <memory>

#include "content/world/prop_parts.h"
#include "engine/animation/animation.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "game/ui/game_canvas.h"
#include "game/world/item_script.h"
#include "game/world/object_status_tracker.h"
#include "game/world/props.h"

namespace Vellmora::content::props {

namespace {

// Collider, carton, tape and the lift off the spot all derive from this edge, so changing it keeps
// them in step.
constexpr float kBoxSize = 0.5f;

void track(engine::GameObject& g, std::string id) {
    g.addComponent<ObjectStatusTracker>().ItemUniqueID = std::move(id);
}

// Built on the first call and then shared by all papers, so a change to the clip shows on each of
// them. The "Sheet" path has to match the child name given in buildOldPaper.
engine::AnimationClipPtr paperFlutterClip() {
    static const engine::AnimationClipPtr clip = [] {
        auto c = std::make_shared<engine::AnimationClip>("PaperFlutter");
        c->eulerAngles("", {{0.0f, {0, 0, 0}, engine::Interpolation::Ease},
                            {0.3f, {-8, 0, 7}, engine::Interpolation::Ease},
                            {0.65f, {6, 0, -6}, engine::Interpolation::Ease},
                            {1.1f, {-3, 0, 2}}});
        // The first key equals the size buildOldPaper gives the sheet, so playback starts without
        // a jump.
        c->scale("Sheet", {{0.0f, {0.42f, 0.56f, 0.01f}}, {1.1f, {0.4f, 0.5f, 0.01f}}});
        return engine::AnimationClipPtr(c);
    }();
    return clip;
}

} // namespace

engine::GameObject& buildLooseBox(engine::Scene& scene, const engine::GameObject& spot, int index) {
    // The blocks are centred on the origin, so it is raised by half the edge: 0.25 up puts the
    // underside level with an upright spot.
    engine::GameObject& box =
        createAt(scene, indexed("Box_", index), spot, {0, kBoxSize * 0.5f, 0});
    box.setTag("Item");
    box.addComponent<engine::BoxCollider>(engine::Vec3{kBoxSize, kBoxSize, kBoxSize});
    box.addComponent<engine::Rigidbody>().setMass(2);
    addBlock(scene, box.transform(), "Carton", {}, {kBoxSize, kBoxSize, kBoxSize},
             engine::Color::rgb8(176, 134, 88));
    // Centred on the top face and 0.012 thick, the tape rises 0.006 above it and sticks out 0.005
    // at each side, which keeps its faces from flickering against the carton's.
    addBlock(scene, box.transform(), "Tape", {0, kBoxSize * 0.5f, 0},
             {kBoxSize + 0.01f, 0.012f, 0.08f}, engine::Color::rgb8(214, 190, 140));
    box.addComponent<BoxScript>();
    auto& item = box.addComponent<ItemScript>();
    item.itemType = ItemType::Box;
    item.interactionType = InteractionType::Carry;
    item.Name = "Box";
    // A box thrown into a bin stays gone.
    track(box, indexed("Collected_Box_", index));
    return box;
}

engine::GameObject& buildMoneyBag(engine::Scene& scene, const engine::GameObject& spot, int index,
                                  int amount, const std::string& trackedId) {
    engine::GameObject& bag = createAt(scene, indexed("MoneyBag_", index), spot);
    bag.setTag("Item");
    bag.addComponent<engine::BoxCollider>(engine::Vec3{0.46f, 0.5f, 0.46f},
                                          engine::Vec3{0, 0.25f, 0});
    engine::GameObject& sack = scene.createObject("Sack", &bag.transform());
    sack.transform().setLocalPosition({0, 0.2f, 0});
    sack.transform().setLocalScale({0.44f, 0.4f, 0.44f});
    // Each bag makes its own material here; only pieces built by addBlock draw on the shared ones.
    sack.addComponent<engine::MeshRenderer>(
        engine::Mesh::sphere(),
        std::make_shared<engine::Material>("Standard", engine::Color::rgb8(150, 122, 74)));
    addBlock(scene, bag.transform(), "Tie", {0, 0.42f, 0}, {0.12f, 0.08f, 0.12f},
             engine::Color::rgb8(96, 66, 46));
    auto& gain = bag.addComponent<GainScript>();
    gain.type = CollactableType::Money;
    gain.amount = amount;
    auto& item = bag.addComponent<ItemScript>();
    item.itemType = ItemType::MoneyBag;
    item.interactionType = InteractionType::Grab;
    item.Name = "Money Bag";
    // The id is used as the caller gives it, while boxes and papers derive theirs from the index.
    if (!trackedId.empty()) track(bag, trackedId);
    return bag;
}

// Post and paper are separate root objects, so the paper can drop or vanish without the post. Only
// the paper is returned.
engine::GameObject& buildOldPaper(engine::Scene& scene, const engine::GameObject& spot, int index,
                                  const std::string& note) {
    engine::GameObject& post = createAt(scene, indexed("NoticePost_", index), spot);
    addBlock(scene, post.transform(), "Pole", {0, 0.8f, 0}, {0.1f, 1.6f, 0.1f},
             engine::Color::rgb8(110, 78, 54))
        .addComponent<engine::BoxCollider>();

    // Pinned in front of the pole; it falls once it has been read.
    engine::GameObject& paper =
        createAt(scene, indexed("OldPaper_", index), spot, {0, 1.3f, 0.09f});
    paper.setTag("Item");
    // At 0.09 out and 0.02 deep the collider spans 0.08 to 0.10, clear of the pole's face at 0.05,
    // so the two do not overlap when the paper is released.
    paper.addComponent<engine::BoxCollider>(engine::Vec3{0.42f, 0.56f, 0.02f});
    auto& body = paper.addComponent<engine::Rigidbody>();
    body.setMass(0.1f);
    body.setDrag(3);
    // Three holds keep the paper up: kinematic, no gravity, all axes frozen. Whatever lets it fall
    // has to lift all three; the drag then slows the drop.
    body.setIsKinematic(true);
    body.setUseGravity(false);
    body.setConstraints(engine::RigidbodyConstraints::FreezeAll);
    // Child 0 the sheet, child 1 the pin that lets go when the paper falls.
    addBlock(scene, paper.transform(), "Sheet", {}, {0.42f, 0.56f, 0.01f},
             engine::Color::rgb8(222, 206, 166));
    // Has to be added after the sheet to be child 1. Its depth runs from 0.002 to 0.022, so it
    // pokes out of the sheet's face at 0.005.
    addBlock(scene, paper.transform(), "Pin", {0, 0.22f, 0.012f}, {0.035f, 0.035f, 0.02f},
             engine::Color::rgb8(196, 64, 56));
    auto& anim = paper.addComponent<engine::Animation>();
    anim.playAutomatically = false;
    anim.addClip(paperFlutterClip());

    auto& item = paper.addComponent<ItemScript>();
    item.itemType = ItemType::OldPaper;
    item.interactionType = InteractionType::Interact;
    item.Name = "Old Paper";
    // The note is captured by copy because the reference may be gone by the time the paper is
    // read. The HUD is looked up at that moment too, and without one nothing is shown.
    item.eventToInvokeWhenInteract.addListener([note] {
        if (GameCanvas* hud = GameCanvas::Instance.get()) hud->ShowHint(note);
    });
    track(paper, indexed("Collected_OldPaper_", index));
    return paper;
}

} // namespace Vellmora::content::props
