// Destroy, Instantiate and DontDestroyOnLoad, and the scene manager's entry points.
#include "engine/core/Log.h"
#include "engine/core/internal/World.h"

#include <unordered_map>

// ---------------------------------------------------------------- destroying

void Object::Destroy(Object* obj, float delay) {
    if (!obj) return;
    World& w = World::Get();
    // The handle reads null if something else destroys the object while the request waits. At game
    // time 10 a delay of 2.5 stores 12.5; a zero or negative delay stores -1.0 in place of a due
    // time.
    w.destroys.push_back({RefBase(obj), delay > 0 ? w.time + delay : -1.0});
}

void Object::DestroyImmediate(Object* obj) { World::Get().DestroyNow(obj); }

void Object::DontDestroyOnLoad(Object* obj) {
    GameObject* go = dynamic_cast<GameObject*>(obj);
    if (!go)
        if (auto* c = dynamic_cast<Component*>(obj)) go = c->gameObject();
    if (!go) return;
    World& w = World::Get();
    // The whole tree moves, so passing a deep child also keeps its parents and siblings.
    GameObject* root = go->transform()->root()->gameObject();
    if (root->scene() == &w.persistent) return;
    if (root->scene() == &w.templates) {
        Log::Warning("DontDestroyOnLoad on the template '", root->name, "' is ignored.");
        return;
    }
    w.SetRootScene(root, &w.persistent);
    w.RefreshActive(root);
}

// ---------------------------------------------------------------- copying

namespace {
using CopyMap = World::CopyMap;

// Points references to copied objects at their copies, descending through lists and structs. A
// target outside the map is left alone, so the copy shares it with the original.
void RemapField(void* field, const TypeDesc* type, const CopyMap& map) {
    switch (type->kind) {
    case FieldKind::ObjectRef:
    case FieldKind::ComponentRef: {
        auto* ref = static_cast<RefBase*>(field);
        Object* target = ref->GetObject();
        if (!target) return;
        auto it = map.find(target);
        if (it != map.end()) ref->Set(it->second);
        return;
    }
    case FieldKind::List: {
        size_t n = type->size(field);
        for (size_t i = 0; i < n; ++i) RemapField(type->at(field, i), type->element, map);
        return;
    }
    case FieldKind::Struct:
        for (auto& f : type->fields) RemapField(f.address(field), f.type, map);
        return;
    default:
        return;
    }
}

} // namespace

// Copies an object and its descendants depth first, recording each original with its copy in the
// map. References still name the originals on return; Copy remaps them once the map is complete,
// because a field may refer to something copied later. The result is still a scene root, so a
// caller that parents it must call RemoveRoot first.
GameObject* World::CopyTree(const GameObject* src, Scene* scene, CopyMap& map) {
    World& w = *this;
    GameObject* dst = w.NewObject(src->name, scene);
    dst->tag = src->tag;
    dst->layer = src->layer;
    dst->activeSelf_ = src->activeSelf();
    map[src] = dst;
    Transform* st = src->transform();
    Transform* dt = dst->transform();
    dt->localPosition_ = st->localPosition();
    dt->localRotation_ = st->localRotation();
    dt->localScale_ = st->localScale();
    map[st] = dt;
    for (Component* c : src->GetComponents()) {
        if (c == st) continue;
        const ClassInfo& cls = c->GetClass();
        if (!cls.create) continue;
        Component* copy = cls.create();
        for (auto& f : cls.fields) f.type->copy(f.address(copy), f.address(c));
        if (auto* sb = dynamic_cast<Behaviour*>(c)) static_cast<Behaviour*>(copy)->enabled.value_ = sb->enabled.value_;
        // The owner is set before OnAttached, so that hook can already reach its object.
        copy->gameObject_ = dst;
        dst->components_.emplace_back(copy);
        copy->OnAttached();
        // Numbers rise in copy order: a parent's behaviours get lower ones than its children's.
        if (auto* b = dynamic_cast<Behaviour*>(copy)) b->seq_ = w.nextSeq++;
        map[c] = copy;
    }
    for (int i = 0; i < st->childCount(); ++i) {
        GameObject* child = CopyTree(st->GetChild(i)->gameObject(), scene, map);
        w.RemoveRoot(child);
        child->transform_->parent_ = dt;
        // Appending in source order keeps sibling indices equal to the original's, which
        // MatchingComponent depends on.
        dt->children_.push_back(child->transform_);
        // Attaching may have computed the child's placement while it had no parent yet.
        child->transform_->MarkDirty();
    }
    return dst;
}

