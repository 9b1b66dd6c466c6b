// A soldier's hit points and death: the damage rules (doubling, hit zones, the sniper post,
// immunities, back-stabs, the switch to the attacker), the ragdoll death and its one report, the
// air strike, the replacement body, body removal and blinking.
#include "SoldierTestSupport.h"

#include "engine/render/Material.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/combat/objects/WeaponPickup.h"

using namespace bodytest;

namespace {

// Every soldier made here has its damage component tied to the same director, so a death has
// somewhere to be reported. Tests hit body parts and not the damage component, which brings the
// part's multiplier into play. A soldier starts with 100 hit points, and a plain hit of 10 takes
// 20.
class CharacterDamageTest : public SoldierTest {
protected:
    void SetUp() override {
        SoldierTest::SetUp();
        Frames(1);
        rig = MakePlayer({0, 0, 10});
        director = MakeDirector();
        soldier = MakeSoldier("Soldier", {0, 0, 0}, 0, 2, &rig);
        soldier.hp->WaveSystemScript = director.waves;
        // One more frame runs after the wiring, so the soldier is already being updated when the
        // test body begins.
        Frames(1);
    }
    // The faction decides whose side this soldier is on. Despite the name it also makes mates and
    // companions, as with faction 2 beside the fixture's own soldier.
    Soldier Enemy(const std::string& name, Vector3 at, int faction) {
        Soldier s = MakeSoldier(name, at, 0, faction, &rig);
        s.hp->WaveSystemScript = director.waves;
        return s;
    }
    // The player's shot as his weapon delivers it: to the part, with the weapon as attacker.
    void PlayerShot(LocationDamage* part, float damage, bool explosion = false) {
        part->ApplyDamage(damage, Vector3::forward(), rig.chest(), rig.weapon->transform(), true, explosion);
    }
    // The attacker passed is the shooter's root transform. The victim needs it to find the AI to
    // turn on.
    void SoldierShot(LocationDamage* part, float damage, const Soldier& from) {
        part->ApplyDamage(damage, Vector3::zero(), from.root->transform()->position(), from.root->transform(), false,
                          false);
    }
    // The gun a soldier lets go of, as a template: a loose body, with or without its timed removal.
    static GameObject* DroppedGunTemplate(bool pickup) {
        // Objects created while this scope lives belong to the template scene, so the gun serves
        // as a pattern to copy and does not lie about in the level.
        SceneBuildScope scope(SceneManager::GetTemplateScene());
        GameObject* item = GameObject::Create("DroppedGun");
        item->AddComponent<BoxCollider>();
        item->AddComponent<Rigidbody>();
        if (pickup) item->AddComponent<WeaponPickup>();
        return item;
    }

