// The autoplay driver: plays the game as a person would, through the scenes' own buttons and the
// touch layer's named actions. It answers the consent question, picks missions (or team
// deathmatch), a chapter and a level in the menu, taps to start, turns toward the nearest living
// enemy and fires, and presses Next on the success panel. It never calls game code to win; it
// reads the game only to aim and to report.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

struct AutoplayOptions {
    int mode = 0;          // 0 missions, 1 team deathmatch
    bool fight = true;     // false: looks at the enemies but stands and never fires (to lose on purpose)
    bool pressNext = true; // on the success panel; false: stays on it
    int thinkFrames = 12;  // frames between two button presses: a person's pace
};

struct AutoplayReport {
    std::string outcome = "none"; // of the latest level that ended: "won" or "lost"
    int coins_earned = 0;         // stored balance gained over the run
    int kills = 0;                // soldiers and vehicles taken down, over every level played
    int head_shots = 0;
    int level_reached = 0; // highest level number started
    int levels_won = 0, levels_lost = 0;
    std::vector<std::string> prefs_changed; // keys whose stored value differs from the run's start
};

class Autoplay {
public:
    // Starts driving from the next frame; remembers the preference store as it is now.
    static void Start(const AutoplayOptions& options = {});
    static void Stop();
    static bool Running();
    static AutoplayReport Report();
    // What the driver did, one line each ("pressed MenuCanvas/MainPanel/PlayButton", "level 1 won,
    // coins shown 40, total_coins 90"), as it happens.
    static void SetListener(std::function<void(const std::string&)> listener);
    // The preference store as it is now: each key with its type and value as text.
    static std::map<std::string, std::string> StoreSnapshot();
    // The keys added, removed or changed between two snapshots, sorted.
    static std::vector<std::string> ChangedKeys(const std::map<std::string, std::string>& before,
                                                const std::map<std::string, std::string>& after);
    // The report as the fields of a JSON object, without the braces.
    static std::string ReportJsonFields(const AutoplayReport& report);
};
