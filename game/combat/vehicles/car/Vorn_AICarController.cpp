// The enemy car's brain: start-up, the frame and physics steps and the driving rules.
#include "game/combat/vehicles/car/Vorn_AICarController.h"

#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/Collision.h"
#include "engine/physics/vehicle/BrakeZone.h"
#include "engine/physics/vehicle/VehicleController.h"
#include "engine/physics/vehicle/WaypointContainer.h"
#include "engine/render/Camera.h"
#include "game/combat/Layers.h"
#include "game/combat/effects/Kesh_CameraShake.h"
#include "game/combat/player/FPSPlayer.h"
#include "game/combat/player/LeanColliderDamage.h"
#include "game/combat/vehicles/GizmoPointInfo.h"
#include "game/combat/vehicles/qm_Turret.h"

#include <algorithm>
#include <cmath>

// Ids count up from 1 and are not reused, so an id kept after its handler is gone cannot remove a
// later one. The caller has to keep the id, because std::function objects cannot be compared to
// find a handler again. An empty handler is stored and counts for HasSubscribers, but Raise skips
// it.
int VornAIEvent::Subscribe(Handler handler) {
    int id = nextId_++;
    handlers_.emplace_back(id, std::move(handler));
    return id;
}

// An unknown id removes nothing, and the remaining handlers keep their calling order.
void VornAIEvent::Unsubscribe(int id) {
    std::erase_if(handlers_, [id](const auto& h) { return h.first == id; });
}

// Because a copy is walked, a handler removed during the round is still called in that round, and
// one added during it first hears the next raise.
void VornAIEvent::Raise(Vorn_AICarController* car) const {
    // A handler may unsubscribe while it runs: walk a copy.
    auto handlers = handlers_;
    for (const auto& h : handlers)
        if (h.second) h.second(car);
}

// The names are plain strings that the compiler does not check against the members: renaming a
// member leaves its registered name as it was, and a new field or operation needs its own line
// here.
void Vorn_AICarController::Reflect(ClassBuilder<Vorn_AICarController>& c) {
    c.Field("MyPoint", &Vorn_AICarController::MyPoint);
    c.Field("carController", &Vorn_AICarController::carController);
    c.Field("rigid", &Vorn_AICarController::rigid);
    c.Field("waypointsContainer", &Vorn_AICarController::waypointsContainer);
    c.Field("currentWaypoint", &Vorn_AICarController::currentWaypoint);
    c.Field("targetChase", &Vorn_AICarController::targetChase);
    c.Field("targetTag", &Vorn_AICarController::targetTag);
    c.Field("StartAttact", &Vorn_AICarController::StartAttact);
    c.Field("StartMoving", &Vorn_AICarController::StartMoving);
    c.Field("_AIType", &Vorn_AICarController::_AIType);
    c.Field("wideRayLength", &Vorn_AICarController::wideRayLength);
    c.Field("tightRayLength", &Vorn_AICarController::tightRayLength);
    c.Field("sideRayLength", &Vorn_AICarController::sideRayLength);
    c.Field("obstacleLayers", &Vorn_AICarController::obstacleLayers);
    c.Field("rayInput", &Vorn_AICarController::rayInput);
    c.Field("raycasting", &Vorn_AICarController::raycasting);
    c.Field("resetTime", &Vorn_AICarController::resetTime);
    c.Field("steerInput", &Vorn_AICarController::steerInput);
    c.Field("gasInput", &Vorn_AICarController::gasInput);
    c.Field("brakeInput", &Vorn_AICarController::brakeInput);
    c.Field("limitSpeed", &Vorn_AICarController::limitSpeed);
    c.Field("maximumSpeed", &Vorn_AICarController::maximumSpeed);
    c.Field("smoothedSteer", &Vorn_AICarController::smoothedSteer);
    c.Field("maximumSpeedInBrakeZone", &Vorn_AICarController::maximumSpeedInBrakeZone);
    c.Field("inBrakeZone", &Vorn_AICarController::inBrakeZone);
    c.Field("lap", &Vorn_AICarController::lap);
    c.Field("totalWaypointPassed", &Vorn_AICarController::totalWaypointPassed);
    c.Field("nextWaypointPassRadius", &Vorn_AICarController::nextWaypointPassRadius);
    c.Field("ignoreWaypointNow", &Vorn_AICarController::ignoreWaypointNow);
    c.Field("navigator", &Vorn_AICarController::navigator);
    c.Field("detector", &Vorn_AICarController::detector);
    c.Field("detectorRadius", &Vorn_AICarController::detectorRadius);
    c.Field("targetsInZone", &Vorn_AICarController::targetsInZone);
    c.Field("turret", &Vorn_AICarController::turret);
    c.Field("dontStop", &Vorn_AICarController::dontStop);
    c.Op("StopCar", &Vorn_AICarController::StopCar);
    c.Op("Navigation", &Vorn_AICarController::Navigation);
    c.Op("FixedRaycasts", &Vorn_AICarController::FixedRaycasts);
    c.Op("FeedVorn", &Vorn_AICarController::FeedVorn);
    c.Op("Resetting", &Vorn_AICarController::Resetting);
    c.Op("Stop", &Vorn_AICarController::Stop);
}