    PlayerRig rig;
    Director director;
    Soldier soldier;
};

TEST_F(CharacterDamageTest, DamageIsDoubledAndThePlayersIsScaledByTheBodyPart) {
    Soldier other = Enemy("Other", {5, 0, 0}, 2);
    const struct {
        const char* what;
        bool byPlayer;
        float multiplier;
        float damage;
        float taken;
    } cases[] = {
        {"the player's shot to a part of multiplier 2", true, 2, 10, 40},
        {"another soldier's shot to that part", false, 2, 10, 20},
        {"the player's shot to a part of multiplier 1", true, 1, 10, 20},
        {"the player's shot to a part of multiplier 0.5", true, 0.5f, 10, 10},
    };
    for (const auto& c : cases) {
        // Hit points are refilled for each case because the losses would add up: 40 + 20 + 20 + 10
        // is close to the full 100. With multiplier 2 the player's 10 becomes 10 * 2 * 2 = 40,
        // while another soldier's stays at 10 * 2 = 20.
        soldier.hp->hitPoints = 100;
        soldier.chest->damageMultiplier = c.multiplier;
        if (c.byPlayer)
            PlayerShot(soldier.chest, c.damage);
        else
            SoldierShot(soldier.chest, c.damage, other);
        EXPECT_FLOAT_EQ(100 - soldier.hp->hitPoints, c.taken) << c.what;
    }
}

TEST_F(CharacterDamageTest, AtTheSniperPostAnUnscopedShotDoesAQuarter) {
    // Unscoped, the hit of 10 is doubled to 20 and quartered to 5, leaving 95. Scoped, the full 20
    // comes off, leaving 75.
    game_starter::IsSniperOn = true;
    rig.weapon->IsScopeOn = false;
    PlayerShot(soldier.chest, 10);
    EXPECT_FLOAT_EQ(soldier.hp->hitPoints, 95);
    rig.weapon->IsScopeOn = true;
    PlayerShot(soldier.chest, 10);
    EXPECT_FLOAT_EQ(soldier.hp->hitPoints, 75);
}

TEST_F(CharacterDamageTest, WhoCannotBeHurt) {
    Soldier companion = Enemy("Companion", {5, 0, 0}, 1);
    companion.hp->IsCompanion = true;
    Soldier mate = Enemy("Mate", {8, 0, 0}, 1);
    mate.hp->IsCompanion = true;
    Soldier enemy = Enemy("Enemy", {-5, 0, 0}, 2);

    PlayerShot(companion.chest, 10);
    EXPECT_FLOAT_EQ(companion.hp->hitPoints, 100) << "the player never hurts a companion";
    SoldierShot(companion.chest, 10, mate);
    EXPECT_FLOAT_EQ(companion.hp->hitPoints, 100) << "nor does another companion";
    SoldierShot(companion.chest, 10, enemy);
    EXPECT_FLOAT_EQ(companion.hp->hitPoints, 80);

    // The flag alone protects nobody: in mode 0 the hit still takes 20. In mode 1 the same hit
    // leaves the 80 unchanged.
    soldier.hp->CanGetDamage = false;
    GameManager::ModeNum = 0;
    PlayerShot(soldier.chest, 10);
    EXPECT_FLOAT_EQ(soldier.hp->hitPoints, 80) << "the immunity holds only in team deathmatch";
    GameManager::ModeNum = 1;
    PlayerShot(soldier.chest, 10);
    EXPECT_FLOAT_EQ(soldier.hp->hitPoints, 80);
}

TEST_F(CharacterDamageTest, TurnsOnItsAttackerOnlyOnceBelowTwoThirdsOfItsHealth) {
    Soldier a = Enemy("A", {5, 0, 0}, 1);
    Soldier b = Enemy("B", {-5, 0, 0}, 3);
    // Two thirds of 100 is about 66.7. The hit of 1 is doubled, so 70 drops to 68 and stays above
    // the limit, while 60 further down drops to 58 and is below it both before and after the hit.
    soldier.hp->hitPoints = 70;
    SoldierShot(soldier.chest, 1, a);
    EXPECT_FALSE(soldier.ai->damaged) << "at 70 % it keeps its target";
    EXPECT_FALSE(soldier.ai->target);

    soldier.hp->hitPoints = 60;
    SoldierShot(soldier.chest, 1, a);
    EXPECT_TRUE(soldier.ai->damaged);
    EXPECT_TRUE(soldier.ai->target == a.root->transform());
    EXPECT_TRUE(soldier.ai->TargetAIComponent == a.ai);
    EXPECT_FLOAT_EQ(soldier.ai->targetEyeHeight, a.ai->eyeHeight);

    // B is hostile too and the soldier is still below the limit, but having turned once it keeps A
    // as its target.
    SoldierShot(soldier.chest, 1, b);
    EXPECT_TRUE(soldier.ai->target == a.root->transform()) << "once";
    EXPECT_FLOAT_EQ(soldier.ai->attackedTime, Time::time());
}

TEST_F(CharacterDamageTest, TurnsOnThePlayerWhoHurtsIt) {
    soldier.hp->hitPoints = 50;
    PlayerShot(soldier.chest, 1);
    EXPECT_TRUE(soldier.ai->playerAttacked);
    EXPECT_TRUE(soldier.ai->target == rig.body->transform());
    EXPECT_FLOAT_EQ(soldier.ai->targetEyeHeight, 0.5f);
}

TEST_F(CharacterDamageTest, NoTurnOnASoldierOfItsOwnSideOrAfterABlast) {
    Soldier mate = Enemy("Mate", {5, 0, 0}, 2);
    soldier.hp->hitPoints = 50;
    SoldierShot(soldier.chest, 1, mate);
    EXPECT_FALSE(soldier.ai->damaged);
    // The attacker is the player's weapon, which would make the soldier turn on him. Only the
    // explosion flag at the end differs from a shot.
    soldier.chest->ApplyDamage(1, Vector3::zero(), {}, rig.weapon->transform(), true, true);
    EXPECT_FALSE(soldier.ai->damaged);
}

TEST_F(CharacterDamageTest, ABackstabWithAMeleeWeaponTakesThirtyTwoTimes) {
    // The hit takes 10 * 2 * 32 = 640, so the soldier needs more than the usual 100 to survive
    // with a readable 360. The initial value is raised along with it, since health is also judged
    // as a share of it.
    soldier.hp->hitPoints = 1000;
    soldier.hp->initialHitPoints = 1000;
    // The flag is set by hand and the shot follows at once, with no frame between in which the
    // soldier's own perception could change it.
    soldier.ai->playerIsBehind = true;
    rig.weapon->meleeSwingDelay = 0.2f;
    PlayerShot(soldier.chest, 10);
    EXPECT_FLOAT_EQ(soldier.hp->hitPoints, 1000 - 32 * 20);
}

TEST_F(CharacterDamageTest, AnotherSoldiersHitIsNoBackstabWhileThePlayerStandsBehindWithAKnife) {
    Soldier other = Enemy("Other", {5, 0, 0}, 1);
    // Both conditions of the player's back-stab hold, yet the hit comes from a soldier. It takes
    // the plain 20, where 32 times that would kill.
    soldier.ai->playerIsBehind = true;
    rig.weapon->meleeActive = true;
    SoldierShot(soldier.chest, 10, other);
    EXPECT_FLOAT_EQ(soldier.hp->hitPoints, 80);
}

TEST_F(CharacterDamageTest, ARagdollDeathIsReportedToTheDirectorExactlyOnce) {
    soldier.ai->IsSniper = false;
    // The first shot takes 120 of 100 hit points and is already deadly, so the one to the head
    // hits a dead soldier. Neither it nor the strike below may raise the count again.
    PlayerShot(soldier.chest, 60);
    PlayerShot(soldier.head, 60);
    EXPECT_EQ(GameManager::soldier_killed, 1);
    PlayerShot(soldier.chest, 60); // hits on the body
    soldier.hp->DieWithAirStrike();
    Frames(2);
    EXPECT_EQ(GameManager::soldier_killed, 1);
    EXPECT_EQ(GameManager::player_killed, 0);
    EXPECT_TRUE(soldier.hp->ragdollActive);
    EXPECT_FALSE(soldier.ai->enabled);
    EXPECT_FALSE(soldier.gun->enabled);
    EXPECT_FALSE(soldier.ai->AmAttacking);
    EXPECT_EQ(GameManager::SoldiersKilledByPlayerTDM, 1) << "counted in missions too";
}

TEST_F(CharacterDamageTest, ACompanionsDeathGoesToTheLevelStart) {
    Soldier companion = Enemy("Companion", {5, 0, 0}, 1);
    companion.hp->IsCompanion = true;
    Soldier enemy = Enemy("Enemy", {-5, 0, 0}, 2);
    SoldierShot(companion.chest, 100, enemy);
    // The first shot took 200 and killed, so this second one checks that a companion's death is
    // counted once as well. It goes to player_killed and leaves both kill counters for soldiers at
    // 0.
    SoldierShot(companion.chest, 100, enemy);
    EXPECT_EQ(GameManager::player_killed, 1);
    EXPECT_EQ(GameManager::soldier_killed, 0);
    EXPECT_EQ(GameManager::SoldiersKilledByPlayerTDM, 0);
}

TEST_F(CharacterDamageTest, ADeathLeavesTheRegistry) {
    NPCRegistry* registry = GameObject::Create("NPC Manager")->AddComponent<NPCRegistry>();
    // The link goes both ways: the registry lists the soldier and the soldier knows its registry.
    // Without the second half the death could not take it off the list.
    registry->RegisterNPC(soldier.ai);
    soldier.ai->NPCRegistryComponent = registry;
    PlayerShot(soldier.chest, 100);
    EXPECT_TRUE(registry->Npcs.empty());
}

TEST_F(CharacterDamageTest, TheRagdollGoesLimpAndIsPushedOnlyWhenThereIsAPart) {
    Rigidbody* chest = soldier.chest->GetComponent<Rigidbody>();
    // While the soldier lives its parts are kinematic and follow the animation. Death must release
    // them to physics, which is checked below.
    ASSERT_TRUE(chest->isKinematic);
    // A direct call without a part (the gun's ray) kills without a push, and without a fault.
    soldier.hp->ApplyDamage(200, Vector3::forward(), {}, nullptr, false, false, nullptr, 0);
    Frames(3);
    EXPECT_FALSE(chest->isKinematic);
    EXPECT_TRUE(soldier.hp->ragdollActive);
}

TEST_F(CharacterDamageTest, TheDroppedGunComesOutOfTheHand) {
    GameObject* held = Child(soldier.root, "Gun", {0.3f, 1.1f, 0.2f});
    GameObject* item = DroppedGunTemplate(false);
    soldier.hp->gunObj = held->transform();
    // The template is only copied. At death the held gun is hidden and gunInst becomes the loose
    // copy in the level.
    soldier.hp->gunItem = item;
    PlayerShot(soldier.chest, 100);
    Frames(1);
    EXPECT_FALSE(held->activeSelf());
    ASSERT_TRUE(soldier.hp->gunInst);
    // The copy appears 0.45 ahead of the held gun along the soldier's facing, +z here, so z is 0.2
    // + 0.45 = 0.65. The tolerance leaves room for the one frame it has already moved.
    EXPECT_NEAR(soldier.hp->gunInst->transform()->position().z, 0.2f + 0.45f, 1e-3f);
}

TEST_F(CharacterDamageTest, TheDroppedGunGoesAfterItsStayTimeOrStays) {
    struct Case {
        float stay;
        bool pickup;
        bool gone;
    };
    // The gun goes only with both a positive stay time and a pickup. A stay time of 0 or -1 means
    // it stays, and without a pickup even 2 s has no effect.
    const Case cases[] = {{2, true, true}, {-1, true, false}, {0, true, false}, {2, false, false}};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.stay) + (c.pickup ? " with a pickup" : " without a pickup"));
        ++n;
        Soldier fallen = Enemy("Soldier" + std::to_string(n), {5.0f * float(n), 0, 0}, 2);
        Frames(1);
        GameObject* held = Child(fallen.root, "Gun", {0.3f, 1.1f, 0.2f});
        GameObject* item = DroppedGunTemplate(c.pickup);
        fallen.hp->gunObj = held->transform();
        fallen.hp->gunItem = item;
        fallen.hp->gunStayTime = c.stay;
        PlayerShot(fallen.chest, 100);
        Frames(1);
        ASSERT_TRUE(fallen.hp->gunInst);
        // At 60 frames a second this is 114 frames, which with the one above makes about 1.92 s,
        // just short of the 2 s. The 12 frames after it lead to about 2.12 s, just past it.
        Frames(int(1.9 * 60));
        EXPECT_TRUE(fallen.hp->gunInst) << "still there before its time";
        Frames(int(0.2 * 60));
        EXPECT_EQ(!fallen.hp->gunInst, c.gone);
    }
}

