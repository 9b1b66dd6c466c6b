// The player's hit effects: impact effect and sound by surface and weapon, bullet marks, tracers
// and the explosion.
#include "../../../engine/CoreTestSupport.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioTestProbe.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "game/combat/ai/EnemyTracerHit.h"
#include "game/combat/ai/LocationDamage.h"
#include "game/combat/camera/CameraControl.h"
#include "game/combat/effects/FadeOutDecals.h"
#include "game/combat/effects/OrvObjectPool.h"
#include "game/combat/effects/TempAudioTimer.h"
#include "game/combat/effects/WeaponEffects.h"
#include "game/combat/player/FPSRigidBodyWalker.h"
#include "game/combat/weapons/PlayerWeapons.h"
#include "game/combat/weapons/WeaponBehavior.h"

using coretest::CoreTest;

namespace {

// Calls the impact, mark, tracer and explosion methods of WeaponEffects directly and reads the
// outcome from the scene, the object pool and an audio probe. SetUp builds a player, camera, pool,
// weapon and one effect object per surface. The Entry values serve as indexes into the pool
// registry, as ids in the mark lists and as expected results, so their order has to match the way
// SetUp fills the registry. Target() and HitOn() supply the surface and the hit; MarkUsed() and
// LastGain() turn the pool and the probe into values that a test can compare.
enum Entry { kTempAudio = 0, kDirt, kMetal, kWood, kGlass, kStone, kDirtMelee, kMetalMelee, kWoodMelee, kEntries };

// 800 samples at 8000 per second make a clip of a tenth of a second. The name matters most,
// because the probe looks plays up by it.
std::shared_ptr<AudioClip> Clip(const std::string& name) {
    return AudioClip::Create(name, std::vector<float>(800, 0.1f), 1, 8000);
}

// The walker, camera control, weapons and gun are present but disabled, so they act as holders of
// state that a test sets by hand.
class WeaponEffectsTest : public CoreTest {
protected:
    WeaponEffects* effects = nullptr;
    PlayerWeapons* weapons = nullptr;
    WeaponBehavior* gun = nullptr;
    FPSRigidBodyWalker* walker = nullptr;
    OrvObjectPool* pool = nullptr;

    // The particle system sits on the first child, where tests fetch it with GetChild(0). The
    // emission rate serves as the number of particles per effect, so the default of 3 means three
    // particles per impact.
    GameObject* ImpactObject(const std::string& name, float rate = 3) {
        GameObject* fx = GameObject::Create(name);
        fx->SetActive(false);
        GameObject* sparks = GameObject::Create(name + "Sparks");
        sparks->transform()->SetParent(fx->transform(), false);
        auto* ps = sparks->AddComponent<ParticleSystem>();
        // Nothing is emitted on activation, so the particles counted later come from the effect
        // call itself.
        ps->main.playOnAwake = false;
        ps->main.startSpeed = 4;
        ps->emission.rateOverTime = rate;
        return fx;
    }

    ParticleSystem* Emitter(const std::string& name, float rate = 1) {
        auto* ps = GameObject::Create(name)->AddComponent<ParticleSystem>();
        ps->main.playOnAwake = false;
        ps->main.startSpeed = 300;
        // In world space a particle's velocity reads in world axes, however the emitter is turned,
        // so a tracer can be compared with (0, 0, 300).
        ps->main.simulationSpace = ParticleSystemSimulationSpace::World;
        ps->emission.rateOverTime = rate;
        return ps;
    }

    // The mark has two levels: the pooled holder is what gets parented to the surface, and the
    // decal below it carries the visible size of 0.1 and the fading.
    GameObject* MarkTemplate(const std::string& name) {
        GameObject* holder = GameObject::Create(name);
        holder->SetActive(false);
        GameObject* visible = GameObject::Create(name + "Decal");
        visible->transform()->SetParent(holder->transform(), false);
        visible->transform()->SetLocalScale(Vector3(0.1f, 0.1f, 0.1f));
        visible->AddComponent<FadeOutDecals>();
        return holder;
    }