namespace {

// The navigator's path is all the brain asks of it: a nimble agent that never holds the car back.
void SetUpNavigator(NavMeshAgent* agent) {
    agent->radius = 1;
    // Navigation turns the sideways part of the agent's desired velocity into a steering demand,
    // so this speed also sets how sharply the car steers: a higher value would reach full lock at
    // smaller angles.
    agent->speed = 1;
    agent->angularSpeed = 100000;
    agent->acceleration = 100000;
    agent->height = 1;
    agent->avoidancePriority = 99;
}

} // namespace

// Every part looked up here may be absent. The later steps test each reference before using it, so
// a car without a turret or a route still gets through start-up.
void Vorn_AICarController::Start() {
    turret = GetComponentInChildren<qm_Turret>();
    carController = GetComponent<VehicleController>();
    if (carController) carController->externalController = true;
    rigid = GetComponent<Rigidbody>();
    if (!waypointsContainer) waypointsContainer = Object::FindObjectOfType<WaypointContainer>();

    GameObject* nav = GameObject::Create("Navigator");
    nav->transform()->SetParent(transform(), false);
    nav->transform()->SetLocalPosition(Vector3::zero());
    navigator = nav->AddComponent<NavMeshAgent>();
    SetUpNavigator(navigator.get());

    GameObject* det = GameObject::Create("Detector");
    det->layer = layers::kCarDetector;
    det->transform()->SetParent(transform(), false);
    det->transform()->SetLocalPosition(Vector3::zero());
    auto* sphere = det->AddComponent<SphereCollider>();
    sphere->setIsTrigger(true);
    sphere->radius = detectorRadius;
    // The sphere is configured first and then switched off with its object, so the trigger detects
    // nothing until something activates the child.
    det->SetActive(false);
    detector = det;
}

// Raised on each enabling, so a car that is switched off and on again is reported again.
void Vorn_AICarController::OnEnable() {
    if (OnVornAISpawned.HasSubscribers()) OnVornAISpawned.Raise(this);
}

void Vorn_AICarController::OnDestroy() {
    if (OnVornAIDestroyed.HasSubscribers()) OnVornAIDestroyed.Raise(this);
}

// Without a controller or a front left wheel the offset is 0, and Pivot falls back to the car's
// own position.
float Vorn_AICarController::FrontAxleOffset() const {
    VehicleController* vc = carController.get();
    if (!vc || !vc->frontLeftWheelTransform) return 0;
    return vc->frontLeftWheelTransform->localPosition().z;
}

// With the car at z = 10 facing along +z and an offset of 1.5, the pivot lies at z = 11.5.
Vector3 Vorn_AICarController::Pivot() const {
    return transform()->position() + transform()->forward() * FrontAxleOffset();
}

bool Vorn_AICarController::Controllable() const { return carController && carController->canControl; }