TEST_F(CharacterDamageTest, AnAirStrikeKillsOnceAndPlaysTheDirectorsExplosion) {
    soldier.hp->DieWithAirStrike();
    EXPECT_EQ(GameManager::soldier_killed, 1);
    EXPECT_TRUE(director.waves->IsInvoking("AllowAirStrike")) << "the strike is allowed again later";
    EXPECT_EQ(GameManager::SoldiersKilledByPlayerTDM, 0);
    EXPECT_LE(soldier.hp->hitPoints, 0);

    // Later hits and strikes find nothing left to kill.
    int dieCalls = 0;
    // The listener is added after the strike has killed, so it counts further deaths only and must
    // stay at 0.
    soldier.hp->onDie.AddListener([&] { ++dieCalls; });
    PlayerShot(soldier.chest, 100);
    soldier.hp->DieWithAirStrike();
    Frames(2);
    EXPECT_EQ(dieCalls, 0);
    EXPECT_EQ(GameManager::soldier_killed, 1);
}

TEST_F(CharacterDamageTest, AnAirStrikeKillsASoldierWithoutRagdollOnceToo) {
    // The last argument makes a soldier without a ragdoll, who dies by the other path: onDie fires
    // and nothing goes to the director.
    Soldier lone = MakeSoldier("Lone", {5, 0, 0}, 0, 2, &rig, false);
    lone.hp->WaveSystemScript = director.waves;
    int dieCalls = 0;
    // Here the listener is in place before the strike, so the one call is the death itself and the
    // shot that follows adds none.
    lone.hp->onDie.AddListener([&] { ++dieCalls; });
    lone.hp->DieWithAirStrike();
    PlayerShot(lone.chest, 100);
    EXPECT_EQ(dieCalls, 1);
    Frames(1);
    EXPECT_TRUE(GameObject::Find("Lone")) << "no replacement body given: the soldier stays, silent";
    EXPECT_EQ(GameManager::soldier_killed, 0) << "only ragdoll deaths are reported";
}

