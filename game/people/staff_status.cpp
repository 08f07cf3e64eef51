/*
 * Sorts staff activities into idle and working, and puts them into words for the player. The
 * status label takes its colour from the first and its text from the second, while StatusLine
 * joins name and words on one line.
 */
#include "game/people/staff_status.h"

namespace Vellmora {

bool IsIdle(StaffActivity activity) {
    switch (activity) {
    case StaffActivity::NoRegister:
    case StaffActivity::RegisterInUse:
    case StaffActivity::CannotReachRegister:
    case StaffActivity::NoCustomer:
    case StaffActivity::NoDirt:
    case StaffActivity::CannotReachDirt:
        return true;
    case StaffActivity::GettingReady:
    case StaffActivity::WalkingToRegister:
    case StaffActivity::Serving:
    case StaffActivity::WalkingToDirt:
    case StaffActivity::Sweeping:
    // The pause after a sweep counts as work, so the label keeps its working colour.
    case StaffActivity::Resting:
        return false;
    }
    // Reached only by a value outside the enumerators. The switch has no default, so a compiler
    // that checks for it can report an activity added to the enum but not here.
    return false;
}

std::string_view ActivityText(StaffActivity activity) {
    switch (activity) {
    case StaffActivity::GettingReady:
        return "getting ready";
    case StaffActivity::WalkingToRegister:
        return "walking to the register";
    case StaffActivity::Serving:
        return "serving a customer";
    case StaffActivity::NoRegister:
        return "no register placed";
    case StaffActivity::RegisterInUse:
        return "the register is in use";
    case StaffActivity::CannotReachRegister:
        return "cannot reach the register";
    case StaffActivity::NoCustomer:
        return "no customer waiting";
    case StaffActivity::WalkingToDirt:
        return "walking to the dirt";
    case StaffActivity::Sweeping:
        return "sweeping";
    case StaffActivity::Resting:
        return "resting after sweeping";
    case StaffActivity::NoDirt:
        return "no dirt to sweep";
    case StaffActivity::CannotReachDirt:
        return "cannot reach the dirt";
    }
    // The views returned above point at string literals and stay valid for the whole run; an
    // unknown value gives an empty one.
    return {};
}

std::string StatusLine(const StaffMember& member) {
    std::string line = member.DisplayName();
    // A member without a name gets the words alone, with no leading colon.
    if (!line.empty()) line += ": ";
    line += ActivityText(member.Activity());
    return line;
}

} // namespace Vellmora
