#pragma once
// The placement hologram of a fitting: its trigger volume tells whether it stands in
// the store touching nothing (floor fittings) or touches a wall (posters); it glows
// green where it may be put down and red where not.
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/vec.h"
#include "game/engine_types.h"

namespace Vellmora {

class ObjectPlacing : public engine::Component {
public:
    bool CanLocate = false;
    std::vector<engine::Ref<engine::GameObject>> list;
    bool isTriggeringCorrect = false;
    std::vector<engine::Ref<engine::MeshRenderer>> meshRenderers;
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    engine::Ref<engine::Rigidbody> Rigidbody_Placing;
    float lastTimeRed = 0;
    float LastTime = 0;

    void onStart() override;
    void onEnable() override;
    void onUpdate() override;
    void onDisable() override;
    void onDestroy() override;
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerStay(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;

    void MakeRed();

    /// Whether the validity update has run since the hologram was made.
    bool hasJudged() const { return judged_; }
    /// Posters hang on walls; everything else stands on the floor.
    bool IsPoster() const;
    /// The axis the hologram turns about: up for floor fittings, into the wall for a
    /// poster (the one angle a poster keeps of its own when it takes its wall's).
    engine::Vec3 TurnAxis() const;

private:
    void FindRenderers();
    void Tint(engine::Color color);
    /// A volume made of several colliders reports each pair on its own: an object stays
    /// touched until the last of its pairs has left, and so does the store's interior.
    void Touch(engine::GameObject& other, int delta);

    std::vector<std::pair<engine::Ref<engine::GameObject>, int>> contacts_;
    int shopContacts_ = 0;
    /// The renderers' own materials as they were before the tint.
    std::vector<std::vector<std::shared_ptr<engine::Material>>> originalMaterials_;
    bool foundRenderers_ = false;
    bool judged_ = false;
};

} // namespace Vellmora