TEST_F(CharacterDamageTest, WithoutARagdollTheReplacementBodyTakesItsPlace) {
    GameObject* body;
    {
        // The inner block ends the scope before the soldier is made, so the body alone goes to the
        // template scene and the soldier to the level.
        SceneBuildScope scope(SceneManager::GetTemplateScene());
        body = GameObject::Create("DeadBody");
        GameObject* chest = Child(body, "Chest", {0, 0.5f, 0});
        chest->AddComponent<BoxCollider>();
        chest->AddComponent<Rigidbody>();
        body->AddComponent<RemoveBody>();
    }
    Soldier lone = MakeSoldier("Lone", {5, 0, 3}, 90, 2, &rig, false);
    lone.hp->WaveSystemScript = director.waves;
    lone.hp->deadReplacement = body;
    lone.hp->removeBody = true;
    lone.hp->bodyStayTime = 0.5f;
    PlayerShot(lone.chest, 100);
    ASSERT_TRUE(lone.hp->dead);
    // The body is fetched now because the soldier, and the component that holds the reference, are
    // gone after the next frame.
    GameObject* dead = lone.hp->dead->gameObject();
    EXPECT_TRUE(coretest::Near(dead->transform()->position(), Vector3(5, 0, 3)));
    // The template has its chest at height 0.5, but the soldier's is at 1.2, and the copy must
    // take the soldier's height so that the change of bodies does not show as a jump.
    EXPECT_TRUE(coretest::Near(dead->transform()->Find("Chest")->position(), Vector3(5, 1.2f, 3)))
        << "each part takes the place of the soldier's part of the same name";
    EXPECT_TRUE(dead->GetComponent<RemoveBody>()->enabled);
    // A Ref turns false once its object is destroyed, so it can be tested after the removal, where
    // a raw pointer would dangle.
    Ref<GameObject> deadRef = dead;
    Frames(1);
    EXPECT_FALSE(GameObject::Find("Lone"));
    EXPECT_EQ(GameManager::soldier_killed, 0);
    // The stay time of 0.5 s is 30 frames, so 40 more are well past it.
    Frames(40);
    EXPECT_FALSE(deadRef) << "the body goes after its stay time";
}

