// The sniper scope's zoom slider.
#include "game/mission/hud/ZoomSlider.h"

#include "game/combat/weapons/WeaponBehavior.h"

void ZoomSlider::Reflect(ClassBuilder<ZoomSlider>& c) {
    c.Field("MySnipers", &ZoomSlider::MySnipers);
    c.Op("OnValueChange", &ZoomSlider::OnValueChange);
}

void ZoomSlider::OnEnable() {}

void ZoomSlider::OnValueChange(float) {}
