/*
 * Builds the whole library in one list, running each recipe once per variant and flagging the two
 * work loops as loopable.
 */
#include "content/audio/sound_library.h"

namespace Vellmora::content::sounds {

std::vector<LibrarySound> all() {
    std::vector<LibrarySound> out = {
        {doorOpen()}, {doorClose()}, {cabinetOpen()}, {drawerOpen()}, {binOpen()},
        {binClose()}, {signFlip()},  {itemGrab()},    {breathing()},  {jump()},
    };
    // Counting up to the header's constant lets a new footstep variant appear here without an
    // edit, while a new sound needs its own line.
    for (int v = 0; v < kFootstepVariants; ++v)
        out.push_back({footstep(v)});
    // Entries that give no second value keep loopable at false.
    out.push_back({cleaning(), true});
    out.push_back({building(), true});
    out.push_back({locate()});
    out.push_back({keyboardPress()});
    out.push_back({beep()});
    out.push_back({cashRegisterDone()});
    out.push_back({cashRegisterError()});
    out.push_back({coin()});
    for (int v = 0; v < kPaperCreaseVariants; ++v)
        out.push_back({paperCrease(v)});
    for (int v = 0; v < kBanknoteVariants; ++v)
        out.push_back({banknotes(v)});
    out.push_back({objectiveAssigned()});
    out.push_back({objectiveCompleted()});
    out.push_back({experience()});
    out.push_back({holdDone()});
    return out;
}

} // namespace Vellmora::content::sounds
