// ParticleSystem: values, playback control, emission from the shapes, and the live-particle access.
#include "engine/render/ParticleSystem.h"

#include "engine/render/Material.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr float kMinDuration = 0.05f; // a shorter cycle would wrap many times per frame
// Picked start lifetimes are raised to this, so no emitted particle begins with a zero or negative
// lifetime.
constexpr float kMinLifetime = 1e-4f;
constexpr int kMaxBurstCycles = 1000;
// Bounds the loop in EmitDue. With a 0.05 s cycle, a 1 s step starting at time 0 plays 8 cycles
// (0.4 s) and drops the other 0.6 s.
constexpr int kMaxWrapsPerStep = 8;
constexpr double kCarryEpsilon = 1e-4; // float frame times must not lose the last particle of a second
} // namespace

// ---------------------------------------------------------------- values

float MinMaxFloat::Evaluate(float t) const {
    if (mode == ParticleSystemCurveMode::Constant) return constant;
    // With t clamped, the result stays between the two constants whichever is larger: 2 and 6 at t
    // 0.25 give 3.
    return Mathf::LerpUnclamped(constantMin, constantMax, Mathf::Clamp01(t));
}

float MinMaxFloat::Pick() const {
    // Returning before the draw means that switching a value between the modes shifts the random
    // sequence for every later draw.
    if (mode == ParticleSystemCurveMode::Constant) return constant;
    return Evaluate(Random::value());
}

void MinMaxFloat::Reflect(StructBuilder<MinMaxFloat>& s) {
    s.Field("mode", &MinMaxFloat::mode);
    s.Field("constant", &MinMaxFloat::constant);
    s.Field("constantMin", &MinMaxFloat::constantMin);
    s.Field("constantMax", &MinMaxFloat::constantMax);
}

Color MinMaxColor::Evaluate(float t) const {
    if (mode == ParticleSystemGradientMode::Color) return color;
    return Color::LerpUnclamped(colorMin, colorMax, Mathf::Clamp01(t));
}

Color MinMaxColor::Pick() const {
    if (mode == ParticleSystemGradientMode::Color) return color;
    // One draw serves the whole colour, so picks lie on the line between colorMin and colorMax;
    // the channels do not vary independently.
    return Evaluate(Random::value());
}

void MinMaxColor::Reflect(StructBuilder<MinMaxColor>& s) {
    s.Field("mode", &MinMaxColor::mode);
    s.Field("color", &MinMaxColor::color);
    s.Field("colorMin", &MinMaxColor::colorMin);
    s.Field("colorMax", &MinMaxColor::colorMax);
}

// ---------------------------------------------------------------- reflection

void ParticleSystem::Burst::Reflect(StructBuilder<Burst>& s) {
    s.Field("time", &Burst::time);
    s.Field("count", &Burst::count);
    s.Field("cycleCount", &Burst::cycleCount);
    s.Field("repeatInterval", &Burst::repeatInterval);
}

void ParticleSystem::MainModule::Reflect(StructBuilder<MainModule>& s) {
    s.Field("duration", &MainModule::duration);
    s.Field("loop", &MainModule::loop);
    s.Field("playOnAwake", &MainModule::playOnAwake);
    s.Field("startDelay", &MainModule::startDelay);
    s.Field("startLifetime", &MainModule::startLifetime);
    s.Field("startSpeed", &MainModule::startSpeed);
    s.Field("startSize", &MainModule::startSize);
    s.Field("startRotation", &MainModule::startRotation);
    s.Field("startColor", &MainModule::startColor);
    s.Field("gravityModifier", &MainModule::gravityModifier);
    s.Field("simulationSpace", &MainModule::simulationSpace);
    s.Field("simulationSpeed", &MainModule::simulationSpeed);
    s.Field("useUnscaledTime", &MainModule::useUnscaledTime);
    s.Field("maxParticles", &MainModule::maxParticles);
}

void ParticleSystem::EmissionModule::Reflect(StructBuilder<EmissionModule>& s) {
    s.Field("enabled", &EmissionModule::enabled);
    s.Field("rateOverTime", &EmissionModule::rateOverTime);
    s.Field("rateOverDistance", &EmissionModule::rateOverDistance);
    s.Field("bursts", &EmissionModule::bursts);
}

void ParticleSystem::ShapeModule::Reflect(StructBuilder<ShapeModule>& s) {
    s.Field("enabled", &ShapeModule::enabled);
    s.Field("shapeType", &ShapeModule::shapeType);
    s.Field("angle", &ShapeModule::angle);
    s.Field("radius", &ShapeModule::radius);
    s.Field("radiusThickness", &ShapeModule::radiusThickness);
    s.Field("position", &ShapeModule::position);
    s.Field("rotation", &ShapeModule::rotation);
    s.Field("scale", &ShapeModule::scale);
}

