// The crosshair's auto-fire against the game's own soldier templates in the gameplay scene: an
// enemy soldier in front of the view turns the crosshair red and is shot; a companion in the same
// spot keeps it white and is left alone.
#include "../../mission/LevelSceneSupport.h"

#include "engine/render/Camera.h"
#include "game/combat/ai/CharacterDamage.h"
#include "game/combat/hud/MakeCrossHairRed.h"
#include "game/combat/player/FPSPlayer.h"

#include <ostream>

namespace {

struct SoldierCase {
    const char* name;
    const char* tpl;
    bool shot; // red crosshair, and the soldier loses hit points
};

void PrintTo(const SoldierCase& c, std::ostream* os) { *os << c.name; }

class CrossHairOnSoldierTemplates : public LevelSceneFixture, public ::testing::WithParamInterface<SoldierCase> {};

TEST_P(CrossHairOnSoldierTemplates, AutoFireShootsEnemySoldiersAndSparesCompanions) {
    const SoldierCase& c = GetParam();
    ASSERT_TRUE(LoadLevel(15)); // the machine-gun post first
    ASSERT_TRUE(TapToStart());
    Frames(30);
    auto* player = Object::FindObjectOfType<FPSPlayer>(true);
    auto* crosshair = Object::FindObjectOfType<MakeCrossHairRed>(true);
    Camera* cam = Camera::main();
    ASSERT_TRUE(player && crosshair && cam);
    player->invulnerable = true;
    crosshair->IsAutoShootAllowed = true;

    GameObject* tpl = Templates::Get(c.tpl);
    ASSERT_TRUE(tpl) << c.tpl;
    // Feet below the line of sight, so the ray through the middle of the screen meets the chest.
    Transform* view = cam->transform();
    Vector3 ahead = view->forward();
    ahead.y = 0;
    ahead = ahead.normalized();
    const Vector3 feet = view->position() + ahead * 8.0f - Vector3(0, 1.3f, 0);
    GameObject* soldier = Object::Instantiate(tpl, feet, Quaternion::LookRotation(-ahead));
    ASSERT_TRUE(soldier);
    Ref<CharacterDamage> hp = soldier->GetComponent<CharacterDamage>();
    ASSERT_TRUE(hp);
    Frames(1);
    // The gun follows the camera rig (the view's parent), so the rig is what aims.
    Transform* rig = view->parent();
    ASSERT_TRUE(rig);
    Ref<GameObject> body = soldier;
    const float before = hp->hitPoints;

    bool red = false;
    for (int i = 0; i < 90 && hp && body; ++i) {
        const Vector3 chest = body->transform()->position() + Vector3(0, 1.3f, 0);
        rig->SetRotation(Quaternion::LookRotation((chest - view->position()).normalized()));
        Frames(1);
        red = red || crosshair->_color == Color(1, 0, 0, 1);
    }
    EXPECT_EQ(red, c.shot) << c.name;
    if (c.shot)
        EXPECT_TRUE(!hp || hp->hitPoints < before) << c.name << ": shot by the auto-fire";
    else
        EXPECT_TRUE(hp && hp->hitPoints == before) << c.name << ": not shot";
}

INSTANTIATE_TEST_SUITE_P(Templates, CrossHairOnSoldierTemplates,
                         ::testing::Values(SoldierCase{"EnemySoldier", "EnemySoldier", true},
                                           SoldierCase{"Companion", "Companion", false}),
                         [](const ::testing::TestParamInfo<SoldierCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
