#include "game/people/payment.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/core/random.h"

namespace Vellmora {

namespace {

constexpr int kBanknotes[] = {5, 10, 20, 50, 100};

/// A float sum as an int: nearest, ties to even; beyond int it stops at its ends.
std::int64_t nearestInt(float v) {
    const double r = std::nearbyint(static_cast<double>(v));
    if (r >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (r <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<std::int64_t>(r);
}

} // namespace

std::vector<int> PaymentCandidates(int total) {
    std::vector<int> candidates;
    for (int note : kBanknotes)
        if (note > total) candidates.push_back(note);
    // The factor grows in single precision, as the amounts are computed: its tenth
    // value lies just above 2, so 2 itself is never used.
    for (float factor = 1.1f; factor <= 2.0f; factor += 0.1f) {
        const float rounded = 5.0f * std::ceil(factor * static_cast<float>(total) / 5.0f);
        const std::int64_t amount = nearestInt(rounded);
        // A payment that does not exceed the total (a total of 0, a negative one, or
        // one at the top of int) would leave a change that cannot be confirmed.
        if (amount <= total) continue;
        const int pay = static_cast<int>(amount);
        if (std::find(candidates.begin(), candidates.end(), pay) == candidates.end())
            candidates.push_back(pay);
    }
    return candidates;
}

int ChoosePayment(int total) {
    const std::vector<int> candidates = PaymentCandidates(total);
    if (candidates.empty()) return total;
    return candidates[static_cast<std::size_t>(
        engine::Random::range(0, static_cast<int>(candidates.size())))];
}

} // namespace Vellmora
