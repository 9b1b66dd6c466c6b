// The arsenal's weapon cards in the main menu print what the weapon does in a level: the damage and
// the magazine of the upgrade record the gameplay scene gives it before any upgrade.
#include "../../mission/LevelSceneSupport.h"

#include "engine/ui/Text.h"
#include "game/combat/weapons/PlayerWeapons.h"
#include "game/frontend/arsenal/guns.h"

#include <map>
#include <string>

namespace {

using ArsenalCardFiguresTest = LevelSceneFixture;

std::string Figure(guns* card, int stat) {
    Transform* t = card->transform()->Find("Figures/Stat" + std::to_string(stat) + "/Value");
    if (!t) return "<none>";
    Text* text = t->gameObject()->GetComponent<Text>();
    return text ? text->text : "<no text>";
}

TEST_F(ArsenalCardFiguresTest, CardsPrintTheDamageAndMagazineTheLevelGivesEachWeapon) {
    ASSERT_TRUE(SceneManager::LoadSceneNow("main_menu"));
    Frames(1);
    std::map<int, std::pair<std::string, std::string>> printed; // weapon number -> damage, magazine
    for (guns* card : Object::FindObjectsOfType<guns>(true))
        printed[card->this_weapon_no] = {Figure(card, 0), Figure(card, 2)};
    ASSERT_EQ(printed.size(), 9u);

    ASSERT_TRUE(LoadLevel(1));
    auto* weapons = Object::FindObjectOfType<PlayerWeapons>(true);
    ASSERT_TRUE(weapons);
    for (const WeaponInventoryProperties& record : weapons->WeaponInventory) {
        if (record.WeaponNumber < 1 || record.WeaponNumber > 9) continue;
        SCOPED_TRACE("weapon " + std::to_string(record.WeaponNumber));
        ASSERT_FALSE(record.DamageList.empty() || record.ClipSize.empty());
        const auto& [damage, magazine] = printed[record.WeaponNumber];
        EXPECT_EQ(magazine, std::to_string(record.ClipSize[0]));
        // A shotgun prints its pellets times the damage of one.
        const std::string hit = std::to_string(record.DamageList[0]);
        EXPECT_TRUE(damage == hit ||
                    (damage.size() > hit.size() + 3 && damage.substr(damage.size() - hit.size() - 3) == " x " + hit))
            << damage << " for a hit of " << hit;
    }
}

} // namespace
