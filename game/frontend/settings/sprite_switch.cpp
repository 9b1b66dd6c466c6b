// A mute button's two-state looks.
#include "game/frontend/settings/sprite_switch.h"

#include "engine/ui/UI.h"

void sprite_switch::Reflect(ClassBuilder<sprite_switch>& c) {
    c.Field("OnBg", &sprite_switch::OnBg);
    c.Field("OffBg", &sprite_switch::OffBg);
    c.Field("on", &sprite_switch::on);
    c.Field("off", &sprite_switch::off);
    c.Field("isMusic", &sprite_switch::isMusic);
    c.Op("sprite_swap", &sprite_switch::sprite_swap);
    c.Op("sprite_swap2", &sprite_switch::sprite_swap2);
}

void sprite_switch::sprite_swap() {}

void sprite_switch::sprite_swap2() {}