void Vorn_AICarController::Update() {
    if (!Controllable()) return;
    // The agent would otherwise travel along its path by itself. Putting it back at the front axle
    // each frame makes the path start from where the car really is.
    if (navigator) navigator->transform()->SetPosition(Pivot());
    if (_AIType != AIType::ChaseTarget || !targetChase) return;
    Vector3 from = transform()->position();
    Vector3 to = targetChase->position() - from;
    RaycastHit hit;
    // A zero vector has no direction to cast along, so a target at the car's own position is
    // skipped. The ray has no length limit, and when it hits nothing dontStop keeps its last
    // value.
    if (to.sqrMagnitude() > 0 &&
        Physics::Raycast(from, to.normalized(), hit, Physics::kInfinity, ~layers::Bit(layers::kIgnoreRaycast))) {
        GameObject* seen = hit.collider ? hit.collider->gameObject() : nullptr;
        // The player is recognised by a component on the very object that was hit; its parents are
        // not searched.
        bool player = seen && (seen->GetComponent<FPSPlayer>() || seen->GetComponent<LeanColliderDamage>());
        dontStop = !player;
    }
}

// Physics step: the turret is aimed first, then the car is either held by StopCar or driven by the
// four calls at the end. StopCar may replace the turret target chosen here, since it runs later.
void Vorn_AICarController::FixedUpdate() {
    if (!Controllable()) return;
    if (turret) {
        if (!StartAttact)
            turret->Target = nullptr;
        else if (targetChase)
            turret->Target = targetChase.get();
    }
    if (!StartMoving) {
        StopCar();
        return;
    }
    bool drive = false;
    if (_AIType == AIType::FollowWaypoints) {
        drive = true;
    } else if (_AIType == AIType::ChaseTarget && targetChase) {
        // Height is left out of the distance. A target 3 along x and 4 along z is 5 away whatever
        // its altitude, which is not more than 5, so the car stops.
        Vector3 d = targetChase->position() - transform()->position();
        d.y = 0;
        drive = dontStop && d.magnitude() > 5;
    }
    if (!drive) {
        StopCar();
        return;
    }
    VehicleController* vc = carController.get();
    // StopCar leaves the handbrake on, and without this release the car would try to drive against
    // it.
    if (vc->handbrakeInput == 1) vc->handbrakeInput = 0;
    // Forces do not move a kinematic body, so it has to be released before a chase can drive it.
    if (rigid && rigid->isKinematic && _AIType == AIType::ChaseTarget && targetChase) {
        rigid->isKinematic = false;
        if (turret && Vector3::Distance(transform()->position(), targetChase->position()) > 30)
            turret->Target = nullptr;
    }
    // The order matters. Navigation steers with the rayInput of the previous step, FixedRaycasts
    // renews it for the next one, and FeedVorn passes on the demands just computed. Resetting
    // comes last, so a change of direction takes effect from the next step.
    Navigation();
    FixedRaycasts();
    FeedVorn();
    Resetting();
}

void Vorn_AICarController::StopCar() {
    steerInput = 0;
    gasInput = 0;
    brakeInput = 1;
    if (carController) carController->handbrakeInput = 1;
    Rigidbody* body = rigid.get();
    if (!body) return;
    // The slowdown in the last branch only shrinks the velocity by a share and would never reach
    // zero. Below 1 it is cut to zero here, so the rest test that follows passes in the same step.
    if (body->velocity().magnitude() < 1) body->setVelocity(Vector3::zero());
    if (body->velocity().magnitude() < 1 && !body->isKinematic) {
        if (turret)
            if (GameObject* aim = GameObject::FindWithTag(targetTag)) turret->Target = aim->transform();
        // Off and on again within the step: the body forgets whatever it was still carrying.
        body->isKinematic = true;
        body->isKinematic = false;
        body->setVelocity(Vector3::zero());
    } else {
        // With a fixed step of 0.02 s the factor is 0.1, so a speed of 10 becomes 9, then 8.1. The
        // clamp keeps a long step from overshooting into the opposite direction.
        body->setVelocity(Vector3::Lerp(body->velocity(), Vector3::zero(), Mathf::Clamp01(5 * Time::fixedDeltaTime())));
    }
}

// Sets the demands only. Unlike StopCar it touches neither the handbrake nor the body.
void Vorn_AICarController::FullBrakeDemands() {
    steerInput = 0;
    gasInput = 0;
    brakeInput = 1;
}

