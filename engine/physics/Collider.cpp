// The collider base: joining and leaving the physics world, and the PhysicMaterial file loader.
#include "engine/physics/Collider.h"

#include "engine/data/AssetDatabase.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/bullet/PhysicsWorld.h"

#include <nlohmann/json.hpp>

#include <fstream>

using physics_detail::PhysicsWorld;

// Ties a collider's lifetime and flags to the physics world, and reads PhysicMaterial assets from
// JSON. Attaching registers the collider, and the destructor unregisters it if it has a world
// entry. The flag setters store the value and mark the world's structure dirty rather than
// rebuilding anything themselves. The material loader is independent of this and reaches the asset
// database through a static initialiser.
void Collider::Reflect(ClassBuilder<Collider>& c) {
    c.Field("isTrigger", &Collider::isTrigger_);
    c.Field("enabled", &Collider::enabled_);
    c.Field("sharedMaterial", &Collider::sharedMaterial);
}

Collider::~Collider() {
    if (entry_) PhysicsWorld::Get().Unregister(this);
}

void Collider::OnAttached() { PhysicsWorld::Get().Register(this); }

Rigidbody* Collider::attachedRigidbody() const {
    // Once the collider is placed, the entry's body decides, and no body means static. Before that
    // the hierarchy is searched instead.
    if (entry_ && entry_->placed) return entry_->body ? entry_->body->rigidbody : nullptr;
    return gameObject() ? GetComponentInParent<Rigidbody>() : nullptr;
}

void Collider::setEnabled(bool e) {
    // Setting the same value again must not mark the structure dirty for nothing.
    if (enabled_ == e) return;
    enabled_ = e;
    PhysicsWorld::Get().MarkStructureDirty();
}

void Collider::setIsTrigger(bool t) {
    if (isTrigger_ == t) return;
    isTrigger_ = t;
    PhysicsWorld::Get().MarkStructureDirty();
}

bool Collider::InWorldState() const {
    return enabled_ && gameObject() && gameObject()->activeInHierarchy() && !IsBeingDestroyed();
}

namespace {

// A missing key counts as success and leaves the default in out. The order of names must match the
// enum, because the index is cast: 2 and "Maximum" give the same mode, while 7 falls through to
// the error.
bool ReadCombine(const nlohmann::json& j, const char* key, PhysicMaterialCombine& out, const std::string& path) {
    auto it = j.find(key);
    if (it == j.end()) return true;
    static const char* names[] = {"Average", "Minimum", "Maximum", "Multiply"};
    if (it->is_number_integer()) {
        int v = it->get<int>();
        if (v >= 0 && v < 4) {
            out = static_cast<PhysicMaterialCombine>(v);
            return true;
        }
    } else if (it->is_string()) {
        for (int i = 0; i < 4; ++i)
            if (it->get<std::string>() == names[i]) {
                out = static_cast<PhysicMaterialCombine>(i);
                return true;
            }
    }
    Log::Error("PhysicMaterial '", path, "': \"", key, "\" must be Average, Minimum, Maximum or Multiply.");
    return false;
}

std::shared_ptr<Asset> LoadPhysicMaterial(const std::string& path) {
    std::ifstream in(path);
    // With exceptions turned off, malformed text or a file that did not open yields a discarded
    // value, which the next check reports.
    nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        Log::Error("PhysicMaterial '", path, "' is not a JSON object.");
        return nullptr;
    }
    auto m = std::make_shared<PhysicMaterial>();
    auto number = [&](const char* key, float& out) {
        auto it = j.find(key);
        if (it == j.end()) return true;
        if (!it->is_number()) {
            Log::Error("PhysicMaterial '", path, "': \"", key, "\" must be a number.");
            return false;
        }
        out = it->get<float>();
        return true;
    };
    // The chain stops at the first bad key, so one error is logged and the partly filled material
    // is dropped.
    bool ok = number("dynamicFriction", m->dynamicFriction) && number("staticFriction", m->staticFriction) &&
              number("bounciness", m->bounciness) && ReadCombine(j, "frictionCombine", m->frictionCombine, path) &&
              ReadCombine(j, "bounceCombine", m->bounceCombine, path);
    return ok ? m : nullptr;
}

// Initialising this constant runs the lambda, which registers the loader without an explicit call
// from elsewhere.
const bool kLoaderRegistered = [] {
    AssetDatabase::RegisterLoader(PhysicMaterial::AssetTypeName(), &LoadPhysicMaterial);
    return true;
}();

} // namespace
