// ParticleSystem: emission from a shape, simulation, world collision with its callbacks, and the
// billboards handed to the renderer.
//
// Frame placement: every active, enabled system simulates once per frame in the Animation phase
// (after Update, routines and delayed calls; before LateUpdate), in creation order. A system's step
// ages and moves its particles, tests each moved particle against the physics world, emits what
// is due, and then sends OnParticleCollision for that step's hits before the next system steps.
// In the Render phase every active system with live particles adds one BillboardBatch to
// BillboardQueue (world space); the queue is emptied when the next frame starts (Input phase),
// its buffers kept for reuse. Inactive or disabled systems neither simulate nor draw and keep
// their particles as they were.
//
// Scene JSON: the modules are struct fields ("main", "emission", "shape", "colorOverLifetime",
// "sizeOverLifetime", "collision", "renderer"); enums are integers (values below).
#pragma once

#include "engine/core/Core.h"
#include "engine/math/Math.h"

#include <cstdint>
#include <memory>
#include <vector>

class Material;
struct BillboardBatch;

enum class ParticleSystemCurveMode { Constant = 0, TwoConstants = 1 };
enum class ParticleSystemGradientMode { Color = 0, TwoColors = 1 };
enum class ParticleSystemSimulationSpace { Local = 0, World = 1 };
enum class ParticleSystemStopBehavior { StopEmittingAndClear = 0, StopEmitting = 1 };
// Cone: a disc of `radius` in the shape's x-y plane, directions opening up to `angle` degrees
// around +z (angle 0 and radius 0 is a straight beam: tracers). Sphere/Hemisphere: outwards from
// the centre (the hemisphere's half is +z). Box: a point inside `scale`, moving along +z.
// Edge: a point on the x axis from -radius to +radius, moving along +z.
enum class ParticleSystemShapeType { Sphere = 0, Hemisphere = 1, Cone = 2, Box = 3, Edge = 4 };
enum class ParticleSystemRenderMode { Billboard = 0, Stretch = 1 };
// Collisions are with the physics world's colliders, in 3D; the enums name what scenes may set.
enum class ParticleSystemCollisionType { World = 1 };
enum class ParticleSystemCollisionMode { Collision3D = 0 };

// A constant, or a random value between two constants drawn for each particle.
struct MinMaxFloat {
    ParticleSystemCurveMode mode = ParticleSystemCurveMode::Constant;
    float constant = 0;
    float constantMin = 0;
    float constantMax = 0;

    MinMaxFloat() = default;
    MinMaxFloat(float value) : constant(value), constantMin(value), constantMax(value) {}
    MinMaxFloat(float min, float max)
        : mode(ParticleSystemCurveMode::TwoConstants), constant(max), constantMin(min), constantMax(max) {}

    // t in 0..1 picks between the two constants; a constant ignores it.
    float Evaluate(float t) const;
    // A fresh draw through Random (no draw for a constant).
    float Pick() const;

    static void Reflect(StructBuilder<MinMaxFloat>& s);
};

// A colour, or a random colour between two, drawn for each particle.
struct MinMaxColor {
    ParticleSystemGradientMode mode = ParticleSystemGradientMode::Color;
    ::Color color = ::Color::white();
    ::Color colorMin = ::Color::white();
    ::Color colorMax = ::Color::white();

    MinMaxColor() = default;
    MinMaxColor(const ::Color& c) : color(c), colorMin(c), colorMax(c) {}
    MinMaxColor(const ::Color& min, const ::Color& max)
        : mode(ParticleSystemGradientMode::TwoColors), color(max), colorMin(min), colorMax(max) {}

    ::Color Evaluate(float t) const;
    ::Color Pick() const;

    static void Reflect(StructBuilder<MinMaxColor>& s);
};

// One particle hitting a collider, in world space.
struct ParticleCollisionEvent {
    Vector3 intersection;
    Vector3 normal;
    Vector3 velocity;        // the particle's velocity as it arrived
    Ref<Component> collider; // the collider hit

    Component* colliderComponent() const { return collider.get(); }
};

class ParticleSystem : public Behaviour {
    HARROW_CLASS(ParticleSystem, Behaviour)

public:
    // No system holds more live particles than this, whatever its maxParticles says.
    static constexpr int kMaxParticlesLimit = 65536;

