// The thrown or falling hazard: its damage range on the player's body and lean collider, the
// objects it leaves alone, and its late upward kick.
#include "GunTestSupport.h"

#include "game/combat/player/LeanColliderDamage.h"
#include "game/combat/vehicles/guns/qm_Attaker.h"

using guntest::GunTest;

namespace {

// Adds the hazard builder to the shared gun fixture. Position and body are set before the
// behaviour is added, so the component starts on an object that is already placed and can touch
// things.
class qm_AttakerTest : public GunTest {
protected:
    qm_Attaker* Hazard(const Vector3& at) {
        GameObject* go = GameObject::Create("Rock");
        go->transform()->SetPosition(at);
        ProjectileBody(go, 0.3f);
        return go->AddComponent<qm_Attaker>();
    }
};

struct TouchCase {
    const char* name;
    const char* tag;
    int layer;
    bool lean; // the touched collider passes hits to the player
    bool hurts;
};

class HazardTouch : public qm_AttakerTest, public ::testing::WithParamInterface<TouchCase> {};

TEST_P(HazardTouch, HurtsOnlyThePlayersBodyOnItsLayers) {
    const TouchCase& c = GetParam();
    // The player starts about 50 units from the hazard. In the lean case he stays there, so any
    // health he loses must have come through the collider; otherwise he is moved onto the spot.
    FPSPlayer* player = Player({0, 1, 50});
    GameObject* touched = player->gameObject();
    if (c.lean) {
        touched = GameObject::Create("Lean");
        touched->AddComponent<BoxCollider>();
        touched->AddComponent<LeanColliderDamage>();
        touched->transform()->SetPosition({0, 1, 0});
    } else {
        player->transform()->SetPosition({0, 1, 0});
    }
    touched->tag = c.tag;
    touched->layer = c.layer;
    Frames(1);
    Hazard({0, 1, 0.5f});
    Frames(2);
    // A case that must not hurt ends here, with a loss of exactly zero, because the damage bounds
    // below would fail it.
    if (!c.hurts) {
        EXPECT_FLOAT_EQ(Lost(player), 0);
        return;
    }
    // 2 to 7 raw, a quarter of it in a level.
    EXPECT_GE(Lost(player), 0.5f);
    EXPECT_LE(Lost(player), 1.75f);
}

// Layer 11 hurts for the body and 20 for the lean collider. Each harmless case changes just one
// thing from a hurting one: the body's layer, its tag, or the lean collider's layer.
INSTANTIATE_TEST_SUITE_P(Cases, HazardTouch,
                         ::testing::Values(TouchCase{"Body", "Player", 11, false, true},
                                           TouchCase{"Lean", "Player", 20, true, true},
                                           TouchCase{"BodyOnOtherLayer", "Player", 0, false, false},
                                           TouchCase{"UntaggedOnPlayerLayer", "Untagged", 11, false, false},
                                           TouchCase{"LeanOnOtherLayer", "Player", 13, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(qm_AttakerTest, DamageSpreadsOverTheWholeRange) {
    FPSPlayer* player = Player({0, 1, 0});
    Frames(1);
    // Both start outside the 4 to 40 range, so the first sample replaces them.
    float lowest = 100, highest = 0;
    for (int i = 0; i < 60; ++i) {
        const float before = player->hitPoints;
        qm_Attaker* rock = Hazard({0, 1, 0.5f});
        // Set before any frame runs, so the first touch already draws from this range.
        rock->DamageRange = {4, 40};
        Frames(2);
        // Undoes the quarter taken in a level: a loss of 2.5 means 10 raw.
        const float raw = (before - player->hitPoints) * 4;
        lowest = std::min(lowest, raw);
        highest = std::max(highest, raw);
        // The old rock must be gone before the next one appears, or a sample could include damage
        // from two.
        Object::Destroy(rock->gameObject());
        Frames(1);
    }
    EXPECT_GE(lowest, 4);
    EXPECT_LT(lowest, 10);
    EXPECT_LE(highest, 40);
    EXPECT_GT(highest, 34);
}

// With gravity off, only the kick can change the vertical speed. The checks at 7.9 and 8.1 seconds
// bracket the eighth second, and 100 / 2 gives the expected 50.
TEST_F(qm_AttakerTest, GetsAnUpwardKickEightSecondsAfterItStarts) {
    qm_Attaker* rock = Hazard({0, 50, 0});
    auto* body = rock->GetComponent<Rigidbody>();
    body->isKinematic = false;
    body->useGravity = false;
    body->mass = 2;
    Seconds(7.9f);
    EXPECT_NEAR(body->velocity().y, 0, 1e-4f);
    Seconds(0.2f);
    EXPECT_NEAR(body->velocity().y, 50, 0.5f) << "an impulse of 100 on 2 of mass";
}

} // namespace
