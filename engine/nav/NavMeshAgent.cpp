// NavMeshAgent: the behaviour's side of the crowd agent it owns while enabled.
#include "engine/nav/NavMeshAgent.h"

#include "engine/core/Log.h"
#include "engine/nav/detour/NavSystem.h"

// NavSystem is given this object's own pointer, so each registration has to be undone before the
// object dies.
void NavMeshAgent::OnEnable() { NavSystem::Get().Register(this); }

void NavMeshAgent::OnDisable() { NavSystem::Get().Unregister(this); }

NavMeshAgent::~NavMeshAgent() {
    // Covers destruction while still enabled. After a normal OnDisable the flag keeps the agent
    // from being removed twice.
    if (registered_) NavSystem::Get().Unregister(this);
}

bool NavMeshAgent::SetDestination(const Vector3& target) {
    NavSystem& nav = NavSystem::Get();
    // Comes before the check below, so that the agent is judged against an up-to-date mesh.
    nav.EnsureMesh();
    if (!isOnNavMesh()) {
        Log::Error("SetDestination on the NavMeshAgent of '", gameObject()->path(),
                   "', which is not on a navigation mesh.");
        return false;
    }
    return nav.Plan(this, target);
}

void NavMeshAgent::ResetPath() { NavSystem::Get().Stop(this); }

bool NavMeshAgent::Warp(const Vector3& position) { return NavSystem::Get().Warp(this, position); }

bool NavMeshAgent::isOnNavMesh() const {
    const dtCrowdAgent* ag = NavSystem::Get().CrowdAgent(this);
    // Having a crowd agent is not enough: Detour can hold one in the invalid state, with no
    // polygon under it.
    return ag && ag->state != DT_CROWDAGENT_STATE_INVALID;
}

bool NavMeshAgent::hasPath() const {
    const dtCrowdAgent* ag = NavSystem::Get().CrowdAgent(this);
    // Both sides must agree: this object's flag and the crowd's target state. A target that
    // failed, or one that is only a velocity, does not count as a path.
    if (!ag || !hasPath_) return false;
    return ag->targetState != DT_CROWDAGENT_TARGET_NONE && ag->targetState != DT_CROWDAGENT_TARGET_FAILED &&
           ag->targetState != DT_CROWDAGENT_TARGET_VELOCITY;
}

bool NavMeshAgent::pathPending() const {
    const dtCrowdAgent* ag = NavSystem::Get().CrowdAgent(this);
    if (!ag || !hasPath_) return false;
    // The three states in which the crowd is still searching. hasPath() is true in them as well,
    // so test this one to tell a settled path from a pending one.
    return ag->targetState == DT_CROWDAGENT_TARGET_REQUESTING ||
           ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

NavMeshPathStatus NavMeshAgent::pathStatus() const {
    if (!hasPath()) return NavMeshPathStatus::PathInvalid;
    return partial_ ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
}

float NavMeshAgent::remainingDistance() const {
    // A result of 0 can mean no path as well as arrival, so check hasPath() before taking it as
    // arrival.
    if (!hasPath()) return 0;
    std::vector<Vector3> corners;
    NavSystem::Get().Corners(this, corners);
    float total = 0;
    for (size_t i = 1; i < corners.size(); ++i) total += Vector3::Distance(corners[i - 1], corners[i]);
    return total;
}

Vector3 NavMeshAgent::desiredVelocity() const {
    const dtCrowdAgent* ag = NavSystem::Get().CrowdAgent(this);
    // Reads isStopped directly, so it drops to zero as soon as the flag is set, while velocity()
    // goes on reporting the crowd's actual motion.
    if (!ag || !hasPath() || isStopped) return Vector3::zero();
    return {ag->dvel[0], ag->dvel[1], ag->dvel[2]};
}

Vector3 NavMeshAgent::velocity() const {
    const dtCrowdAgent* ag = NavSystem::Get().CrowdAgent(this);
    if (!ag) return Vector3::zero();
    return {ag->vel[0], ag->vel[1], ag->vel[2]};
}

Vector3 NavMeshAgent::nextPosition() const {
    const dtCrowdAgent* ag = NavSystem::Get().CrowdAgent(this);
    // Without a crowd agent the object's own position stands in, or zero when there is no object
    // either.
    if (!ag) return gameObject() ? transform()->position() : Vector3::zero();
    return {ag->npos[0], ag->npos[1], ag->npos[2]};
}

// Returns a snapshot: later movement does not update it. Without a path it is empty, with status
// PathInvalid.
NavMeshPath NavMeshAgent::path() const {
    NavMeshPath p;
    if (!hasPath()) return p;
    NavSystem::Get().Corners(this, p.corners);
    p.status = pathStatus();
    return p;
}
