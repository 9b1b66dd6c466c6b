// The player's weapon as the gameplay scene "1" sets it up: the weapon the module equips fires
// through the real rig when fire is held, and its shots sound.
#include "../../mission/LevelSceneSupport.h"

#include "engine/audio/AudioTestProbe.h"
#include "engine/input/InputScript.h"
#include "engine/platform/PlayerPrefs.h"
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

} // namespace
