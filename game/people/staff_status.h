#pragma once
// What a hired staff member is doing, or why it stands idle. Shown above the character
// and in the tool panel, so that staff never stand about for no visible reason.
#include <string>
#include <string_view>

namespace Vellmora {

enum class StaffActivity {
    /// Hired a moment ago: the first look round is still to come.
    GettingReady,
    // the cashier
    WalkingToRegister,
    Serving,
    NoRegister,
    RegisterInUse,
    CannotReachRegister,
    NoCustomer,
    // the cleaner
    WalkingToDirt,
    Sweeping,
    Resting,
    NoDirt,
    CannotReachDirt,
};

/// Whether the activity is a reason for standing idle rather than a piece of work.
bool IsIdle(StaffActivity activity);
/// The words a player reads for it: "no customer waiting", "sweeping".
std::string_view ActivityText(StaffActivity activity);

/// A hired character the player can ask what it is doing: the cashier and the cleaner.
class StaffMember {
public:
    virtual ~StaffMember() = default;
    virtual const std::string& DisplayName() const = 0;
    virtual StaffActivity Activity() const = 0;
};

/// "Noor: no customer waiting".
std::string StatusLine(const StaffMember& member);

} // namespace Vellmora
