// Every preference key the game itself reads or writes, in one place, so that a misspelt key
// fails to compile instead of silently reading its default. The stored names are fixed: renaming
// one here loses that value for every player who has it.
#pragma once

#include <string>

namespace prefkeys {

// Wallet and progress.
inline constexpr char kTotalCoins[] = "total_coins";
// The three unlock counters are separate keys, so progress in one does not move the others. The
// start-up controller gives each of them 1 when it is missing.
inline constexpr char kLevelsUnlocked[] = "levels_unlocked";
inline constexpr char kLevelsRampModeUnlocked[] = "levels_rampmode_unlocked";
inline constexpr char kLevelsProModeUnlocked[] = "levels_promode_unlocked";
// The three star keys hold text, one character per position, and not a number. A fresh text is
// kStarDigits zeros, and show_values::StarsIn adds up positions 1 to 30 of each.
inline constexpr char kStarsValue1[] = "stars_value1";
inline constexpr char kStarsValue2[] = "stars_value2";
inline constexpr char kStarsValue3[] = "stars_value3";
inline constexpr char kChap2[] = "Chap2"; // presence: the chapter selection was shown at level 16
inline constexpr char kChap3[] = "Chap3";
inline constexpr char kChap4[] = "Chap4";
inline constexpr char kChap5[] = "Chap5";
inline constexpr char kRunningLevel[] = "RunningLevel";
inline constexpr char kPlayerArmour[] = "PlayerArmour"; // float
inline constexpr char kPlayerLives[] = "PlayerLives";

// Weapons.
inline constexpr char kWeaponSel[] = "weapon_sel_1";
inline constexpr char kSecondWeaponSel[] = "Second_weapon_sel_1";
inline constexpr char kGunnerWeaponSel[] = "Gunner_weapon_sel_1";
inline constexpr char kMyWeapon[] = "MyWeapon";
inline constexpr char kSecondMyWeapon[] = "Second_MyWeapon";
inline constexpr char kGunnerMyWeapon[] = "Gunner_MyWeapon";
inline constexpr char kCurrentWeapon[] = "current_weapon";
inline constexpr char kSecondCurrentWeapon[] = "Second_current_weapon";
inline constexpr char kGunnerCurrentWeapon[] = "Gunner_current_weapon";
inline constexpr char kTestWeaponNo[] = "test_weapon_no";
inline constexpr char kSelectedLoadOut[] = "SelectedLoadOut";
inline constexpr char kGameType[] = "Game Type";

// Consumables and the legacy store.
inline constexpr char kAirStrikeCount[] = "air_strike_count";
// More than one place supplies a first value for this count and for kAirStrikeCount: the start-up
// controller gives 3 packs and 2 strikes, store gives 2 and 4, store1 gives 1 and 1. Each writes
// only a missing key, so the first one to run decides the starting stock and the rest leave it
// alone.
inline constexpr char kMedicPackCount[] = "medic_pack_count";
inline constexpr char kShieldCount[] = "shield_count";
inline constexpr char kGrenadeCount[] = "grenade_count";
inline constexpr char kMedKitUsed[] = "MedKitUsed";
// The older stores put -1 here when the key is missing; buying armour in store_selection writes 0
// and sets kArmourEquipped to 1 along with it. The two keys must be changed together.
inline constexpr char kArmourSelected[] = "armour_selected";
inline constexpr char kArmourEquipped[] = "armour_equipped";

// Settings.
inline constexpr char kMusic[] = "Music"; // string, "yes" = muted
inline constexpr char kSound[] = "Sound"; // string, "yes" = muted
inline constexpr char kAudio[] = "Audio";
inline constexpr char kMusicValue[] = "music_value"; // float
// When this key is missing, the start-up controller stores 0.5 and also sets
// GameManager1::sound_volume, so the running game and the stored setting agree from the first run.
// The music volume is handled in the same way.
inline constexpr char kSoundValue[] = "sound_value"; // float
inline constexpr char kSenValue[] = "sen_value";     // float
inline constexpr char kPlayerSen[] = "PlayerSen";    // float
inline constexpr char kAutoAim[] = "AutoAim";
inline constexpr char kAutoShoot[] = "AutoShoot";

// Languages.
inline constexpr char kLanguageSelected[] = "language_selected";
inline constexpr char kLangNum[] = "LangNum";
inline constexpr char kSelLangPanel[] = "SelLangPanel";
inline constexpr char kLangPrefNew[] = "LangPrefNew";
inline constexpr char kSelLang[] = "SelLang";

// Consent, rating, sharing, ads.
inline constexpr char kPlayerConsent[] = "PlayerConsent"; // presence
// Not the same key as kPlayerConsent. That one holds the player's answer, 1 or 0, and its mere
// presence keeps the dialog closed; this one gets -1 as its first-run value. Writing a default to
// kPlayerConsent would stop the question from being asked.
inline constexpr char kConsent[] = "consent";
// The first-run value depends on a scene setting: 1 when can_show_direct_rate_us is set on the
// start-up controller, otherwise -1.
inline constexpr char kYesNoRateUs[] = "yes_no_rate_us";
inline constexpr char kRateUsPressed[] = "rate_us_pressed";
inline constexpr char kVideoWatched[] = "video_watched";
inline constexpr char kShareUsPrompt[] = "share_us_propmt"; // stored misspelt; keep it so
// This counter, the three ad counters after it and kLevelStartCount start at 1 and not at 0, so
// code that reads one must not take 1 to mean that something has already been counted.
inline constexpr char kMediationAdCount[] = "Mediation_ad_count";
inline constexpr char kVantelAdCount[] = "Vantel_ad_count";
inline constexpr char kHomeAdCount[] = "Home_ad_count";
inline constexpr char kRewardAdCount[] = "Reward_ad_count";
inline constexpr char kLevelStartCount[] = "level_start_count";

// Tutorials.
inline constexpr char kTutFirstLevel[] = "TutFirstLevel";             // presence
inline constexpr char kTutSecondLevel[] = "TutSecondLevel";           // presence
inline constexpr char kCombinedGameplayTut[] = "CombinedGameplayTut"; // presence
inline constexpr char kTut[] = "tut";
inline constexpr char kTutorial[] = "tutorial";
inline constexpr char kPlayingFirstTime[] = "Playing_first_time";

// Country and release gate.
inline constexpr char kCountryCode[] = "country_code";
inline constexpr char kIsRussia[] = "is_russia";
inline constexpr char kDevRel[] = "dev_rel";
inline constexpr char kWhichCountry[] = "which_country"; // string

// Start-up tuning.
inline constexpr char kFakeLoadingTimeFactor[] = "fake_loading_time_factor"; // float
inline constexpr char kLevelEndTotalFps[] = "level_end_total_fps";           // float

// Keys built from a number.
inline std::string WeaponOwned(int n) { return "weapons_unlocked_" + std::to_string(n); }
// kind: "clipsize", "damage", "stability", "stabilityscope".
inline std::string WeaponUpgrade(int n, const std::string& kind) { return "weapon_" + std::to_string(n) + "_" + kind; }
// Shares its prefix with WeaponUpgrade: for weapon 3 this gives "weapon_3_skin" and an upgrade
// gives "weapon_3_damage". An upgrade kind named "skin" would therefore collide with this key.
inline std::string WeaponSkin(int n) { return "weapon_" + std::to_string(n) + "_skin"; }
// The text between the numbers keeps pairs apart: (1, 12) gives "1_SkinNum12" and (11, 2) gives
// "11_SkinNum2". Swapping the arguments names a different key and still compiles.
inline std::string SkinOwned(int n, int m) { return std::to_string(n) + "_SkinNum" + std::to_string(m); }
inline std::string VideoAds(int n) { return std::to_string(n) + "VideoAds"; }
inline std::string ChapterUnlock(int i) { return "ChapterUnlock" + std::to_string(i); }
// Level 5 gives "level_no_5_fail_count". The start-up controller stores a first value of 1 for
// levels 1 to 5 only, so a reader of a higher level must bring its own default.
inline std::string LevelFailCount(int level) { return "level_no_" + std::to_string(level) + "_fail_count"; }
// Presence only; nothing writes it.
inline std::string WeaponAvailable(int n) { return std::to_string(n) + "weapon"; }

// Names the PlayerPrefs call that fits a key: GetInt and SetInt, GetFloat and SetFloat, or
// GetString and SetString. Yes-or-no settings have no type of their own; most are ints, while
// kMusic and kSound are texts.
enum class Type { Int, Float, String };

// One row of kAll. A key added above needs its row there by hand, since nothing ties the two lists
// together at compile time.
struct Key {
    // Points at one of the constants above, which live as long as the program, so a row owns
    // nothing and can be copied freely.
    const char* name;
    Type type;
};

// Every fixed key with its stored type (built keys are all ints).
// clang-format off
inline constexpr Key kAll[] = {
    {kTotalCoins, Type::Int}, {kLevelsUnlocked, Type::Int}, {kLevelsRampModeUnlocked, Type::Int},
    {kLevelsProModeUnlocked, Type::Int}, {kStarsValue1, Type::String}, {kStarsValue2, Type::String},
    {kStarsValue3, Type::String}, {kChap2, Type::Int}, {kChap3, Type::Int}, {kChap4, Type::Int},
    {kChap5, Type::Int}, {kRunningLevel, Type::Int}, {kPlayerArmour, Type::Float}, {kPlayerLives, Type::Int},
    {kWeaponSel, Type::Int}, {kSecondWeaponSel, Type::Int}, {kGunnerWeaponSel, Type::Int},
    {kMyWeapon, Type::Int}, {kSecondMyWeapon, Type::Int}, {kGunnerMyWeapon, Type::Int},
    {kCurrentWeapon, Type::Int}, {kSecondCurrentWeapon, Type::Int}, {kGunnerCurrentWeapon, Type::Int},
    {kTestWeaponNo, Type::Int}, {kSelectedLoadOut, Type::Int}, {kGameType, Type::Int},
    {kAirStrikeCount, Type::Int}, {kMedicPackCount, Type::Int}, {kShieldCount, Type::Int},
    {kGrenadeCount, Type::Int}, {kMedKitUsed, Type::Int}, {kArmourSelected, Type::Int},
    {kArmourEquipped, Type::Int}, {kMusic, Type::String}, {kSound, Type::String}, {kAudio, Type::String},
    {kMusicValue, Type::Float}, {kSoundValue, Type::Float}, {kSenValue, Type::Float},
    {kPlayerSen, Type::Float}, {kAutoAim, Type::Int}, {kAutoShoot, Type::Int},
    {kLanguageSelected, Type::Int}, {kLangNum, Type::Int}, {kSelLangPanel, Type::Int},
    {kLangPrefNew, Type::Int}, {kSelLang, Type::Int}, {kPlayerConsent, Type::Int}, {kConsent, Type::Int},
    {kYesNoRateUs, Type::Int}, {kRateUsPressed, Type::Int}, {kVideoWatched, Type::Int},
    {kShareUsPrompt, Type::Int}, {kMediationAdCount, Type::Int}, {kVantelAdCount, Type::Int},
    {kHomeAdCount, Type::Int}, {kRewardAdCount, Type::Int}, {kLevelStartCount, Type::Int},
    {kTutFirstLevel, Type::Int}, {kTutSecondLevel, Type::Int}, {kCombinedGameplayTut, Type::Int},
    {kTut, Type::Int}, {kTutorial, Type::Int}, {kPlayingFirstTime, Type::Int}, {kCountryCode, Type::Int},
    {kIsRussia, Type::Int}, {kDevRel, Type::Int}, {kWhichCountry, Type::String},
    {kFakeLoadingTimeFactor, Type::Float}, {kLevelEndTotalFps, Type::Float},
};
// clang-format on

// First-run values written by the start-up controller when the key is missing.
inline constexpr int kFirstRunAirStrikes = 2;
inline constexpr int kFirstRunMedicPacks = 3;
inline constexpr int kFirstRunGrenades = 2;
inline constexpr float kFirstRunVolume = 0.5f;
// Goes to kSenValue only; the start-up controller writes no default for kPlayerSen.
inline constexpr float kFirstRunSensitivity = 0.5f;
inline constexpr float kFirstRunFakeLoadingTimeFactor = 6.0f;
inline constexpr float kFirstRunLevelEndTotalFps = 60.0f;
// Length of a fresh star text. StarsIn skips position 0 and stops after position 30, so only the
// first 31 of these 61 characters can affect the star total.
inline constexpr int kStarDigits = 61;

} // namespace prefkeys