GameObject* World::Copy(const GameObject* original, Transform* parent, const Vector3* position,
                        const Quaternion* rotation, bool worldPositionStays) {
    if (!original) {
        Log::Error("Instantiate: the object to copy is null.");
        return nullptr;
    }
    World& w = *this;
    Scene* scene = w.buildTarget ? w.buildTarget : w.active.get();
    // A parent's scene wins over both the build target and the active scene, so a tree never spans
    // two scenes.
    if (parent) scene = parent->gameObject()->scene();
    CopyMap map;
    // The tree is copied in full before it is attached to the parent, so copying an object under
    // itself does not also copy the new copy.
    GameObject* root = CopyTree(original, scene, map);
    root->name += "(Clone)";
    // The map also holds game objects and transforms; both are skipped, since only the other
    // components have their registered fields remapped.
    for (auto& [from, to] : map) {
        auto* c = dynamic_cast<Component*>(to);
        if (!c || dynamic_cast<Transform*>(c)) continue;
        for (auto& f : c->GetClass().fields) RemapField(f.address(c), f.type, map);
    }
    Transform* t = root->transform();
    if (parent) {
        w.RemoveRoot(root);
        t->parent_ = parent;
        parent->children_.push_back(t);
        // Without worldPositionStays the local values are kept and now count from the new parent.
        // For an unrotated, unscaled parent at x = 10, a root original at x = 1 gives a copy at
        // world x = 11; with the flag it stays at 1. Scale is not adjusted either way.
        if (!position && worldPositionStays) {
            // Keep the original's world placement.
            const Transform* ot = original->transform();
            t->SetPosition(ot->position());
            t->SetRotation(ot->rotation());
        }
    }
    t->MarkDirty();
    if (position) t->SetPosition(*position);
    if (rotation) t->SetRotation(*rotation);
    // This comes last so that the copy becomes active with its references, parent and placement
    // already final.
    w.RefreshActive(root);
    return root;
}

GameObject* Object::Instantiate(const GameObject* original) {
    return World::Get().Copy(original, nullptr, nullptr, nullptr, false);
}

GameObject* Object::Instantiate(const GameObject* original, const Vector3& position, const Quaternion& rotation) {
    return World::Get().Copy(original, nullptr, &position, &rotation, false);
}

GameObject* Object::Instantiate(const GameObject* original, const Vector3& position, const Quaternion& rotation,
                                Transform* parent) {
    return World::Get().Copy(original, parent, &position, &rotation, false);
}

GameObject* Object::Instantiate(const GameObject* original, Transform* parent, bool worldPositionStays) {
    return World::Get().Copy(original, parent, nullptr, nullptr, worldPositionStays);
}

// The component must sit in the tree under originalRoot, and the copy must still have the same
// child order. For a component on child 1 of the root's child 2, the indices are gathered as 1, 2
// and followed in reverse: child 2, then its child 1.
Component* core_detail::MatchingComponent(const GameObject* originalRoot, GameObject* copyRoot,
                                          const Component* inOriginal) {
    if (!copyRoot || !inOriginal) return nullptr;
    // Walk the same child indices down from the copy's root, then pick the same component index.
    std::vector<int> indices;
    for (const Transform* t = inOriginal->transform(); t && t != originalRoot->transform(); t = t->parent())
        indices.push_back(t->GetSiblingIndex());
    Transform* t = copyRoot->transform();
    for (auto it = indices.rbegin(); it != indices.rend(); ++it) t = t->GetChild(*it);
    auto orig = inOriginal->gameObject()->GetComponents();
    auto copy = t->gameObject()->GetComponents();
    // Position in the component list is the only link between the two, so both lists must have the
    // same order; the double bound stops at the shorter one.
    for (size_t i = 0; i < orig.size() && i < copy.size(); ++i)
        if (orig[i] == inOriginal) return copy[i];
    return nullptr;
}

// ---------------------------------------------------------------- scenes

void SceneManager::LoadScene(const std::string& name) {
    auto op = LoadSceneAsync(name);
    // The queue shares this operation with the caller, so a flag set after queuing still reaches
    // it. Nothing is built or activated during this call.
    op->allowSceneActivation = true;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    auto op = std::make_shared<AsyncOperation>();
    op->scene_ = name;
    World::Get().loads.push_back(op);
    return op;
}

bool SceneManager::LoadSceneNow(const std::string& name) {
    World& w = World::Get();
    AsyncOperation op;
    op.scene_ = name;
    // Bypasses the queue and finishes within the call; if the build fails, the scene is not
    // activated.
    if (!w.Build(op)) return false;
    w.Activate(op);
    return true;
}

Scene& SceneManager::GetActiveScene() { return *World::Get().active; }
Scene& SceneManager::GetPersistentScene() { return World::Get().persistent; }
Scene& SceneManager::GetTemplateScene() { return World::Get().templates; }
void SceneManager::SetSceneSource(SceneSource source) { World::Get().source = std::move(source); }
bool SceneManager::HasSceneSource() { return static_cast<bool>(World::Get().source); }

// While the scope lives, copies made without a parent go into the target. Saving the previous
// target lets scopes nest, provided they end in reverse order.
SceneBuildScope::SceneBuildScope(Scene& target) : previous_(World::Get().buildTarget) {
    World::Get().buildTarget = &target;
}
SceneBuildScope::~SceneBuildScope() { World::Get().buildTarget = previous_; }