void Vorn_AICarController::Navigation() {
    VehicleController* vc = carController.get();
    if (!vc) return;
    const float v = vc->speed;
    float n = 0;
    if (navigator) {
        // In the car's own space x points right, so the sign gives the turn direction. A sideways
        // part of 0.4 gives 0.6, and 0.8 gives 1.2, clamped to 1.
        float s = transform()->InverseTransformDirection(navigator->desiredVelocity()).x;
        n = Mathf::Clamp(1.5f * s, -1.0f, 1.0f);
    }
    const bool onMesh = navigator && navigator->isActiveAndEnabled() && navigator->isOnNavMesh();

    if (_AIType == AIType::FollowWaypoints) {
        WaypointContainer* route = waypointsContainer.get();
        if (!route) {
            Log::Error("Waypoints Container Couldn't Found!");
            FullBrakeDemands();
            return;
        }
        const int count = static_cast<int>(route->waypoints.size());
        if (count == 0) {
            Log::Error("Waypoints Container Doesn't Have Any Waypoints!");
            FullBrakeDemands();
            return;
        }
        // The index is a public, registered field and the route can differ in length, so an index
        // outside the list restarts at the first waypoint instead of reading past the end.
        if (currentWaypoint < 0 || currentWaypoint >= count) currentWaypoint = 0;
        Transform* wp = route->waypoints[static_cast<size_t>(currentWaypoint)].get();
        if (wp) {
            Vector3 target = wp->position();
            // The waypoint is lowered or raised to the car's height for the distance test only, so
            // a point on a slope can still be passed. The agent gets the real position.
            target.y = transform()->position().y;
            if (onMesh) navigator->SetDestination(wp->position());
            if (Vector3::Distance(transform()->position(), target) < static_cast<float>(nextWaypointPassRadius))
                PassWaypoint(count);
        } else {
            // A waypoint that was removed from the scene: head for the next one.
            PassWaypoint(count);
        }
    } else if (_AIType == AIType::ChaseTarget) {
        if (!targetChase) {
            FullBrakeDemands();
            return;
        }
        Vector3 target = targetChase->position();
        target.y = transform()->position().y;
        if (onMesh) navigator->SetDestination(target);
    }

    // The first case that applies wins: a gear change cuts the gas even inside a brake zone. In
    // the last case rayInput 0.5 and n = -1 give 1 + 0.05 - 0.1 = 0.95.
    if (vc->changingGear)
        gasInput = 0;
    else if (inBrakeZone)
        gasInput = BrakeZoneGas(v, maximumSpeedInBrakeZone);
    else if (v < 10)
        gasInput = 1;
    else
        gasInput = Mathf::Clamp(1 + std::fabs(rayInput) / 10 - std::fabs(n) / 10, 0.75f, 1.0f);

    // Reversing flips the sign so that the nose still swings the intended way: rayInput 0.3 and n
    // 0.6 give 0.9 forward and -0.9 in reverse.
    steerInput = Mathf::Clamp(rayInput + (ignoreWaypointNow ? 0 : n), -1.0f, 1.0f) * static_cast<float>(vc->direction);

    // Has to follow the steering, because outside a zone the brake grows with it: at speed 30 a
    // steerInput of -0.8 brakes with 0.2.
    if (inBrakeZone)
        brakeInput = BrakeZoneBrake(v, maximumSpeedInBrakeZone);
    else if (v < 25)
        brakeInput = 0;
    else
        brakeInput = 0.25f * std::min(std::fabs(steerInput), 1.0f);
}

// On a route of 4, passing index 3 returns to 0 and adds a lap, while totalWaypointPassed keeps
// counting across laps.
void Vorn_AICarController::PassWaypoint(int count) {
    ++currentWaypoint;
    ++totalWaypointPassed;
    if (currentWaypoint >= count) {
        currentWaypoint = 0;
        ++lap;
    }
}

// A zone that asks for a standstill (target 0) brakes fully instead of dividing by its target.
float Vorn_AICarController::BrakeZoneGas(float speed, float target) {
    // For a target of 20, a speed of 15 gives 0.25 gas, and 20 or more gives none.
    if (target <= 0) return 0;
    return 1 - Mathf::Clamp01(speed / target);
}

