// The scene loader.
#include "game/frontend/startup/loading_text.h"

#include "engine/ui/Image.h"

// Loads a scene behind a panel with a progress bar, one request at a time. start_loading shows the
// panel, sets busy_ and starts the LoadScene coroutine, which waits, loads with activation held,
// and then lets the scene open. A failed load clears busy_ itself; after a successful one it stays
// set until OnDisable.
void loading_text::Reflect(ClassBuilder<loading_text>& c) {
    c.Field("loading_bar", &loading_text::loading_bar);
    c.Field("loaded", &loading_text::loaded);
    c.Field("counter", &loading_text::counter);
    c.Field("changer", &loading_text::changer);
    c.Field("looper", &loading_text::looper);
    c.Field("next_pressed", &loading_text::next_pressed);
    c.Field("ads_obj", &loading_text::ads_obj);
    c.Op("start_loading", &loading_text::start_loading);
    c.Op("start_loading_loaded", &loading_text::start_loading_loaded);
}

void loading_text::OnEnable() { loaded = false; }

void loading_text::OnDisable() {
    // Hiding the panel stops the load; the next request may start a new one.
    busy_ = false;
}

void loading_text::start_loading(std::string scene) {
    if (busy_) {
        Log::Info("loading_text: already loading '", loadingScene_, "'; '", scene, "' is ignored");
        return;
    }
    // The panel shows while the loader works, whoever sent the request.
    if (!isActiveAndEnabled() && enabled) gameObject()->SetActive(true);
    // Switching the object on is not enough when this component is disabled or a parent is
    // inactive.
    if (!isActiveAndEnabled()) {
        Log::Warning("loading_text: the loading panel '", gameObject()->name, "' can't be shown; '", scene,
                     "' is not loaded");
        return;
    }
    busy_ = true;
    // Copied before the string is moved into the coroutine; the copy serves the "already loading"
    // message.
    loadingScene_ = scene;
    StartCoroutine(LoadScene(std::move(scene)), "LoadScene");
}

void loading_text::start_loading_loaded() { start_loading(SceneManager::GetActiveScene().name()); }

// The name is taken by value so that it outlives the caller across the waits.
Routine loading_text::LoadScene(std::string scene) {
    loaded = false;
    // Real seconds: a request made while the game is paused must not wait forever.
    co_await WaitForSecondsRealtime(1.8f);
    co_await nullptr;
    std::shared_ptr<AsyncOperation> op = SceneManager::LoadSceneAsync(scene);
    if (!op) {
        busy_ = false;
        co_return;
    }
    op->allowSceneActivation = false;
    while (true) {
        if (op->failed()) {
            Log::Error("loading_text: the scene '", scene, "' could not be loaded");
            busy_ = false;
            co_return;
        }
        if (op->isDone() || loaded) break;
        if (loading_bar) loading_bar->fillAmount = op->progress();
        if (op->progress() == 0.9f) {
            // Counting from 0, fifteen frames hold the bar at 0.98; the sixteenth fills it and
            // lets the scene open.
            if (counter >= 15) {
                loaded = true;
                if (loading_bar) loading_bar->fillAmount = 1;
                op->allowSceneActivation = true;
            } else {
                if (loading_bar) loading_bar->fillAmount = 0.98f;
                ++counter;
            }
        }
        co_await nullptr;
    }
}
