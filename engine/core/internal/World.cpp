// The object model's run state: lifecycle, per-frame lists, destroys, scene activation and the frame.
#include "engine/core/internal/World.h"

#include "engine/core/ActivationLog.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineHooks.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

#include <algorithm>
#include <unordered_map>

World& World::Get() {
    static World world;
    return world;
}

World::World() {
    active = std::make_shared<Scene>();
    active->live_ = true;
    persistent.name_ = "DontDestroyOnLoad";
    persistent.live_ = true;
    templates.name_ = "Templates";
    templates.live_ = false;
}

// ---------------------------------------------------------------- objects

GameObject* World::NewObject(const std::string& name, Scene* scene) {
    auto* go = new GameObject();
    go->name = name;
    go->worldIndex_ = objects.size();
    objects.push_back(go);
    auto* t = new Transform();
    t->gameObject_ = go;
    go->transform_ = t;
    go->components_.emplace_back(t);
    go->scene_ = scene;
    scene->AddRoot(go);
    return go;
}

Component* World::Attach(GameObject* go, Component* c) {
    c->gameObject_ = go;
    go->components_.emplace_back(c);
    c->OnAttached();
    auto* b = dynamic_cast<Behaviour*>(c);
    if (b) b->seq_ = nextSeq++;
    if (b && go->activeInHierarchy_) BringUp(b, go);
    return c;
}

void World::BringUp(Behaviour* b, GameObject* go) {
    RefBase keep(b), self(go);
    if (!b->awoken_) {
        b->awoken_ = true;
        AddToLists(b);
        b->Awake();
    }
    // Awake may have disabled, deactivated or destroyed it.
    if (!keep.IsNull() && !self.IsNull() && b->enabled.value_ && go->activeInHierarchy_ && !go->destroying_ &&
        !b->activeAndEnabled_)
        EnableBehaviour(b);
}

void World::RefreshActive(GameObject* go) {
    Transform* parent = go->transform_->parent_;
    bool parentActive = parent ? parent->gameObject()->activeInHierarchy_ : (go->scene_ && go->scene_->live_);
    SetActiveRecursive(go, parentActive);
}

void World::SetActiveRecursive(GameObject* go, bool parentActive) {
    std::vector<RefBase> changed;
    MarkActive(go, parentActive, changed);
    RunActiveCallbacks(changed);
}

// Every flag of the subtree changes before any callback runs, so an Awake or OnEnable already sees
// its children (and, on a scene load, the rest of the scene) active.
void World::MarkActive(GameObject* go, bool parentActive, std::vector<RefBase>& changed) {
    bool now = parentActive && go->activeSelf_ && !go->destroying_;
    if (now == go->activeInHierarchy_) return;
    go->activeInHierarchy_ = now;
    ++GameObject::activationChanges_;
    core_detail::NoteActivationChange(go);
    changed.emplace_back(go);
    for (Transform* c : go->transform_->children_) MarkActive(c->gameObject(), now, changed);
}

// Parents first, components in order: Awake then OnEnable, or OnDisable and routine stops. Each object
// is brought in line with its state at that moment, since a callback may have changed it again.
void World::RunActiveCallbacks(const std::vector<RefBase>& changed) {
    std::vector<RefBase> comps;
    for (const RefBase& self : changed) {
        auto* go = static_cast<GameObject*>(self.GetObject());
        if (!go) continue;
        // A snapshot: a callback may add or destroy components of this object.
        comps.clear();
        for (auto& c : go->components_) comps.emplace_back(c.get());
        for (const RefBase& keep : comps) {
            if (self.IsNull()) break;
            auto* b = dynamic_cast<Behaviour*>(static_cast<Component*>(keep.GetObject()));
            if (!b || b->destroying_) continue;
            if (go->activeInHierarchy_) {
                BringUp(b, go);
            } else {
                if (b->activeAndEnabled_) DisableBehaviour(b);
                if (!keep.IsNull()) StopRoutinesOf(b);
            }
        }
    }
}

void World::EnableBehaviour(Behaviour* b) {
    b->activeAndEnabled_ = true;
    b->runnable_ = b->started_;
    b->OnEnable();
    if (!b->started_ && b->activeAndEnabled_) QueueStart(b);
}

void World::DisableBehaviour(Behaviour* b) {
    b->activeAndEnabled_ = false;
    b->runnable_ = false;
    b->OnDisable();
}

