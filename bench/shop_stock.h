#pragma once
// A full shop for the benchmarks: rows of tall double-sided shelf units in the store of
// the game's own town, stocked with copies of the game's product templates, every kind
// in turn (one kind to a level and face). The catalogue's own shelves hold a few dozen
// products each and a store of them about a thousand; the units here are denser so that
// the store can hold the 20,000 products a busy shop's figures are stated for.
#include "engine/core/game_object.h"
#include "engine/core/scene.h"

namespace bench {

struct StockedShop {
    int products = 0;
    int kinds = 0;
    int shelfUnits = 0;
    engine::Vec3 floorCentre; ///< middle of the store's floor
    engine::Vec3 halfSize;    ///< of the store's interior volume
};

/// Fills the store whose interior volume (a box trigger) is `interior` with up to
/// `products` products; shelf parts get colliders when `colliders` (the products keep
/// their templates' own).
StockedShop stockTheStore(engine::Scene& scene, engine::GameObject& interior, int products,
                          bool colliders = true);

} // namespace bench
