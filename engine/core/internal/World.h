// The engine's run state behind the object model: objects, scenes, per-frame lists, routines,
// delayed calls, pending destroys and loads, and time. Internal to engine/core.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Scene.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct RoutineState {
    Routine::Handle handle;
    Behaviour* host = nullptr;
    std::string name;
    std::weak_ptr<RoutineState> self;

    core_detail::WaitKind wait = core_detail::WaitKind::None;
    int64_t resumeFrame = 0;
    uint64_t resumeFixedStep = 0;
    double resumeTime = 0;
    std::function<bool()> condition;
    std::shared_ptr<RoutineState> awaited;            // the routine this one waits for
    std::shared_ptr<RoutineState> child;              // a nested routine it started, stopped with it
    std::vector<std::weak_ptr<RoutineState>> waiters; // routines waiting for this one

    bool running = false;
    bool stopRequested = false;
    bool done = false;
};

struct World {
    static World& Get();

    // ---- objects and scenes
    std::vector<GameObject*> objects; // every live GameObject; owned
    std::shared_ptr<Scene> active;
    Scene persistent;
    Scene templates;
    Scene* buildTarget = nullptr;
    SceneSource source;
    std::vector<std::shared_ptr<AsyncOperation>> loads;

    // ---- per-frame lists, one set per class, run by class order then creation order
    struct Entry {
        Behaviour* behaviour;
        uint64_t seq;
    };
    enum ListKind { kFixed = 0, kUpdate = 1, kLate = 2, kGui = 3, kListCount = 4 };
    struct ClassLists {
        const ClassInfo* cls = nullptr;
        std::vector<Entry> lists[kListCount];
        bool holes = false;
    };
    std::vector<ClassLists> classLists; // by ClassInfo::index
    std::vector<int> classOrder;        // indices into classLists, sorted
    bool classOrderDirty = false;
    int iterating = 0;
    std::vector<Behaviour*> pendingListAdds;

    std::vector<RefBase> startQueue;
    std::vector<std::shared_ptr<RoutineState>> routines;

    struct Invocation {
        RefBase target;
        std::string op;
        double due;
        float rate; // <= 0: once
        uint64_t seq;
    };
    std::vector<Invocation> invokes;

    struct PendingDestroy {
        RefBase object;
        double due;
    };
    std::vector<PendingDestroy> destroys;

    // ---- time
    double time = 0, unscaledTime = 0, realtime = 0, fixedTime = 0, levelLoadTime = 0;
    float deltaTime = 0, unscaledDeltaTime = 0, smoothDeltaTime = 0;
    float timeScale = 1, fixedDeltaTime = 0.02f, maximumDeltaTime = 1.0f / 3.0f;
    int frame = 0;
    uint64_t fixedSteps = 0;
    bool inFixedStep = false;
    bool inEndOfFrame = false;

    bool quitRequested = false;
    uint64_t nextSeq = 1;

    World();

    // ---- lifecycle
    GameObject* NewObject(const std::string& name, Scene* scene);
    Component* Attach(GameObject* go, Component* c); // takes ownership
    void RefreshActive(GameObject* go);              // recomputes activeInHierarchy below go
    void SetActiveRecursive(GameObject* go, bool parentActive);
    void MarkActive(GameObject* go, bool parentActive, std::vector<RefBase>& changed);
    void RunActiveCallbacks(const std::vector<RefBase>& changed);
    void BringUp(Behaviour* b, GameObject* go); // Awake if not yet, then OnEnable if it should be on
    void EnableBehaviour(Behaviour* b);
    void DisableBehaviour(Behaviour* b);
    void QueueStart(Behaviour* b);
    void RunPendingStarts();

    void DestroyNow(Object* o);
    void DestroyGameObject(GameObject* go);
    void DestroyComponent(Component* c);
    void ProcessDestroys(bool all);

    void AddToLists(Behaviour* b);
    void RemoveFromLists(Behaviour* b);
    void FlushListAdds();
    void CompactLists();
    void SortClasses();
    template <typename F> void RunList(ListKind kind, F&& call);

    // ---- scenes
    void SetRootScene(GameObject* root, Scene* scene);
    void RemoveRoot(GameObject* go);
    void ProcessLoads();
    bool Build(AsyncOperation& op);
    void Activate(AsyncOperation& op);
    void DestroySceneObjects(Scene& scene);

    // ---- routines and delayed calls
    Coroutine StartRoutine(Behaviour* host, Routine routine, const std::string& name);
    void Resume(const std::shared_ptr<RoutineState>& s);
    void Stop(const std::shared_ptr<RoutineState>& s);
    void Kill(const std::shared_ptr<RoutineState>& s);
    void Finish(const std::shared_ptr<RoutineState>& s);
    void StopRoutinesOf(Behaviour* host);
    void ProcessRoutines(core_detail::WaitKind phase);
    void ProcessInvokes();

    // ---- copying (Instantiate)
    using CopyMap = std::unordered_map<const Object*, Object*>;
    GameObject* CopyTree(const GameObject* src, Scene* scene, CopyMap& map);
    GameObject* Copy(const GameObject* original, Transform* parent, const Vector3* position, const Quaternion* rotation,
                     bool worldPositionStays);

    // ---- helpers with access to the object model's insides
    static void MarkDestroying(GameObject* go);
    static void CallOnDestroy(GameObject* go);
    static void SetSceneOf(GameObject* go, Scene* scene);

    // ---- messages
    int Deliver(GameObject* go, const std::string& op, const Value& arg);

    // ---- frame
    void Step(double realSeconds);
    void Reset();
};
