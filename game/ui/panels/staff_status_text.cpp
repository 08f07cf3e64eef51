/*
 * Rewrites the line every frame from the character's present state, so that hiring, dismissal and
 * a change of activity show without any event.
 */
#include "game/ui/panels/staff_status_text.h"

#include "engine/core/game_object.h"
#include "engine/ui/text.h"
#include "game/core/advanced_game_manager.h"
#include "game/people/staff_status.h"

namespace Vellmora {

void StaffStatusText::onUpdate() {
    engine::ui::Text* line = text.get();
    if (!line) return;
    const AdvancedGameManager* gm = AdvancedGameManager::Instance.get();
    const engine::GameObject* character = nullptr;
    if (gm) character = (role == StaffRole::Cashier ? gm->Cashier : gm->Cleaner).get();
    // Being active in the scene is what counts as hired; an active character without a StaffMember
    // also reads "Not hired".
    const StaffMember* member = character && character->activeInHierarchy()
                                    ? character->getComponent<StaffMember>()
                                    : nullptr;
    if (!member) {
        line->text = "Not hired";
        line->color = notHiredColor;
        return;
    }
    line->text = StatusLine(*member);
    line->color = IsIdle(member->Activity()) ? idleColor : workingColor;
}

} // namespace Vellmora
