#pragma once
// The store's stock as the game manager needs it at start-up and for the shopping
// rate. The inventory manager implements it and publishes itself.
#include "game/core/published.h"

namespace Vellmora {

class StoreStock {
public:
    virtual ~StoreStock() = default;
    static StoreStock* Get() { return Published<StoreStock>::Get(); }

    /// Recreates the saved fittings and order boxes, then the products, and starts
    /// attaching the products to their shelf slots.
    virtual void RebuildSavedStore() = 0;
    /// Drops destroyed entries from the placed-object list, then sums the attraction of
    /// every placed poster in list order.
    virtual float PosterAttraction() = 0;
};

} // namespace Vellmora
