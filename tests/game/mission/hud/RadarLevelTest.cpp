// The radar and the objective line of scene "1": the level's soldiers show as blips once the fight
// starts, a soldier's marker goes 2 s after he falls, and the objective counts who is left.
#include "../LevelSceneSupport.h"

#include "engine/packs/Radar.h"
#include "engine/ui/Text.h"
#include "game/combat/ai/CharacterDamage.h"
#include "game/mission/director/EnemyWaveSystem.h"

#include <string>

namespace {

using RadarLevelTest = LevelSceneFixture;

TEST_F(RadarLevelTest, SoldiersShowUntilTheyFallAndTheObjectiveCountsThem) {
    ASSERT_TRUE(LoadLevel(1));
    ASSERT_TRUE(TapToStart());
    // Half a second at 60 frames a second, so that the start has played out and the soldiers and
    // their blips are up before anything is counted.
    Frames(30);
    auto* radar = Object::FindObjectOfType<RadarDisplay>();
    auto* director = Object::FindObjectOfType<EnemyWaveSystem>();
    ASSERT_TRUE(radar && director);
    ASSERT_TRUE(radar->isActiveAndEnabled()) << "the HUD switches the radar on in a mission";
    ASSERT_TRUE(radar->viewer);

    std::vector<CharacterDamage*> soldiers;
    for (CharacterDamage* hp : Object::FindObjectsOfType<CharacterDamage>())
        if (!hp->IsCompanion) soldiers.push_back(hp);
    ASSERT_FALSE(soldiers.empty());
    int inRange = 0;
    // Counts on the ground plane only: height is left out. The limit sits 1 unit inside the
    // radar's range, so a soldier at the very edge isn't counted. That makes inRange a lower
    // bound, which is why the blip count is compared with "at least" and not "equal".
    for (CharacterDamage* s : soldiers) {
        const Vector3 d = s->transform()->position() - radar->viewer->transform()->position();
        inRange += Vector2(d.x, d.z).magnitude() <= radar->range - 1;
    }
    EXPECT_GT(inRange, 0) << "the first batch stands within the radar's range";
    EXPECT_GE(radar->blipsShown(), inRange);

    GameObject* objective = GameObject::Find("GamePlayCanvas/MissionObjective");
    ASSERT_TRUE(objective);
    Text* line = objective->GetComponent<Text>();
    ASSERT_TRUE(line);
    // Read before the kill, because the check after it expects exactly one fewer than this number.
    const int left = director->TotalAssaulterEnemiesInThisLevel;
    EXPECT_EQ(line->text, "HOSTILES LEFT: " + std::to_string(left));

    CharacterDamage* victim = soldiers.front();
    // The search takes in inactive children too, so a missing marker and a switched-off one fail
    // on different checks.
    RadarMarker* marker = victim->GetComponentInChildren<RadarMarker>(true);
    ASSERT_TRUE(marker) << "every enemy soldier carries a radar marker";
    ASSERT_TRUE(marker->isActiveAndEnabled());
    // The damage is far beyond what a soldier can have left, so one call is a sure kill and the
    // fall's timing starts here.
    victim->ApplyDamage(100000, Vector3::forward(), victim->transform()->position() - Vector3::forward(), nullptr, true,
                        false, nullptr, 0);
    Frames(2);
    EXPECT_EQ(line->text, "HOSTILES LEFT: " + std::to_string(left - 1));
    EXPECT_TRUE(marker->enabled) << "the marker stays the first moments of the fall";
    // 126 more frames on top of the 2 above put this about 2.13 s after the death, just past the 2
    // s delay. A longer delay in the game needs a longer wait here.
    Frames(static_cast<int>(2.1 * 60));
    EXPECT_FALSE(marker->enabled) << "2 s after the death the marker is off";
    EXPECT_FALSE(radar->BlipOf(marker));
}

} // namespace
