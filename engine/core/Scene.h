// Scenes and the scene manager: synchronous loads and asynchronous loads with held activation.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

class GameObject;

class Scene {
    friend class SceneManager;

public:
    const std::string& name() const { return name_; }
    // A running scene: its objects live, update and can be found.
    bool isLoaded() const { return live_; }
    const std::vector<GameObject*>& GetRootGameObjects() const;
    int rootCount() const { return static_cast<int>(roots_.size() - holes_); }

private:
    friend struct World;
    friend class GameObject;
    friend class Transform;
    // Removing a root leaves a hole, closed up when the list is next read: a scene of many roots
    // is torn down in time linear in its objects, and the order of the others stays.
    void AddRoot(GameObject* go);
    void RemoveRoot(GameObject* go);
    void MoveRoot(GameObject* go, int index);
    void Compact() const;
    std::string name_;
    bool live_ = false;
    mutable std::vector<GameObject*> roots_;
    mutable size_t holes_ = 0;
};

class AsyncOperation {
    friend class SceneManager;

public:
    // 0 until the scene is built; then exactly 0.9f while activation is held; 1 once active.
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    // The load failed (the scene could not be built); the current scene stays.
    bool failed() const { return failed_; }
    const std::string& sceneName() const { return scene_; }
    bool allowSceneActivation = true;

private:
    friend struct World;
    std::string scene_;
    float progress_ = 0.0f;
    bool done_ = false;
    bool failed_ = false;
    bool built_ = false;
    std::shared_ptr<Scene> staged_;
};

// Builds a named scene's objects with GameObject::Create and friends (the objects go into the
// scene being built). Returns false with a reason to refuse the scene.
using SceneSource = std::function<bool(const std::string& name, std::string& error)>;

class SceneManager {
public:
    // Replaces the current scene at the end of this frame.
    static void LoadScene(const std::string& name);
    // Builds the scene at the end of this frame; it replaces the current one at the end of the
    // frame in which allowSceneActivation is (or becomes) true.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    // Builds and activates a scene now (start-up, tools and tests). False when it was refused.
    static bool LoadSceneNow(const std::string& name);

    static Scene& GetActiveScene();
    // The objects marked to survive scene loads.
    static Scene& GetPersistentScene();
    // Never running: templates live here and are copied by Instantiate.
    static Scene& GetTemplateScene();

    // Where scenes come from (the scene files, or a test's builders). Replaces the previous one.
    static void SetSceneSource(SceneSource source);
    static bool HasSceneSource();
};

// While one lives, GameObject::Create puts new objects into the given scene.
class SceneBuildScope {
public:
    explicit SceneBuildScope(Scene& target);
    ~SceneBuildScope();
    SceneBuildScope(const SceneBuildScope&) = delete;
    SceneBuildScope& operator=(const SceneBuildScope&) = delete;

private:
    Scene* previous_;
};