void World::QueueStart(Behaviour* b) {
    if (b->startQueued_) return;
    b->startQueued_ = true;
    startQueue.emplace_back(b);
}

void World::RunPendingStarts() {
    // Starts may create objects whose own Start is then due before their first Update.
    for (int pass = 0; pass < 16 && !startQueue.empty(); ++pass) {
        std::vector<RefBase> queue;
        queue.swap(startQueue);
        for (auto& r : queue) {
            auto* b = static_cast<Behaviour*>(r.GetObject());
            if (!b) continue;
            b->startQueued_ = false;
            if (b->started_ || !b->activeAndEnabled_) continue; // queued again when enabled
            b->started_ = true;
            b->runnable_ = true;
            b->Start();
        }
    }
}

// ---------------------------------------------------------------- per-frame lists

void World::AddToLists(Behaviour* b) {
    if (b->inLists_) return;
    const ClassInfo& cls = b->GetClass();
    if (!(cls.callbacks & (kHasFixedUpdate | kHasUpdate | kHasLateUpdate | kHasOnGUI))) return;
    b->inLists_ = true;
    if (iterating) {
        pendingListAdds.push_back(b);
        return;
    }
    if (static_cast<int>(classLists.size()) <= cls.index) classLists.resize(cls.index + 1);
    ClassLists& cl = classLists[cls.index];
    if (!cl.cls) {
        cl.cls = &cls;
        classOrder.push_back(cls.index);
        classOrderDirty = true;
    }
    const uint32_t bits[kListCount] = {kHasFixedUpdate, kHasUpdate, kHasLateUpdate, kHasOnGUI};
    for (int k = 0; k < kListCount; ++k) {
        if (!(cls.callbacks & bits[k])) continue;
        auto& list = cl.lists[k];
        Entry e{b, b->seq_};
        if (list.empty() || list.back().seq < e.seq) {
            list.push_back(e);
        } else {
            auto at = std::lower_bound(list.begin(), list.end(), e.seq,
                                       [](const Entry& x, uint64_t s) { return x.seq < s; });
            list.insert(at, e);
        }
    }
}

void World::RemoveFromLists(Behaviour* b) {
    if (!b->inLists_) return;
    b->inLists_ = false;
    auto pending = std::find(pendingListAdds.begin(), pendingListAdds.end(), b);
    if (pending != pendingListAdds.end()) {
        pendingListAdds.erase(pending);
        return;
    }
    const ClassInfo& cls = b->GetClass();
    if (static_cast<int>(classLists.size()) <= cls.index) return;
    ClassLists& cl = classLists[cls.index];
    for (auto& list : cl.lists) {
        auto at = std::lower_bound(list.begin(), list.end(), b->seq_,
                                   [](const Entry& x, uint64_t s) { return x.seq < s; });
        if (at != list.end() && at->seq == b->seq_) {
            at->behaviour = nullptr;
            cl.holes = true;
        }
    }
}

void World::FlushListAdds() {
    if (iterating || pendingListAdds.empty()) return;
    std::vector<Behaviour*> adds;
    adds.swap(pendingListAdds);
    for (Behaviour* b : adds) {
        b->inLists_ = false;
        AddToLists(b);
    }
}

void World::CompactLists() {
    for (auto& cl : classLists) {
        if (!cl.holes) continue;
        for (auto& list : cl.lists)
            list.erase(std::remove_if(list.begin(), list.end(), [](const Entry& e) { return !e.behaviour; }),
                       list.end());
        cl.holes = false;
    }
}

void World::SortClasses() {
    if (!classOrderDirty) return;
    std::sort(classOrder.begin(), classOrder.end(), [&](int a, int b) {
        const ClassInfo* ca = classLists[a].cls;
        const ClassInfo* cb = classLists[b].cls;
        if (ca->executionOrder != cb->executionOrder) return ca->executionOrder < cb->executionOrder;
        return ca->name < cb->name;
    });
    classOrderDirty = false;
}

template <typename F> void World::RunList(ListKind kind, F&& call) {
    FlushListAdds();
    SortClasses();
    ++iterating;
    for (size_t c = 0; c < classOrder.size(); ++c) {
        auto& list = classLists[classOrder[c]].lists[kind];
        for (size_t i = 0; i < list.size(); ++i) {
            Behaviour* b = list[i].behaviour;
            if (b && b->runnable_) call(b);
        }
    }
    --iterating;
    FlushListAdds();
}

// ---------------------------------------------------------------- destroying

