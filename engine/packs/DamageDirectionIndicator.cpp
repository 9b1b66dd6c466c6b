// Damage-direction indicator.
#include "engine/packs/DamageDirectionIndicator.h"

#include "engine/ui/Graphic.h"

void DamageDirectionIndicator::Reflect(ClassBuilder<DamageDirectionIndicator>& c) {
    c.Field("markers", &DamageDirectionIndicator::markers);
    c.Field("viewer", &DamageDirectionIndicator::viewer);
    c.Field("radius", &DamageDirectionIndicator::radius);
    c.Field("showTime", &DamageDirectionIndicator::showTime);
    c.Field("fadeTime", &DamageDirectionIndicator::fadeTime);
    c.Field("minDamage", &DamageDirectionIndicator::minDamage);
    c.Field("reuseForSameAttacker", &DamageDirectionIndicator::reuseForSameAttacker);
}

void DamageDirectionIndicator::OnHit(float damage, GameObject* attacker) {
    (void)damage;
    (void)attacker;
}

int DamageDirectionIndicator::ActiveCount() const {
    return 0;
}

bool DamageDirectionIndicator::AngleFor(const GameObject* attacker, float& degrees) const {
    (void)attacker;
    degrees = 0;
    return false;
}

void DamageDirectionIndicator::Update() {}
