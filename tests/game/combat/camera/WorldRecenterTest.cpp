// The world shift back toward the origin when the player strays too far.
#include "CoreTestSupport.h"

#include "engine/render/ParticleSystem.h"
#include "game/combat/camera/WorldRecenter.h"

using coretest::CoreTest;
using coretest::Near;

namespace {

class WorldRecenterTest : public CoreTest {
protected:
    // The component sits on a child, while the distance is made by moving the root above it. The
    // house stands for ordinary scenery and the sky for an object on the exempt layer.
    void SetUp() override {
        CoreTest::SetUp();
        root = GameObject::Create("Player");
        player = GameObject::Create("FpsPlayer");
        player->transform()->SetParent(root->transform(), false);
        recenter = player->AddComponent<WorldRecenter>();
        house = GameObject::Create("House");
        house->transform()->SetPosition(Vector3(690, 4, 10));
        sky = GameObject::Create("Sky");
        sky->layer = 14;
        sky->transform()->SetPosition(Vector3(0, 100, 0));
    }

    GameObject* root = nullptr;
    GameObject* player = nullptr;
    WorldRecenter* recenter = nullptr;
    GameObject* house = nullptr;
    GameObject* sky = nullptr;
};

TEST_F(WorldRecenterTest, NothingMovesWithinTheThreshold) {
    // Just over 699 units from the origin, which is still inside the threshold.
    root->transform()->SetPosition(Vector3(699, 5, 0));
    Frames(3);
    EXPECT_TRUE(Near(root->transform()->position(), Vector3(699, 5, 0)));
    EXPECT_TRUE(Near(house->transform()->position(), Vector3(690, 4, 10)));
    EXPECT_EQ(recenter->worldRecenterTime, 0);
}

TEST_F(WorldRecenterTest, FarPlayerShiftsEveryRootButTheExemptLayerBack) {
    // The shift is the player's horizontal offset only: 690 - 600 = 90 and 10 - 390 = -380 for the
    // house, while heights stay as they are. The player is a child and moves once, with its root.
    root->transform()->SetPosition(Vector3(600, 5, 390)); // about 716 from the origin
    Frames(1);
    EXPECT_TRUE(Near(root->transform()->position(), Vector3(0, 5, 0)));
    EXPECT_TRUE(Near(player->transform()->position(), Vector3(0, 5, 0)));
    EXPECT_TRUE(Near(house->transform()->position(), Vector3(90, 4, -380)));
    EXPECT_TRUE(Near(sky->transform()->position(), Vector3(0, 100, 0)));
    EXPECT_FLOAT_EQ(recenter->worldRecenterTime, Time::time());
    // Once back near the origin it stays put.
    Frames(3);
    EXPECT_TRUE(Near(house->transform()->position(), Vector3(90, 4, -380)));
}

TEST_F(WorldRecenterTest, WorldSpaceParticlesMoveWithTheWorld) {
    GameObject* smoke = GameObject::Create("Smoke");
    ParticleSystem* world = smoke->AddComponent<ParticleSystem>();
    // Particles simulated in world space do not follow their object's transform, so they have to
    // be shifted one by one.
    world->main.simulationSpace = ParticleSystemSimulationSpace::World;
    ParticleSystem::Particle p;
    p.position = Vector3(705, 1, 0);
    // A life of 10 seconds keeps the particle from expiring during the frame.
    p.remainingLifetime = p.startLifetime = 10;
    world->SetParticles(&p, 1);
    root->transform()->SetPosition(Vector3(710, 0, 0));
    Frames(1);
    ParticleSystem::Particle out;
    ASSERT_EQ(world->GetParticles(&out, 1), 1);
    // 705 - 710 = -5; the tolerance leaves room for a frame of simulation.
    EXPECT_NEAR(out.position.x, -5, 0.5f);
}

} // namespace
