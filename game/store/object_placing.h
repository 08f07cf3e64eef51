#pragma once
// The placement hologram of a fitting: its trigger volume tells whether it stands in
// the store touching nothing (floor fittings) or touches a wall (posters); it glows
// green where it may be put down and red where not.
#include <vector>

#include "engine/core/component.h"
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
    void onUpdate() override;
    void onDisable() override;
    void onDestroy() override;
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerStay(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;

    void MakeRed();
};

} // namespace Vellmora
