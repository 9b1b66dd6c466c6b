// ParticleSystem: the per-frame step, world collision and its callbacks, the billboards, and the
// engine hooks that run them.
#include "engine/render/BillboardQueue.h"
#include "engine/render/ParticleSystem.h"


#include <algorithm>

namespace {

// Steps the live particle systems once a frame, reports their collisions and turns their particles
// into billboard batches. The Input hook takes back last frame's item buffers, the Animation hook
// steps the systems in registry order, and the Render hook fills one batch for each active system
// that has particles. Step only records collisions in hits_; SimulateAll sends them out once that
// system's step is over, because receivers may destroy objects or systems. The registry holds
// plain pointers that the constructor adds and the destructor removes, so code that runs callbacks
// goes through Ref handles instead.
constexpr float kSkin = 1e-3f;       // a bounced particle rests this far off the surface
constexpr float kMinStretch = 1e-6f; // the queue reads stretch > 0 as "lie along the velocity"

// Every ParticleSystem alive, in creation order: the order systems step and draw in.
std::vector<ParticleSystem*>& Registry() {
    static std::vector<ParticleSystem*> systems;
    return systems;
}

// Item buffers of last frame's batches, reused so a steady frame allocates nothing.
std::vector<std::vector<Billboard>>& ItemPool() {
    static std::vector<std::vector<Billboard>> pool;
    return pool;
}

// The handles SimulateAll walks. Static so its storage is reused; it is filled and emptied within
// one pass.
std::vector<Ref<ParticleSystem>>& StepList() {
    static std::vector<Ref<ParticleSystem>> list;
    return list;
}

bool g_simulating = false;

// Batches live for one frame: taken back (with their buffers) when the next frame starts.
void RecycleQueue() {
    auto& batches = BillboardQueue::Batches();
    auto& pool = ItemPool();
    // The pool stops at one buffer per live system, so it shrinks in step with the scene: with 3
    // systems and 5 returned batches, at most 3 buffers are kept. clear() keeps a buffer's
    // capacity, which is the part worth saving.
    for (BillboardBatch& b : batches)
        if (b.items.capacity() > 0 && pool.size() < Registry().size()) {
            b.items.clear();
            pool.push_back(std::move(b.items));
        }
    BillboardQueue::Clear();
}

// Hands out a pooled buffer, already emptied by RecycleQueue, or a new one when the pool has run
// out.
std::vector<Billboard> TakeItems() {
    auto& pool = ItemPool();
    if (pool.empty()) return {};
    std::vector<Billboard> items = std::move(pool.back());
    pool.pop_back();
    return items;
}

// Share of life used, from 0 to 1: a start lifetime of 4 with 1 remaining gives 0.75. A zero start
// lifetime reads as 0 rather than dividing by it.
float Age(const ParticleSystem::Particle& p) {
    return p.startLifetime > 0 ? Mathf::Clamp01(1.0f - p.remainingLifetime / p.startLifetime) : 0.0f;
}

// OnParticleCollision(other) to every behaviour of `to` that overrides it. Receivers are
// collected first and held by handle: one may destroy another, or either object.
void Deliver(const Ref<GameObject>& to, const Ref<GameObject>& other) {
    GameObject* go = to.get();
    if (!go || !go->activeInHierarchy() || !other) return;
    std::vector<Ref<Behaviour>> receivers;
    for (Component* c : go->GetComponents())
        if (!c->IsBeingDestroyed() && (c->GetClass().callbacks & kHasParticleCollision))
            receivers.emplace_back(static_cast<Behaviour*>(c));
    for (const Ref<Behaviour>& r : receivers) {
        // Looked up again for each receiver, since the one before may have destroyed it; then
        // nobody else is told.
        GameObject* arg = other.get();
        if (!arg) return;
        Behaviour* b = r.get();
        if (!b || b->IsBeingDestroyed() || !b->gameObject()->activeInHierarchy()) continue;
        b->OnParticleCollision(arg);
    }
}

// Registers the hooks during static initialisation. Reset leaves the registry alone, because each
// system takes itself out when destroyed.
const bool registered = [] {
    EngineHooks::Add(
        EnginePhase::Input, [] { RecycleQueue(); }, -500);
    EngineHooks::Add(
        EnginePhase::Animation, [] { ParticleSystem::SimulateAll(); }, 200);
    EngineHooks::Add(
        EnginePhase::Render, [] { ParticleSystem::SubmitAll(); }, 400);
    EngineHooks::Add(EnginePhase::Reset, [] {
        BillboardQueue::Clear();
        ItemPool().clear();
        StepList().clear();
        g_simulating = false;
    });
    return true;
}();

} // namespace

ParticleSystem::ParticleSystem() { Registry().push_back(this); }