TEST_F(CharacterDamageTest, ALivingSoldierIsNeverRemovedWhateverTheTemplateSays) {
    RemoveBody* remover = soldier.root->AddComponent<RemoveBody>();
    remover->bodyStayTime = 0.1f;
    remover->enabled = true;
    Ref<GameObject> root = soldier.root;
    // This is one second, ten times the stay time, so an enabled remover that ignored whether the
    // soldier lives would have removed it by now.
    Frames(60);
    EXPECT_TRUE(root) << "alive: still here";

    remover->bodyStayTime = 0.5f;
    PlayerShot(soldier.chest, 100);
    // The time counts from the death: after 20 frames, 0.33 s, the body must still lie there, and
    // after 50 frames, 0.83 s, it must be gone.
    Frames(20);
    EXPECT_TRUE(root) << "the body stays its time after the death";
    Frames(30);
    EXPECT_FALSE(root);
}

TEST_F(CharacterDamageTest, TheTemplatesRemoverIsOffUntilTheDeath) {
    GameObject* go = GameObject::Create("Templated");
    // The object is put together while inactive, so its components wake only when both are
    // present. The damage component can then switch the remover off before it does any work.
    go->SetActive(false);
    RemoveBody* remover = go->AddComponent<RemoveBody>(); // switched on in the template
    remover->bodyStayTime = 0.1f;
    go->AddComponent<CharacterDamage>();
    go->SetActive(true);
    EXPECT_FALSE(remover->enabled) << "off until the death";
}

