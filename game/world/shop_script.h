#pragma once
// The rentable shop premises, its sign and light; the hanging open/closed sign on
// the door; the colour buttons of the naming panel.
#include <string>

#include "engine/core/component.h"
#include "engine/math/vec.h"
#include "game/engine_types.h"
#include "game/world/item_handler.h"

namespace Vellmora {

class ShopScript : public engine::Component, public ItemHandler {
public:
    int ShopID = 0;
    std::string ShopName;
    engine::Color SignColor{0, 0, 1, 1};
    bool isRented = false;
    int RentPrice = 0;
    int RentExperience = 1;
    engine::Ref<engine::Collider> collider;
    engine::Ref<engine::TextMesh> Text_ShopSign;
    engine::Ref<engine::MeshRenderer> rendererSign;
    engine::Ref<engine::GameObject> camera; ///< the sign camera's object
    engine::Ref<engine::GameObject> keys;
    engine::Ref<engine::GameObject> ShopLight;
    /// Line height of the sign's text, and the width it may take (sign units): a longer
    /// text is drawn smaller so that it stays on the board. 0 keeps the text's size.
    float SignCharacterSize = 0.45f;
    float SignTextMaxWidth = 0;

    void onStart() override;
    void TryToRentTheShop();
    void OnInteract(ItemScript&) override { TryToRentTheShop(); }
    void BuyAndSaveDetails();
    void CheckDayTime();

    /// The text the sign shows now (empty when the shop has no sign text).
    std::string SignText() const;
    void SetSignText(const std::string& text);
    void ApplySignColor(engine::Color c);
};

class HangingSignScript : public engine::Component, public ItemHandler {
public:
    engine::Ref<engine::Animation> animation;
    engine::Ref<engine::AudioSource> audioSource;

    void onStart() override;
    void Flip();
    void OnInteract(ItemScript&) override { Flip(); }
};

class Colorscript : public engine::Component {
public:
    engine::Color colorCode = engine::Color::white();
    /// Shown while this is the colour of the sign being named (the naming panel says).
    engine::Ref<engine::GameObject> chosenMark;
    void Click_Code();
};

} // namespace Vellmora
