// The developers' shortcut buttons.
#include "game/devtools/testing/test_weapon_selection.h"

#include "engine/ui/GUI.h"
#include "game/frontend/arsenal/weapon_selection.h"

// Draws a column of three shortcut buttons while the selection screen's flag is down. The first
// switches on weapon_sel_menu, if one is set, and the other two load scenes by name.
void test_weapon_selection::OnGUI() {
    if (weapon_selection::is_weapon_selection) return;
    if (GUI::Button(Rect(0, 0, 100, 100), "select_weapon_selection") && weapon_sel_menu)
        weapon_sel_menu->SetActive(true);
    if (GUI::Button(Rect(0, 150, 100, 100), "load_prev scene")) SceneManager::LoadScene("weapon_selection");
    if (GUI::Button(Rect(0, 250, 100, 100), "next scene")) SceneManager::LoadScene("test_weapon_selection");
}
