// GameObject and Component: activation, components, messages and lookup.
#include "engine/core/GameObject.h"

#include "engine/core/ActivationLog.h"
#include "engine/core/Log.h"
#include "engine/core/internal/World.h"

#include <sstream>

// ---------------------------------------------------------------- GameObject

GameObject* GameObject::Create(const std::string& name) {
    World& w = World::Get();
    // While a scene is being built, new objects go into it rather than into the active scene.
    Scene* scene = w.buildTarget ? w.buildTarget : w.active.get();
    GameObject* go = w.NewObject(name, scene);
    // In a scene that is not live the object starts inactive in the hierarchy, although its own
    // flag is on.
    go->activeInHierarchy_ = scene->live_;
    return go;
}

GameObject::~GameObject() = default;

// Changes only the object's own flag; RefreshActive works out what that means in the hierarchy.
// Setting the value it already has does nothing.
void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    World::Get().RefreshActive(this);
}

Component* GameObject::AddComponent(const ClassInfo& cls) {
    if (!cls.create) {
        Log::Error("Can't add ", cls.name, " to '", name, "': the class can't be created on its own.");
        return nullptr;
    }
    // Classes are compared by the address of their ClassInfo. An object has one Transform, so the
    // caller gets the existing one back along with the error.
    if (&cls == &Transform::StaticClass()) {
        Log::Error("'", name, "' already has a Transform.");
        return transform_;
    }
    return World::Get().Attach(this, cls.create());
}

Component* GameObject::AddComponent(const std::string& className) {
    const ClassInfo* cls = ClassRegistry::Find(className);
    if (!cls) {
        Log::Error("Can't add '", className, "' to '", name, "': no component class of that name.");
        return nullptr;
    }
    return AddComponent(*cls);
}

Component* GameObject::GetComponent(const ClassInfo& cls) const {
    // Returns the first match in list order; later components of the same class are reachable only
    // through the calls that return lists.
    for (auto& c : components_)
        if (cls.isInstance(c.get())) return c.get();
    return nullptr;
}

Component* GameObject::GetComponent(const std::string& className) const {
    const ClassInfo* cls = ClassRegistry::Find(className);
    return cls ? GetComponent(*cls) : nullptr;
}

std::vector<Component*> GameObject::GetComponents() const {
    std::vector<Component*> out;
    out.reserve(components_.size());
    for (auto& c : components_) out.push_back(c.get());
    return out;
}

std::string GameObject::path() const {
    std::string p = name;
    // Each parent goes in front: "Muzzle", then "Camera/Muzzle", then "Rig/Camera/Muzzle".
    for (Transform* t = transform_->parent(); t; t = t->parent()) p = t->gameObject()->name + "/" + p;
    return p;
}

// ---------------------------------------------------------------- messages

int World::Deliver(GameObject* go, const std::string& opName, const Value& arg) {
    if (!go->activeInHierarchy_) return 0;
    int received = 0;
    // An operation may destroy or add components, so the loop runs over handles taken beforehand.
    // A destroyed component reads as null and is skipped; one added by an operation does not get
    // this message.
    std::vector<RefBase> comps;
    for (auto& c : go->components_) comps.emplace_back(c.get());
    for (auto& r : comps) {
        auto* c = static_cast<Component*>(r.GetObject());
        if (!c || c->destroying_) continue;
        const OpInfo* op = c->GetClass().FindOp(opName);
        if (!op) continue;
        // Counted before the argument check, so an operation called with the wrong kind of
        // argument logs that error alone and not a missing receiver as well. An operation that
        // takes no argument ignores whatever was sent.
        ++received;
        if (op->arg != ValueKind::None && !arg.ConvertsTo(op->arg)) {
            Log::Error("Failed to call function ", opName, " of class ", c->GetClass().name, ": it takes a ",
                       ValueKindName(op->arg), ", not ", arg.IsNone() ? "nothing" : ValueKindName(arg.kind()), ".");
            continue;
        }
        if (op->isRoutine) {
            // The routine is started under the operation's name, and only on a Behaviour, since a
            // plain Component can't own routines.
            if (auto* b = dynamic_cast<Behaviour*>(c)) b->StartCoroutine(op->routine(c, arg), opName);
        } else {
            op->call(c, arg);
        }
    }
    return received;
}

namespace {
void NoReceiver(const std::string& op, const GameObject* go) {
    Log::Error("SendMessage ", op, " has no receiver! (object '", go->name, "')");
}

// Delivers to go first and then to its children, adding to one shared count, so the caller can
// tell whether anything in the whole tree received the message. An inactive object ends its
// branch.
void Broadcast(World& w, GameObject* go, const std::string& op, const Value& arg, int& received) {
    if (!go->activeInHierarchy()) return;
    RefBase self(go);
    received += w.Deliver(go, op, arg);
    // An operation may have destroyed go, which must not be touched after that.
    if (self.IsNull()) return;
    // The children are noted before any of them is called, because their operations may destroy or
    // reparent siblings and shift the indices.
    std::vector<RefBase> kids;
    for (int i = 0; i < go->transform()->childCount(); ++i)
        kids.emplace_back(go->transform()->GetChild(i)->gameObject());
    for (auto& k : kids)
        if (auto* child = static_cast<GameObject*>(k.GetObject())) Broadcast(w, child, op, arg, received);
}
} // namespace

