// The UI sound bus on the main camera: menus, HUD and stores play their sounds by message.
#pragma once

#include "engine/core/Core.h"

#include <memory>
#include <vector>

class AudioClip;

class play_fx : public Behaviour {
    HARROW_CLASS(play_fx, Behaviour)
public:
    std::shared_ptr<AudioClip> LastClick, click, gift, back_btn, level_btn, NextPrev_btn, buy_btn, upgrade_btn,
        weapon_equip_btn, medic_sound, request_air_strike, open_fire, mission_accomplish, under_heavy_fire;
    std::vector<std::shared_ptr<AudioClip>> player_killed;
    std::shared_ptr<AudioClip> play_sound, Lock, Purchase, ChapterClick, WeaponClick, PauseClick;

    // Gate A: only while the sound volume is above 0.
    void PlayPauseClick();
    void PlayLastClick();
    void PlayChapterClick();
    void PlayWeaponClick();
    void Click();
    void Gift_Play();
    void LevelBtn();
    void NextPrev();
    void LockButton();
    void PurchaseButton();
    // Gate B: silent only when the volume is 0 and sound is muted.
    void play_back_sound();
    void play_buy_sound();
    void play_upgrade_sound();
    void play_equip_sound();
    void play_medic_sound();
    void play_btn_pressed();
    void play_request_air_strike();
    void play_open_fire_sound();
    void play_mission_accomplish_sound();
    void play_under_heavy_fire();
    void play_player_killed_sound();
    void play_click_sound();

    static bool GateA();
    static bool GateB();

    static void Reflect(ClassBuilder<play_fx>& c);

private:
    void Play(const std::shared_ptr<AudioClip>& clip, float volumeScale, bool gate);
};