TEST_F(CharacterDamageTest, BodiesAreKeptWhenNotToBeRemoved) {
    RemoveBody* remover = soldier.root->AddComponent<RemoveBody>();
    // The damage component is given the remover, so it could switch it on at the death. With
    // removeBody false it must leave it off.
    soldier.hp->RemoveBodyComponent = remover;
    soldier.hp->removeBody = false;
    Ref<GameObject> root = soldier.root;
    PlayerShot(soldier.chest, 100);
    EXPECT_FALSE(remover->enabled);
    Frames(400);
    EXPECT_TRUE(root);
}

TEST_F(CharacterDamageTest, BlinkingAlternatesAndEndsOnTheOriginalMaterial) {
    auto original = std::make_shared<Material>();
    auto blinking = std::make_shared<Material>();
    SkinnedMeshRenderer* mesh = Child(soldier.root, "Mesh")->AddComponent<SkinnedMeshRenderer>();
    mesh->SetSharedMaterial(original);
    soldier.hp->MyMesh = mesh;
    soldier.hp->MyOriginalMat = original;
    soldier.hp->MyBlinkingMat = blinking;
    soldier.hp->CanBlink = true;
    // The material changes every frame: blinking on the first, original on the second, blinking on
    // the third. A check after an even number of frames alone would not show any blinking.
    Frames(1);
    EXPECT_EQ(mesh->sharedMaterial(), blinking);
    Frames(1);
    EXPECT_EQ(mesh->sharedMaterial(), original);
    Frames(1);
    EXPECT_EQ(mesh->sharedMaterial(), blinking);
    // 303 frames have run by now, but the counter stops at 301. Blinking switches itself off
    // there, must put the original material back whichever one was showing, and leaves the soldier
    // open to damage.
    Frames(300);
    EXPECT_EQ(mesh->sharedMaterial(), original);
    EXPECT_FALSE(soldier.hp->CanBlink);
    EXPECT_EQ(soldier.hp->Counter, 301);
    EXPECT_TRUE(soldier.hp->CanGetDamage);
}

} // namespace
