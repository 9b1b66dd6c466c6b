// The load-out record: the selected weapon of each weapon type (kept in the preference store) and
// the equipped weapon's upgrade levels, one instance for the run.
#pragma once

#include "game/frontend/arsenal/Singleton.h"
#include "game/frontend/arsenal/WeaponTypes.h"

class game_data : public Singleton<game_data> {
    HARROW_CLASS(game_data, Behaviour)
public:
    // Upgrade levels of the equipped weapon; only the clip size is read (the level's clip display).
    int ist_clip_size = 1;
    int ist_damage = 1;
    int zoom = 1; // stability

    static game_data* Instance() { return mInstance(); }
    static void Instance(Object* value) { mInstance(value); }

    // The selected weapon number of the type (the key is written 1... first when missing).
    int get_ist_weapon_no(WeaponTypes MyWeapon);
    // Selects the weapon for its type and for that type's module; a weapon that is not owned or
    // not of the type is refused.
    void set_ist_weapon_no(int weapon_number, WeaponTypes MyWeapon);

    static void Reflect(ClassBuilder<game_data>& c);
};