    void SetUp() override {
        CoreTest::SetUp();
        AudioTestProbe::Start();
        GameObject* player = GameObject::Create("FpsPlayer");
        player->SetActive(false);
        walker = player->AddComponent<FPSRigidBodyWalker>();
        // Disabled before its object becomes active, so the walker can be found and its fields set
        // without it ever having been enabled.
        walker->enabled = false;
        player->SetActive(true);
        GameObject* cam = GameObject::Create("Main Camera");
        cam->tag = "MainCamera";
        cam->AddComponent<Camera>();
        auto* control = cam->AddComponent<CameraControl>();
        control->enabled = false;
        control->playerObj = player;

        GameObject* temp = GameObject::Create("TempAudio");
        temp->SetActive(false);
        temp->AddComponent<AudioSource>()->playOnAwake = false;
        temp->AddComponent<TempAudioTimer>();
        pool = GameObject::Create("ObjectPool")->AddComponent<OrvObjectPool>();
        // The registry is filled after the component is added but before the Frames(1) at the end
        // of SetUp, in which the pool makes its copies.
        pool->objRegistry.resize(kEntries);
        pool->objRegistry[kTempAudio].obj = temp;
        pool->objRegistry[kTempAudio].poolSize = 4;
        // Indexed by Entry. Slot 0 is blank because the audio template was registered above and
        // the loop starts at kDirt.
        const char* names[] = {"",          "DirtMark",      "MetalMark",      "WoodMark",     "GlassMark",
                               "StoneMark", "DirtMeleeMark", "MetalMeleeMark", "WoodMeleeMark"};
        for (int e = kDirt; e < kEntries; ++e) {
            pool->objRegistry[static_cast<size_t>(e)].obj = MarkTemplate(names[e]);
            pool->objRegistry[static_cast<size_t>(e)].poolSize = 2;
        }

        GameObject* holder = GameObject::Create("Weapons");
        // The holder stays inactive until the gun, effects, sounds, mark lists and emitters are
        // all assigned, so WeaponEffects does not start with half of its fields.
        holder->SetActive(false);
        weapons = holder->AddComponent<PlayerWeapons>();
        weapons->enabled = false;
        effects = holder->AddComponent<WeaponEffects>();
        GameObject* gunObj = GameObject::Create("Rifle");
        gunObj->SetActive(false);
        gun = gunObj->AddComponent<WeaponBehavior>();
        gun->enabled = false;
        gunObj->SetActive(true);
        weapons->CurrentWeaponBehaviorComponent = gun;

        effects->dirtImpact = ImpactObject("DirtImpact");
        effects->metalImpact = ImpactObject("MetalImpact");
        effects->woodImpact = ImpactObject("WoodImpact");
        effects->stoneImpact = ImpactObject("StoneImpact");
        effects->glassImpact = ImpactObject("GlassImpact");
        effects->waterImpact = ImpactObject("WaterImpact");
        effects->fleshImpact = ImpactObject("FleshImpact");
        // With one clip in each list there is a single possible outcome, so a test can name the
        // clip it expects. Glass and water have one list for both kinds of attack.
        effects->defaultImpactSounds = {Clip("default")};
        effects->defaultImpactSoundsMelee = {Clip("defaultMelee")};
        effects->metalImpactSounds = {Clip("metal")};
        effects->metalImpactSoundsMelee = {Clip("metalMelee")};
        effects->woodImpactSounds = {Clip("wood")};
        effects->woodImpactSoundsMelee = {Clip("woodMelee")};
        effects->stoneImpactSounds = {Clip("stone")};
        effects->stoneImpactSoundsMelee = {Clip("stoneMelee")};
        effects->glassImpactSounds = {Clip("glass")};
        effects->waterImpactSounds = {Clip("water")};
        effects->fleshImpactSounds = {Clip("flesh")};
        effects->fleshImpactSoundsMelee = {Clip("fleshMelee")};
        // Each list holds one registry id, so the entry whose copy is active tells which list was
        // chosen.
        effects->dirtMarksID = {kDirt};
        effects->metalMarksID = {kMetal};
        effects->woodMarksID = {kWood};
        effects->glassMarksID = {kGlass};
        effects->stoneMarksID = {kStone};
        effects->dirtMarksMeleeID = {kDirtMelee};
        effects->metalMarksMeleeID = {kMetalMelee};
        effects->woodMarksMeleeID = {kWoodMelee};
        effects->playerTracerParticles = Emitter("PlayerTracers");
        effects->npcTracerParticles = Emitter("NpcTracers");
        effects->bubbleParticles = Emitter("Bubbles", 5);
        holder->SetActive(true);
        Frames(1);
    }

