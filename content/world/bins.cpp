// Street bins: a trigger volume around the bin opens the lid for the player and
// swallows boxes thrown into it while open.
#include <memory>

#include "content/world/prop_parts.h"
#include "engine/animation/animation.h"
#include "engine/physics/box_collider.h"
#include "game/world/item_script.h"
#include "game/world/props.h"

namespace Vellmora::content::props {

namespace {

constexpr float kBinHalf = 0.3f;
constexpr float kBinHeight = 0.9f;
/// The lid turns about its back edge; negative pitch lifts the front.
constexpr float kLidOpenPitch = -105.0f;

engine::AnimationClipPtr lidClip(const char* name, float from, float to) {
    auto c = std::make_shared<engine::AnimationClip>(name);
    c->eulerAngles("Lid", {{0.0f, {from, 0, 0}, engine::Interpolation::Ease}, {0.35f, {to, 0, 0}}});
    return c;
}

} // namespace

engine::GameObject& buildBin(engine::Scene& scene, const engine::GameObject& spot, int index) {
    engine::GameObject& bin = createAt(scene, indexed("Bin_", index), spot);
    bin.setTag("Item");
    // Around the bin: the player walking up to it, or a box landing near it, enters.
    bin.addComponent<engine::BoxCollider>(engine::Vec3{2.0f, 1.6f, 2.0f}, engine::Vec3{0, 0.8f, 0})
        .setIsTrigger(true);

    engine::GameObject& body =
        addBlock(scene, bin.transform(), "Body", {0, kBinHeight * 0.5f, 0},
                 {2 * kBinHalf, kBinHeight, 2 * kBinHalf}, engine::Color::rgb8(62, 104, 76));
    // The body's collider lives on a child of its own so that the mesh scale sizes it.
    body.addComponent<engine::BoxCollider>();

    engine::GameObject& lid = scene.createObject("Lid", &bin.transform());
    lid.transform().setLocalPosition({0, kBinHeight, -kBinHalf});
    addBlock(scene, lid.transform(), "Cover", {0, 0.025f, kBinHalf},
             {2 * kBinHalf + 0.04f, 0.05f, 2 * kBinHalf + 0.04f}, engine::Color::rgb8(48, 84, 60));

    auto& anim = bin.addComponent<engine::Animation>();
    anim.playAutomatically = false;
    static const engine::AnimationClipPtr opening = lidClip("BinOpeningAnim", 0, kLidOpenPitch);
    static const engine::AnimationClipPtr closing = lidClip("BinClosingAnim", kLidOpenPitch, 0);
    anim.addClip(opening);
    anim.addClip(closing);

    bin.addComponent<BinScript>().animation = &anim;
    auto& item = bin.addComponent<ItemScript>();
    item.itemType = ItemType::Bin;
    item.interactionType = InteractionType::None;
    item.Name = "Bin";
    return bin;
}

} // namespace Vellmora::content::props
