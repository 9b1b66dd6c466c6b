// NavMeshAgent: a behaviour that walks its object along the navigation mesh, steering round the others.
#pragma once

#include "engine/core/Core.h"
#include "engine/math/Math.h"
#include "engine/nav/NavMesh.h"

// Enabling places the agent at the nearest point of the mesh (moving the object there when
// updatePosition is set); disabling takes it off the mesh and forgets its path.
//
// All agents move together once a frame in the Animation phase, ahead of the other Animation
// hooks: after Update, routines and delayed calls (so a destination set in Update counts that
// frame) and before LateUpdate, by Time::deltaTime(); a time scale of 0 stops them. Before each move an agent whose
// object was moved by other code (or that has updatePosition off) is put back where its object is, so its
// desiredVelocity always steers from where the object actually stands.
class NavMeshAgent : public Behaviour {
    HARROW_CLASS(NavMeshAgent, Behaviour)
public:
    float speed = 3.5f;         // top speed along the path, m/s
    float angularSpeed = 120;   // turn rate of the object towards its heading, degrees/s
    float acceleration = 8;     // m/s^2, also used to brake before the goal
    float stoppingDistance = 0; // stops this far before the destination
    float radius = 0.4f;        // for avoiding other agents
    float height = 1.8f;
    int avoidancePriority = 50; // 0 to 99: the lower, the less it looks out for others, so they give way
    bool updatePosition = true; // the agent moves its object
    bool updateRotation = true; // the agent turns its object towards where it walks
    bool isStopped = false;     // halts on the spot, keeping the path; false resumes it

    // Finds the path now; false (the old path stays) when the agent is not on the mesh or no
    // mesh point lies near the target. A partial path counts.
    bool SetDestination(const Vector3& target);
    // The destination on the mesh of the last successful SetDestination.
    Vector3 destination() const { return destination_; }
    void ResetPath();
    // Moves the agent (and its object) to the nearest mesh point, keeping its destination.
    bool Warp(const Vector3& position);

    bool isOnNavMesh() const;
    // True from a successful SetDestination (arrival keeps it) until ResetPath, disabling, or a
    // re-plan after a warp or a jump that finds no way to the destination.
    bool hasPath() const;
    // Paths are found at once; true only while the agent re-plans a path that went stale.
    bool pathPending() const;
    NavMeshPathStatus pathStatus() const;
    // Along the path from the agent to its end (0 without a path).
    float remainingDistance() const;
    // The velocity the path asks for: towards the next corner at speed, braking before the end.
    Vector3 desiredVelocity() const;
    // The velocity the agent moves with, after avoidance and acceleration.
    Vector3 velocity() const;
    // The agent's own position on the mesh (where the object goes with updatePosition).
    Vector3 nextPosition() const;
    // The corners from the agent to the end of its path.
    NavMeshPath path() const;

    void OnEnable() override;
    void OnDisable() override;
    ~NavMeshAgent() override;

    static void Reflect(ClassBuilder<NavMeshAgent>& c) {
        c.Field("speed", &NavMeshAgent::speed);
        c.Field("angularSpeed", &NavMeshAgent::angularSpeed);
        c.Field("acceleration", &NavMeshAgent::acceleration);
        c.Field("stoppingDistance", &NavMeshAgent::stoppingDistance);
        c.Field("radius", &NavMeshAgent::radius);
        c.Field("height", &NavMeshAgent::height);
        c.Field("avoidancePriority", &NavMeshAgent::avoidancePriority);
        c.Field("updatePosition", &NavMeshAgent::updatePosition);
        c.Field("updateRotation", &NavMeshAgent::updateRotation);
        c.Field("isStopped", &NavMeshAgent::isStopped);
        c.Op("ResetPath", &NavMeshAgent::ResetPath);
    }

private:
    friend class NavSystem;
    int slot_ = -1;           // index in the crowd; -1 when off the mesh
    bool registered_ = false; // in the list of enabled agents
    bool hasPath_ = false;
    bool partial_ = false;
    bool halted_ = false; // isStopped has been applied
    Vector3 destination_; // on the mesh
    Vector3 requested_;   // as asked, for re-planning on a new mesh
    Vector3 written_;     // where the agent last put its object
};
