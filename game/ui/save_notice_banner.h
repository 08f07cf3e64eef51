#pragma once
// Tells the player what the save has to say (a save that could not be read and was
// kept under another name, a session that saves nothing, saving that fails and works
// again), one notice at a time, each long enough to read it. The main menu and the
// HUD each carry one; a notice is shown once, by whichever is on screen when it comes.
#include <deque>

#include "engine/core/component.h"
#include "engine/math/vec.h"
#include "engine/save/preference_store.h"
#include "game/engine_types.h"

namespace Vellmora {

class SaveNoticeBanner : public engine::Component {
public:
    engine::Ref<engine::GameObject> Panel_SaveNotice;
    engine::Ref<engine::ui::Text> Text_SaveNotice;
    /// The panel's background, tinted by what the notice says.
    engine::Ref<engine::ui::Image> Image_SaveNotice;
    engine::Color color_trouble{0.55f, 0.16f, 0.12f, 0.95f};
    engine::Color color_good{0.16f, 0.42f, 0.2f, 0.95f};
    /// Real seconds a notice stays up: a base, plus reading time for each character.
    float baseSeconds = 4.0f;
    float secondsPerCharacter = 0.06f;
    float maxSeconds = 20.0f;

    void onStart() override;
    void onUpdate() override;

    /// Hides the notice on screen now; the next one, if any, follows.
    void Click_Dismiss();

    /// How long `notice` stays up.
    float SecondsFor(const engine::SaveNotice& notice) const;

private:
    void show(const engine::SaveNotice& notice);

    std::deque<engine::SaveNotice> waiting_;
    bool showing_ = false;
    float hideAt_ = 0;
};

} // namespace Vellmora
