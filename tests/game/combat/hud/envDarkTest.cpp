// Low-health warnings: each of the 75, 50 and 25 % voices once, the dark overlay below 15 %, and
// the 50 % voice again only after health rose above 15 %.
#include "CoreTestSupport.h"

#include "engine/audio/Audio.h"
#include "engine/audio/AudioTestProbe.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/UI.h"
#include "game/combat/hud/envDark.h"
#include "game/combat/player/FPSPlayer.h"

#include <vector>

using coretest::CoreTest;

namespace {

// Moves health down and up and counts, through the audio probe, how often each warning voice was
// played. Fill is the usual step: it changes the health and runs the frame in which the component
// reacts. The component sits on the overlay object together with the image it shows and the source
// it speaks through. Clip makes a sound of 441 samples at 44100 Hz, a hundredth of a second, and
// its name is what Plays looks up.
std::shared_ptr<AudioClip> Clip(const std::string& name) {
    return AudioClip::Create(name, std::vector<float>(441, 0.1f), 1, 44100);
}

class envDarkTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        PlayerPrefs::DeleteAll();
        AudioTestProbe::Start();
        player = Spawn<FPSPlayer>("FpsPlayer");
        bar = Spawn<Image>("HealthBar");
        GameObject* overlay = GameObject::Create("Dark");
        overlayImage = overlay->AddComponent<Image>();
        overlayImage->enabled = false;
        source = overlay->AddComponent<AudioSource>();
        source->playOnAwake = false;
        dark = overlay->AddComponent<envDark>();
        dark->healthBar = bar;
        dark->Percent_75 = Clip("p75");
        dark->Percent_50 = Clip("p50");
        dark->Percent_25 = Clip("p25");
        dark->Percent_15 = Clip("p15");
        Frames(1);
    }
    void TearDown() override {
        PlayerPrefs::DeleteAll();
        CoreTest::TearDown();
    }
    // Keeps the bar and the hit points at the same share of full health, so the component sees one
    // consistent value whichever of the two it reads.
    void Fill(float f) {
        bar->fillAmount = f;
        player->hitPoints = f * player->maximumHitPoints;
        Frames(1);
    }
    static int Plays(const std::string& clip) { return static_cast<int>(AudioTestProbe::PlaysOf(clip).size()); }

    FPSPlayer* player = nullptr;
    Image* bar = nullptr;
    Image* overlayImage = nullptr;
    AudioSource* source = nullptr;
    envDark* dark = nullptr;
};

TEST_F(envDarkTest, EachWarningSpeaksOnceOnTheWayDown) {
    // Several steps fall in one band, such as 0.6 and 0.51 between 75 and 50 %, so a voice
    // repeated on each frame would count more than once. The last step, 0.2, is still above 15 %.
    for (float f : {0.9f, 0.75f, 0.6f, 0.51f, 0.5f, 0.3f, 0.26f, 0.25f, 0.2f}) Fill(f);
    EXPECT_EQ(Plays("p75"), 1);
    EXPECT_EQ(Plays("p50"), 1);
    EXPECT_EQ(Plays("p25"), 1);
    EXPECT_FALSE(overlayImage->enabled);
}

TEST_F(envDarkTest, BelowFifteenPercentTheOverlayDarkensAndSpeaks) {
    Fill(0.1f);
    EXPECT_TRUE(overlayImage->enabled);
    EXPECT_EQ(Plays("p15"), 1);
    Fill(0.05f);
    EXPECT_EQ(Plays("p15"), 1);
    Fill(0.5f);
    EXPECT_FALSE(overlayImage->enabled);
}

TEST_F(envDarkTest, OnlyTheFiftyPercentWarningReturnsAfterHealthRoseAboveFifteen) {
    Fill(0.7f);
    Fill(0.4f);
    Fill(0.2f);
    Fill(0.1f);
    Fill(0.45f); // healed above 15 %: the 50 % warning may speak again
    Fill(0.4f);
    // Passes the 75 % and 25 % bands a second time, where no voice may return. The second p50
    // comes from the steps at 0.45 and 0.4, after the dip to 0.1.
    Fill(0.7f);
    Fill(0.2f);
    EXPECT_EQ(Plays("p75"), 1);
    EXPECT_EQ(Plays("p50"), 2);
    EXPECT_EQ(Plays("p25"), 1);
}

TEST_F(envDarkTest, DeadPlayerSilencesTheOverlay) {
    Fill(0.1f);
    EXPECT_TRUE(source->enabled);
    // Zero is also below 15 %, so death has to win over the low-health case or the source would
    // stay on.
    bar->fillAmount = 0;
    player->hitPoints = 0;
    Frames(1);
    EXPECT_FALSE(source->enabled);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(envDarkTest, NoPlayerMeansNoWarnings) {
    // Removed at once, so the next frame already finds no player. With one, a bar at 0.6 would
    // call for the 75 % voice.
    Object::DestroyImmediate(player->gameObject());
    bar->fillAmount = 0.6f;
    Frames(2);
    EXPECT_EQ(Plays("p75"), 0);
}

} // namespace
