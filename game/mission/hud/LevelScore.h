// The arithmetic of a level's end: the coin reward, the first-clear bonus, what a win stores and
// how the team score board spreads the kills.
#pragma once

#include <array>

namespace levelscore {

// Coins per enemy soldier killed: drawn once per level end, from min to max inclusive.
inline constexpr int kSoldierCoinsMin = 20;
inline constexpr int kSoldierCoinsMax = 24;
// The player's maximum health when none is stored; every sixth win raises it by a tenth.
inline constexpr float kDefaultArmour = 400;
inline constexpr float kArmourRaise = 1.1f;
inline constexpr int kWinsPerArmourRaise = 6;

int LevelCoins(int headShots, int humvees, int soldiers, int helis, int coinsPerSoldier);
// The bonus for a level played at or above the highest level open.
int FirstClearBonus(int level, int levelsUnlocked);

// Stores a won level: adds the coins to the wallet, opens the next level when this one was the
// highest open, counts the win and raises the maximum health on every sixth; committed at once so
// that the reward survives the process being killed on the success panel.
void StoreWin(int level, int coins);

// The team score board: row 0 the player's kills, rows 1-3 the companions' share of the rest of
// the kill target, rows 4-7 the four enemies' share of the deaths on the player's side.
struct TeamBoard {
    std::array<int, 8> rows{};
};
TeamBoard SpreadTeamScores(int killsByPlayer, int killTarget, int deathsOnPlayerSide);

} // namespace levelscore
