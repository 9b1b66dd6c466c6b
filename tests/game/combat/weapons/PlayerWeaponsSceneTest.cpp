// The inventory, the pool and the weapon effects as the gameplay scene "1" sets them up.
#include "../../mission/LevelSceneSupport.h"

#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Selectable.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/combat/effects/OrvObjectPool.h"
#include "game/combat/effects/ShellEjection.h"
#include "game/combat/effects/TempAudioTimer.h"
#include "game/combat/effects/WeaponEffects.h"
#include "game/combat/objects/ExplosiveObject.h"
#include "game/combat/player/FPSRigidBodyWalker.h"
#include "game/combat/weapons/RocketMovementController.h"
#include "game/combat/weapons/FlameThrougher.h"
#include "game/combat/weapons/LodoutHandler.h"
#include "game/combat/weapons/PlayerWeapons.h"
#include "game/combat/weapons/WeaponBehavior.h"

namespace {

// Loads the gameplay scene "1" for each test and checks what its set-up leaves behind: slot
// tables, weapon objects, pool entries, effect references and the two choosing panels. SetUp looks
// up the inventory, the effects and the pool once, and the test bodies reach the rest of the scene
// mostly through those three pointers. A missing one is a fatal failure in SetUp, so no body runs
// with a null pointer. Apart from the equip and the panel test, the bodies only read state, so
// what they see is the scene as it stands two frames after loading.
class PlayerWeaponsSceneTest : public LevelSceneFixture {
protected:
    PlayerWeapons* weapons = nullptr;
    WeaponEffects* effects = nullptr;
    OrvObjectPool* pool = nullptr;

