// What makes a level impossible to end: values that load cleanly but leave a module waiting for a
// death that can never come. The loader reports them with the file (see DataRules); the director
// refuses to start such a level.
#pragma once

#include <string>
#include <vector>

class EnemyWaveSystem;
struct CombinedGamePlayLevels;

// Why the level record can't be won as it stands, one line each; empty when it can.
std::vector<std::string> WhyLevelCantEnd(const CombinedGamePlayLevels& record);
// The same for the director's record `index`, and its soldier templates.
std::vector<std::string> WhyLevelCantEnd(const EnemyWaveSystem& director, int index);
