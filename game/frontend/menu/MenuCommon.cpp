// What the menu's components share.
#include "game/frontend/menu/MenuCommon.h"

#include "engine/platform/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "game/frontend/menu/mission_sel_locking.h"

#include <algorithm>

namespace menu {

// Sends UI sounds to the main camera and turns the saved level into a chapter number. OpenLevel
// guards the stored value, and callers feed its result to ChapterOfLevel.
void Sound(const char* message, bool required) {
    Camera* cam = Camera::main();
    if (!cam) {
        if (required) Log::Warning("menu: no main camera to play the sound \"", message, "\"");
        return;
    }
    cam->gameObject()->SendMessage(message, Value{},
                                   required ? SendMessageOptions::RequireReceiver
                                            : SendMessageOptions::DontRequireReceiver);
}

int OpenLevel() {
    return std::max(1, PlayerPrefs::GetInt("levels_unlocked", 1));
}

int ChapterOfLevel(int level) {
    const int size = mission_sel_locking::levels_in_mission;
    // Rounds up, so a chapter's last level stays in it: with 30 levels a chapter, 30 gives 1 + 0 =
    // 1 and 31 gives 1 + 1 = 2.
    int chapter = level / size + (level % size != 0 ? 1 : 0);
    return std::max(1, chapter);
}

} // namespace menu
