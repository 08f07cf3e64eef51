#pragma once
// Walking speeds shared by a customer's walking and shopping.
namespace Vellmora::civilian {

/// Metres a second of an ordinary walk, drawn afresh for each walk.
inline constexpr float kWalkSlowest = 1.1f, kWalkFastest = 1.2f;
/// Going home, faster than any other walk.
inline constexpr float kHomeSlowest = 1.5f, kHomeFastest = 1.75f;

} // namespace Vellmora::civilian