void GameObject::SendMessage(const std::string& op, const Value& arg, SendMessageOptions options) const {
    int received = World::Get().Deliver(const_cast<GameObject*>(this), op, arg);
    // A count of 0 means no operation ran, so none can have destroyed this object before its name
    // is read for the error.
    if (received == 0 && options == SendMessageOptions::RequireReceiver) NoReceiver(op, this);
}

void GameObject::SendMessage(const std::string& op, SendMessageOptions options) const {
    SendMessage(op, Value{}, options);
}

void GameObject::SendMessageUpwards(const std::string& op, const Value& arg, SendMessageOptions options) const {
    World& w = World::Get();
    int received = 0;
    std::vector<RefBase> chain;
    // The chain is fixed before the first delivery, so a reparenting halfway doesn't change who is
    // called. It starts with this object. Deliver skips inactive objects but the loop goes on, so
    // an active parent can receive what its inactive child sends up.
    for (Transform* t = transform_; t; t = t->parent()) chain.emplace_back(t->gameObject());
    for (auto& r : chain)
        if (auto* go = static_cast<GameObject*>(r.GetObject())) received += w.Deliver(go, op, arg);
    if (received == 0 && options == SendMessageOptions::RequireReceiver) NoReceiver(op, this);
}

void GameObject::BroadcastMessage(const std::string& op, const Value& arg, SendMessageOptions options) const {
    int received = 0;
    Broadcast(World::Get(), const_cast<GameObject*>(this), op, arg, received);
    if (received == 0 && options == SendMessageOptions::RequireReceiver) NoReceiver(op, this);
}

// ---------------------------------------------------------------- lookup

namespace {
// Returns true once visit has, which ends the walk at every level. Without includeInactive an
// inactive object hides its whole subtree. go is used again after visit returns, so visit must
// leave it alive; the child count is read anew each time round because visit may change it.
bool VisitDepthFirst(GameObject* go, bool includeInactive, const std::function<bool(GameObject*)>& visit) {
    if (!includeInactive && !go->activeInHierarchy()) return false;
    if (visit(go)) return true;
    Transform* t = go->transform();
    for (int i = 0; i < t->childCount(); ++i)
        if (VisitDepthFirst(t->GetChild(i)->gameObject(), includeInactive, visit)) return true;
    return false;
}

// The lookups by name and tag: the same order, without a call through std::function per object or
// a copy of the roots (they only read).
template <typename Visit> bool ReadDepthFirst(const GameObject* go, const Visit& visit) {
    if (!go->activeInHierarchy()) return false;
    if (visit(go)) return true;
    const Transform* t = go->transform();
    for (int i = 0, n = t->childCount(); i < n; ++i)
        if (ReadDepthFirst(t->GetChild(i)->gameObject(), visit)) return true;
    return false;
}

template <typename Visit> void ReadRunning(const Visit& visit) {
    World& w = World::Get();
    // The active scene comes before the persistent one, so it wins when both hold a match. The
    // return leaves both loops.
    for (Scene* s : {w.active.get(), &w.persistent})
        for (GameObject* r : s->GetRootGameObjects())
            if (ReadDepthFirst(r, visit)) return;
}

// Stops at the first object for which visit returns true.
void VisitRunning(bool includeInactive, const std::function<bool(GameObject*)>& visit) {
    World& w = World::Get();
    for (Scene* s : {w.active.get(), &w.persistent}) {
        // A copy, so that a root added by visit doesn't disturb the loop.
        std::vector<GameObject*> roots = s->GetRootGameObjects();
        for (GameObject* r : roots)
            if (VisitDepthFirst(r, includeInactive, visit)) return;
    }
}

// Empty parts are dropped: "/Rig//Camera/" gives "Rig" and "Camera". The leading slash is lost
// here, so Find checks for it separately.
std::vector<std::string> SplitPath(const std::string& path) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(path);
    while (std::getline(in, part, '/'))
        if (!part.empty()) parts.push_back(part);
    return parts;
}
} // namespace

void core_detail::ForEachSceneObject(const std::function<void(GameObject*)>& visit, bool includeInactive) {
    VisitRunning(includeInactive, [&](GameObject* go) {
        visit(go);
        // Never true, so the walk reaches every object.
        return false;
    });
}

