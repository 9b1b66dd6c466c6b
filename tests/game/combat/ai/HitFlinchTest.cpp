// A hit a soldier lives through makes him flinch, torso and head jerked back, over whatever he
// plays, and only that: against his twin whose flinch is switched off, his pose differs for the
// flinch's length and then matches again, while his brain's state, his position and his shots match
// throughout. A killing hit leaves the ragdoll to itself.
#include "../../mission/LevelSceneSupport.h"

#include "engine/anim/Animator.h"
#include "game/combat/ai/AI.h"
#include "game/combat/ai/CharacterDamage.h"
#include "game/combat/ai/HitFlinch.h"
#include "game/combat/ai/NPCAttack.h"

#include <string>
#include <vector>

namespace {

struct Sample {
    Quaternion spine, chest, head;
    int animState = 0;
    Vector3 position;
    float yaw = 0;
    int shots = 0;
    float lastShot = 0; // seconds from the hit
};

class HitFlinchTest : public LevelSceneFixture {
protected:
    // Scene "1" with a rifleman placed 12 m ahead of the player, who is hit once (and flinches
    // or not) after he has settled; one sample per frame from the hit.
    std::vector<Sample> Run(bool flinch, float damage) {
        std::vector<Sample> out;
        // Each run from a fresh engine, its clock at zero, so the twins live the same seconds.
        Templates::Clear();
        Engine::Reset();
        GameStatics::Reset();
        EXPECT_TRUE(LoadLevel(1, 0, 7));
        EXPECT_TRUE(TapToStart());
        Frames(30);
        GameObject* player = GameObject::FindWithTag("Player");
        EXPECT_TRUE(player);
        if (!player) return out;
        Vector3 side = player->transform()->right();
        side.y = 0;
        const Vector3 at = player->transform()->position() + side.normalized() * 12 + Vector3(0, -0.9f, 0);
        GameObject* s = Object::Instantiate(Templates::Get("EnemySoldier"), at, Quaternion::identity());
        soldier = s;
        s->GetComponent<AI>()->IsAllowToAttack = true; // as the director lets the fight start
        Frames(60);
        HitFlinch* f = s->GetComponent<HitFlinch>();
        EXPECT_TRUE(f);
        if (!f) return out;
        f->enabled = flinch;
        s->GetComponent<CharacterDamage>()->ApplyDamage(damage, Vector3::forward(), player->transform()->position(),
                                                        nullptr, false, false, nullptr, 0);
        Transform* spine = s->transform()->Find("Hips/Spine");
        Transform* chest = s->transform()->Find("Hips/Spine/Chest");
        Transform* head = s->transform()->Find("Hips/Spine/Chest/Neck/Head");
        const AI* ai = s->GetComponent<AI>();
        const NPCAttack* gun = s->GetComponent<NPCAttack>();
        const Animator* animator = s->GetComponent<Animator>();
        const float hitAt = Time::time();
        float seen = gun->shootStartTime;
        for (int i = 0; i < 150; ++i) {
            Frames(1);
            Sample x;
            x.spine = spine->localRotation();
            x.chest = chest->localRotation();
            x.head = head->localRotation();
            x.animState = animator->GetInteger("AnimState");
            x.position = s->transform()->position();
            x.yaw = ai->yawAmt;
            x.shots = gun->shotsFired;
            x.lastShot = gun->shootStartTime - hitAt;
            peak = std::max(peak, f->Weight());
            if (gun->shootStartTime != seen) {
                seen = gun->shootStartTime;
                ++shotsTaken;
            }
            out.push_back(x);
        }
        return out;
    }
    GameObject* soldier = nullptr;
    float peak = 0;
    int shotsTaken = 0; // by the soldier since the hit
};

TEST_F(HitFlinchTest, AHurtSoldierFlinchesForAMomentAndFightsJustAsHisTwin) {
    const std::vector<Sample> still = Run(false, 5);
    const float stillPeak = peak;
    peak = 0;
    const std::vector<Sample> hurt = Run(true, 5);
    ASSERT_EQ(still.size(), hurt.size());
    EXPECT_EQ(stillPeak, 0);
    EXPECT_GT(peak, 0.9f);
    const float length = soldier->GetComponent<HitFlinch>()->length;
    int differing = 0, lastDiffering = -1;
    for (size_t i = 0; i < hurt.size(); ++i) {
        SCOPED_TRACE("frame " + std::to_string(i));
        const Sample& a = still[i];
        const Sample& b = hurt[i];
        const float bend = Quaternion::Angle(a.spine, b.spine) + Quaternion::Angle(a.chest, b.chest) +
                           Quaternion::Angle(a.head, b.head);
        if (bend > 1) {
            ++differing;
            lastDiffering = static_cast<int>(i);
        }
        EXPECT_EQ(a.animState, b.animState);
        EXPECT_LT(Vector3::Distance(a.position, b.position), 1e-4f);
        EXPECT_NEAR(a.yaw, b.yaw, 1e-3f);
        EXPECT_EQ(a.shots, b.shots);
        if (a.shots > 0) {
            EXPECT_NEAR(a.lastShot, b.lastShot, 1e-4f);
        }
    }
    // Jerked back within the first frames, for most of the flinch, and himself again after it.
    const int frames = static_cast<int>(length / coretest::kFrame);
    EXPECT_GT(differing, frames / 2);
    EXPECT_LE(lastDiffering, frames + 1);
    EXPECT_GT(shotsTaken, 0) << "he fires in the window, at the same moments as his twin";
}

TEST_F(HitFlinchTest, AKillingHitLeavesTheRagdollAlone) {
    Run(true, 200);
    EXPECT_FALSE(soldier->GetComponent<HitFlinch>()->Flinching());
    EXPECT_EQ(peak, 0);
    EXPECT_TRUE(soldier->GetComponent<CharacterDamage>()->ragdollActive);
}

} // namespace
