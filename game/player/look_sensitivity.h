#pragma once
// The look sensitivity as the settings slider sets it. A saved value outside the
// slider's range is held at its ends (a negative one would turn the look upside down
// without a word), and one that is not a number counts as the default.
#include <algorithm>
#include <cmath>

namespace Vellmora {

inline constexpr float kMinLookSensitivity = 0.1f;
inline constexpr float kMaxLookSensitivity = 3.0f;
inline constexpr float kDefaultLookSensitivity = 1.0f;

inline float boundedLookSensitivity(float stored) {
    if (std::isnan(stored)) return kDefaultLookSensitivity;
    return std::clamp(stored, kMinLookSensitivity, kMaxLookSensitivity);
}

} // namespace Vellmora
