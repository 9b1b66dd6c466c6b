// Footstep sounds: by the tag of what the player stands on, by the dominant terrain texture, the
// prone, climbing and wading sounds, and the silences (still, just landed, empty lists).
#include "FPSRigidBodyWalkerTestSupport.h"

#include "engine/render/Terrain.h"

using namespace walkertest;

namespace {

// Fixture that turns a footstep into a string. A test sets surface, movement and player flags by
// hand, calls Step() and compares the name of the clip that was played, or "" for silence.
class FootstepsTest : public WalkerTest {
protected:
    void SetUp() override {
        WalkerTest::SetUp();
        AudioTestProbe::Start();
        MakePlayer();
        steps = body->AddComponent<Footsteps>();
        // Each list gets a single clip named after its key, so the name of a played clip tells
        // which list it came from: "wood" gives "wood_step".
        for (const char* surface :
             {"dirt", "stone", "grass", "gravel", "sand", "default", "wood", "metal", "water", "climb", "prone"})
            Lists()[surface]->push_back(Tone(std::string(surface) + "_step"));
        // This step comes before the references below are assigned, so whatever the components set
        // up for themselves in it cannot replace them.
        Steps(1);
        // The movement is driven by hand here: its probes would overwrite what the tests set.
        walker->enabled = false;
        steps->FPSWalkerComponent = walker;
        steps->FPSPlayerComponent = player;
        steps->InputComponent = input;
        // The reader is off as well, or it would write its own moveY over the 1 set below. Tests
        // that change the movement write the same value to pad and input.
        input->enabled = false;
        pad->moveY = 1;
        input->moveY = 1;
        walker->grounded = true;
        // A landing far in the past: the short silence after touching down is over before the
        // first test step.
        walker->landStartTime = -10;
    }

    // The map is built anew at each call, but its pointers lead to the component's own lists, so a
    // push_back through it changes what the steps play. Look up listed keys only: operator[] would
    // add a null pointer for an unknown one.
    std::map<std::string, Footsteps::ClipList*> Lists() {
        return {{"dirt", &steps->dirtSteps},     {"stone", &steps->stoneSteps}, {"grass", &steps->grassSteps},
                {"gravel", &steps->gravelSteps}, {"sand", &steps->sandSteps},   {"default", &steps->defaultSteps},
                {"wood", &steps->woodSteps},     {"metal", &steps->metalSteps}, {"water", &steps->waterSounds},
                {"climb", &steps->climbSounds},  {"prone", &steps->proneSteps}};
    }

    // The clip the last step played, or "" when none did.
    std::string Step() {
        // The count before the step separates a new play from an old one. Without it, a silent
        // step would return the clip of the step before.
        size_t before = AudioTestProbe::Plays().size();
        steps->FootstepSfx();
        Steps(1);
        const auto& plays = AudioTestProbe::Plays();
        return plays.size() > before ? plays.back().clip : "";
    }

    // A terrain 100 x 100 with a 4 x 4 alpha map; the weights of each cell set by the test.
    Terrain* MakeTerrain(const Vector3& corner) {
        // The corner is the low x, z end, and each alpha cell covers 100 / 4 = 25 units. With the
        // corner at -50, x = 10 gives (10 + 50) / 100 * 4 = 2.4, so cell 2.
        GameObject* g = GameObject::Create("Terrain");
        g->transform()->SetPosition(corner);
        auto data = std::make_shared<TerrainData>();
        data->size = Vector3(100, 10, 100);
        data->SetHeightmapResolution(5);
        data->SetAlphamapSize(4, 4, 4);
        Terrain* t = g->AddComponent<Terrain>();
        // The terrain and the steps get the same data object, so what Paint writes later through
        // the terrain is what the lookup reads.
        t->terrainData = data;
        steps->terrain = t;
        steps->terrainData = data;
        steps->terrainPos = corner;
        return t;
    }
    // Writes every layer of the cell, with 0 for layers past the end of w, so nothing of an
    // earlier Paint stays behind in it.
    static void Paint(TerrainData& d, int x, int z, const std::vector<float>& w) {
        for (int l = 0; l < d.alphamapLayers(); ++l) d.SetAlpha(x, z, l, l < static_cast<int>(w.size()) ? w[l] : 0);
    }

