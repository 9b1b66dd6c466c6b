// The preload scene's loading bar.
#include "game/frontend/startup/fake_loading.h"

#include "engine/ui/Image.h"
#include "game/frontend/startup/preloadingscene.h"

void fake_loading::Reflect(ClassBuilder<fake_loading>& c) {
    c.Field("timeToLoad", &fake_loading::timeToLoad);
    c.Field("buttonToLoad", &fake_loading::buttonToLoad);
    c.Field("canRun", &fake_loading::canRun);
    c.Field("originalTime", &fake_loading::originalTime);
    c.Field("preloadingscene_script", &fake_loading::preloadingscene_script);
}

void fake_loading::OnEnable() {}
void fake_loading::Update() {}
