// The player's weapon as the gameplay scene "1" sets it up: the weapon the module equips fires
// through the real rig when fire is held, and its shots sound.
#include "../../mission/LevelSceneSupport.h"

#include "engine/audio/AudioTestProbe.h"
#include "engine/input/InputScript.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "game/combat/ai/AI.h"
#include "game/combat/ai/CharacterDamage.h"
#include "game/combat/hud/MakeCrossHairRed.h"
#include "game/combat/weapons/PlayerWeapons.h"
#include "game/combat/player/InputControl.h"
#include "game/combat/weapons/WeaponBehavior.h"
#include "game/mission/start/game_starter.h"

namespace {

class WeaponBehaviorScene : public LevelSceneFixture {
protected:
    void SetUp() override {
        LevelSceneFixture::SetUp();
        PlayerPrefs::DeleteAll();
        Random::InitState(23);
        ASSERT_TRUE(SceneManager::LoadSceneNow("1"));
        Frames(2);
    }
    void TearDown() override {
        AudioTestProbe::Stop();
        Time::setTimeScale(1);
        PlayerPrefs::DeleteAll();
        LevelSceneFixture::TearDown();
    }
};

TEST_F(WeaponBehaviorScene, EquippedWeaponFiresWhileFireIsHeldAndItsShotsSound) {
    auto* starter = Object::FindObjectOfType<game_starter>();
    ASSERT_TRUE(starter);
    starter->start_the_game();
    auto* inventory = Object::FindObjectOfType<PlayerWeapons>();
    ASSERT_TRUE(inventory);
    // The assault rifle, owned from the start, as the assault module equips it.
    for (auto& slot : inventory->weaponOrder)
        if (slot) slot->GetComponent<WeaponBehavior>()->haveWeapon = true;
    inventory->SwitchWeaponAccordingToModule(1);
    Frames(150); // the switch, and past the level's first two seconds
    WeaponBehavior* w = inventory->CurrentWeaponBehaviorComponent;
    ASSERT_TRUE(w);
    ASSERT_TRUE(w->fireSnd) << w->gameObject()->name;
    ASSERT_TRUE(w->firefx) << "the holder's sources are linked";
    const int before = w->doReload ? w->bulletsLeft : w->ammo;
    ASSERT_GT(before, 0);

    AudioTestProbe::Start();
    // Fire held for 40 frames, as the "Fire" control reaches the input component.
    const int now = Time::frameCount();
    InputScript script;
    script.Button(now + 1, "Fire", true).Button(now + 40, "Fire", false);
    InputScript::Play(script);
    auto* input = Object::FindObjectOfType<InputControl>();
    ASSERT_TRUE(input);
    auto* press = GameObject::Create("FireFinger")->AddComponent<coretest::Driver>();
    press->onUpdate = [&] { input->fireHold = Time::frameCount() > now && Time::frameCount() <= now + 40; };
    Frames(45);

    const int after = w->doReload ? w->bulletsLeft : w->ammo;
    EXPECT_LT(after, before) << w->gameObject()->name << " fired nothing";
    EXPECT_FALSE(AudioTestProbe::PlaysOf(w->fireSnd->name).empty());
    for (const auto& e : log.entries())
        if (e.level == LogLevel::Error) ADD_FAILURE() << e.message;
}

// B or the KNIFE button swings the knife with the gun in hand: a soldier an arm's length ahead
// falls, and the magazine keeps its rounds.
TEST_F(WeaponBehaviorScene, TheKnifeButtonSwingsAtASoldierInReach) {
    auto* starter = Object::FindObjectOfType<game_starter>();
    ASSERT_TRUE(starter);
    starter->start_the_game();
    auto* inventory = Object::FindObjectOfType<PlayerWeapons>();
    ASSERT_TRUE(inventory);
    Frames(150); // past the level's first two seconds and the weapon's readying
    WeaponBehavior* w = inventory->CurrentWeaponBehaviorComponent;
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->offhandMeleeAttack) << w->gameObject()->name << " carries no knife";

    CharacterDamage* victim = nullptr;
    for (CharacterDamage* d : Object::FindObjectsOfType<CharacterDamage>())
        if (d->hitPoints > 0 && !d->IsCompanion) victim = d;
    ASSERT_TRUE(victim) << "the tap brings soldiers";
    // Keep the rest from shooting the player in the meantime, and the crosshair from firing.
    for (AI* ai : Object::FindObjectsOfType<AI>()) ai->IsAllowToAttack = false;
    for (MakeCrossHairRed* aim : Object::FindObjectsOfType<MakeCrossHairRed>()) aim->IsAutoShootAllowed = false;
    Transform* eye = Camera::main()->transform();
    Vector3 ahead = eye->forward();
    ahead.y = 0;
    ahead = ahead.normalized();
    Vector3 feet = eye->position() + ahead * 0.9f;
    feet.y = eye->position().y - 1.3f;
    victim->transform()->SetPositionAndRotation(feet, Quaternion::LookRotation(-ahead));
    Frames(2);
    const int rounds = w->bulletsLeft;
    const float health = victim->hitPoints;
    const int now = Time::frameCount();
    InputScript script;
    script.Button(now + 1, "Melee Attack", true).Button(now + 3, "Melee Attack", false);
    InputScript::Play(script);
    Frames(2);
    EXPECT_TRUE(w->meleeActive) << "the knife is out";
    Frames(30);
    EXPECT_LT(victim->hitPoints, health) << "the swing landed";
    EXPECT_EQ(w->bulletsLeft, rounds) << "a swing fires no round";
}

} // namespace