    // What the particles ask of the physics world. The physics folder sits above this one and fills
    // these in at start-up; unset, particles fall without gravity and pass through everything.
    struct PhysicsWorld {
        Vector3 (*gravity)() = nullptr;
        // The nearest hit of a non-trigger collider on the `layerMask` layers along the ray.
        bool (*raycast)(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                        Vector3& point, Vector3& normal, Component*& collider) = nullptr;
    };
    static PhysicsWorld& physicsWorld();

    // A live particle, in the system's simulation space (local: the system's transform).
    struct Particle {
        Vector3 position;
        Vector3 velocity;
        float remainingLifetime = 0; // seconds; the particle dies at 0
        float startLifetime = 0;
        float startSize = 1;
        float rotation = 0; // degrees about the view axis
        ::Color startColor = ::Color::white();
        uint32_t randomSeed = 0;
    };

    struct Burst {
        float time = 0;               // seconds into each cycle of the system
        MinMaxFloat count = 30;       // particles per firing (rounded down)
        int cycleCount = 1;           // firings per cycle of the system (1..1000)
        float repeatInterval = 0.01f; // seconds between firings

        static void Reflect(StructBuilder<Burst>& s);
    };

    struct MainModule {
        float duration = 5; // seconds of one cycle
        bool loop = true;
        bool playOnAwake = true; // restarts each time the component is enabled
        MinMaxFloat startDelay = 0;
        MinMaxFloat startLifetime = 5;
        MinMaxFloat startSpeed = 5;
        MinMaxFloat startSize = 1;
        MinMaxFloat startRotation = 0; // degrees
        MinMaxColor startColor = ::Color::white();
        float gravityModifier = 0; // times Physics::gravity()
        // Local particles ride with the transform (its scale included); world particles stay
        // where they were emitted.
        ParticleSystemSimulationSpace simulationSpace = ParticleSystemSimulationSpace::Local;
        float simulationSpeed = 1;
        // Unscaled: the system runs on real frame time, through pauses and slow motion.
        bool useUnscaledTime = false;
        int maxParticles = 256;

        static void Reflect(StructBuilder<MainModule>& s);
    };

    struct EmissionModule {
        bool enabled = true;
        MinMaxFloat rateOverTime = 10;    // particles per second
        MinMaxFloat rateOverDistance = 0; // particles per unit the emitter moves
        std::vector<Burst> bursts;

        static void Reflect(StructBuilder<EmissionModule>& s);
    };

    struct ShapeModule {
        bool enabled = true; // off: a point at the origin, emitting along +z
        ParticleSystemShapeType shapeType = ParticleSystemShapeType::Cone;
        float angle = 25; // cone half-angle, degrees
        float radius = 1;
        float radiusThickness = 1;      // 0: on the rim or surface only, 1: anywhere inside
        Vector3 position;               // the shape's placement in the transform's space
        Vector3 rotation;               // Euler degrees
        Vector3 scale = Vector3::one(); // the box's size

        static void Reflect(StructBuilder<ShapeModule>& s);
    };

    // A colour multiplier from birth to death, straight lerp.
    struct ColorOverLifetimeModule {
        bool enabled = false;
        ::Color startColor = ::Color::white();
        ::Color endColor = ::Color::white();

        static void Reflect(StructBuilder<ColorOverLifetimeModule>& s);
    };

    // A size multiplier over the particle's age (0 at birth, 1 at death); no keys means 1.
    struct SizeOverLifetimeModule {
        bool enabled = false;
        AnimationCurve size = AnimationCurve::Linear(0, 1, 1, 1);

        static void Reflect(StructBuilder<SizeOverLifetimeModule>& s);
    };

    // Each step a particle's path from its old to its new position is cast into the physics
    // world (trigger colliders ignored). On a hit it loses lifetimeLoss of its start lifetime
    // (1 kills it), bounces and loses dampen of its speed; with sendCollisionMessages every
    // behaviour of both objects gets OnParticleCollision, once per particle hit.
    struct CollisionModule {
        bool enabled = false;
        ParticleSystemCollisionType type = ParticleSystemCollisionType::World;
        ParticleSystemCollisionMode mode = ParticleSystemCollisionMode::Collision3D;
        int collidesWith = -1; // layer mask
        float bounce = 1;
        float dampen = 0;
        float lifetimeLoss = 0;
        float radiusScale = 1; // collision radius = half the particle's size times this
        bool sendCollisionMessages = false;