void ParticleSystem::ColorOverLifetimeModule::Reflect(StructBuilder<ColorOverLifetimeModule>& s) {
    s.Field("enabled", &ColorOverLifetimeModule::enabled);
    s.Field("startColor", &ColorOverLifetimeModule::startColor);
    s.Field("endColor", &ColorOverLifetimeModule::endColor);
}

void ParticleSystem::SizeOverLifetimeModule::Reflect(StructBuilder<SizeOverLifetimeModule>& s) {
    s.Field("enabled", &SizeOverLifetimeModule::enabled);
    s.Field("size", &SizeOverLifetimeModule::size);
}

void ParticleSystem::CollisionModule::Reflect(StructBuilder<CollisionModule>& s) {
    s.Field("enabled", &CollisionModule::enabled);
    s.Field("type", &CollisionModule::type);
    s.Field("mode", &CollisionModule::mode);
    s.Field("collidesWith", &CollisionModule::collidesWith);
    s.Field("bounce", &CollisionModule::bounce);
    s.Field("dampen", &CollisionModule::dampen);
    s.Field("lifetimeLoss", &CollisionModule::lifetimeLoss);
    s.Field("radiusScale", &CollisionModule::radiusScale);
    s.Field("sendCollisionMessages", &CollisionModule::sendCollisionMessages);
}

// The material is the renderer's class, set from code; copies of the object share it.
void ParticleSystem::RendererModule::Reflect(StructBuilder<RendererModule>& s) {
    s.Field("renderMode", &RendererModule::renderMode);
    s.Field("lengthScale", &RendererModule::lengthScale);
    s.Field("velocityScale", &RendererModule::velocityScale);
    s.Field("additive", &RendererModule::additive);
    s.Field("material", &RendererModule::material);
}

void ParticleSystem::Reflect(ClassBuilder<ParticleSystem>& c) {
    // These names are the keys scene JSON uses for the modules, so a rename here must be matched
    // in the scenes. Only settings are registered; live particles and playback state are not.
    c.Field("main", &ParticleSystem::main);
    c.Field("emission", &ParticleSystem::emission);
    c.Field("shape", &ParticleSystem::shape);
    c.Field("colorOverLifetime", &ParticleSystem::colorOverLifetime);
    c.Field("sizeOverLifetime", &ParticleSystem::sizeOverLifetime);
    c.Field("collision", &ParticleSystem::collision);
    c.Field("renderer", &ParticleSystem::renderer);
}

// ---------------------------------------------------------------- lifecycle and control

void ParticleSystem::OnEnable() {
    // Forgets the old position even when playOnAwake is off, so a move made while disabled does
    // not count towards rateOverDistance.
    hasLastPosition_ = false;
    // Without playOnAwake nothing else is touched: a system disabled in mid-play carries on with
    // its particles and cycle time.
    if (!main.playOnAwake) return;
    particles_.clear();
    // Play returns early for a system that is already playing, so the flag has to be down for the
    // restart to happen.
    playing_ = false;
    paused_ = false;
    Play(false);
}

template <typename F> void ParticleSystem::ForHierarchy(bool withChildren, F&& fn) {
    // Visits this component first. Other systems on the same object are not visited, because the
    // walk begins at the children.
    fn(*this);
    if (!withChildren) return;
    // Depth first over the transforms below; each child's own systems, in component order.
    struct Walk {
        static void Down(Transform* t, F& f) {
            // Children are indexed live during the walk, so fn must not add, remove or reorder
            // them.
            for (int i = 0; i < t->childCount(); ++i) {
                Transform* child = t->GetChild(i);
                for (ParticleSystem* ps : child->gameObject()->GetComponents<ParticleSystem>()) f(*ps);
                Down(child, f);
            }
        }
    };
    Walk::Down(transform(), fn);
}

