// The scene loader.
#include "game/frontend/startup/loading_text.h"

#include "engine/ui/Image.h"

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

void loading_text::OnEnable() {}
void loading_text::start_loading(std::string) {}
void loading_text::start_loading_loaded() {}
Routine loading_text::LoadScene(std::string) { co_return; }
