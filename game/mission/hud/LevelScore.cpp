// The arithmetic of a level's end.
#include "game/mission/hud/LevelScore.h"

#include "engine/core/Random.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/frontend/startup/PrefKeys.h"

#include <algorithm>

namespace levelscore {

// Turns a finished level's counts into coins, keeps a win in PlayerPrefs and fills the team board.
// The reward and board functions work from their arguments, apart from the board's random draws,
// while StoreWin reads and writes stored values. The first-clear bonus has to be worked out before
// StoreWin runs, because that call raises the unlocked level.
int LevelCoins(int headShots, int humvees, int soldiers, int helis, int coinsPerSoldier) {
    return 5 * headShots + 5 * humvees + coinsPerSoldier * soldiers + 10 * helis;
}

int FirstClearBonus(int level, int levelsUnlocked) { return level >= levelsUnlocked ? 5 * level + 20 : 0; }

void StoreWin(int level, int coins) {
    PlayerPrefs::SetInt(prefkeys::kTotalCoins, PlayerPrefs::GetInt(prefkeys::kTotalCoins, 0) + coins);
    // One new level per win, never more: a win far above the highest open level opens only the
    // next one, and with nothing stored yet the first.
    const int unlocked = PlayerPrefs::GetInt(prefkeys::kLevelsUnlocked, 0);
    if (level >= unlocked) PlayerPrefs::SetInt(prefkeys::kLevelsUnlocked, unlocked + 1);
    const int wins = PlayerPrefs::GetInt(prefkeys::kRunningLevel, 1) + 1;
    PlayerPrefs::SetInt(prefkeys::kRunningLevel, wins);
    if (wins % kWinsPerArmourRaise == 0)
        PlayerPrefs::SetFloat(prefkeys::kPlayerArmour,
                              PlayerPrefs::GetFloat(prefkeys::kPlayerArmour, kDefaultArmour) * kArmourRaise);
    PlayerPrefs::Save();
}

TeamBoard SpreadTeamScores(int killsByPlayer, int killTarget, int deathsOnPlayerSide) {
    TeamBoard board;
    board.rows[0] = killsByPlayer;
    // A player who beat the kill target leaves nothing for the companions: a board row is never
    // negative.
    const int rest = std::max(0, killTarget - killsByPlayer);
    int a, b;
    if (rest >= 6) {
        // Range leaves out its upper end, so a is at most rest - 4 and row 3 keeps at least 3.
        // With rest = 10 and a = 4, b is 1 or 2 and row 3 gets 5 or 4.
        a = Random::Range(1, rest - 4 + 1);
        const int bMax = rest - a - 4;
        b = bMax >= 1 ? Random::Range(1, bMax + 1) : 1;
    } else {
        a = rest / 2;
        b = (rest - a) / 2;
    }
    board.rows[1] = a;
    board.rows[2] = b;
    board.rows[3] = rest - a - b;

    const int p = std::max(0, deathsOnPlayerSide);
    // Each row takes half of what is left, rounded down, and the last takes the remainder: 7
    // deaths give 3, 2, 1, 1.
    board.rows[4] = p / 2;
    board.rows[5] = (p - board.rows[4]) / 2;
    board.rows[6] = (p - board.rows[4] - board.rows[5]) / 2;
    board.rows[7] = p - board.rows[4] - board.rows[5] - board.rows[6];
    return board;
}

} // namespace levelscore