void ParticleSystem::Play(bool withChildren) {
    ForHierarchy(withChildren, [](ParticleSystem& ps) {
        // Cleared before the early return, which is how a paused system resumes with its time,
        // delay and burst counts intact.
        ps.paused_ = false;
        // A one-shot whose cycle is over but whose particles are still alive has playing_ set, so
        // Play does not restart it.
        if (ps.playing_) return;
        ps.playing_ = true;
        ps.finished_ = false;
        ps.time_ = 0;
        // Drawn once per start, not per cycle; a looping system waits only before its first cycle.
        // Negative picks mean no delay.
        ps.delay_ = std::max(0.0f, ps.main.startDelay.Pick());
        ps.rateCarry_ = 0;
        ps.burstFired_.assign(ps.emission.bursts.size(), 0);
        ps.hasLastPosition_ = false;
    });
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior stopBehavior) {
    ForHierarchy(withChildren, [stopBehavior](ParticleSystem& ps) {
        // The delay, rate carry and burst counts stay as they are here; Play sets them afresh
        // before they are used again.
        ps.playing_ = false;
        ps.paused_ = false;
        ps.finished_ = false;
        ps.time_ = 0;
        if (stopBehavior == ParticleSystemStopBehavior::StopEmittingAndClear) ps.particles_.clear();
    });
}

void ParticleSystem::Pause(bool withChildren) {
    // Also set on a stopped system, whose isStopped() is then false until Play or Stop. Play
    // starts such a system from the beginning, since playing_ is still false.
    ForHierarchy(withChildren, [](ParticleSystem& ps) { ps.paused_ = true; });
}

void ParticleSystem::Clear(bool withChildren) {
    ForHierarchy(withChildren, [](ParticleSystem& ps) { ps.particles_.clear(); });
}

// A negative maxParticles gives 0, and 70000 gives 65536.
int ParticleSystem::Capacity() const { return std::clamp(main.maxParticles, 0, kMaxParticlesLimit); }

// ---------------------------------------------------------------- emission

// Samples the shape: a start point and a unit direction in the shape's own frame.
static void SampleShape(const ParticleSystem::ShapeModule& shape, Vector3& point, Vector3& dir) {
    point = Vector3::zero();
    dir = Vector3::forward();
    // A disabled shape also skips its rotation and position, leaving the transform's origin and
    // +z.
    if (!shape.enabled) return;
    const float thickness = Mathf::Clamp01(shape.radiusThickness);
    const float radius = std::max(0.0f, shape.radius);
    switch (shape.shapeType) {
    case ParticleSystemShapeType::Sphere:
    case ParticleSystemShapeType::Hemisphere: {
        dir = Random::onUnitSphere();
        // Mirroring the lower half upwards keeps the directions uniform over the hemisphere
        // without a second draw.
        if (shape.shapeType == ParticleSystemShapeType::Hemisphere) dir.z = std::fabs(dir.z);
        // The cube root makes the points uniform in volume at thickness 1. Thickness 0 always
        // gives the full radius; thickness 0.5 with a draw of 0.125 gives 1 - 0.5 * (1 - 0.5) =
        // 0.75 of it.
        const float r = radius * (1.0f - thickness * (1.0f - std::cbrt(Random::value())));
        point = dir * r;
        break;
    }
    case ParticleSystemShapeType::Cone: {
        const float phi = Random::value() * 2.0f * Mathf::PI;
        // The inner edge as a fraction of the radius, as is u below: 0 is the centre and 1 the
        // rim.
        const float inner = 1.0f - thickness;
        // Area-uniform over the ring between the inner and the outer edge.
        const float u = std::sqrt(Mathf::Lerp(inner * inner, 1.0f, Random::value()));
        const float angle = Mathf::Clamp(shape.angle, 0.0f, 90.0f) * Mathf::Deg2Rad;
        // On a disc the direction opens with the distance from the centre; a point source
        // spreads over the whole cone.
        const float theta = radius > 1e-6f ? angle * u : angle * std::sqrt(Random::value());
        // The same phi places the point and tilts the direction, so each particle leans away from
        // the axis on its own side. With angle 30, radius 2 and u 0.5 it starts 1 unit from the
        // axis and leans 15 degrees.
        const float c = std::cos(phi), s = std::sin(phi);
        point = Vector3(c * u * radius, s * u * radius, 0);
        dir = Vector3(c * std::sin(theta), s * std::sin(theta), std::cos(theta));
        break;
    }
    case ParticleSystemShapeType::Box:
        // One draw per statement: the order of draws must not depend on the compiler.
        point.x = (Random::value() - 0.5f) * shape.scale.x;
        // Centred on the origin: a scale of 4 gives -2 to 2. The direction stays +z as set at the
        // top.
        point.y = (Random::value() - 0.5f) * shape.scale.y;
        point.z = (Random::value() - 0.5f) * shape.scale.z;
        break;
    case ParticleSystemShapeType::Edge:
        point = Vector3((Random::value() * 2.0f - 1.0f) * radius, 0, 0);
        break;
    }
    if (shape.rotation != Vector3::zero()) {
        // Turns about the shape's own origin. The position is added afterwards, so it is not
        // rotated, and the direction is not affected by it.
        const Quaternion q = Quaternion::Euler(shape.rotation);
        point = q * point;
        dir = q * dir;
    }
    point += shape.position;
}

