// The same seed plays the same game: a headless autoplay run from the preload scene, repeated on a
// fresh engine and a fresh store, ends in the same report and the same world; another seed plays
// another game.
#include "E2eSupport.h"

#include "engine/data/SceneFiles.h"
#include "game/combat/ai/AI.h"
#include "game/combat/ai/CharacterDamage.h"
#include "game/combat/player/FPSPlayer.h"

#include <cmath>
#include <cstdio>
#include <sstream>

using e2e::PlayTest;

namespace {

constexpr int kRunFrames = 3000; // the menu, the tap to start and most of a minute of the fight

class SeedTest : public PlayTest {
protected:
    // Plays from the preload scene; what the run ended with, as text to compare.
    std::string Run(unsigned seed, int round) {
        Autoplay::Stop();
        Engine::Reset();
        GameStatics::Reset();
        PlayerPrefs::Close();
        const std::string store = (dir / ("prefs-" + std::to_string(round) + ".db")).string();
        EXPECT_TRUE(PlayerPrefs::Open(store));
        Random::InitState(seed);
        steps.clear();
        EXPECT_TRUE(SceneManager::LoadSceneNow("preload"));
        Autoplay::Start();
        for (int i = 0; i < kRunFrames; ++i) Engine::Step(coretest::kFrame);
        std::ostringstream out;
        out << Autoplay::ReportJsonFields(Autoplay::Report()) << "\n";
        out << "scene " << SceneManager::GetActiveScene().name() << " frame " << Time::frameCount() << "\n";
        for (const std::string& s : steps) out << s << "\n";
        // Where everybody stands and how hurt they are, to a millimetre.
        auto at = [&out](const char* what, GameObject* go) {
            const Vector3 p = go->transform()->position();
            out << what << " " << go->name << " " << std::lround(p.x * 1000) << " " << std::lround(p.y * 1000) << " "
                << std::lround(p.z * 1000) << "\n";
        };
        for (FPSPlayer* player : Object::FindObjectsOfType<FPSPlayer>()) {
            at("player", player->gameObject());
            out << "health " << std::lround(player->hitPoints * 1000) << "\n";
        }
        for (CharacterDamage* soldier : Object::FindObjectsOfType<CharacterDamage>()) {
            at("soldier", soldier->gameObject());
            out << "hit points " << std::lround(soldier->hitPoints * 1000) << "\n";
        }
        return out.str();
    }
};

TEST_F(SeedTest, OneSeedPlaysTheSameRunTwiceAndAnotherSeedAnotherRun) {
    const std::string first = Run(20240611, 1);
    // The fight was reached and something happened in it: soldiers still stand, or some fell (a
    // run may also lose its level before the last frame, which is as good a run to repeat).
    ASSERT_NE(first.find("pressed StartCanvas/start_panel"), std::string::npos) << "the run reached no fight:\n"
                                                                                << first;
    ASSERT_TRUE(first.find("soldier ") != std::string::npos || first.find("\"kills\": 0,") == std::string::npos)
        << "nothing happened in the fight:\n"
        << first;
    const std::string again = Run(20240611, 2);
    EXPECT_EQ(first, again);
    const std::string other = Run(77, 3);
    EXPECT_NE(first, other) << "the seed changes nothing";
}

// The program itself, as `harrow --headless --autoplay --seed N` runs it: two runs with one seed
// print the same steps and the same report.
TEST_F(SeedTest, TheProgramPrintsTheSameRunForTheSameSeed) {
    PlayerPrefs::Close(); // the program opens its own store
    auto play = [this](int round) {
        const std::string cmd = std::string(HARROW_BINARY) + " --headless --autoplay --seed 4242 --frames " +
                                std::to_string(kRunFrames) + " --report json --prefs '" +
                                (dir / ("run-" + std::to_string(round) + ".db")).string() + "' 2>/dev/null";
        std::string text;
        FILE* out = popen(cmd.c_str(), "r");
        if (!out) return text;
        char buf[8192];
        while (std::fgets(buf, sizeof buf, out)) text += buf;
        EXPECT_EQ(pclose(out), 0) << text;
        return text;
    };
    const std::string first = play(1);
    ASSERT_NE(first.find("\"frames\": " + std::to_string(kRunFrames)), std::string::npos) << first;
    EXPECT_EQ(first, play(2));
}

} // namespace
