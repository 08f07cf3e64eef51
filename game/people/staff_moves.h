#pragma once
// What the cashier and the cleaner share in how they move: the pace of their decisions,
// when a walk counts as arrived, and the walk the animation shows.
#include "engine/math/vec.h"
#include "game/engine_types.h"

namespace Vellmora::staff {

/// Seconds between two decisions of one staff member.
inline constexpr float kCheckPeriod = 0.5f;

/// An agent brakes to a halt at about its stopping distance from the end of its path,
/// which lies on the walkable floor a little off the point asked for: a walk has
/// arrived within the stopping distance and this much more.
inline constexpr float kArrivalSlack = 0.3f;

/// Whether half a second has passed since `lastCheckTime`; then it becomes now.
bool DecisionDue(float& lastCheckTime);

bool Arrived(engine::Vec3 from, engine::Vec3 to, const engine::NavMeshAgent& agent);

/// The animation's "Speed" follows the agent's velocity.
void ShowWalk(engine::Animator* animator, const engine::NavMeshAgent* agent);

/// Sends the agent on its way to `to`.
void WalkTo(engine::NavMeshAgent& agent, engine::Vec3 to);

} // namespace Vellmora::staff