float Vorn_AICarController::BrakeZoneBrake(float speed, float target) {
    // For a target of 20, a speed of 25 brakes with 0.25 and 40 or more brakes fully. At or below
    // the target the result is 0.
    if (target <= 0) return 1;
    return Mathf::Clamp01((speed - target) / target);
}

void Vorn_AICarController::FixedRaycasts() {
    struct RayRule {
        float angle;
        int length;
        float base;  // the contribution of an obstacle touching the pivot
        float slope; // added per unit of t
    };
    // Positive angles look right and push left, and the mirrored rays do the opposite. The push
    // fades to 0 at the end of the ray: a hit at 5 on a 25 degree ray of length 20 has t = 0.25
    // and adds -0.5 + 0.125 = -0.375.
    const RayRule rays[6] = {
        {25, wideRayLength, -0.5f, 0.5f}, {-25, wideRayLength, 0.5f, -0.5f}, {7, tightRayLength, -1, 1},
        {-7, tightRayLength, 1, -1},      {90, sideRayLength, -1, 1},        {-90, sideRayLength, 1, -1},
    };
    const Vector3 pivot = Pivot();
    const Quaternion heading = transform()->rotation();
    float sum = 0;
    bool counted = false;
    for (const RayRule& r : rays) {
        // A length of 0 or less switches the ray off and also keeps the division by length below
        // valid.
        if (r.length <= 0) continue;
        const float length = static_cast<float>(r.length);
        Vector3 dir = heading * (Quaternion::Euler(0, r.angle, 0) * Vector3::forward());
        // Neither triggers (brake zones among them) nor the car's own parts count, so neither may
        // hide an obstacle that stands behind them: the nearest hit that counts is taken.
        const RaycastHit* obstacle = nullptr;
        // The loop keeps the first hit that passes its tests, so it counts on the hits arriving
        // nearest first.
        const std::vector<RaycastHit> hits = Physics::RaycastAll(pivot, dir, length, obstacleLayers,
                                                                 QueryTriggerInteraction::Ignore);
        for (const RaycastHit& hit : hits) {
            if (!hit.collider || hit.collider->isTrigger()) continue;
            // The car's own parts are recognised by their root, which works while the car is
            // itself the top of its hierarchy.
            if (hit.transform && hit.transform->root() == transform()) continue;
            obstacle = &hit;
            break;
        }
        if (!obstacle) continue;
        float t = Mathf::Clamp01(obstacle->distance / length);
        sum += r.base + r.slope * t;
        counted = true;
    }
    // A separate flag is needed because equal obstacles on both sides cancel to a sum of 0, which
    // must still count as having seen something.
    if (counted) {
        raycasting = true;
        rayInput = sum;
        // A single 25 degree ray adds at most 0.5 and so cannot override the route alone. A single
        // 7 degree ray does so once the obstacle is nearer than half its length, 10 of 20.
        ignoreWaypointNow = std::fabs(rayInput) > 0.5f;
    } else {
        rayInput = 0;
        raycasting = false;
        ignoreWaypointNow = false;
    }
}

void Vorn_AICarController::FeedVorn() {
    VehicleController* vc = carController.get();
    if (!vc) return;
    const float v = vc->speed;
    const bool forward = vc->direction == 1;
    if (forward) {
        float gas = gasInput;
        if (limitSpeed) gas *= SpeedLimitFactor(v, maximumSpeed);
        vc->gasInput = gas;
    } else {
        vc->gasInput = 0;
    }
    // With a fixed step of 0.02 s the factor is 0.4, so a demand of 1 starting from 0 gives 0.4,
    // then 0.64. The wheels ease over instead of snapping.
    if (smoothedSteer)
        vc->steerInput = Mathf::Lerp(vc->steerInput, steerInput, Mathf::Clamp01(20 * Time::fixedDeltaTime()));
    else
        vc->steerInput = steerInput;
    // In reverse the vehicle's brake pedal is its reverse throttle.
    vc->brakeInput = forward ? brakeInput : gasInput;
}

