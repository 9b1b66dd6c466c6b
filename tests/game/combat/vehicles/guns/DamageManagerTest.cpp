// Hit points of what projectiles destroy: a sound per hit, the death at zero with its effect under
// the "parent" object, and nothing more once dead.
#include "GunTestSupport.h"

#include "engine/audio/Audio.h"
#include "engine/audio/AudioTestProbe.h"
#include "game/combat/vehicles/guns/DamageManager.h"

#include <vector>

using guntest::GunTest;

namespace {

class DamageManagerTest : public GunTest {
protected:
    void SetUp() override {
        GunTest::SetUp();
        AudioTestProbe::Start();
    }

    // Places the crate at (1, 2, 3) so the death effect's position can be checked against it
    // later; HP is left at the component's default.
    DamageManager* Crate() {
        GameObject* go = GameObject::Create("Crate");
        go->transform()->SetPosition({1, 2, 3});
        auto* dm = go->AddComponent<DamageManager>();
        dm->HitSound = {Clip("clang_a"), Clip("clang_b")};
        dm->Effect = Template("Wreck");
        return dm;
    }

    // 441 samples at 44100 Hz on one channel give a 10 ms clip.
    static std::shared_ptr<AudioClip> Clip(const std::string& name) {
        return AudioClip::Create(name, std::vector<float>(441, 0.1f), 1, 44100);
    }

    // Adds up both clips, so a test can count hits without knowing which of the two sounds each
    // one played.
    static int HitSounds() {
        return static_cast<int>(AudioTestProbe::PlaysOf("clang_a").size() + AudioTestProbe::PlaysOf("clang_b").size());
    }
};

TEST_F(DamageManagerTest, DiesOnTheFifthHitOfTwentyAndASixthInTheSameFrameChangesNothing) {
    GameObject* parent = GameObject::Create("parent");
    DamageManager* crate = Crate();
    // Reads as null once the object is destroyed, which the raw crate pointer cannot show.
    Ref<GameObject> alive = crate->gameObject();
    // The "parent" object must exist before this frame, as the crate's reference to it is checked
    // right after.
    Frames(1);
    EXPECT_EQ(crate->parent.get(), parent);
    for (int hit = 1; hit <= 4; ++hit) {
        crate->ApplyDamage(20);
        EXPECT_EQ(crate->HP, 100 - 20 * hit);
    }
    crate->ApplyDamage(20);
    // The crate still exists until the next frame, so this sixth hit reaches a dead component: HP
    // stays 0, sounds stay at 5 and no second effect appears.
    crate->ApplyDamage(20);
    EXPECT_EQ(crate->HP, 0);
    EXPECT_EQ(HitSounds(), 5);
    ASSERT_EQ(parent->transform()->childCount(), 1) << "one death effect, placed under \"parent\"";
    EXPECT_TRUE(coretest::Near(parent->transform()->GetChild(0)->position(), Vector3(1, 2, 3)));
    Frames(1);
    EXPECT_EQ(alive.get(), nullptr);
}

TEST_F(DamageManagerTest, WithoutParentTheEffectStaysAtTheTopAndSilentOnesWork) {
    DamageManager* crate = Crate();
    crate->HitSound.clear();
    crate->HP = 10;
    Frames(1);
    crate->ApplyDamage(15);
    // 10 - 15 gives -5: HP is not clamped at zero, and overshooting it still counts as death.
    EXPECT_EQ(crate->HP, -5);
    int wrecks = 0;
    // With no parent to look under, the effect is found by a name containing "Wreck" among objects
    // without a parent.
    for (GameObject* go : GameObject::FindGameObjectsWithTag("Untagged"))
        wrecks += go->name.find("Wreck") != std::string::npos && !go->transform()->parent();
    EXPECT_EQ(wrecks, 1);
    EXPECT_EQ(HitSounds(), 0);
}

} // namespace
