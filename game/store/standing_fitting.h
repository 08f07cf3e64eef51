#pragma once
// A fitting becomes a standing part of the store, whether a hologram was just put down
// or a saved one is recreated at the start: under the store's interior, on the
// "Default" layer, its own volume solid, without its placement body and hologram
// component, and, standing on the floor, an obstacle that customers walk round.
namespace engine {
class GameObject;
class Transform;
} // namespace engine

namespace Vellmora {

/// `keepBody`: an order box keeps its rigid body (it lies under physics).
void StandFitting(engine::GameObject& fitting, engine::Transform* shop, bool keepBody);

} // namespace Vellmora
