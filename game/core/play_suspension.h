#pragma once
// The one owner of suspended play. Panels and sequences ask it to suspend play for a
// reason and to resume it; the pointer, the player's control, the camera's look and
// the work mode follow from the set of reasons still open, on both control schemes.
// The player's parts that it switches implement PlayParticipant.
#include <bitset>

#include "engine/core/component.h"
#include "game/core/game_enums.h"

namespace Vellmora {

enum class SuspendReason {
    Pause,      ///< the pause menu (time stops there, not here)
    Map,        ///< the map overlay
    SellerShop, ///< the seller's catalogue
    ToolPanel,  ///< the tool panel and the storage opened from it
    ShopName,   ///< naming a newly rented shop
    Sleep,      ///< the bed's sleeping sequence: the pointer stays locked
    Note,       ///< a note being read: only the player's control stops
    Count,
};

/// What play allows now.
struct PlayFreedom {
    bool control = true; ///< the player moves (movement component and body collider)
    bool look = true;    ///< the camera follows the mouse or the look pad
    bool pointerLocked = true;
    bool operator==(const PlayFreedom&) const = default;
};

/// A part of the player that suspended play switches.
class PlayParticipant {
public:
    virtual ~PlayParticipant() = default;
    /// `before` is what play allowed until now; equal to `now` when the state is only
    /// applied again (at start-up).
    virtual void ApplyPlayFreedom(const PlayFreedom& now, const PlayFreedom& before) = 0;
};

class PlaySuspension : public engine::Component {
public:
    static inline engine::Ref<PlaySuspension> Instance;

    /// The scene's owner, made on first use so that every scene has exactly one.
    static PlaySuspension* Get();
    /// Get()->Suspend(reason) and Get()->Resume(reason), for the panels.
    static void SuspendFor(SuspendReason reason);
    static void ResumeFrom(SuspendReason reason);

    void onAwake() override;
    void onDestroy() override;

    /// Suspends play for `reason`; asking twice for the same reason changes nothing.
    void Suspend(SuspendReason reason);
    /// Resumes from `reason`; play goes on once no other reason is open.
    void Resume(SuspendReason reason);
    /// Applies the state of the open reasons again (start-up, the wake-up sequence).
    void Apply();

    bool IsSuspended() const { return open_.any(); }
    bool IsSuspendedFor(SuspendReason reason) const;
    PlayFreedom Freedom() const;

    /// What a reason stops, and the work mode it holds while open (Free: none).
    static PlayFreedom Stops(SuspendReason reason);
    static Mode ModeOf(SuspendReason reason);

private:
    void apply(const PlayFreedom& before);
    static void setPointer(bool locked);
    std::bitset<static_cast<std::size_t>(SuspendReason::Count)> open_;
};

} // namespace Vellmora
