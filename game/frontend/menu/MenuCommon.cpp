// What the menu's components share.
#include "game/frontend/menu/MenuCommon.h"

#include "engine/input/Input.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "game/frontend/menu/mission_sel_locking.h"
#include "game/frontend/startup/LogController.h"
#include "game/frontend/startup/PrefKeys.h"

#include <algorithm>

namespace menu {

// Gives the menu screens shared helpers for sounds, swipes and chapter arithmetic. A sound goes as
// a message to the main camera's object, where the required flag decides whether a receiver must
// exist. ReadSwipe remembers the press position in the caller's own vectors between frames.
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

int OpenLevel() { return std::max(1, PlayerPrefs::GetInt(prefkeys::kLevelsUnlocked, 1)); }

int ReadSwipe(Vector2& firstPressPos, Vector2& secondPressPos, Vector2& currentSwipe) {
    if (Input::touchCount() < 1) return 0;
    const Touch touch = Input::GetTouch(0);
    if (touch.phase == TouchPhase::Began) firstPressPos = touch.position;
    if (touch.phase != TouchPhase::Ended) return 0;
    secondPressPos = touch.position;
    const Vector2 d = secondPressPos - firstPressPos;
    // A tap hardly moves, so it becomes the zero vector and falls through to the final 0.
    currentSwipe = d.magnitude() > 1e-5f ? d.normalized() : Vector2();
    // Rejects steep drags: (100, 40) normalises to a y of about 0.37 and counts, (100, 60) to
    // about 0.51 and does not.
    if (currentSwipe.y <= -0.5f || currentSwipe.y >= 0.5f) return 0;
    if (currentSwipe.x > 0) {
        if (LogController::can_show_logs) Log::Info("left swipe");
        return 1;
    }
    if (currentSwipe.x < 0) {
        if (LogController::can_show_logs) Log::Info("right swipe");
        return -1;
    }
    return 0;
}

int ChapterOfLevel(int level) {
    const int size = mission_sel_locking::levels_in_mission;
    // Rounds up, so at 30 levels a chapter level 30 stays in chapter 1 and level 31 starts chapter
    // 2.
    int chapter = level / size + (level % size != 0 ? 1 : 0);
    return std::max(1, chapter);
}

} // namespace menu