float Vorn_AICarController::SpeedLimitFactor(float speed, float limit) {
    // A limit of 0 or less passes on no gas and avoids dividing by it. With a limit of 100, speed
    // 90 gives 1, 95 gives 0.5 and 100 gives 0.
    if (limit <= 0) return 0;
    return Mathf::Clamp01(10 * (1 - Mathf::Clamp01(speed / limit)));
}

void Vorn_AICarController::Resetting() {
    VehicleController* vc = carController.get();
    if (!vc) return;
    const float v = vc->speed;
    // Without a body this counts as 0, so the speed alone decides whether the car is stuck.
    float forwardVelocity = rigid ? transform()->InverseTransformDirection(rigid->velocity()).z : 0;
    // Time adds up only in slow steps and is kept between them; it is cleared at 4 s or at a speed
    // of 25.
    if (v <= 5 && forwardVelocity < 1) resetTime += Time::fixedDeltaTime();
    // Reverse is held from 2 s on the timer until it reaches 4 s, then the car tries forward
    // again.
    if (resetTime >= 2) vc->direction = -1;
    if (resetTime >= 4 || v >= 25) {
        resetTime = 0;
        vc->direction = 1;
    }
}

void Vorn_AICarController::Stop() { FullBrakeDemands(); }

Transform* Vorn_AICarController::GetClosestEnemy(const std::vector<GameObject*>& enemies) const {
    Transform* best = nullptr;
    float bestDistance = 0;
    const Vector3 here = transform()->position();
    for (GameObject* e : enemies) {
        if (!e) continue;
        float d = Vector3::Distance(here, e->transform()->position());
        // The first valid entry is taken whatever its distance, so the starting 0 in bestDistance
        // is never compared. Null entries are skipped.
        if (!best || d < bestDistance) {
            best = e->transform();
            bestDistance = d;
        }
    }
    return best;
}

void Vorn_AICarController::OnTriggerEnter(Collider* other) {
    if (!other) return;
    if (auto* zone = other->GetComponent<BrakeZone>()) {
        inBrakeZone = true;
        // A zone entered later replaces the target speed of an earlier one.
        maximumSpeedInBrakeZone = zone->targetSpeed;
    }
}

// Leaving any other kind of trigger must not end the braking, so only an object with a BrakeZone
// clears the state.
void Vorn_AICarController::OnTriggerExit(Collider* other) {
    if (!other || !other->GetComponent<BrakeZone>()) return;
    inBrakeZone = false;
    maximumSpeedInBrakeZone = 0;
}

void Vorn_AICarController::OnCollisionEnter(const Collision& collision) {
    GameObject* other = collision.gameObject;
    if (!other) return;
    // The integer arguments pick whole points of damage for the first impact, unlike the fractions
    // used while contact lasts.
    if (auto* player = other->GetComponent<FPSPlayer>())
        player->ApplyDamage(static_cast<float>(Random::Range(2, 5)), nullptr, false);
    if (auto* lean = other->GetComponent<LeanColliderDamage>())
        lean->ApplyDamage(static_cast<float>(Random::Range(2, 5)));
}

void Vorn_AICarController::OnCollisionStay(const Collision& collision) {
    GameObject* other = collision.gameObject;
    if (!other) return;
    if (auto* player = other->GetComponent<FPSPlayer>()) {
        // The body reported by the collision is preferred; the object's own one is the fallback,
        // and without either no push is given.
        Rigidbody* body = collision.rigidbody ? collision.rigidbody : other->GetComponent<Rigidbody>();
        if (body) body->AddForce(Vector3(700, 0, 0));
        if (Camera* cam = Camera::main())
            if (auto* shake = cam->GetComponent<Kesh_CameraShake>()) shake->enabled = true;
        // This repeats for every physics step in contact, so the amounts are small: at 50 steps a
        // second an average of 0.3 comes to about 15 points a second.
        player->ApplyDamage(Random::Range(0.1f, 0.5f), nullptr, false);
    }
    if (auto* lean = other->GetComponent<LeanColliderDamage>()) lean->ApplyDamage(Random::Range(0.1f, 0.5f));
}
