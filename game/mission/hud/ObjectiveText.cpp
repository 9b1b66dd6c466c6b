/*
 * Turns the state of the wave system into one line of text on each update. EnemiesLeft yields a
 * count or -1, and Update shows the count after its prefix or, for -1 or a missing wave system,
 * the standing order.
 */
#include "game/mission/hud/ObjectiveText.h"

#include "engine/ui/Text.h"
#include "game/mission/director/EnemyWaveSystem.h"

#include <algorithm>

void ObjectiveText::Reflect(ClassBuilder<ObjectiveText>& c) {
    c.Field("WaveSystem", &ObjectiveText::WaveSystem);
    c.Field("orders", &ObjectiveText::orders);
    c.Field("left", &ObjectiveText::left);
    c.Field("label", &ObjectiveText::label);
}

int ObjectiveText::EnemiesLeft(const EnemyWaveSystem& d) {
    if (d.InAssaulterModule) return std::max(0, d.TotalAssaulterEnemiesInThisLevel);
    if (d.InGunnerModule)
        return std::max(0, d.TotalGunnerEnemiesInThisLevel) + std::max(0, d.TotalGunnerHumveeInThisLevel) +
               std::max(0, d.TotalGunnerHelisInThisLevel) + std::max(0, d.TotalGunnerTanksInThisLevel);
    if (d.InSniperModule) {
        int n = std::max(0, d.TotalSniperEnemiesInThisWave);
        // A negative level turns into a huge index here and fails the bounds check below.
        const auto level = static_cast<size_t>(d.CurrentLevelSelected);
        if (level < d.CombinedNewGamePlayLevels.size()) {
            const auto& waves = d.CombinedNewGamePlayLevels[level].Snipers;
            // Adds the waves from WaveSpawned on: with 2 enemies left, WaveSpawned 1 and waves of
            // 3, 4 and 5, the result is 2 + 4 + 5 = 11.
            for (size_t w = static_cast<size_t>(std::max(0, d.WaveSpawned)); w < waves.size(); ++w)
                n += waves[w].NumOfEnemies;
        }
        return n;
    }
    return -1;
}

void ObjectiveText::Update() {
    if (!label) label = GetComponent<Text>();
    if (!label) return;
    const int n = WaveSystem ? EnemiesLeft(*WaveSystem) : -1;
    const std::string wanted = n < 0 ? orders : left + std::to_string(n);
    if (label->text != wanted) label->text = wanted;
}