void ParticleSystem::Emit(int count) { EmitNow(count); }

void ParticleSystem::EmitNow(int count) {
    const int cap = Capacity();
    // EmitNow runs on nearly every emitting step, so the flag limits the warning to one per
    // system.
    if (main.maxParticles > kMaxParticlesLimit && !warnedLimit_) {
        warnedLimit_ = true;
        Log::Warning("ParticleSystem on '", gameObject() ? gameObject()->path() : std::string("?"), "': maxParticles ",
                     main.maxParticles, " is above the limit of ", kMaxParticlesLimit, ".");
    }
    // The room left can be negative when maxParticles was lowered below the live count; nothing is
    // emitted then, and no live particle is removed.
    count = std::min(count, cap - particleCount());
    if (count <= 0 || !gameObject()) return;
    // Reserving the full capacity at the first emission keeps the push_back calls below from
    // reallocating, at the cost of memory for particles that may never live.
    if (particles_.capacity() < static_cast<size_t>(cap)) particles_.reserve(static_cast<size_t>(cap));

    // The whole batch uses the transform as it is now; particles due earlier in the step are not
    // spread along the emitter's path.
    const Transform* t = transform();
    const bool local = main.simulationSpace == ParticleSystemSimulationSpace::Local;
    const Matrix4x4& toWorld = t->localToWorldMatrix();
    const Quaternion rotation = t->rotation();
    for (int i = 0; i < count; ++i) {
        Vector3 point, dir;
        SampleShape(shape, point, dir);
        Particle p;
        const float speed = main.startSpeed.Pick();
        if (local) {
            p.position = point;
            p.velocity = dir * speed;
        } else {
            // The position takes the transform's scale, but the velocity is only rotated, so
            // startSpeed is in world units per second here whatever the scale.
            p.position = toWorld.MultiplyPoint3x4(point);
            p.velocity = (rotation * dir) * speed;
        }
        p.startLifetime = std::max(kMinLifetime, main.startLifetime.Pick());
        p.remainingLifetime = p.startLifetime;
        p.startSize = std::max(0.0f, main.startSize.Pick());
        p.rotation = main.startRotation.Pick();
        p.startColor = main.startColor.Pick();
        p.randomSeed = Random::NextBits();
        particles_.push_back(p);
    }
}

void ParticleSystem::FireBursts(float to, int& due) {
    // Bursts may be added or removed while playing. Counts are kept by index, and a new entry
    // starts at 0, so its firings already past in this cycle all come due at once.
    if (burstFired_.size() != emission.bursts.size()) burstFired_.resize(emission.bursts.size(), 0);
    for (size_t i = 0; i < emission.bursts.size(); ++i) {
        const Burst& b = emission.bursts[i];
        const int cycles = std::clamp(b.cycleCount, 1, kMaxBurstCycles);
        const float interval = std::max(0.0f, b.repeatInterval);
        int& fired = burstFired_[i];
        // The comparison is strict: a firing exactly at `to` waits for the next segment, and one
        // at or after the cycle's end never fires. With time 1, interval 0.5 and 3 cycles, firings
        // fall at 1, 1.5 and 2, so `to` 1.6 has fired two.
        while (fired < cycles && b.time + static_cast<float>(fired) * interval < to) {
            // The count is drawn anew for each firing, and a negative one adds nothing.
            due += std::max(0, static_cast<int>(std::floor(b.count.Pick())));
            // Capping inside the loop keeps the sum from overflowing over many large firings.
            due = std::min(due, kMaxParticlesLimit);
            ++fired;
        }
    }
}