void World::DestroyNow(Object* o) {
    if (!o) return;
    if (auto* go = dynamic_cast<GameObject*>(o)) {
        DestroyGameObject(go);
    } else if (auto* c = dynamic_cast<Component*>(o)) {
        if (dynamic_cast<Transform*>(c)) {
            Log::Error("Can't destroy the Transform of '", c->gameObject()->name, "': destroy the object instead.");
            return;
        }
        DestroyComponent(c);
    }
}

void World::MarkDestroying(GameObject* go) {
    go->destroying_ = true;
    for (Transform* c : go->transform()->children_) MarkDestroying(c->gameObject());
}

void World::CallOnDestroy(GameObject* go) {
    RefBase self(go);
    for (size_t i = 0; i < go->components_.size(); ++i) {
        auto* b = dynamic_cast<Behaviour*>(go->components_[i].get());
        if (b && b->awoken_) {
            b->awoken_ = false;
            b->OnDestroy();
            if (self.IsNull()) return;
        }
    }
    std::vector<RefBase> kids;
    for (Transform* c : go->transform()->children_) kids.emplace_back(c->gameObject());
    for (auto& k : kids)
        if (auto* child = static_cast<GameObject*>(k.GetObject())) CallOnDestroy(child);
}

void World::DestroyGameObject(GameObject* go) {
    if (go->destroying_) return;
    RefBase self(go);
    // Leaving the hierarchy first: OnDisable and routine stops, as for a deactivation.
    SetActiveRecursive(go, false);
    if (self.IsNull()) return;
    MarkDestroying(go);
    CallOnDestroy(go);
    if (self.IsNull()) return;

    if (go->transform_->parent_) {
        auto& sib = go->transform_->parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), go->transform_), sib.end());
        go->transform_->parent_->MarkDirty();
        go->transform_->parent_ = nullptr;
    } else {
        RemoveRoot(go);
    }

    // Depth first: children go before their parent.
    std::vector<GameObject*> order;
    std::vector<GameObject*> stack{go};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        order.push_back(g);
        for (Transform* c : g->transform_->children_) stack.push_back(c->gameObject());
    }
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        GameObject* g = *it;
        for (auto& c : g->components_) {
            c->destroying_ = true;
            if (auto* b = dynamic_cast<Behaviour*>(c.get())) {
                StopRoutinesOf(b);
                RemoveFromLists(b);
            }
        }
        // Components in reverse, the Transform last.
        while (!g->components_.empty()) g->components_.pop_back();
        size_t idx = g->worldIndex_;
        objects[idx] = objects.back();
        objects[idx]->worldIndex_ = idx;
        objects.pop_back();
        delete g;
    }
}

void World::DestroyComponent(Component* c) {
    GameObject* go = c->gameObject();
    if (c->destroying_) return;
    RefBase self(c);
    c->destroying_ = true;
    if (auto* b = dynamic_cast<Behaviour*>(c)) {
        if (b->activeAndEnabled_) DisableBehaviour(b);
        if (b->awoken_) {
            b->awoken_ = false;
            b->OnDestroy();
        }
        if (self.IsNull()) return;
        StopRoutinesOf(b);
        RemoveFromLists(b);
    }
    auto& comps = go->components_;
    for (auto it = comps.begin(); it != comps.end(); ++it)
        if (it->get() == c) {
            comps.erase(it);
            break;
        }
}

void World::ProcessDestroys(bool all) {
    // Destroys asked for by OnDestroy run in the same pass.
    for (int pass = 0; pass < 16; ++pass) {
        std::vector<PendingDestroy> due;
        std::vector<PendingDestroy> later;
        for (auto& d : destroys) (all || d.due <= time ? due : later).push_back(d);
        destroys.swap(later);
        if (due.empty()) break;
        for (auto& d : due) DestroyNow(d.object.GetObject());
    }
}

// ---------------------------------------------------------------- scenes

void World::RemoveRoot(GameObject* go) {
    if (go->scene_) go->scene_->RemoveRoot(go);
}

void Scene::AddRoot(GameObject* go) {
    go->rootIndex_ = roots_.size();
    roots_.push_back(go);
}

void Scene::RemoveRoot(GameObject* go) {
    const size_t at = go->rootIndex_;
    if (at >= roots_.size() || roots_[at] != go) return; // not one of ours
    roots_[at] = nullptr;
    ++holes_;
    // New objects sit at the back, and are the ones most often moved under a parent.
    while (!roots_.empty() && !roots_.back()) {
        roots_.pop_back();
        --holes_;
    }
}