GameObject* GameObject::Find(const std::string& nameOrPath) {
    if (nameOrPath.find('/') == std::string::npos) {
        const GameObject* found = nullptr;
        ReadRunning([&](const GameObject* go) {
            if (go->name == nameOrPath) found = go;
            return found != nullptr;
        });
        return const_cast<GameObject*>(found);
    }
    // The path holds at least one slash here, so it has a first character.
    bool anchored = nameOrPath[0] == '/';
    std::vector<std::string> parts = SplitPath(nameOrPath);
    // A path of slashes alone names nothing.
    if (parts.empty()) return nullptr;
    std::string rest;
    // For "Rig/Camera/Muzzle", parts[0] is "Rig" and rest becomes "Camera/Muzzle", to be looked up
    // below each object named "Rig".
    for (size_t i = 1; i < parts.size(); ++i) rest += (i > 1 ? "/" : "") + parts[i];
    GameObject* found = nullptr;
    VisitRunning(false, [&](GameObject* go) {
        if (go->name != parts[0]) return false;
        if (anchored && go->transform()->parent()) return false;
        Transform* t = rest.empty() ? go->transform() : go->transform()->Find(rest);
        // The walk has checked only the first object of the path; the one at its end may be
        // switched off. If it is, or if it isn't there, the search goes on with the next object of
        // the first name.
        if (t && t->gameObject()->activeInHierarchy()) found = t->gameObject();
        return found != nullptr;
    });
    return found;
}

namespace {
std::vector<RefBase> gActivationLog;
bool gActivationLogFull = true; // nothing read yet: everything is new
} // namespace

void core_detail::NoteActivationChange(GameObject* go) {
    constexpr size_t kKept = 1024; // a scene load switches thousands: the reader then looks at everything
    // Once full, nothing is noted until the reader has called TakeActivationChanges.
    if (gActivationLogFull) return;
    if (gActivationLog.size() < kKept) {
        gActivationLog.emplace_back(go);
        return;
    }
    // Change number 1025 drops the 1024 kept, since a reader that must look at everything has no
    // use for a partial list.
    gActivationLog.clear();
    gActivationLogFull = true;
}

bool core_detail::TakeActivationChanges(std::vector<RefBase>& out) {
    out.clear();
    // The swap hands the log over without copying, and leaves out's emptied buffer for the next
    // round. An object switched twice is listed twice.
    out.swap(gActivationLog);
    const bool complete = !gActivationLogFull;
    // Noting starts again from here. The first call returns false, as the flag begins set.
    gActivationLogFull = false;
    return complete;
}

GameObject* GameObject::FindWithTag(const std::string& tag) {
    const GameObject* found = nullptr;
    ReadRunning([&](const GameObject* go) {
        if (go->tag == tag) found = go;
        return found != nullptr;
    });
    return const_cast<GameObject*>(found);
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(const std::string& tag) {
    std::vector<GameObject*> out;
    ReadRunning([&](const GameObject* go) {
        if (go->tag == tag) out.push_back(const_cast<GameObject*>(go));
        // Going on after a match collects them all, in the order FindWithTag searches.
        return false;
    });
    return out;
}

// ---------------------------------------------------------------- Component and Behaviour

Component::~Component() = default;

// Null before the component is attached. The name, tag and message calls below have no such check
// and need an attached component.
Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }
const std::string& Component::name() const { return gameObject_->name; }
const std::string& Component::tag() const { return gameObject_->tag; }
bool Component::CompareTag(const std::string& t) const { return gameObject_->tag == t; }

void Component::SendMessage(const std::string& op, const Value& arg, SendMessageOptions options) const {
    gameObject_->SendMessage(op, arg, options);
}
void Component::SendMessageUpwards(const std::string& op, const Value& arg, SendMessageOptions options) const {
    gameObject_->SendMessageUpwards(op, arg, options);
}
void Component::BroadcastMessage(const std::string& op, const Value& arg, SendMessageOptions options) const {
    gameObject_->BroadcastMessage(op, arg, options);
}

Behaviour::~Behaviour() = default;

Behaviour::EnabledFlag& Behaviour::EnabledFlag::operator=(bool on) {
    if (value_ == on) return *this;
    // Stored before any callback runs, so code called from EnableBehaviour or DisableBehaviour
    // reads the new value.
    value_ = on;
    Behaviour* b = owner_;
    GameObject* go = b->gameObject();
    // With no object yet, or during destruction, only the flag changes.
    if (!go || b->IsBeingDestroyed()) return *this;
    World& w = World::Get();
    if (on) {
        // Before Awake, or on an inactive object, the flag is just kept. The last test stops a
        // behaviour that is already running from being enabled twice.
        if (b->awoken_ && go->activeInHierarchy() && !b->activeAndEnabled_) w.EnableBehaviour(b);
    } else if (b->activeAndEnabled_) {
        w.DisableBehaviour(b);
    }
    return *this;
}
