// What the menu's components share: the UI sounds on the main camera, switching a panel that may
// be missing, and the chapter arithmetic of the highest open level.
#pragma once

#include "engine/core/Core.h"
#include "engine/math/Vector2.h"

namespace menu {

// Sends a UI sound message to the main camera's sound player. Without a main camera the sound is
// skipped (a required one with a warning).
void Sound(const char* message, bool required = true);

// Switches a panel that the scene may have left empty.
inline void Show(GameObject* panel, bool on) {
    if (panel) panel->SetActive(on);
}
inline bool IsShown(GameObject* panel) { return panel && panel->activeSelf(); }

// The highest open level, "levels_unlocked": at least 1, so that level 1 is always playable even
// when the key holds nothing sensible.
int OpenLevel();

// The chapter (from 1) that holds `level`: 30 levels a chapter; never below 1.
int ChapterOfLevel(int level);

// The pages' swipe reader, fed once a frame: +1 when the first touch has just ended in a swipe to
// the right (toward the previous page), -1 to the left, 0 otherwise. Keeps the press positions
// and the normalised swipe in the fields given; logs "left swipe" / "right swipe" when logging is on.
int ReadSwipe(Vector2& firstPressPos, Vector2& secondPressPos, Vector2& currentSwipe);

} // namespace menu