void Scene::Compact() const {
    if (holes_ == 0) return;
    size_t kept = 0;
    for (GameObject* go : roots_) {
        if (!go) continue;
        go->rootIndex_ = kept;
        roots_[kept++] = go;
    }
    roots_.resize(kept);
    holes_ = 0;
}

const std::vector<GameObject*>& Scene::GetRootGameObjects() const {
    Compact();
    return roots_;
}

void Scene::MoveRoot(GameObject* go, int index) {
    Compact();
    const size_t at = go->rootIndex_;
    if (at >= roots_.size() || roots_[at] != go) return;
    roots_.erase(roots_.begin() + static_cast<std::ptrdiff_t>(at));
    index = std::clamp(index, 0, static_cast<int>(roots_.size()));
    roots_.insert(roots_.begin() + index, go);
    for (size_t i = std::min(at, static_cast<size_t>(index)); i < roots_.size(); ++i) roots_[i]->rootIndex_ = i;
}

void World::SetSceneOf(GameObject* go, Scene* scene) {
    go->scene_ = scene;
    for (Transform* c : go->transform()->children_) SetSceneOf(c->gameObject(), scene);
}

void World::SetRootScene(GameObject* root, Scene* scene) {
    RemoveRoot(root);
    SetSceneOf(root, scene);
    scene->AddRoot(root);
}

void World::DestroySceneObjects(Scene& scene) {
    for (int pass = 0; pass < 16 && scene.rootCount() > 0; ++pass) {
        std::vector<RefBase> roots;
        for (GameObject* r : scene.GetRootGameObjects()) roots.emplace_back(r);
        for (auto& r : roots)
            if (auto* go = static_cast<GameObject*>(r.GetObject())) DestroyGameObject(go);
    }
}

bool World::Build(AsyncOperation& op) {
    op.built_ = true;
    if (!source) {
        Log::Error("Scene '", op.scene_, "' couldn't be loaded: no scene source is set.");
        op.failed_ = true;
        op.done_ = true;
        return false;
    }
    auto staged = std::make_shared<Scene>();
    staged->name_ = op.scene_;
    std::string error;
    bool ok;
    {
        SceneBuildScope scope(*staged);
        ok = source(op.scene_, error);
    }
    if (!ok) {
        Log::Error("Scene '", op.scene_, "' couldn't be loaded: ", error.empty() ? "refused" : error);
        DestroySceneObjects(*staged);
        op.failed_ = true;
        op.done_ = true;
        return false;
    }
    op.staged_ = staged;
    op.progress_ = 0.9f;
    return true;
}

void World::Activate(AsyncOperation& op) {
    std::shared_ptr<Scene> old = active;
    DestroySceneObjects(*old);
    active = op.staged_;
    op.staged_.reset();
    active->live_ = true;
    levelLoadTime = time;
    std::vector<RefBase> changed;
    for (GameObject* r : active->GetRootGameObjects()) MarkActive(r, true, changed);
    RunActiveCallbacks(changed);
    op.progress_ = 1.0f;
    op.done_ = true;
}

void World::ProcessLoads() {
    // One load at a time, in the order asked; a held load holds the ones behind it.
    while (!loads.empty()) {
        std::shared_ptr<AsyncOperation> op = loads.front();
        if (!op->built_ && !Build(*op)) {
            loads.erase(loads.begin());
            continue;
        }
        if (!op->allowSceneActivation) break;
        loads.erase(loads.begin());
        Activate(*op);
    }
}

// ---------------------------------------------------------------- frame

