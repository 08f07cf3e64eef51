#pragma once
// Fuzz target: the saved layout of the store as the game reads it at the start. An
// input writes placement records (fittings, order boxes and products under the
// catalogue's names and others: counters of any size and type, indices near and far,
// coordinates, angles and scales that are not numbers, infinite or huge), the slot marks
// of shelves and boxes, the player's prices, storage counts, and the shop's saved name
// and sign colour, then has the running game recreate the layout from them and play
// long enough for the slot marks to apply. Nothing may fault, nothing may be recreated
// from a record that is not finite, no more copies than records may appear, and no
// product may come back priced below 1.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace app {
class HeadlessGame;
}

namespace fuzz {

class LayoutTarget {
public:
    LayoutTarget();
    ~LayoutTarget();
    /// Runs one input; empty when all held, else what went wrong.
    std::string run(const std::uint8_t* data, std::size_t size);
    /// Copies recreated over all inputs: that the inputs reach the loader at all.
    long copiesMade() const { return copiesMade_; }

private:
    long copiesMade_ = 0;
    std::unique_ptr<app::HeadlessGame> game_;
};

} // namespace fuzz
