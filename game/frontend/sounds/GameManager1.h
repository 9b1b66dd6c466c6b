// The audio switches and the back-from-a-level flag: statics that live for the whole run.
#pragma once

#include "engine/core/Core.h"

class GameManager1 : public Behaviour {
    HARROW_CLASS(GameManager1, Behaviour)
public:
    inline static bool isMusicMute = false;
    inline static bool isSoundMute = false;
    inline static float music_volume = 0;             // copy of "music_value"
    inline static float sound_volume = 0;             // copy of "sound_value"
    inline static bool make_weapon_selection = false; // Next in a finished level; cleared by the menu

    // Sets the mute flags from "Music" and "Sound" ("yes" = muted).
    void Awake() override;

    // The mute switches write the value keys; the copies follow at once, so that a mute is heard
    // (and an unmute too) before the menu next starts.
    static void StoreMusicValue(float value);
    static void StoreSoundValue(float value);

    static void Reflect(ClassBuilder<GameManager1>& c);
};