void World::Step(double realSeconds) {
    if (realSeconds < 0) realSeconds = 0;
    EngineHooks::Run(EnginePhase::Input);

    ++frame;
    unscaledDeltaTime = static_cast<float>(realSeconds);
    unscaledTime += realSeconds;
    realtime += realSeconds;
    double step = std::min<double>(realSeconds, maximumDeltaTime);
    double scaled = step * timeScale;
    deltaTime = static_cast<float>(scaled);
    time += scaled;
    smoothDeltaTime = frame == 1 ? deltaTime : smoothDeltaTime + (deltaTime - smoothDeltaTime) * 0.2f;

    RunPendingStarts();
    // Fixed steps catch game time up; a long stall runs a bounded number of them.
    int steps = 0;
    while (fixedDeltaTime > 0 && fixedTime + fixedDeltaTime <= time + 1e-9) {
        if (++steps > 64) {
            fixedTime = time;
            break;
        }
        fixedTime += fixedDeltaTime;
        ++fixedSteps;
        inFixedStep = true;
        RunPendingStarts();
        RunList(kFixed, [](Behaviour* b) { b->FixedUpdate(); });
        ProcessRoutines(core_detail::WaitKind::FixedStep);
        EngineHooks::Run(EnginePhase::FixedStep);
        EngineHooks::Run(EnginePhase::AfterFixedStep);
        inFixedStep = false;
    }

    RunPendingStarts();
    RunList(kUpdate, [](Behaviour* b) { b->Update(); });
    ProcessRoutines(core_detail::WaitKind::None);
    ProcessInvokes();
    EngineHooks::Run(EnginePhase::Animation);
    RunList(kLate, [](Behaviour* b) { b->LateUpdate(); });
    EngineHooks::Run(EnginePhase::Render);
    RunList(kGui, [](Behaviour* b) { b->OnGUI(); });

    inEndOfFrame = true;
    ProcessRoutines(core_detail::WaitKind::EndOfFrame);
    inEndOfFrame = false;

    ProcessDestroys(false);
    ProcessLoads();
    CompactLists();
    routines.erase(std::remove_if(routines.begin(), routines.end(), [](auto& s) { return s->done; }), routines.end());
    EngineHooks::Run(EnginePhase::FrameEnd);
}

void World::Reset() {
    // A held load's built objects belong to its staged scene; they go with it, while the scene
    // is still alive (the operation may be freed with the component that holds it).
    for (auto& op : std::vector<std::shared_ptr<AsyncOperation>>(loads))
        if (op->staged_) {
            DestroySceneObjects(*op->staged_);
            op->staged_.reset();
        }
    loads.clear();
    DestroySceneObjects(*active);
    DestroySceneObjects(persistent);
    DestroySceneObjects(templates);
    ProcessDestroys(true);
    for (auto& r : std::vector<std::shared_ptr<RoutineState>>(routines)) Kill(r);
    routines.clear();
    invokes.clear();
    destroys.clear();
    startQueue.clear();
    pendingListAdds.clear();
    classLists.clear();
    classOrder.clear();
    // Anything created by OnDestroy callbacks during the teardown.
    while (!objects.empty()) {
        GameObject* go = objects.back();
        while (go->transform_->parent_) go = go->transform_->parent_->gameObject();
        DestroyGameObject(go);
    }
    active = std::make_shared<Scene>();
    active->live_ = true;
    buildTarget = nullptr;
    time = unscaledTime = realtime = fixedTime = levelLoadTime = 0;
    deltaTime = unscaledDeltaTime = smoothDeltaTime = 0;
    timeScale = 1;
    fixedDeltaTime = 0.02f;
    maximumDeltaTime = 1.0f / 3.0f;
    frame = 0;
    fixedSteps = 0;
    inFixedStep = inEndOfFrame = false;
    quitRequested = false;
    Random::InitState(0);
    EngineHooks::Run(EnginePhase::Reset);
}

// ---------------------------------------------------------------- Engine

void Engine::Step(double realSeconds) { World::Get().Step(realSeconds); }
void Engine::Reset() { World::Get().Reset(); }
void Engine::RequestQuit() { World::Get().quitRequested = true; }
bool Engine::QuitRequested() { return World::Get().quitRequested; }
int Engine::ObjectCount() { return static_cast<int>(World::Get().objects.size()); }

namespace {
void ForEachBehaviour(const std::function<void(Behaviour*)>& fn) {
    std::vector<RefBase> all;
    core_detail::ForEachSceneObject(
        [&](GameObject* go) {
            for (Component* c : go->GetComponents())
                if (dynamic_cast<Behaviour*>(c)) all.emplace_back(c);
        },
        false);
    for (auto& r : all)
        if (auto* b = static_cast<Behaviour*>(r.GetObject())) fn(b);
}
} // namespace

void Engine::NotifyQuit() {
    ForEachBehaviour([](Behaviour* b) { b->OnApplicationQuit(); });
    EngineHooks::Run(EnginePhase::Quit);
}

void Engine::NotifyPause(bool paused) {
    ForEachBehaviour([&](Behaviour* b) { b->OnApplicationPause(paused); });
    if (paused) EngineHooks::Run(EnginePhase::Background);
}