    // Each call leaves another box at the origin. The overlap does not matter, since hits are
    // built by hand and not found by a ray.
    Collider* Target(const std::string& tag, int layer = 0) {
        GameObject* o = GameObject::Create("Target");
        o->tag = tag;
        o->layer = layer;
        return o->AddComponent<BoxCollider>();
    }

    // Fills in a hit without a physics query, so the point need not lie on the collider. The
    // default normal points along -z, back towards a shooter who looks along +z.
    RaycastHit HitOn(Collider* col, Vector3 point = Vector3(0, 0, 5), Vector3 normal = Vector3(0, 0, -1)) {
        RaycastHit hit;
        hit.collider = col;
        hit.transform = col->transform();
        hit.point = point;
        hit.normal = normal;
        return hit;
    }

    // The mark entry whose copy went out (a pool entry's first copy active).
    int MarkUsed() const {
        // The scan starts at kDirt so that an active audio copy in entry 0 is not taken for a
        // mark. The lowest entry with an active copy is returned, and -1 means that no mark is
        // out.
        for (int e = kDirt; e < kEntries; ++e)
            for (auto& copy : pool->objRegistry[static_cast<size_t>(e)].pooledObjs)
                if (copy && copy->activeSelf()) return e;
        return -1;
    }

    float LastGain(const std::string& clip) const {
        auto plays = AudioTestProbe::PlaysOf(clip);
        // A clip that has not played gives -1, which no expected volume equals, so a missing play
        // fails the comparison and is not mistaken for silence.
        return plays.empty() ? -1 : plays.back().gain;
    }
};

TEST_F(WeaponEffectsTest, ImpactEffectAndSoundFollowTheSurface) {
    struct Case {
        const char* tag;
        bool melee;
        bool bodyPart;
        const char* effect;
        const char* sound;
    };
    // The last rows are the special cases. An untagged collider with LocationDamage shows the
    // flesh effect but plays the default sound, and an unknown surface such as Sand shows the
    // metal effect with the default sound.
    const Case cases[] = {
        {"Dirt", false, false, "DirtImpact", "default"},      {"Dirt", true, false, "DirtImpact", "defaultMelee"},
        {"Metal", false, false, "MetalImpact", "metal"},      {"Wood", true, false, "WoodImpact", "woodMelee"},
        {"Stone", true, false, "StoneImpact", "stoneMelee"},  {"Glass", true, false, "GlassImpact", "glass"},
        {"Water", false, false, "WaterImpact", "water"},      {"Flesh", true, false, "FleshImpact", "fleshMelee"},
        {"Untagged", false, true, "FleshImpact", "default"},  {"Untagged", false, false, "MetalImpact", "default"},
        {"Sand", true, false, "MetalImpact", "defaultMelee"},
    };
    for (const Case& c : cases) {
        Collider* col = Target(c.tag);
        if (c.bodyPart) {
            // LocationDamage is added and disabled while the object is off. Its presence alone has
            // to select the flesh effect.
            col->gameObject()->SetActive(false);
            col->gameObject()->AddComponent<LocationDamage>()->enabled = false;
            col->gameObject()->SetActive(true);
        }
        // Several rows share a clip, "default" being expected by three of them, so the count is
        // compared with the one taken just before the call.
        const size_t before = AudioTestProbe::PlaysOf(c.sound).size();
        EXPECT_TRUE(effects->ImpactEffects(col, Vector3(1, 2, 3), false, c.melee, Vector3(0, 0, -1)));
        ASSERT_TRUE(effects->impactObj) << c.tag;
        EXPECT_EQ(effects->impactObj->name, c.effect) << c.tag << (c.melee ? " melee" : "");
        EXPECT_TRUE(effects->impactObj->activeSelf());
        EXPECT_FLOAT_EQ(effects->impactObj->transform()->position().y, 2);
        EXPECT_EQ(AudioTestProbe::PlaysOf(c.sound).size(), before + 1) << c.tag << (c.melee ? " melee" : "");
    }
}

TEST_F(WeaponEffectsTest, ImpactVolumeFollowsTheWeaponKind) {
    struct Case {
        const char* kind;
        bool npc, melee, semi;
        int pellets;
        float volume;
    };
    // The first row also has six pellets, yet expects full volume: a soldier's shot takes
    // precedence over the pellet count. For the player, melee and semi-automatic give 1.0, several
    // pellets 0.2 each, and the remaining case 0.8.
    const Case cases[] = {
        {"soldier's shot", true, false, false, 6, 1.0f},   {"melee swing", false, true, false, 1, 1.0f},
        {"semi-automatic", false, false, true, 1, 1.0f},   {"shotgun", false, false, false, 6, 0.2f},
        {"automatic rifle", false, false, false, 1, 0.8f},
    };
    for (const Case& c : cases) {
        // Melee is set on the gun here, while the melee argument below stays false. The volume
        // therefore follows the gun, and the sound still comes from the ordinary metal list that
        // LastGain looks up.
        gun->meleeActive = c.melee;
        gun->semiAuto = c.semi;
        gun->projectileCount = c.pellets;
        effects->ImpactEffects(Target("Metal"), Vector3::zero(), c.npc, false, Vector3::up());
        EXPECT_FLOAT_EQ(effects->hitVolumeAmt, c.volume) << c.kind;
        Frames(1); // the mixer starts it
        EXPECT_NEAR(LastGain("metal"), c.volume, 1e-4f) << c.kind;
    }
}

TEST_F(WeaponEffectsTest, AnEmptyOrUnsetSoundListKeepsTheLastClip) {
    effects->ImpactEffects(Target("Metal"), Vector3::zero(), false, false, Vector3::up());
    effects->glassImpactSounds.clear();
    effects->ImpactEffects(Target("Glass"), Vector3::zero(), false, false, Vector3::up());
    effects->waterImpactSounds = {nullptr};
    effects->ImpactEffects(Target("Water"), Vector3::zero(), false, false, Vector3::up());
    // The three plays are the metal hit itself, the glass hit with an empty list and the water hit
    // whose only clip is null; the last two repeat the clip that was set before.
    EXPECT_EQ(AudioTestProbe::PlaysOf("metal").size(), 3u);
}

TEST_F(WeaponEffectsTest, ImpactParticlesTurnToTheHitNormalOnHardSurfaces) {
    effects->ImpactEffects(Target("Stone"), Vector3::zero(), false, false, Vector3(1, 0, 0));
    auto* ps = effects->stoneImpact->transform()->GetChild(0)->gameObject()->GetComponent<ParticleSystem>();
    std::vector<ParticleSystem::Particle> live(256);
    ASSERT_EQ(ps->GetParticles(live), 3);
    // The buffer has room for 256 particles but only three were written, so it is cut down before
    // the loop to leave out the unused slots.
    live.resize(3);
    for (auto& p : live) {
        EXPECT_NEAR(p.velocity.y, 0, 1e-4f);
        EXPECT_NEAR(p.velocity.z, 0, 1e-4f);
        // The normal is +x, so all of the speed has to lie on x. The start speed is 4, but each
        // particle may have between 0.4 and 7; the small margin absorbs rounding.
        EXPECT_GE(p.velocity.x, 0.4f - 1e-4f);
        EXPECT_LE(p.velocity.x, 7.0f + 1e-4f);
    }
}

TEST_F(WeaponEffectsTest, ParticleCountIsTheEmissionRateRoundedHalfToEven) {
    struct Case {
        float rate;
        int n;
    };
    // Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4, where rounding halves up would
    // give 3 and 4. At 0.5 the count is 0, so such a system emits nothing.
    for (Case c : {Case{2.5f, 2}, Case{3.5f, 4}, Case{1.4f, 1}, Case{0.5f, 0}, Case{7, 7}}) {
        ParticleSystem* ps = Emitter("P", c.rate);
        EXPECT_EQ(WeaponEffects::EmitCount(ps), c.n) << c.rate;
    }
}

TEST_F(WeaponEffectsTest, MarkListFollowsTheSurfaceAndTheAttack) {
    struct Case {
        const char* tag;
        bool melee;
        int entry;
    };
    // Some rows show the fallbacks: an unknown surface such as Concrete uses the dirt list, melee
    // on glass uses the ordinary glass list, and melee on stone uses the dirt melee list.
    const Case cases[] = {{"Dirt", false, kDirt},       {"Metal", false, kMetal},   {"Wood", false, kWood},
                          {"Glass", false, kGlass},     {"Stone", false, kStone},   {"Concrete", false, kDirt},
                          {"Metal", true, kMetalMelee}, {"Wood", true, kWoodMelee}, {"Glass", true, kGlass},
                          {"Stone", true, kDirtMelee},  {"Dirt", true, kDirtMelee}};
    for (const Case& c : cases) {
        // MarkUsed returns the first entry with an active copy, so a mark left from an earlier row
        // would hide the one made now.
        for (auto& entry : pool->objRegistry)
            for (auto& copy : entry.pooledObjs) copy->SetActive(false);
        effects->BulletMarks(HitOn(Target(c.tag)), c.melee);
        EXPECT_EQ(MarkUsed(), c.entry) << c.tag << (c.melee ? " melee" : "");
    }
}

TEST_F(WeaponEffectsTest, NoMarkOnWaterFleshPickupsOrTheNoMarkLayers) {
    struct Case {
        const char* tag;
        int layer;
    };
    // Dirt leaves a mark on layer 0, as the test above shows, so in the last two rows it is the
    // layer, 9 or 13, that prevents it.
    const Case cases[] = {{"Water", 0},     {"Flesh", 0}, {"PickUp", 0}, {"Usable", 0},
                          {"NoHitMark", 0}, {"Dirt", 9},  {"Dirt", 13}};
    for (const Case& c : cases) {
        effects->BulletMarks(HitOn(Target(c.tag, c.layer)), false);
        EXPECT_EQ(MarkUsed(), -1) << c.tag << " layer " << c.layer;
    }
    // A hit without a collider, as when a ray meets nothing, must be accepted and leave no mark.
    RaycastHit nothing;
    effects->BulletMarks(nothing, false);
    EXPECT_EQ(MarkUsed(), -1);
}

TEST_F(WeaponEffectsTest, AMarkOnAScaledObjectKeepsItsSizeAndMovesWithIt) {
    Collider* wall = Target("Metal");
    // An uneven scale is the hard case: a 0.1 decal that simply inherited it would measure (0.4,
    // 0.2, 0.05).
    wall->transform()->SetLocalScale(Vector3(4, 2, 0.5f));
    wall->transform()->SetPosition(Vector3(0, 0, 5));
    // The box is 0.5 deep and centred on z = 5, so its near face lies at 5 - 0.25 = 4.75, where
    // the hit is placed.
    effects->BulletMarks(HitOn(wall, Vector3(0, 1, 4.75f)), true); // melee: no random size change
    GameObject* holder = pool->objRegistry[kMetalMelee].pooledObjs[0].get();
    ASSERT_TRUE(holder->activeSelf());
    EXPECT_EQ(holder->transform()->parent(), wall->transform());
    Transform* decal = holder->transform()->GetChild(0);
    const Vector3 size = decal->lossyScale();
    EXPECT_NEAR(size.x, 0.1f, 1e-4f);
    EXPECT_NEAR(size.y, 0.1f, 1e-4f);
    EXPECT_NEAR(size.z, 0.1f, 1e-4f);
    const Vector3 at = decal->position();
    // The normal points along -z, so 4.725 is 0.025 in front of the face at 4.75.
    EXPECT_NEAR((at - Vector3(0, 1, 4.725f)).magnitude(), 0, 1e-3f) << "a little off the surface";
    // Only the wall is moved; the decal has to follow by the same 3 units because its holder is a
    // child of the wall.
    wall->transform()->SetPosition(Vector3(3, 0, 5));
    EXPECT_NEAR((decal->position() - (at + Vector3(3, 0, 0))).magnitude(), 0, 1e-3f);
    EXPECT_NEAR(Vector3::Dot(decal->up(), Vector3(0, 0, -1)), 1, 1e-4f) << "the mark faces out of the wall";
}

TEST_F(WeaponEffectsTest, AnEmptyMarkListLeavesNoMark) {
    // An emptied list is not the same as an unknown surface: wood does not fall back to the dirt
    // marks.
    effects->woodMarksID.clear();
    effects->BulletMarks(HitOn(Target("Wood")), false);
    EXPECT_EQ(MarkUsed(), -1);
}

TEST_F(WeaponEffectsTest, PlayerTracerFliesFromAheadOfTheOrigin) {
    effects->BulletTracers(Vector3(0, 0, 1), Vector3(0, 1, 0), 2, 1, true);
    ParticleSystem* ps = effects->playerTracerParticles.get();
    // The origin (0, 1, 0) plus 2 along the direction (0, 0, 1) gives (0, 1, 2). The fourth
    // argument, 1, does not enter this position.
    EXPECT_NEAR((ps->transform()->position() - Vector3(0, 1, 2)).magnitude(), 0, 1e-5f);
    std::vector<ParticleSystem::Particle> live(256);
    ASSERT_EQ(ps->GetParticles(live), 1);
    EXPECT_NEAR((live[0].velocity - Vector3(0, 0, 300)).magnitude(), 0, 1e-3f);
    EXPECT_EQ(effects->npcTracerParticles->particleCount(), 0);
}

TEST_F(WeaponEffectsTest, SoldierTracerNamesTheShooter) {
    // The emitter is off while EnemyTracerHit is added and disabled, so that component is never
    // enabled; the test only needs its myTransform field.
    effects->npcTracerParticles->gameObject()->SetActive(false);
    auto* tracerHit = effects->npcTracerParticles->gameObject()->AddComponent<EnemyTracerHit>();
    tracerHit->enabled = false;
    effects->npcTracerParticles->gameObject()->SetActive(true);
    GameObject* soldier = GameObject::Create("Soldier");
    effects->BulletTracers(Vector3(1, 0, 0), Vector3::zero(), 1, 0, false, soldier->transform());
    EXPECT_EQ(tracerHit->myTransform.get(), soldier->transform());
    EXPECT_EQ(effects->npcTracerParticles->particleCount(), 1);
}

TEST_F(WeaponEffectsTest, UnderWaterTheTracerIsABubbleTrailBehindTheOrigin) {
    // This flag on the walker alone selects the bubbles; there is no water in the scene.
    walker->holdingBreath = true;
    effects->BulletTracers(Vector3(0, 0, 1), Vector3(0, 1, 0), 2, 1.5f, true);
    ParticleSystem* bubbles = effects->bubbleParticles.get();
    // Here the fourth argument counts, against the direction: z is 0 - 1.5, and the 2 that places
    // an ordinary tracer is not used.
    EXPECT_NEAR((bubbles->transform()->position() - Vector3(0, 1, -1.5f)).magnitude(), 0, 1e-5f);
    EXPECT_EQ(bubbles->particleCount(), 5);
    EXPECT_EQ(effects->playerTracerParticles->particleCount(), 0);
}

TEST_F(WeaponEffectsTest, ExplosionMovesThereAndEmits) {
    // The explosion is assigned after SetUp's frame, so ExplosionEffect has to pick it up when it
    // is called.
    effects->explosion = ImpactObject("Explosion", 12);
    effects->ExplosionEffect(Vector3(10, 0, 3));
    ASSERT_TRUE(effects->explosionObj);
    EXPECT_TRUE(effects->explosionObj->activeSelf());
    EXPECT_FLOAT_EQ(effects->explosionObj->transform()->position().x, 10);
    // The particles are read from the object assigned to explosion, so that very object has to
    // emit; 12 is the rate given to it above.
    auto* ps = effects->explosion->transform()->GetChild(0)->gameObject()->GetComponent<ParticleSystem>();
    EXPECT_EQ(ps->particleCount(), 12);
}

TEST_F(WeaponEffectsTest, WithoutTheEffectObjectsNothingFails) {
    effects->explosion = nullptr;
    effects->ExplosionEffect(Vector3::zero());
    effects->playerTracerParticles = nullptr;
    effects->BulletTracers(Vector3(0, 0, 1), Vector3::zero(), 1, 1, true);
    effects->metalImpact = nullptr;
    // A missing effect object, and below it a null collider, still give true, so callers cannot
    // use the result to tell whether an effect was shown.
    EXPECT_TRUE(effects->ImpactEffects(Target("Metal"), Vector3::zero(), false, false, Vector3::up()));
    EXPECT_TRUE(effects->ImpactEffects(nullptr, Vector3::zero(), false, false, Vector3::up()));
}

} // namespace
