// The health and ammunition labels: their texts, negative health, and writing only on change.
#include "CoreTestSupport.h"

#include "engine/ui/UI.h"
#include "game/combat/hud/AmmoText.h"
#include "game/combat/hud/HealthText.h"

using coretest::CoreTest;

namespace {

// Runs the two label components through frames and reads back the Text on the same object. Each
// test changes public fields, runs a frame so that the component can rewrite its label, then
// compares the string.
class HealthTextTest : public CoreTest {};

TEST_F(HealthTextTest, ShowsTheValueAndZeroForNegativeHealthUnlessAllowed) {
    GameObject* go = GameObject::Create("Health");
    Text* text = go->AddComponent<Text>();
    HealthText* label = go->AddComponent<HealthText>();
    struct Case {
        float value;
        bool negative;
        const char* shown;
    } cases[] = {{0, false, "Health : 0"},
                 {250, false, "Health : 250"},
                 {-12, false, "Health : 0"},
                 {-13, true, "Health : -13"},
                 {37.5f, false, "Health : 37.5"}};
    // One label serves all rows, so the later ones also prove a rewrite after a change: -12 turns
    // the 250 of the row before into 0.
    for (const Case& c : cases) {
        label->healthGui = c.value;
        label->showNegative = c.negative;
        Frames(1);
        EXPECT_EQ(text->text, c.shown);
    }
}

TEST_F(HealthTextTest, AmmoLabelShowsMagazinesOnlyWhenAsked) {
    GameObject* go = GameObject::Create("Ammo");
    Text* text = go->AddComponent<Text>();
    AmmoText* label = go->AddComponent<AmmoText>();
    Frames(1);
    EXPECT_EQ(text->text, "Ammo : 0 / 0"); // the first frame always writes
    label->ammoGui = 30;
    label->ammoGui2 = 90;
    Frames(1);
    EXPECT_EQ(text->text, "Ammo : 30 / 90");
    label->showMags = false;
    Frames(1);
    EXPECT_EQ(text->text, "Ammo : 30");
    // Unchanged counts leave a text someone else wrote alone.
    text->text = "x";
    // The counts are still 30 and 90 and showMags is still false; a label that wrote on each frame
    // would turn x back into "Ammo : 30".
    Frames(1);
    EXPECT_EQ(text->text, "x");
}

} // namespace
