#pragma once
// What a customer looks for in the player's shop: the nearest placed register and the
// products it would take.
#include <vector>

#include "engine/math/vec.h"

namespace Vellmora {

class CashRegister;
class SellableObject;

/// The placed register nearest to `from` (straight line; the first placed of equally
/// near ones); none when no register is placed.
CashRegister* NearestRegister(engine::Vec3 from);

/// How many products a customer may carry to `reg`: one for each of its counter points.
int BasketRoom(const CashRegister& reg);

/// Whether a customer would take the product: it stands on its shelf slot for the taking
/// and its price is below `expensiveTimes` times what it cost.
bool IsAcceptable(SellableObject& product, int expensiveTimes);

/// The products on the placed shelves that a customer would take, in the shelves' order;
/// with `within` > 0 only those nearer than that to `from`.
std::vector<SellableObject*> AcceptableProducts(engine::Vec3 from, float within = 0);

} // namespace Vellmora
