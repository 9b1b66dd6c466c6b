// The air strike and the med kit as the gameplay scene "1" has them: the controller on its tagged
// object with the jet and its markers, and a strike called in a running level.
#include "../LevelSceneSupport.h"

#include "engine/audio/AudioSource.h"
#include "game/combat/ai/AI.h"
#include "game/combat/ai/CharacterDamage.h"
#include "game/combat/player/FPSPlayer.h"
#include "game/mission/hud/InGameGUI.h"
#include "game/mission/powers/MissileMovement.h"
#include "game/mission/powers/air_strike_movement.h"
#include "game/mission/powers/store_item_controller.h"

namespace {

// Loads level 1 and checks the air strike there, first as wiring and then in play. The first test
// follows the references from the tagged controller through the jet to its missile, asserting the
// links that it goes on to dereference. The second lists the enemies that a strike should hit,
// calls the strike, and runs the level until the jet is gone and the button is released.
class PowersScene : public LevelSceneFixture {};

TEST_F(PowersScene, TheControllerIsTaggedAndSetUpWithTheJetItsMarkersAndTheMessage) {
    ASSERT_TRUE(LoadLevel(1));
    GameObject* go = GameObject::FindWithTag("store_item_controller");
    ASSERT_NE(go, nullptr);
    auto* controller = go->GetComponent<store_item_controller>();
    ASSERT_NE(controller, nullptr);
    ASSERT_TRUE(controller->player);
    EXPECT_NE(controller->player->GetComponent<FPSPlayer>(), nullptr);
    EXPECT_TRUE(controller->gui_script);
    EXPECT_TRUE(controller->HeliAirStrikeSpawnPos);
    EXPECT_TRUE(controller->HeliAirStrikeDestPos);
    ASSERT_TRUE(controller->MedicMessagePanel);
    EXPECT_FALSE(controller->MedicMessagePanel->activeSelf());
    ASSERT_TRUE(controller->jet);
    auto* flight = controller->jet->GetComponent<air_strike_movement>();
    ASSERT_NE(flight, nullptr);
    ASSERT_TRUE(flight->MissileToThrow);
    EXPECT_TRUE(flight->MissileSpawnPos);
    auto* missile = flight->MissileToThrow->GetComponent<MissileMovement>();
    ASSERT_NE(missile, nullptr);
    EXPECT_TRUE(missile->BoomSound);
    EXPECT_NE(flight->MissileToThrow->GetComponent<AudioSource>(), nullptr);
    // The default of -1 tells a count that was never stored from a real one.
    EXPECT_EQ(PlayerPrefs::GetInt("air_strike_count", -1), 1) << "the first-run strike";
    EXPECT_EQ(PlayerPrefs::GetInt("medic_pack_count", -1), 1);
}

TEST_F(PowersScene, AStrikeInARunningLevelKillsEveryAttackingSoldier) {
    ASSERT_TRUE(LoadLevel(1));
    ASSERT_TRUE(TapToStart());
    // Four seconds of play bring the enemies out before they are listed.
    Frames(240);
    // Held as Refs because a soldier may be destroyed before the final check.
    std::vector<Ref<CharacterDamage>> enemies;
    for (CharacterDamage* d : Object::FindObjectsOfType<CharacterDamage>()) {
        // The linked brain comes first; a soldier without the link is judged by the AI on its own
        // object.
        AI* ai = d->AIComponent ? d->AIComponent.get() : d->GetComponent<AI>();
        // The jet picks soldiers by the same rule: an enabled brain and no companion.
        if (ai && ai->enabled && !d->IsCompanion) enemies.push_back(d);
    }
    ASSERT_FALSE(enemies.empty()) << "the level has enemies out";
    store_item_controller* controller = Object::FindObjectOfType<store_item_controller>();
    ASSERT_TRUE(controller);
    InGameGUI* hud = controller->gui_script.get();
    ASSERT_TRUE(hud);
    hud->AirStrikePressed = true;
    controller->bombard_enemies();
    EXPECT_EQ(controller->air_strike_count, 0);
    // The jet starts, then begins its launch routine, which waits a frame, so missiles are out by
    // the third frame.
    Frames(4);
    // At least as many, not exactly: vehicles get missiles too.
    EXPECT_GE(Object::FindObjectsOfType<MissileMovement>().size(), enemies.size());
    Frames(60 * 9);
    for (const auto& e : enemies) {
        // A soldier whose object is already gone counts as killed.
        if (!e) continue;
        EXPECT_TRUE(e->ragdollActive || e->hitPoints <= 0) << e->gameObject()->name << " survived";
    }
    // With the 4 and 540 frames above this makes 664, about 11 s, past the jet's 10 s life.
    Frames(60 * 2);
    EXPECT_TRUE(Object::FindObjectsOfType<air_strike_movement>().empty()) << "the jet is gone";
    EXPECT_FALSE(hud->AirStrikePressed);
}

} // namespace
