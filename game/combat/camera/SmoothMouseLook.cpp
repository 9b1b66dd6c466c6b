// The touch look.
#include "game/combat/camera/SmoothMouseLook.h"

#include "game/combat/player/FPSPlayer.h"
#include "game/combat/player/InputControl.h"
#include "game/mission/start/game_starter.h"

void SmoothMouseLook::Reflect(ClassBuilder<SmoothMouseLook>& c) {
    c.Field("ThingsToOnAfterMoveTut", &SmoothMouseLook::ThingsToOnAfterMoveTut);
    c.Field("ThingsToOffAfterMoveTut", &SmoothMouseLook::ThingsToOffAfterMoveTut);
    c.Field("ThingsToOnAfterGunnerTut", &SmoothMouseLook::ThingsToOnAfterGunnerTut);
    c.Field("ThingsToOffAfterGunnerTut", &SmoothMouseLook::ThingsToOffAfterGunnerTut);
    c.Field("sensitivity", &SmoothMouseLook::sensitivity);
    c.Field("minimumX", &SmoothMouseLook::minimumX);
    c.Field("maximumX", &SmoothMouseLook::maximumX);
    c.Field("minimumY", &SmoothMouseLook::minimumY);
    c.Field("maximumY", &SmoothMouseLook::maximumY);
    c.Field("smoothSpeed", &SmoothMouseLook::smoothSpeed);
    c.Field("invertVerticalLook", &SmoothMouseLook::invertVerticalLook);
    c.Field("Hand", &SmoothMouseLook::Hand);
    c.Field("ThingsToOnAfterMoveTutSniper", &SmoothMouseLook::ThingsToOnAfterMoveTutSniper);
    c.Field("CanAutolock", &SmoothMouseLook::CanAutolock);
    c.Field("StarterScript", &SmoothMouseLook::StarterScript);
}

void SmoothMouseLook::Start() {}

void SmoothMouseLook::Update() {}
