// The preload scene's loading bar.
#include "game/frontend/startup/fake_loading.h"

#include "engine/ui/Image.h"
#include "game/frontend/startup/preloadingscene.h"

// Drives a timed bar that opens the menu. OnEnable turns timeToLoad from a duration into an
// elapsed counter, Update fills the bar from it, and the frame that passes the duration calls
// now_start once.
void fake_loading::Reflect(ClassBuilder<fake_loading>& c) {
    c.Field("timeToLoad", &fake_loading::timeToLoad);
    c.Field("buttonToLoad", &fake_loading::buttonToLoad);
    c.Field("canRun", &fake_loading::canRun);
    c.Field("originalTime", &fake_loading::originalTime);
    c.Field("preloadingscene_script", &fake_loading::preloadingscene_script);
}

void fake_loading::OnEnable() {
    if (buttonToLoad) buttonToLoad->fillAmount = 0;
    canRun = true;
    // The duration must be saved before the counter is zeroed, or the bar would count as full at
    // once.
    originalTime = timeToLoad;
    timeToLoad = 0;
}

void fake_loading::Update() {
    if (!canRun) return;
    timeToLoad += Time::deltaTime();
    // A bar of no length is full at once (and never divides by zero).
    float fill = originalTime > 0 ? timeToLoad / originalTime : 1.0f;
    if (buttonToLoad) buttonToLoad->fillAmount = fill;
    if (timeToLoad > originalTime) {
        canRun = false;
        if (preloadingscene_script) preloadingscene_script->now_start();
    }
}
