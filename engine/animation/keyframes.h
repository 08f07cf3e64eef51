#pragma once
// Keyframes and their evaluation. A key's interpolation shapes the segment that starts
// at it: Linear moves evenly, Ease starts and stops gently (zero speed at both keys),
// Step holds the key's value until the next key.
#include <algorithm>
#include <vector>

#include "engine/math/quat.h"

namespace engine {

enum class Interpolation { Linear, Ease, Step };

template <class T> struct Keyframe {
    float time = 0.0f; ///< seconds from the clip's start
    T value{};
    Interpolation interpolation = Interpolation::Linear;
};

namespace detail {
inline Vec3 blend(Vec3 a, Vec3 b, float u) {
    return a + (b - a) * u;
}
inline float blend(float a, float b, float u) {
    return a + (b - a) * u;
}
inline Color blend(Color a, Color b, float u) {
    return a + (b - a) * u;
}
inline Quat blend(const Quat& a, const Quat& b, float u) {
    return slerp(a, b, u);
}
} // namespace detail

/// The value at `time`; before the first key the first value, after the last the last.
/// `keys` must be sorted by time and not empty.
template <class T> T evaluate(const std::vector<Keyframe<T>>& keys, float time) {
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    const auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                       [](float t, const Keyframe<T>& k) { return t < k.time; });
    const Keyframe<T>& b = *next;
    const Keyframe<T>& a = *(next - 1);
    const float span = b.time - a.time;
    float u = span > 0.0f ? (time - a.time) / span : 1.0f;
    switch (a.interpolation) {
    case Interpolation::Linear:
        break;
    case Interpolation::Ease:
        u = u * u * (3.0f - 2.0f * u);
        break;
    case Interpolation::Step:
        u = 0.0f;
        break;
    }
    return detail::blend(a.value, b.value, u);
}

} // namespace engine
