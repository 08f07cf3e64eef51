#pragma once
// Every key the game keeps in the preference store. Keys are plain concatenations of
// a literal, a name and decimal integers, with no separator.
#include <string>
#include <string_view>

namespace Vellmora::Keys {

inline constexpr std::string_view Money = "Money";
inline constexpr std::string_view Experience = "Experience";
inline constexpr std::string_view LastXPEarnedMoney = "LastXPEarnedMoney";
inline constexpr std::string_view ProfileName = "ProfileName";
inline constexpr std::string_view CashierHired = "cashierHired";
inline constexpr std::string_view CleanerHired = "cleanerHired";
inline constexpr std::string_view Day = "Day";
inline constexpr std::string_view MeetBeforeSeller = "Meet_Before_Seller";
inline constexpr std::string_view MouseSensivity = "MouseSensivity";
inline constexpr std::string_view Music = "Music";
inline constexpr std::string_view QualitySetting = "QualitySetting";
/// Whether ads may be personalised: 1 yes, 0 no, absent not asked yet. Kept by a new
/// game: the player was asked once and answered for this device, not for a save.
inline constexpr std::string_view AdConsent = "AdConsent";

/// Keys a new game keeps when it deletes everything else (each holds an int).
inline constexpr std::string_view KeptByNewGame[] = {AdConsent};
inline bool IsKeptByNewGame(std::string_view key) {
    for (std::string_view k : KeptByNewGame)
        if (k == key) return true;
    return false;
}

inline std::string join(std::string_view a, std::string_view b) {
    std::string s;
    s.reserve(a.size() + b.size());
    s.append(a).append(b);
    return s;
}
inline std::string join(std::string_view a, int n) {
    return join(a, std::to_string(n));
}

inline std::string IsRented(int shopId) {
    return join("IsRented", shopId);
}
inline std::string ShopName(int shopId) {
    return join("ShopName", shopId);
}
inline std::string ShopSignColor(int shopId) {
    return join("ShopSignColor", shopId);
}
inline std::string ProducSellingPrice(std::string_view product) {
    return join("ProducSellingPrice", product);
}

/// Layout records: N + "_Count", N + i + "_PosX" ...
inline std::string RecordCount(std::string_view name) {
    return join(name, "_Count");
}
inline std::string Record(std::string_view name, int index, std::string_view suffix) {
    return join(join(name, index), suffix);
}
inline std::string RecordStem(std::string_view name, int index) {
    return join(name, index);
}

/// Slot marks: F + e + "_Item" + s.
inline std::string SlotMark(std::string_view fitting, int equipmentIndex, int slotId) {
    return join(join(join(fitting, equipmentIndex), "_Item"), slotId);
}

} // namespace Vellmora::Keys
