#pragma once
// Tuning of the rentable store. With 1000 to start and experience 1, the player can
// rent at once and keeps about two thirds of the money for a shelf, a register and the
// first boxes of stock; the first sales then pay the rent back within the first hour.

namespace Vellmora::content {

inline constexpr int kStoreShopId = 1;
inline constexpr int kStoreRentPrice = 350;
inline constexpr int kStoreRentExperience = 1;

/// Pixels of the sign camera's picture on the naming panel (the board's proportions
/// with a margin).
inline constexpr int kSignViewWidth = 768;
inline constexpr int kSignViewHeight = 256;

} // namespace Vellmora::content
