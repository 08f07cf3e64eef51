#pragma once
// What the player sees of a placement besides the hologram's green and red: a sign
// over the hologram (a tick where it fits, a cross where it does not) and the same
// word and sign on the placement bar, so that whoever cannot tell red from green can
// place too. It only reads the placement; it changes nothing of it.
#include "engine/core/component.h"
#include "engine/math/vec.h"
#include "engine/render/texture.h"
#include "game/engine_types.h"

namespace Vellmora {

class PlacementFitView : public engine::Component {
public:
    /// Over the hologram: a billboard, hidden while nothing is being placed.
    engine::Ref<engine::SpriteRenderer> Marker;
    engine::SpritePtr Sprite_Fits;
    engine::SpritePtr Sprite_DoesNotFit;
    /// On the placement bar: the verdict in words and its sign.
    engine::Ref<engine::ui::Text> Text_Fit;
    engine::Ref<engine::ui::Image> Image_Fit;
    /// How far above the hologram's top the marker floats (metres).
    float MarkerHeight = 0.3f;

    void onLateUpdate() override;

    /// `Checking`: shown, but its first verdict is still to come.
    enum class Verdict { NotPlacing, NoPlace, Checking, Fits, DoesNotFit };
    /// The verdict shown now.
    Verdict Shown() const { return shown_; }
    static const char* Words(Verdict verdict, bool poster);
    /// Where the sign goes for a hologram: over its top, or on its middle when the top
    /// is out of the player's view.
    engine::Vec3 MarkerPoint(const engine::GameObject& hologram) const;

private:
    Verdict shown_ = Verdict::NotPlacing;
};

} // namespace Vellmora
