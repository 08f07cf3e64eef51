#pragma once
// A full shop for the benchmarks: rows of double-sided shelf units in the store of the
// game's own town, stocked with products of 20 kinds, each kind with a mesh of its own
// (cans, bottles, jars, cartons, packets). Every product carries a box collider, as a
// stocked product does, and every shelf part a collider of its own.
//
// The products stand in for the game's product templates until those exist; they are
// built the way the templates will be (one shared mesh and material per kind, a part
// of its own for caps and lids).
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

inline constexpr int kProductKinds = 20;

/// Fills the store whose interior volume (a box trigger) is `interior` with up to
/// `products` products; products get colliders when `colliders`.
StockedShop stockTheStore(engine::Scene& scene, engine::GameObject& interior, int products,
                          bool colliders = true);

} // namespace bench
