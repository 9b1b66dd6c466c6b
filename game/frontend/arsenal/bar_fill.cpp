// The older upgrade bar: its serialised fields and operations.
#include "game/frontend/arsenal/bar_fill.h"

#include "engine/ui/Image.h"

// Binds the bar's weapon, level range, image and key to the class builder under the members' own
// names; no operation is registered.
void bar_fill::Reflect(ClassBuilder<bar_fill>& c) {
    c.Field("inventory_name", &bar_fill::inventory_name);
    c.Field("weapon_number", &bar_fill::weapon_number);
    c.Field("initial_value", &bar_fill::initial_value);
    c.Field("final_value", &bar_fill::final_value);
    c.Field("bar_image", &bar_fill::bar_image);
    c.Field("weapon_name", &bar_fill::weapon_name);
}