void ParticleSystem::EmitDue(float dt) {
    if (!playing_ || paused_ || finished_ || dt <= 0) return;
    if (delay_ > 0) {
        delay_ -= dt;
        if (delay_ > 0) return;
        // The part of the step beyond the delay goes to the cycle: a delay of 0.1 with dt 0.25
        // leaves 0.15.
        dt = -delay_;
        delay_ = 0;
    }

    const float duration = std::max(kMinDuration, main.duration);
    int due = 0;
    float remaining = dt;
    // Each pass plays the step up to the cycle's end, then wraps. With duration 1, time_ 0.9 and
    // remaining 0.3, the first pass covers 0.1, the second 0.2, and time_ ends at 0.2.
    for (int wraps = 0; wraps < kMaxWrapsPerStep; ++wraps) {
        const float end = time_ + remaining;
        const float segmentEnd = std::min(end, duration);
        // If duration was shortened below time_ during play, the segment is 0 and the cycle ends
        // at once.
        const float segment = std::max(0.0f, segmentEnd - time_);
        // Bursts that fall due while emission is off are passed over, not saved up.
        int bursts = 0;
        FireBursts(segmentEnd, bursts);
        if (emission.enabled) {
            // A two-constant rate is drawn again for each segment, so it varies from step to step.
            rateCarry_ += static_cast<double>(std::max(0.0f, emission.rateOverTime.Pick())) * segment;
            due = std::min(due + bursts, kMaxParticlesLimit);
        }
        remaining -= segment;
        time_ = segmentEnd;
        if (end < duration) break;
        if (!main.loop) {
            // Only emission ends here: playing_ stays set for the particles still alive, and what
            // this step gathered is still emitted below.
            finished_ = true;
            time_ = duration;
            break;
        }
        time_ = 0;
        // Must go with the reset of time_, or the bursts would fire in the first cycle only.
        std::fill(burstFired_.begin(), burstFired_.end(), 0);
        if (remaining <= 0) break;
    }

    const Vector3 here = transform()->position();
    // The first step after a start has no earlier position, so it only records one.
    if (emission.enabled && hasLastPosition_) {
        const float rate = std::max(0.0f, emission.rateOverDistance.Pick());
        if (rate > 0) rateCarry_ += static_cast<double>(rate) * Vector3::Distance(here, lastEmitterPosition_);
    }
    // Recorded with emission off too, so distance covered meanwhile is not charged when it is
    // switched back on.
    lastEmitterPosition_ = here;
    hasLastPosition_ = true;

    // The fraction is carried over: a rate of 10 with dt 0.25 owes 2.5, emits 2, and the next step
    // owes 3.0 and emits 3.
    const double whole = std::floor(rateCarry_ + kCarryEpsilon);
    const int space = Capacity() - particleCount();
    if (whole > 0) {
        // The epsilon can leave the carry slightly below zero; later steps make that up, so the
        // long-run rate holds.
        rateCarry_ -= whole;
        // Limited while still a double, because a huge rate could exceed the range of int in the
        // cast.
        due += static_cast<int>(std::min<double>(whole, kMaxParticlesLimit));
    }
    // What does not fit is dropped, not owed.
    EmitNow(std::min(due, space));
}

// ---------------------------------------------------------------- live particles

int ParticleSystem::GetParticles(Particle* buffer, int size) const {
    if (!buffer || size <= 0) return 0;
    const int n = std::min(size, particleCount());
    std::copy_n(particles_.begin(), n, buffer);
    return n;
}

int ParticleSystem::GetParticles(std::vector<Particle>& buffer) const {
    // The vector's size is the limit, not its capacity, and it is never resized: an empty vector
    // receives nothing, so size it to particleCount() first.
    return GetParticles(buffer.data(), static_cast<int>(buffer.size()));
}

void ParticleSystem::SetParticles(const Particle* particles, int count) {
    const int cap = Capacity();
    if (count > cap) {
        Log::Warning("ParticleSystem on '", gameObject() ? gameObject()->path() : std::string("?"),
                     "': SetParticles of ", count, " particles keeps the first ", cap, " (maxParticles).");
        count = cap;
    }
    // Null particles or a negative count clear the system just as 0 does.
    if (!particles || count <= 0) {
        particles_.clear();
        return;
    }
    if (particles_.capacity() < static_cast<size_t>(cap)) particles_.reserve(static_cast<size_t>(cap));
    particles_.assign(particles, particles + count);
}

void ParticleSystem::SetParticles(const std::vector<Particle>& particles, int count) {
    // A count beyond the vector's size is cut to it, so nothing is read past its end.
    SetParticles(particles.data(), std::min(count, static_cast<int>(particles.size())));
}

int ParticleSystem::GetCollisionEvents(GameObject* other, std::vector<ParticleCollisionEvent>& events) const {
    // Emptied before the null check, so earlier contents are lost even when nothing is found.
    events.clear();
    if (!other) return 0;
    for (const Hit& h : hits_)
        if (h.other.get() == other) events.push_back(h.event);
    return static_cast<int>(events.size());
}

ParticleSystem::PhysicsWorld& ParticleSystem::physicsWorld() {
    // Shared by all systems and built on first call, so start-up code can fill it in whatever the
    // order of static initialisation.
    static PhysicsWorld world;
    return world;
}