    Footsteps* steps = nullptr;
};

TEST_F(FootstepsTest, StepSoundBySurfaceTag) {
    // The tag "Water" gives the default sound: wading is told by the walker's inWater flag, not by
    // the surface tag.
    const std::pair<const char*, const char*> cases[] = {
        {"Wood", "wood_step"},     {"Sand", "sand_step"}, {"Grass", "grass_step"},   {"Metal", "metal_step"},
        {"Stone", "stone_step"},   {"Dirt", "dirt_step"}, {"Gravel", "gravel_step"}, {"Untagged", "default_step"},
        {"Water", "default_step"}, {"", "default_step"},
    };
    steps->woodStepVol = 0.3f;
    for (const auto& [tag, clip] : cases) {
        SCOPED_TRACE(tag);
        steps->materialType = tag;
        EXPECT_EQ(Step(), clip);
    }
    // The loop ended on the empty tag, so wood is stepped on once more before its volume is read.
    steps->materialType = "Wood";
    Step();
    EXPECT_FLOAT_EQ(steps->volumeAmt, 0.3f);
    EXPECT_NEAR(AudioTestProbe::Plays().back().gain, 0.3f, 1e-4f);
}

TEST_F(FootstepsTest, ProbedGroundTellsTheStepsItsTag) {
    // SetUp switched the walker off; here its own probe has to find the slab and hand over the
    // tag, so it runs again and materialType is not set by hand.
    walker->enabled = true;
    Slab("Deck", Vector3(0, -0.5f, 0), Vector3(10, 1, 10), "Metal");
    Seconds(0.5f);
    EXPECT_TRUE(walker->grounded);
    EXPECT_EQ(steps->materialType, "Metal");
    EXPECT_FALSE(steps->onTerrain);
    EXPECT_EQ(Step(), "metal_step");
}

TEST_F(FootstepsTest, StillPlayerMakesNoStepSound) {
    steps->materialType = "Wood";
    pad->moveY = input->moveY = 0;
    EXPECT_EQ(Step(), "");
    // Sideways movement alone is enough for a step, and a negative value counts like a positive
    // one.
    pad->moveX = input->moveX = -0.5f;
    EXPECT_EQ(Step(), "wood_step");
}

TEST_F(FootstepsTest, DeadOrAirbornePlayerMakesNoStepSound) {
    steps->materialType = "Wood";
    walker->grounded = false;
    EXPECT_EQ(Step(), "");
    // Back on the ground, so that the second silence can come from the hit points alone. A value
    // of 1 already counts as dead.
    walker->grounded = true;
    player->hitPoints = 1;
    EXPECT_EQ(Step(), "");
}

TEST_F(FootstepsTest, LandingSilencesStepsForAMoment) {
    steps->materialType = "Stone";
    walker->landStartTime = Time::time();
    EXPECT_EQ(Step(), "");
    // The silence must be over after 0.32 seconds, though the player is still on the same ground.
    Seconds(0.32f);
    EXPECT_EQ(Step(), "stone_step");
}

// The flags pile up and are not cleared, which shows their rank: prone goes before climbing,
// climbing before water, and water before the surface tag.
TEST_F(FootstepsTest, ProneClimbingAndWadingHaveTheirOwnSounds) {
    steps->materialType = "Wood";
    walker->inWater = true;
    EXPECT_EQ(Step(), "water_step");
    // Holding the breath keeps the water clip but halves its volume: 0.8 becomes 0.4.
    walker->holdingBreath = true;
    steps->waterSoundVol = 0.8f;
    EXPECT_EQ(Step(), "water_step");
    EXPECT_FLOAT_EQ(steps->volumeAmt, 0.4f);
    walker->climbing = true;
    EXPECT_EQ(Step(), "climb_step");
    // Silenced climbing stays silent; it does not fall back to the water sound, although inWater
    // is still true.
    walker->noClimbingSfx = true;
    EXPECT_EQ(Step(), "");
    walker->prone = true;
    EXPECT_EQ(Step(), "prone_step");
}

TEST_F(FootstepsTest, EmptyListsMakeTheStepSilentWithoutAnError) {
    steps->materialType = "Wood";
    steps->woodSteps.clear();
    EXPECT_EQ(Step(), "");
    // A list with one null entry is a case of its own: it is not empty, yet the entry picked from
    // it has nothing to play.
    steps->woodSteps.push_back(nullptr);
    EXPECT_EQ(Step(), "");
    walker->prone = true;
    steps->proneSteps.clear();
    EXPECT_EQ(Step(), "");
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(FootstepsTest, TerrainStepFollowsTheDominantTexture) {
    Terrain* t = MakeTerrain(Vector3(-50, 0, -50));
    steps->onTerrain = true;
    steps->dirtTerrainIndex1 = 2;
    steps->stoneTerrainIndex1 = 1;
    steps->stoneTerrainIndex2 = 3;
    steps->grassTerrainIndex1 = 0;
    // An index of -1 matches no layer, which leaves gravel and sand out. Stone owns two layers, 1
    // and 3.
    steps->gravelTerrainIndex1 = -1;
    steps->sandTerrainIndex1 = -1;
    struct Case {
        std::vector<float> weights;
        int index;
        const char* clip;
    } cases[] = {
        {{1, 0, 0, 0}, 0, "grass_step"},
        {{0.2f, 0.5f, 0.3f, 0}, 1, "stone_step"},
        {{0.1f, 0.2f, 0.6f, 0.1f}, 2, "dirt_step"},
        {{0, 0.1f, 0.1f, 0.8f}, 3, "stone_step"},
        {{0, 0.5f, 0.5f, 0}, 1, "stone_step"}, // the first of equal weights wins
        {{0, 0, 0, 0}, 0, "grass_step"},
    };
    // The player stands in cell (2, 2): world x, z from 0 to 25.
    body->transform()->SetPosition(Vector3(10, 1, 10));
    // With no weight above zero the lookup stays at index 0, which is grass here; that is why the
    // last case expects a grass step.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        Paint(*t->terrainData, 2, 2, c.weights);
        EXPECT_EQ(steps->GetTerrainTextureIndex(body->transform()->position()), c.index);
        EXPECT_EQ(Step(), c.clip);
        EXPECT_EQ(steps->terrainIndex, c.index);
    }
}

TEST_F(FootstepsTest, UnlistedTerrainTexturePlaysTheDefaultSteps) {
    Terrain* t = MakeTerrain(Vector3(-50, 0, -50));
    steps->onTerrain = true;
    // These five indexes all name layer 1, while the cell is painted with layer 3 alone.
    steps->dirtTerrainIndex1 = 1;
    steps->stoneTerrainIndex1 = 1;
    steps->grassTerrainIndex1 = 1;
    steps->gravelTerrainIndex1 = 1;
    steps->sandTerrainIndex1 = 1;
    body->transform()->SetPosition(Vector3(10, 1, 10));
    Paint(*t->terrainData, 2, 2, {0, 0, 0, 1});
    EXPECT_EQ(Step(), "default_step");
}

TEST_F(FootstepsTest, TerrainLookupStaysInsideTheAlphaMapAtItsEdges) {
    Terrain* t = MakeTerrain(Vector3(-50, 0, -50));
    TerrainData& d = *t->terrainData;
    Paint(d, 3, 3, {0, 0, 1, 0});
    Paint(d, 0, 0, {0, 1, 0, 0});
    Paint(d, 3, 0, {0, 0, 0, 1});
    // The far corner maps one past the last cell; beyond the terrain reads its nearest edge cell.
    EXPECT_EQ(steps->GetTerrainTextureIndex(Vector3(50, 0, 50)), 2);
    // x = 80 gives 5.2 and z = 90 gives 5.6, both held at cell 3. On the next line -1.2 and -0.4
    // are held at cell 0.
    EXPECT_EQ(steps->GetTerrainTextureIndex(Vector3(80, 0, 90)), 2);
    EXPECT_EQ(steps->GetTerrainTextureIndex(Vector3(-80, 0, -60)), 1);
    // x and z differ here, so a lookup that swapped the two axes would read cell (0, 3) instead of
    // the painted (3, 0).
    EXPECT_EQ(steps->GetTerrainTextureIndex(Vector3(50, 0, -50)), 3);
    EXPECT_EQ(steps->GetTexturesAtPoint(Vector3(50, 0, 50)).size(), 4u);
}

TEST_F(FootstepsTest, TerrainLookupFollowsTheTerrainWhenTheWorldIsShifted) {
    Terrain* t = MakeTerrain(Vector3(-50, 0, -50));
    Paint(*t->terrainData, 0, 0, {0, 1, 0, 0});
    Paint(*t->terrainData, 3, 3, {0, 0, 1, 0});
    EXPECT_EQ(steps->GetTerrainTextureIndex(Vector3(40, 0, 40)), 2);
    // The world moves back toward the origin by (-80, -80): the same ground is now at (-40, -40).
    t->transform()->SetPosition(Vector3(-130, 0, -130));
    // Measured from the new corner: (-40 + 130) / 100 * 4 = 3.6, cell 3 as before the shift. With
    // the old corner it would be 0.4, cell 0.
    EXPECT_EQ(steps->GetTerrainTextureIndex(Vector3(-40, 0, -40)), 2);
    EXPECT_EQ(steps->GetTerrainTextureIndex(Vector3(-125, 0, -125)), 1);
    EXPECT_TRUE(coretest::Near(steps->terrainPos, Vector3(-130, 0, -130)));
}

TEST_F(FootstepsTest, TerrainShownAfterTheStartIsTheOneRead) {
    steps->terrain = nullptr;
    Terrain* late = MakeTerrain(Vector3(0, 0, 0));
    // MakeTerrain has just set this reference, so it is cleared again; the lookup has to find the
    // terrain itself and keep it. Position 30 then falls in cell 1.
    steps->terrain = nullptr;
    Paint(*late->terrainData, 1, 1, {0, 0, 0, 1});
    EXPECT_EQ(steps->GetTerrainTextureIndex(Vector3(30, 0, 30)), 3);
    EXPECT_EQ(steps->terrain.get(), late);
}

TEST_F(FootstepsTest, NoTerrainGivesTheFirstTexture) {
    // With no terrain in the scene the weights come back empty, and the index must still be a
    // usable 0.
    steps->terrain = nullptr;
    EXPECT_TRUE(steps->GetTexturesAtPoint(Vector3(1, 2, 3)).empty());
    EXPECT_EQ(steps->GetTerrainTextureIndex(Vector3(1, 2, 3)), 0);
}

TEST_F(FootstepsTest, StartAddsAFlatSourceThatWaitsToBeToldToPlay) {
    AudioSource* source = steps->aSource.get();
    ASSERT_NE(source, nullptr);
    EXPECT_LT(source->spatialBlend, 0.5f);
    EXPECT_FALSE(source->playOnAwake);
    EXPECT_FALSE(source->isPlaying());
}

} // namespace
