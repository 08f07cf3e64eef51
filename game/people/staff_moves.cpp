/*
 * Small helpers for pacing decisions, judging arrival, feeding the walk animation and starting a
 * walk.
 */
#include "game/people/staff_moves.h"

#include "engine/animation/animator.h"
#include "engine/core/engine.h"
#include "engine/navigation/nav_mesh_agent.h"

namespace Vellmora::staff {

bool DecisionDue(float& lastCheckTime) {
    const float now = engine::Time::time();
    // Exactly half a second is still too early: after a check at 10.0, 10.5 is refused and 10.6
    // passes.
    if (now <= lastCheckTime + kCheckPeriod) return false;
    lastCheckTime = now;
    return true;
}

bool Arrived(engine::Vec3 from, engine::Vec3 to, const engine::NavMeshAgent& agent) {
    const float reach = agent.stoppingDistance() + kArrivalSlack;
    // Squares are compared to spare a root: a stopping distance of 0.5 gives a reach of 0.8, so
    // the limit is 0.64.
    return (to - from).sqrLength() <= reach * reach;
}

void ShowWalk(engine::Animator* animator, const engine::NavMeshAgent* agent) {
    if (animator) animator->setFloat("Speed", agent ? agent->velocity().length() : 0.0f);
}

void WalkTo(engine::NavMeshAgent& agent, engine::Vec3 to) {
    // The cleaner halts its agent on arrival, so the stop must be lifted before a new walk.
    agent.setIsStopped(false);
    agent.setDestination(to);
}

} // namespace Vellmora::staff
