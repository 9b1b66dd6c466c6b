// The enemy car's brain: drives the car-physics kit along a route or after a chased target, steers
// round obstacles with six rays, backs out when stuck, obeys brake zones, keeps the car's turret
// on its target and hurts the player it runs into.
#pragma once

#include "engine/core/Core.h"
#include "engine/physics/Physics.h"

#include <functional>
#include <string>
#include <vector>

class GizmoPointInfo;
class NavMeshAgent;
class Rigidbody;
class VehicleController;
class WaypointContainer;
class qm_Turret;
class Vorn_AICarController;

// Route or chase.
enum class AIType : int { FollowWaypoints = 0, ChaseTarget = 1 };

// A class-wide event: handlers are called in the order they subscribed.
class VornAIEvent {
public:
    using Handler = std::function<void(Vorn_AICarController*)>;
    int Subscribe(Handler handler);
    void Unsubscribe(int id);
    bool HasSubscribers() const { return !handlers_.empty(); }
    void Raise(Vorn_AICarController* car) const;

private:
    std::vector<std::pair<int, Handler>> handlers_;
    int nextId_ = 1;
};

class Vorn_AICarController : public Behaviour {
    HARROW_CLASS(Vorn_AICarController, Behaviour)
public:
    Ref<GizmoPointInfo> MyPoint;          // spawning and destination point pair
    Ref<VehicleController> carController; // on the same object, found at start
    Ref<Rigidbody> rigid;
    Ref<WaypointContainer> waypointsContainer; // the route; the scene's first one when not set
    int currentWaypoint = 0;                   // the waypoint being driven to
    Ref<Transform> targetChase;                // chased and aimed at
    std::string targetTag = "Player";          // the turret turns to it once the car is at rest
    bool StartAttact = true;                   // keep the turret on targetChase (false: no target)
    bool StartMoving = true;                   // false holds the car braked
    AIType _AIType = AIType::FollowWaypoints;
    int wideRayLength = 20;  // the two rays at 25 degrees
    int tightRayLength = 20; // the two rays at 7 degrees
    int sideRayLength = 3;   // the two rays at 90 degrees
    int obstacleLayers = Physics::AllLayers;
    float rayInput = 0;      // steering demand of the obstacle rays
    bool raycasting = false; // an obstacle ray counted in the last step
    float resetTime = 0;     // seconds without headway
    float steerInput = 0;    // -1..1, positive right
    float gasInput = 0;      // 0..1
    float brakeInput = 0;    // 0..1
    bool limitSpeed = false; // cut the gas near maximumSpeed
    float maximumSpeed = 100;
    bool smoothedSteer = true;         // ease the vehicle's steering toward the demand
    float maximumSpeedInBrakeZone = 0; // target speed of the brake zone the car is in
    bool inBrakeZone = false;
    int lap = 0; // laps of the route completed
    int totalWaypointPassed = 0;
    int nextWaypointPassRadius = 40; // a waypoint nearer than this counts as passed
    bool ignoreWaypointNow = false;  // obstacle steering overrides the route steering
    Ref<NavMeshAgent> navigator;     // path finder on the child "Navigator"
    Ref<GameObject> detector;        // the child "Detector", kept inactive
    float detectorRadius = 100;
    std::vector<Ref<GameObject>> targetsInZone;
    Ref<qm_Turret> turret; // the first one on the car or its children
    bool dontStop = false; // chasing: the view of the target is blocked, keep driving

    inline static VornAIEvent OnVornAISpawned;
    inline static VornAIEvent OnVornAIDestroyed;

    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;
    void Update() override;
    void FixedUpdate() override;
    void OnTriggerEnter(Collider* other) override;
    void OnTriggerExit(Collider* other) override;
    void OnCollisionEnter(const Collision& collision) override;
    void OnCollisionStay(const Collision& collision) override;

    // Full brake and handbrake; settles the body and, at rest, turns the turret to targetTag.
    void StopCar();
    // Agent destination, waypoint advance and the gas, steering and brake demands.
    void Navigation();
    // The six obstacle rays.
    void FixedRaycasts();
    // Hands the demands to the vehicle controller.
    void FeedVorn();
    // Backs out after 2 s without headway.
    void Resetting();
    void Stop();
    // The object nearest to the car in a straight line (the first of equals); none for none.
    Transform* GetClosestEnemy(const std::vector<GameObject*>& enemies) const;

    // The gas and brake demands inside a brake zone with this target speed.
    static float BrakeZoneGas(float speed, float target);
    static float BrakeZoneBrake(float speed, float target);
    // The share of the gas passed on under the speed limit: all of it up to 90 % of the limit.
    static float SpeedLimitFactor(float speed, float limit);

    static void Reflect(ClassBuilder<Vorn_AICarController>& c);

private:
    bool Controllable() const;
    // How far the front axle sits ahead of the car's pivot.
    float FrontAxleOffset() const;
    // The car's position moved forward to its front axle: where the rays and the navigator start.
    Vector3 Pivot() const;
    void FullBrakeDemands();
    void PassWaypoint(int count);
};
