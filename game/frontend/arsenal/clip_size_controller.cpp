// The older clip-size row: its serialised fields and operations.
#include "game/frontend/arsenal/clip_size_controller.h"

#include "engine/ui/Text.h"

// Binds the row's level range, price list, button and level marks to the class builder, each under
// its member's own name; only data is registered, so nothing can be called on the row by name
// here.
void clip_size_controller::Reflect(ClassBuilder<clip_size_controller>& c) {
    c.Field("weapon_number", &clip_size_controller::weapon_number);
    c.Field("initial_value", &clip_size_controller::initial_value);
    c.Field("final_value", &clip_size_controller::final_value);
    c.Field("upgrade_price_text", &clip_size_controller::upgrade_price_text);
    c.Field("upgrade_btn", &clip_size_controller::upgrade_btn);
    c.Field("blips", &clip_size_controller::blips);
    c.Field("upgrade_prices", &clip_size_controller::upgrade_prices);
    c.Field("weapon_name", &clip_size_controller::weapon_name);
}
