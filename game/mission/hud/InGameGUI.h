// The level's HUD controller: the in-level buttons and counters, and the end of a level (coins,
// progress, the success, fail and team score panels, the rate prompt and the end-panel rewards).
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Core.h"

#include <memory>
#include <vector>

class AudioSource;
class EnemyWaveSystem;
class Image;
class MakeCrossHairRed;
class Sprite;
class Text;
class game_starter;
class store_item_controller;

class InGameGUI : public Behaviour {
    HARROW_CLASS(InGameGUI, Behaviour)
public:
    // End of a level.
    Ref<GameObject> medkit; // hidden at a mission win
    Ref<GameObject> pause_panel, scrath_panel;
    Ref<GameObject> level_success_panel, level_fail_panel;
    Ref<GameObject> rate_us_panel;
    Ref<GameObject> want_to_rate; // asks whether the player wants to rate the game
    Ref<GameObject> share_us_panel, share_added_coins;
    Ref<GameObject> doubled_panel; // a rewarded video doubled the coins
    Ref<Text> double_coins_text, game_end_total_coins, game_end_enimies_killed_count, game_end_head_shot_count;
    Ref<GameObject> death_effect, Cross_hair;
    Ref<GameObject> Weapons; // the player's weapon holder
    Ref<game_starter> StarterScript;
    Ref<GameObject> TdmSuccessPanel, CompaignSuccessPanel;
    std::vector<Ref<Text>> TextsForFillingUp; // team score board, rows 0 to 7
    std::vector<Ref<Text>> CharShowTexts;     // character cards, rows 0 to 3
    Ref<GameObject> CharShowPanel, VictoryPanelAfterCharShow;
    Ref<GameObject> VictoryTextOnCharShowPanel, DefeatTextOnCharShowPanel, VictoryTextOnVictoryPanelAfterCharShow,
        DefeatTextOnVictoryPanelAfterCharShow;
    Ref<Text> PlayerDeaths, EnemyDeaths;
    Ref<AudioSource> VocalAudioSource;
    std::shared_ptr<AudioClip> VictoryClip;
    std::vector<std::shared_ptr<AudioClip>> GoodJobClip; // mission win voices
    Ref<GameObject> GamePlayCanvas, GamePLayUiCanvas;
    Ref<MakeCrossHairRed> AutoSHootScript;

    // The in-level HUD.
    Ref<GameObject> AirStrikeEnvImpact;
    Ref<Image> HeadShotImage;
    Ref<Text> PlayerDeathsCount, EnemyDeathCount; // enemy soldiers killed, deaths on the player's side
    Ref<GameObject> loading_obj;                  // the loading panel with the scene loader
    Ref<GameObject> store_panel;
    Ref<GameObject> ingame_penel; // the panel the store returns to
    Ref<Text> air_strike_count, medi_kit_count;
    Ref<Text> enemies_killed_count;
    Ref<GameObject> reward_panel, not_enough_panel;
    Ref<GameObject> Radar; // looked up when the component is created
    std::shared_ptr<Sprite> OffAutoShootSprite, OnAutoShootSprite;
    Ref<Image> AutoShootImage;
    Ref<GameObject> FireButton;
    Ref<EnemyWaveSystem> WaveSystem;
    std::vector<Ref<GameObject>> WeaponButtons; // one per load-out

    // Run time.
    bool is_game_ended = false; // set once
    bool game_status = false;   // true: won
    int level_no = 0;           // GameManager::level_no when the component started
    int head_shot_count = 0, soldier_killed = 0;
    int infantry_units_killed = 0; // holds the humvees destroyed
    int heli_destroyed = 0;
    int total_coins = 0;
    Ref<store_item_controller> store_controller;
    int total_air_strikes = 0, total_medic_packs = 0, total_shields = 0;
    bool AirStrikePressed = false; // an air strike is under way
    bool Active = false;           // the auto-shoot toggle as shown

    void Awake() override;
    void Start() override;

    // End of a level.
    void game_is_ended(bool status); // acts only the first time in a scene
    Routine calculate_scores();
    void failed_panel();
    void OffAllEnemies();
    void failedOffAllEnemies();
    void ContinuePressed();
    void oprn_rate_check();
    void check_is_rate_avail();
    void yes_or_no(int temp);
    void rate_us_pressed();
    void success_effect_completed();
    void reward_video_add_coins();
    void share_game();
    void simple_share();
    void share_close_btn();
    void ok_pressed_doubled();
    void ok_pressed_share_added_coins();
    void open_more_games();

    // The in-level HUD.
    void PlayHeadShot();
    void OffHeadShot();
    void UpdateDeathCounts();
    void set_items_gui_values(int air_strike_value, int medic_pack_value, int shield_count_value);
    void UpdateLoadOutGui();
    void paused_btn_pressed();
    void resume_pressed();
    void restart_btn_pressed();
    void home_btn_pressed();
    void next_button_pressed();
    void AutoShootButtonPressed();
    void air_strike_pressed();
    void medi_kit_pressed();
    void buy_button_pressed();
    void close_reward_panel();
    void coins_add_pressed();
    void GiftOkPressed(GameObject* obj);
    void update_soldier_killed();
    void refresh_values();
    void start_play();

    static void Reflect(ClassBuilder<InGameGUI>& c);

private:
    void PlayVoice(const std::shared_ptr<AudioClip>& clip);
    void StopMatchShooting();
    void FillScoreBoard(bool won);
    void ShowSuccessPanel();
    void ShowAutoShoot(bool on);
    // Opens the consumables store on a page, returning to the in-level panel when it closes.
    void OpenStoreOn(int page);
};
