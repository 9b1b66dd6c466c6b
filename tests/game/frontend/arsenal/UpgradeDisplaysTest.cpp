// The smaller upgrade displays: the older bar and clip-size row, the level's clip display and the
// upgrade screen's model.
#include "ArsenalScreenFixture.h"

#include "engine/ui/Image.h"

#include "game/frontend/arsenal/bar_fill.h"
#include "game/frontend/arsenal/clip_size_controller.h"
#include "game/frontend/arsenal/clip_size_manager.h"
#include "game/frontend/arsenal/weapons_upgrade.h"
#include "game/mission/match/GameManager.h"

using namespace arsenaltest;

namespace {

// Helpers for rows of marks numbered from 1, and a reset of the two values that outlive a scene.
class UpgradeDisplaysTest : public ArsenalFixture {
protected:
    void TearDown() override {
        // The chosen model is static and the clip size sits in a shared instance, so both would
        // leak into the next test if they were not put back.
        GameManager::weapon_upgrade_no = 0;
        game_data::Instance()->ist_clip_size = 1;
        ArsenalFixture::TearDown();
    }
    // Starts at 1 because entry 0 of a row is null and must not be followed. A row of three at
    // level 2 gives "110".
    static std::string On(const std::vector<Ref<GameObject>>& marks) {
        std::string out;
        for (size_t j = 1; j < marks.size(); ++j) out += marks[j]->activeSelf() ? '1' : '0';
        return out;
    }
    // Returns count + 1 entries, the first of them null, so that marks[j] is the mark of level j.
    static std::vector<Ref<GameObject>> Marks(const std::string& name, int count) {
        std::vector<Ref<GameObject>> marks{nullptr};
        for (int j = 1; j <= count; ++j) marks.push_back(GameObject::Create(name + std::to_string(j)));
        return marks;
    }
};

TEST_F(UpgradeDisplaysTest, OlderBarShowsItsLevelAndHandsItOnAsTheClipSize) {
    PlayerPrefs::SetInt("weapon_3_damage", 2);
    GameObject* o = GameObject::Create("Bar");
    // The bar builds its key from the kind and weapon number on waking, so both must be set while
    // the object is off.
    o->SetActive(false);
    auto* bar = o->AddComponent<bar_fill>();
    bar->inventory_name = "damage";
    bar->weapon_number = 3;
    bar->bar_image = GameObject::Create("Fill")->AddComponent<Image>();
    o->SetActive(true);
    EXPECT_EQ(bar->weapon_name, "weapon_3_damage");
    // The stored level 2 fills 0.4 of the bar.
    EXPECT_FLOAT_EQ(bar->bar_image->fillAmount, 0.4f);
    EXPECT_EQ(game_data::Instance()->ist_clip_size, 2) << "whatever kind it shows";

    // This object is active when the component is added, so the bar wakes at once with its
    // defaults and without an image. It must cope with that, use weapon 1 and store level 1 for
    // the missing key.
    auto* fresh = GameObject::Create("Fresh")->AddComponent<bar_fill>();
    EXPECT_EQ(fresh->weapon_name, "weapon_1_");
    EXPECT_EQ(PlayerPrefs::GetInt("weapon_1_", -1), 1);
}

TEST_F(UpgradeDisplaysTest, OlderClipSizeRowMarksEachLevelAndShowsTheNextPrice) {
    struct Case {
        int stored;
        const char* marks;
        bool offered;
        const char* price;
    };
    // The price shown is that of the next level: at level 1 it is upgrade_prices[2], 200, and at
    // level 2 it is upgrade_prices[3], 400. Level 3 is the last, so the button goes and the price
    // is blank.
    for (const Case& c : {Case{1, "100", true, "200"}, Case{2, "110", true, "400"}, Case{3, "111", false, ""}}) {
        PlayerPrefs::SetInt("weapon_4_clipsize", c.stored);
        GameObject* o = GameObject::Create("ClipRow");
        o->SetActive(false);
        auto* row = o->AddComponent<clip_size_controller>();
        row->weapon_number = 4;
        row->blips = Marks("Blip", 3);
        row->upgrade_btn = GameObject::Create("Upgrade");
        row->upgrade_price_text = GameObject::Create("Price")->AddComponent<Text>();
        row->upgrade_prices = {0, 0, 200, 400};
        o->SetActive(true);
        // Here the name is the bare weapon number, while the level is stored under
        // "weapon_4_clipsize". The bar above keeps its full key in the field of the same name.
        EXPECT_EQ(row->weapon_name, "4");
        EXPECT_EQ(On(row->blips), c.marks) << "level " << c.stored;
        EXPECT_EQ(row->upgrade_btn->activeSelf(), c.offered);
        EXPECT_EQ(row->upgrade_price_text->text, c.price);
    }
}

TEST_F(UpgradeDisplaysTest, LevelClipDisplayShowsTheEquippedClipSizeLevel) {
    // The level is set before the first frame, in which the display picks it up. The object is
    // active from the start, so its fields too only need to be ready by that frame.
    game_data::Instance()->ist_clip_size = 2;
    GameObject* o = GameObject::Create("ClipDisplay");
    auto* clip = o->AddComponent<clip_size_manager>();
    clip->bullets = Marks("Bullet", 3);
    GameObject* fired = GameObject::Create("Fired");
    fired->SetActive(false);
    clip->fired_bullet_anim = fired;
    Frames(1);
    EXPECT_EQ(On(clip->bullets), "110");
    EXPECT_EQ(clip->last_time_bullets, 2);
    EXPECT_FALSE(fired->activeSelf());
    // Going from 2 to 3 is a rise, so the fired bullet stays hidden. The drop from 3 to 1 below is
    // what brings it out.
    clip->set_bullet_active(3);
    EXPECT_EQ(On(clip->bullets), "111");
    EXPECT_FALSE(fired->activeSelf());
    clip->set_bullet_active(1);
    EXPECT_EQ(On(clip->bullets), "100");
    EXPECT_TRUE(fired->activeSelf()) << "fewer than last time";
}

TEST_F(UpgradeDisplaysTest, UpgradeScreenShowsTheChosenModelAndBackLeavesIt) {
    GameObject* o = GameObject::Create("UpgradeScreen");
    o->SetActive(false);
    auto* upgrade = o->AddComponent<weapons_upgrade>();
    for (int j = 0; j < 4; ++j) upgrade->guns.push_back(GameObject::Create("Gun" + std::to_string(j)));
    GameObject* selection = GameObject::Create("Selection");
    selection->SetActive(false);
    upgrade->weapons_selection_panel = selection;
    // Entry 0 is a real model here, unlike in the rows of marks, so the string covers all four
    // from index 0.
    auto shown = [&] {
        std::string out;
        for (const Ref<GameObject>& g : upgrade->guns) out += g->activeSelf() ? '1' : '0';
        return out;
    };
    o->SetActive(true);
    EXPECT_EQ(shown(), "1000") << "model 0 when nothing chose one";
    // The choice is read when the screen is enabled, so it has to be switched off and on for the
    // new number to show.
    o->SetActive(false);
    GameManager::weapon_upgrade_no = 2;
    o->SetActive(true);
    EXPECT_EQ(shown(), "0010");
    EXPECT_EQ(upgrade->current_weapon, 2);
    // Going back hides the model and the screen itself and opens the selection panel. The single
    // click counted over the whole test shows that opening the screen twice made no sound.
    upgrade->back_pressed();
    EXPECT_EQ(shown(), "0000");
    EXPECT_FALSE(o->activeSelf());
    EXPECT_TRUE(selection->activeSelf());
    EXPECT_EQ(JournalCount("sound:Click"), 1);
}

} // namespace