        static void Reflect(StructBuilder<CollisionModule>& s);
    };

    // How the particles are drawn. Stretched particles lie along their velocity, with length
    // size * lengthScale + speed * velocityScale.
    struct RendererModule {
        ParticleSystemRenderMode renderMode = ParticleSystemRenderMode::Billboard;
        float lengthScale = 2;
        float velocityScale = 0;
        bool additive = false;
        std::shared_ptr<Material> material; // null: the renderer's soft white dot

        static void Reflect(StructBuilder<RendererModule>& s);
    };

    ParticleSystem();
    ~ParticleSystem() override;

    MainModule main;
    EmissionModule emission;
    ShapeModule shape;
    ColorOverLifetimeModule colorOverLifetime;
    SizeOverLifetimeModule sizeOverLifetime;
    CollisionModule collision;
    RendererModule renderer;

    // Starts (or resumes after Pause) the system; a playing system carries on as it is.
    // withChildren: the systems of the whole hierarchy below too.
    void Play(bool withChildren = true);
    // Ends emission; StopEmitting lets the live particles run out, StopEmittingAndClear removes them.
    void Stop(bool withChildren = true,
              ParticleSystemStopBehavior stopBehavior = ParticleSystemStopBehavior::StopEmitting);
    // Freezes emission and particles until Play.
    void Pause(bool withChildren = true);
    // Removes the live particles; playback goes on.
    void Clear(bool withChildren = true);
    // Emits count particles at once from the shape, playing or not (up to maxParticles).
    void Emit(int count);

    // Playing: started and not stopped; a one-shot system stops once its cycle is over and its
    // last particle has died.
    bool isPlaying() const { return playing_ && !paused_; }
    bool isPaused() const { return paused_; }
    bool isStopped() const { return !playing_ && !paused_; }
    bool isEmitting() const { return playing_ && !paused_ && !finished_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    // Seconds into the current cycle.
    float time() const { return time_; }

    // Copies the live particles, oldest first, as many as the buffer holds; returns how many.
    int GetParticles(Particle* buffer, int size) const;
    int GetParticles(std::vector<Particle>& buffer) const;
    // The system then holds exactly these count particles (0 clears it), up to maxParticles.
    void SetParticles(const Particle* particles, int count);
    void SetParticles(const std::vector<Particle>& particles, int count);

    // This frame's hits on `other`'s colliders (needs sendCollisionMessages); returns how many.
    int GetCollisionEvents(GameObject* other, std::vector<ParticleCollisionEvent>& events) const;

    void OnEnable() override;

    static void Reflect(ClassBuilder<ParticleSystem>& c);

    // The frame's passes over every system (engine hooks; tests and benches may call them).
    static void SimulateAll();
    static void SubmitAll();

private:
    struct Hit {
        ParticleCollisionEvent event;
        Ref<GameObject> other;
    };

    template <typename F> void ForHierarchy(bool withChildren, F&& fn);
    int Capacity() const;
    void Step(float dt);
    void EmitDue(float dt);
    void FireBursts(float to, int& due); // fires every firing due before `to`
    void EmitNow(int count);
    bool Collide(Particle& p, const Vector3& next, bool local, const Matrix4x4& toWorld, const Matrix4x4& toLocal);
    float SizeAt(const Particle& p) const;
    ::Color ColorAt(const Particle& p) const;
    void FillBatch(BillboardBatch& batch) const;
    static void DispatchHits(const Ref<ParticleSystem>& self);

    std::vector<Particle> particles_;
    std::vector<int> burstFired_; // firings of each burst in the current cycle
    std::vector<Hit> hits_;       // this step's hits
    float time_ = 0;
    float delay_ = 0;
    double rateCarry_ = 0; // fractions of a particle owed by the rates
    Vector3 lastEmitterPosition_;
    bool hasLastPosition_ = false;
    bool playing_ = false;
    bool paused_ = false;
    bool finished_ = false; // a one-shot cycle is over
    bool warnedLimit_ = false;
};
