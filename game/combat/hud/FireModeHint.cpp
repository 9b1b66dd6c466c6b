/*
 * Looks up the weapon in hand on enabling and on every frame and writes the matching hint into the
 * label, so a weapon switch needs no notification.
 */
#include "game/combat/hud/FireModeHint.h"

#include "engine/ui/Text.h"
#include "game/combat/weapons/PlayerWeapons.h"
#include "game/combat/weapons/WeaponBehavior.h"

void FireModeHint::Reflect(ClassBuilder<FireModeHint>& c) {
    c.Field("weapons", &FireModeHint::weapons);
    c.Field("autoText", &FireModeHint::autoText);
    c.Field("semiText", &FireModeHint::semiText);
    c.Field("label", &FireModeHint::label);
}

void FireModeHint::OnEnable() { Show(); }

void FireModeHint::Update() { Show(); }

void FireModeHint::Show() {
    if (!label) label = GetComponent<Text>();
    if (!label) return;
    const WeaponBehavior* weapon = weapons ? weapons->CurrentWeaponBehaviorComponent.get() : nullptr;
    const std::string& wanted = weapon && weapon->semiAuto ? semiText : autoText;
    // An empty wanted text leaves the label as it is; an equal one is not assigned again.
    if (!wanted.empty() && label->text != wanted) label->text = wanted;
}
