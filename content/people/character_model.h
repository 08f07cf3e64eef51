#pragma once
// Townspeople built from primitive shapes: a rig of limb objects with the names the
// procedural walk looks for, dressed in a look (skin, hair, clothes), with an
// Animator ("Speed", gesture triggers) and a ProceduralBiped that moves the limbs and
// knows the people's gestures (gestures.h).
// The seller, the staff and the customers are all made with it.
#include <string>

#include "engine/core/scene.h"
#include "engine/math/vec.h"

namespace engine {
class Animator;
class ProceduralBiped;
} // namespace engine

namespace Vellmora::content {

struct CharacterLook {
    engine::Color skin = engine::Color::rgb8(232, 190, 160);
    engine::Color hair = engine::Color::rgb8(70, 50, 36);
    engine::Color shirt = engine::Color::rgb8(90, 120, 170);
    engine::Color trousers = engine::Color::rgb8(60, 64, 76);
    engine::Color shoes = engine::Color::rgb8(40, 32, 28);
    /// An apron over the shirt (shop workers), in this colour.
    bool apron = false;
    engine::Color apronColor = engine::Color::rgb8(60, 130, 90);
    /// Long hair falls to the shoulders.
    bool longHair = false;
    /// Scales the whole body; 1 is about 1.8 m tall.
    float height = 1.0f;
};

struct CharacterModel {
    engine::GameObject* root = nullptr; ///< feet at its origin, facing +z
    engine::Animator* animator = nullptr;
    engine::ProceduralBiped* biped = nullptr;
    /// The right hand, for something held (a broom).
    engine::GameObject* rightHand = nullptr;
};

/// Standing height of a look of height 1, in metres.
inline constexpr float kCharacterHeight = 1.8f;

/// Builds a character named `name` at the origin of `parent` (a root when null).
CharacterModel buildCharacterModel(engine::Scene& scene, std::string name,
                                   const CharacterLook& look, engine::Transform* parent = nullptr);

} // namespace Vellmora::content