// erase/remove keeps the remaining systems in creation order, which stepping and drawing rely on.
ParticleSystem::~ParticleSystem() {
    auto& r = Registry();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

// ---------------------------------------------------------------- the frame

void ParticleSystem::SimulateAll() {
    if (g_simulating) return; // a collision callback asking for another pass gets none
    g_simulating = true;
    // Handles: a callback may destroy any system, or create one (which steps from next frame).
    auto& list = StepList();
    list.clear();
    for (ParticleSystem* ps : Registry()) list.emplace_back(ps);
    for (size_t i = 0; i < list.size(); ++i) {
        ParticleSystem* ps = list[i].get();
        if (!ps) continue;
        // Step, which normally empties hits_, is not run here, so old hits are dropped by hand.
        if (!ps->isActiveAndEnabled()) {
            ps->hits_.clear();
            continue;
        }
        // Unscaled time is capped so that a long stall does not become one huge step. The speed
        // factor comes after the cap: a capped 0.1 at speed 2 steps 0.2. A negative speed counts
        // as 0, which Step treats as no time passing.
        float dt = ps->main.useUnscaledTime ? std::min(Time::unscaledDeltaTime(), Time::maximumDeltaTime())
                                            : Time::deltaTime();
        dt *= std::max(0.0f, ps->main.simulationSpeed);
        ps->Step(dt);
        // ps may be dangling after this call, so the handle is passed and ps is not used again.
        if (!ps->hits_.empty()) DispatchHits(list[i]);
    }
    list.clear();
    g_simulating = false;
}

void ParticleSystem::SubmitAll() {
    auto& batches = BillboardQueue::Batches();
    for (ParticleSystem* ps : Registry()) {
        if (!ps->isActiveAndEnabled() || ps->particles_.empty()) continue;
        BillboardBatch batch;
        batch.items = TakeItems();
        ps->FillBatch(batch);
        batches.push_back(std::move(batch));
    }
}

// Trims to capacity, moves what is alive, then emits. hits_ is emptied even when paused, or
// SimulateAll would deliver the previous step's hits again.
void ParticleSystem::Step(float dt) {
    hits_.clear();
    if (paused_ || dt <= 0) return;
    const int cap = Capacity();
    // Particles are stored oldest first, so cutting the tail drops the newest: 120 with a cap of
    // 100 lose the last 20.
    if (particleCount() > cap) particles_.resize(static_cast<size_t>(cap));

    if (!particles_.empty()) {
        const Transform* t = transform();
        const bool local = main.simulationSpace == ParticleSystemSimulationSpace::Local;
        const Matrix4x4 toWorld = t->localToWorldMatrix();
        const Matrix4x4 toLocal = local ? toWorld.inverse() : Matrix4x4::identity();
        const PhysicsWorld& world = physicsWorld();
        Vector3 gravity = (world.gravity ? world.gravity() : Vector3::zero()) * main.gravityModifier;
        // Gravity is a world direction; local particles need it in their own space, or it would
        // turn with the object.
        if (local) gravity = toLocal.MultiplyVector(gravity);
        const bool collide = collision.enabled;
        // One pass ages, moves and compacts, keeping the oldest-first order.
        size_t kept = 0;
        const Vector3 gravityStep = gravity * dt;
        const size_t count = particles_.size();
        for (size_t i = 0; i < count; ++i) {
            Particle& p = particles_[i];
            // Ageing comes first, so a particle that expires in this step neither moves nor
            // collides.
            p.remainingLifetime -= dt;
            if (p.remainingLifetime <= 0) continue;
            // Velocity changes before position: from rest, gravity -10 and dt 0.1 give velocity -1
            // and a move of -0.1.
            p.velocity += gravityStep;
            const Vector3 next = p.position + p.velocity * dt;
            if (collide) {
                if (!Collide(p, next, local, toWorld, toLocal)) continue;
            } else {
                p.position = next;
            }
            // kept never exceeds i, so the copy cannot overwrite a particle still to be visited.
            // If the second of three dies, the third moves into its slot.
            if (kept != i) particles_[kept] = p;
            ++kept;
        }
        particles_.resize(kept);
    }

    EmitDue(dt);
    // A finished system counts as playing until its last particle is gone.
    if (playing_ && finished_ && particles_.empty()) {
        playing_ = false;
        finished_ = false;
    }
}

// Sweeps a particle along this step's path in world space and writes the result back in its own
// space. Returns false when the hit used up its life, and the caller then drops it.
bool ParticleSystem::Collide(Particle& p, const Vector3& next, bool local, const Matrix4x4& toWorld,
                             const Matrix4x4& toLocal) {
    const Vector3 from = local ? toWorld.MultiplyPoint3x4(p.position) : p.position;
    const Vector3 to = local ? toWorld.MultiplyPoint3x4(next) : next;
    const Vector3 path = to - from;
    const float length = path.magnitude();
    // Too short a path has no usable direction to divide out for the ray.
    if (length < 1e-6f) {
        p.position = next;
        return true;
    }
    const float radius = 0.5f * SizeAt(p) * std::max(0.0f, collision.radiusScale);
    struct {
        Vector3 point, normal;
        Component* collider = nullptr;
    } hit;
    const PhysicsWorld& world = physicsWorld();
    // The ray reaches one radius beyond the path, so the particle's edge meets the surface, not
    // its centre: a path of 0.2 with radius 0.1 finds a wall 0.25 away. With no raycast installed,
    // particles pass through everything.
    if (!world.raycast || !world.raycast(from, path / length, length + radius, collision.collidesWith, hit.point,
                                         hit.normal, hit.collider)) {
        p.position = next;
        return true;
    }

    Vector3 velocity = local ? toWorld.MultiplyVector(p.velocity) : p.velocity;
    // Recorded before the lifetime loss and the bounce, so a particle killed by this hit still
    // reports it, with its incoming velocity.
    if (collision.sendCollisionMessages && hit.collider) {
        Hit h;
        h.event.intersection = hit.point;
        h.event.normal = hit.normal;
        h.event.velocity = velocity;
        h.event.collider = hit.collider;
        h.other = hit.collider->gameObject();
        hits_.push_back(h);
    }

    // The loss is a share of the start lifetime, not of what remains: 0.25 of a lifetime of 4
    // takes 1 second per hit.
    p.remainingLifetime -= Mathf::Clamp01(collision.lifetimeLoss) * p.startLifetime;
    if (p.remainingLifetime <= 0) return false;

    const Vector3 n = hit.normal;
    const float into = Vector3::Dot(velocity, n);
    if (into < 0) {
        const Vector3 normalPart = n * into;
        // Removes the part heading into the surface and returns it scaled by bounce, then dampens
        // the whole. Velocity (3, -4, 0) on a floor with bounce 0.5 becomes (3, 2, 0); dampen 0.5
        // makes it (1.5, 1, 0).
        velocity = (velocity - normalPart - normalPart * std::max(0.0f, collision.bounce)) *
                   (1.0f - Mathf::Clamp01(collision.dampen));
    }
    // The rest of this step's path after the hit is dropped; the particle waits just off the
    // surface until the next step.
    const Vector3 rest = hit.point + n * (radius + kSkin);
    p.position = local ? toLocal.MultiplyPoint3x4(rest) : rest;
    p.velocity = local ? toLocal.MultiplyVector(velocity) : velocity;
    return true;
}

// Hits go out after the whole step, so a receiver sees the system in a settled state. Each hit
// reaches the system's object (with the hit object) and then the hit object (with the system's).
void ParticleSystem::DispatchHits(const Ref<ParticleSystem>& self) {
    // System and hit count are checked afresh each round, since a callback may destroy the system.
    // The handles are copied out of hits_ for the same reason.
    for (size_t i = 0;; ++i) {
        ParticleSystem* ps = self.get();
        if (!ps || i >= ps->hits_.size()) return;
        const Ref<GameObject> other = ps->hits_[i].other;
        const Ref<GameObject> mine(ps->gameObject());
        Deliver(mine, other);
        Deliver(other, mine);
    }
}

// ---------------------------------------------------------------- drawing

float ParticleSystem::SizeAt(const Particle& p) const {
    float size = p.startSize;
    // An enabled module with an empty curve leaves the start size unchanged; negative curve values
    // count as 0.
    if (sizeOverLifetime.enabled && sizeOverLifetime.size.length() > 0)
        size *= std::max(0.0f, sizeOverLifetime.size.Evaluate(Age(p)));
    return size;
}

Color ParticleSystem::ColorAt(const Particle& p) const {
    if (!colorOverLifetime.enabled) return p.startColor;
    return p.startColor * Color::Lerp(colorOverLifetime.startColor, colorOverLifetime.endColor, Age(p));
}

// Writes the particles in world space whatever space they are simulated in. The module switches
// are read once, outside the loop, since they are the same for every particle.
void ParticleSystem::FillBatch(BillboardBatch& batch) const {
    batch.material = renderer.material;
    batch.additive = renderer.additive;
    batch.layer = gameObject()->layer;
    const bool local = main.simulationSpace == ParticleSystemSimulationSpace::Local;
    const Matrix4x4& toWorld = transform()->localToWorldMatrix();
    const bool stretched = renderer.renderMode == ParticleSystemRenderMode::Stretch;
    const bool sizing = sizeOverLifetime.enabled && sizeOverLifetime.size.length() > 0;
    const bool tinting = colorOverLifetime.enabled;
    const size_t count = particles_.size();
    batch.items.resize(count);
    Billboard* out = batch.items.data();
    for (size_t i = 0; i < count; ++i) {
        const Particle& p = particles_[i];
        Billboard& b = out[i];
        b.position = local ? toWorld.MultiplyPoint3x4(p.position) : p.position;
        b.velocity = local ? toWorld.MultiplyVector(p.velocity) : p.velocity;
        b.size = sizing ? SizeAt(p) : p.startSize;
        b.rotation = p.rotation;
        b.color = tinting ? ColorAt(p) : p.startColor;
        b.stretch = 0;
        if (stretched) {
            const float speed = b.velocity.magnitude();
            if (speed > 1e-5f) {
                // Stretch is the extra length per unit of speed. Size 1, lengthScale 2, speed 4
                // and velocityScale 0.5 give a length of 4 and a stretch of 0.75. When length is
                // no greater than size, the floor still keeps the billboard along its velocity.
                const float length = b.size * renderer.lengthScale + speed * renderer.velocityScale;
                b.stretch = std::max(kMinStretch, (length - b.size) / speed);
            }
        }
    }
}