    void SetUp() override {
        LevelSceneFixture::SetUp();
        ASSERT_TRUE(SceneManager::LoadSceneNow("1"));
        // The lookups below wait for these frames so that the scene's components have had their
        // start-up calls, which fill the tables and the pool.
        Frames(2);
        weapons = Object::FindObjectOfType<PlayerWeapons>();
        effects = Object::FindObjectOfType<WeaponEffects>();
        pool = OrvObjectPool::instance.get();
        ASSERT_TRUE(weapons);
        ASSERT_TRUE(effects);
        ASSERT_TRUE(pool);
    }
};

// Follows the two tables in turn: weapon number to slot through WeaponOrderNumber, then slot to
// object through weaponOrder. A weapon's own weaponNumber is compared with the slot, not with n,
// because it stores the position in weaponOrder.
TEST_F(PlayerWeaponsSceneTest, SlotTableNamesTheNineWeaponsByTheirNumbers) {
    ASSERT_EQ(weapons->weaponOrder.size(), 11u);
    ASSERT_EQ(weapons->WeaponOrderNumber.size(), 11u);
    for (int n = 1; n <= 9; ++n) {
        const int slot = weapons->WeaponOrderNumber[static_cast<size_t>(n)];
        ASSERT_TRUE(weapons->weaponOrder[static_cast<size_t>(slot)]) << "weapon " << n;
        auto* w = weapons->weaponOrder[static_cast<size_t>(slot)]->GetComponent<WeaponBehavior>();
        ASSERT_TRUE(w);
        EXPECT_EQ(w->weaponNumber, slot);
    }
    EXPECT_EQ(weapons->WeaponInventory.size(), 10u);
    // Record 0 is left out of the check; from 1 on, a record's index and its WeaponNumber must
    // agree.
    for (size_t n = 1; n < weapons->WeaponInventory.size(); ++n) {
        const auto& record = weapons->WeaponInventory[n];
        EXPECT_EQ(record.WeaponNumber, static_cast<int>(n));
        // Upgrade levels index these lists, so four entries are what levels 0 to 3 need.
        EXPECT_GE(record.AmmoList.size(), 4u);
        EXPECT_GE(record.DamageList.size(), 4u);
        EXPECT_GE(record.ClipSize.size(), 4u);
    }
}

// A fresh install has weapon number 0 stored, and number 0 carries the pistol: nobody walks into
// the first fight with empty hands.
TEST_F(PlayerWeaponsSceneTest, FreshInstallCarriesThePistolIntoTheLevel) {
    // The default of -1 tells a missing key from a stored 0: the test needs the key to exist.
    EXPECT_EQ(PlayerPrefs::GetInt("MyWeapon", -1), 0);
    ASSERT_FALSE(weapons->WeaponOrderNumber.empty());
    // Traced through: the stored number 0 looks up entry 0 of the table, which gives slot 1, and
    // slot 1 is the pistol.
    EXPECT_EQ(weapons->WeaponOrderNumber[0], 1);
    EXPECT_EQ(weapons->currentWeapon, 1);
    ASSERT_TRUE(weapons->CurrentWeaponBehaviorComponent);
    EXPECT_EQ(weapons->CurrentWeaponBehaviorComponent->gameObject()->name, "Pistol");
    EXPECT_TRUE(weapons->CurrentWeaponBehaviorComponent->gameObject()->activeInHierarchy());
}

// Slot 0 holds the empty hands (given up once a weapon is in them); slot 10 the flamethrower with
// its switch, whose button stays hidden until the flamethrower is carried.
TEST_F(PlayerWeaponsSceneTest, EmptyHandsAndTheFlamethrowerHoldTheEndSlots) {
    ASSERT_TRUE(weapons->weaponOrder[0] && weapons->weaponOrder[10]);
    auto* hands = weapons->weaponOrder[0]->GetComponent<WeaponBehavior>();
    ASSERT_TRUE(hands);
    EXPECT_FALSE(hands->haveWeapon) << "the pistol is in the hands from the start";
    EXPECT_FALSE(hands->droppable);
    auto* flame = weapons->weaponOrder[10]->GetComponent<WeaponBehavior>();
    ASSERT_TRUE(flame);
    EXPECT_TRUE(flame->isFlameThrougher);
    EXPECT_FALSE(flame->haveWeapon) << "a crate gives it";
    ASSERT_TRUE(FlameThrougher::instance);
    // The static instance and the slot table have to lead to the same object, or the switch button
    // would belong to a different flamethrower than the one carried.
    EXPECT_EQ(FlameThrougher::instance->gameObject(), weapons->weaponOrder[10].get());
    ASSERT_TRUE(FlameThrougher::instance->SwitchBtn);
    EXPECT_FALSE(FlameThrougher::instance->SwitchBtn->activeSelf());
}

// Every firearm has a flash at its muzzle, hidden until it fires; the rocket launcher's shots
// also launch its visible rocket.
TEST_F(PlayerWeaponsSceneTest, WeaponsFlashAtTheMuzzleAndTheRocketLauncherHasItsRocket) {
    // Slots 0 and 10, the empty hands and the flamethrower, are outside this range.
    for (int slot = 1; slot <= 9; ++slot) {
        auto* w = weapons->weaponOrder[static_cast<size_t>(slot)]->GetComponent<WeaponBehavior>();
        ASSERT_TRUE(w && w->muzzleFlash) << slot;
        auto* flash = w->muzzleFlash->gameObject()->GetComponent<MeshRenderer>();
        ASSERT_TRUE(flash) << slot;
        // The flash is hidden by switching off its renderer, not by deactivating its object, so
        // the renderer is what gets checked.
        EXPECT_FALSE(flash->enabled) << slot;
    }
    auto* launcher = weapons->weaponOrder[9]->GetComponent<WeaponBehavior>();
    ASSERT_TRUE(launcher->RocketRpg);
    ASSERT_TRUE(launcher->Rocket && launcher->RocketSpawnPos);
    EXPECT_TRUE(launcher->Rocket->GetComponent<RocketMovementController>());
    EXPECT_TRUE(launcher->Rocket->GetComponent<ExplosiveObject>());
    EXPECT_GT(launcher->Rocket->transform()->childCount(), 0) << "the body it hides on arrival";
}

// Equips through the module call and then checks that the index, the active object and the cached
// behaviour all agree on slot 3.
TEST_F(PlayerWeaponsSceneTest, EquippingByNumberReachesTheRigsWeapon) {
    // The switch needs the player's walker; give the body a still one where the rig has none yet.
    GameObject* body = weapons->playerObj.get();
    ASSERT_TRUE(body);
    if (!body->GetComponent<FPSRigidBodyWalker>()) {
        body->AddComponent<FPSRigidBodyWalker>()->enabled = false;
        // Start is run again by hand because its first run came before the body had a walker.
        weapons->Start();
    }
    // A slot that is not owned is refused, so ownership is handed out first; otherwise the switch
    // to 3 could be turned down.
    for (auto& slot : weapons->weaponOrder)
        if (slot) slot->GetComponent<WeaponBehavior>()->haveWeapon = true;
    weapons->SwitchWeaponAccordingToModule(3);
    Frames(2);
    int active = 0;
    // Adds 1 for an active slot and 0 for a null or inactive one, so a sum of 1 means the old
    // weapon was put away as well.
    for (auto& slot : weapons->weaponOrder) active += slot && slot->activeSelf();
    EXPECT_EQ(active, 1);
    EXPECT_EQ(weapons->currentWeapon, 3);
    EXPECT_TRUE(weapons->weaponOrder[3]->activeSelf());
    EXPECT_EQ(weapons->CurrentWeaponBehaviorComponent.get(), weapons->weaponOrder[3]->GetComponent<WeaponBehavior>());
}

// Entry 0 has a fixed role, the temporary audio, so the order of the registry matters and not just
// its contents.
TEST_F(PlayerWeaponsSceneTest, PoolIsFilledWithTheTemporaryAudioFirst) {
    ASSERT_GE(pool->objRegistry.size(), 2u);
    ASSERT_FALSE(pool->objRegistry[0].pooledObjs.empty());
    EXPECT_TRUE(pool->objRegistry[0].pooledObjs[0]->GetComponent<TempAudioTimer>());
    for (size_t e = 0; e < pool->objRegistry.size(); ++e) {
        const auto& entry = pool->objRegistry[e];
        // An entry must be filled up to its own poolSize, with its copies inactive while they wait
        // to be used.
        EXPECT_EQ(static_cast<int>(entry.pooledObjs.size()), entry.poolSize) << "entry " << e;
        for (auto& copy : entry.pooledObjs) EXPECT_FALSE(copy->activeSelf()) << "entry " << e;
    }
}

// The mark lists hold indexes into the pool's registry, so the order of the pool entries and these
// numbers have to be changed together.
TEST_F(PlayerWeaponsSceneTest, EveryMarkListNamesAMarkEntryAndEveryImpactHasParticles) {
    for (const std::vector<int>* list : {&effects->dirtMarksID, &effects->metalMarksID, &effects->woodMarksID,
                                         &effects->glassMarksID, &effects->stoneMarksID, &effects->dirtMarksMeleeID,
                                         &effects->metalMarksMeleeID, &effects->woodMarksMeleeID}) {
        ASSERT_FALSE(list->empty());
        for (int id : *list) {
            // Index 0 is the temporary audio, which leaves 1 to size - 1 as the valid range for a
            // mark.
            ASSERT_GT(id, 0);
            ASSERT_LT(id, static_cast<int>(pool->objRegistry.size()));
            // The pooled copies are inactive, so the search has to include inactive objects (the
            // true argument) to find anything.
            EXPECT_TRUE(
                pool->objRegistry[static_cast<size_t>(id)].pooledObjs[0]->GetComponentInChildren<Behaviour>(true));
        }
    }
    for (GameObject* fx : {effects->dirtImpact.get(), effects->metalImpact.get(), effects->woodImpact.get(),
                           effects->waterImpact.get(), effects->glassImpact.get(), effects->fleshImpact.get(),
                           effects->stoneImpact.get(), effects->explosion.get()}) {
        ASSERT_TRUE(fx);
        // The particles are expected on the first child, not on the effect's root; this fatal
        // check also keeps GetChild(0) below within range.
        ASSERT_GT(fx->transform()->childCount(), 0) << fx->name;
        EXPECT_TRUE(fx->transform()->GetChild(0)->gameObject()->GetComponent<ParticleSystem>()) << fx->name;
    }
    EXPECT_TRUE(effects->playerTracerParticles);
    EXPECT_TRUE(effects->npcTracerParticles);
    EXPECT_TRUE(effects->bubbleParticles);
}

// A shell entry is recognised by the ShellEjection on its first copy; empty entries are skipped
// before that copy is read.
TEST_F(PlayerWeaponsSceneTest, ShellEntriesCarryTheirFlight) {
    int shells = 0;
    for (auto& entry : pool->objRegistry)
        if (!entry.pooledObjs.empty() && entry.pooledObjs[0]->GetComponent<ShellEjection>()) {
            ++shells;
            EXPECT_TRUE(entry.ignorePlayerCollision);
            EXPECT_FALSE(entry.pooledObjs[0]->GetComponent<ShellEjection>()->shellSounds.empty());
        }
    EXPECT_EQ(shells, 3);
}

TEST_F(PlayerWeaponsSceneTest, LoadOutChooserHasAPanelAndAButtonPerLoadOut) {
    // The true argument finds the chooser even while its object is inactive.
    auto* chooser = Object::FindObjectOfType<LodoutHandler>(true);
    ASSERT_TRUE(chooser);
    EXPECT_EQ(chooser->PanelsOfLoadOut.size(), 3u);
    EXPECT_EQ(chooser->LoadOutButtons.size(), 3u);
    EXPECT_EQ(chooser->PlayerWeaponScript.get(), weapons);
}

// Walks the panel through both of its states by pressing real buttons: the flag and the button
// group's active state must change together each time.
TEST_F(PlayerWeaponsSceneTest, WeaponPanelButtonOpensTheWeaponButtonsAndAWeaponButtonClosesThem) {
    ASSERT_TRUE(weapons->WeaponPanel);
    Transform* panel = weapons->WeaponPanel->transform();
    panel->root()->gameObject()->SetActive(true); // the HUD shows once the level is under way
    GameObject* buttons = panel->Find("Buttons")->gameObject();
    auto* open = panel->Find("SwitchButton")->gameObject()->GetComponent<Button>();
    ASSERT_TRUE(open);
    EXPECT_FALSE(buttons->activeSelf());
    open->Press();
    Frames(2);
    EXPECT_TRUE(weapons->IsWeaponSwitchPanelIsOn);
    EXPECT_TRUE(buttons->activeSelf());
    // Child 1 is the second weapon button. Its press closes the panel and stores weapon number 2,
    // which is read back below.
    buttons->transform()->GetChild(1)->gameObject()->GetComponent<Button>()->Press();
    Frames(2);
    EXPECT_FALSE(weapons->IsWeaponSwitchPanelIsOn);
    EXPECT_FALSE(buttons->activeSelf());
    EXPECT_EQ(PlayerPrefs::GetInt("MyWeapon", -1), 2);
}

} // namespace
