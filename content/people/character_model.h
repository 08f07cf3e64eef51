#pragma once
// Townspeople built from rounded shapes: a rig of limb objects with the names the
// procedural walk looks for, dressed in a look (build, skin, hair, clothes), with an
// Animator ("Speed", gesture triggers) and a ProceduralBiped that moves the limbs and
// knows the people's gestures (gestures.h).
// Limbs meet at balls centred on their joints, so no pose opens a gap at a knee,
// an elbow, a hip or a shoulder. The seller, the staff and the customers are all
// made with it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "content/people/body_meshes.h"
#include "engine/core/scene.h"
#include "engine/math/vec.h"

namespace engine {
class Animator;
class Material;
class ProceduralBiped;
} // namespace engine

namespace Vellmora::content {

enum class TopStyle { TShirt, LongSleeves, Jacket, Dress };
enum class LegWear { Trousers, Shorts, Skirt };

struct CharacterLook {
    engine::Color skin = engine::Color::rgb8(232, 190, 160);
    engine::Color hair = engine::Color::rgb8(70, 50, 36);
    /// The top (or the dress); with a jacket, the jacket.
    engine::Color shirt = engine::Color::rgb8(90, 120, 170);
    engine::Color trousers = engine::Color::rgb8(60, 64, 76);
    engine::Color shoes = engine::Color::rgb8(40, 32, 28);
    /// The second colour of the clothes: the shirt under a jacket, a cap.
    engine::Color accent = engine::Color::rgb8(236, 232, 220);
    TopStyle top = TopStyle::LongSleeves;
    /// Ignored with a dress (which comes with its own skirt).
    LegWear legs = LegWear::Trousers;
    HairStyle hairStyle = HairStyle::Short;
    Build build = Build::Average;
    bool glasses = false;
    bool beard = false;
    /// An apron over the top (shop workers), in this colour.
    bool apron = false;
    engine::Color apronColor = engine::Color::rgb8(60, 130, 90);
    /// Scales the whole body; 1 is about 1.8 m tall.
    float height = 1.0f;
};

/// Materials by colour, shared by every part of that colour: a crowd dressed from one
/// wardrobe draws each shape in one batch.
class Wardrobe {
public:
    std::shared_ptr<engine::Material> material(engine::Color colour, float gloss);

private:
    struct Entry {
        std::uint32_t key;
        float gloss;
        std::shared_ptr<engine::Material> material;
    };
    std::vector<Entry> entries_;
};

struct CharacterModel {
    engine::GameObject* root = nullptr; ///< feet at its origin, facing +z
    engine::Animator* animator = nullptr;
    engine::ProceduralBiped* biped = nullptr;
    /// The right hand's grip, for something held (a broom).
    engine::GameObject* rightHand = nullptr;
};

/// Standing height of a look of height 1, in metres.
inline constexpr float kCharacterHeight = 1.8f;

/// Builds a character named `name` at the origin of `parent` (a root when null),
/// its colours from `wardrobe` (a wardrobe of its own when null).
CharacterModel buildCharacterModel(engine::Scene& scene, std::string name,
                                   const CharacterLook& look, engine::Transform* parent = nullptr,
                                   Wardrobe* wardrobe = nullptr);
/// The same as a template: an inactive tree outside the scene, for instantiate().
CharacterModel buildCharacterTemplate(engine::Scene& scene, std::string name,
                                      const CharacterLook& look, Wardrobe& wardrobe);

} // namespace Vellmora::content
