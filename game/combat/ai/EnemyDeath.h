// On a dead body: a random death cry and blood; the burn routine darkens the body.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Core.h"

#include <vector>

class Material;
class MeshRenderer;
class SkinnedMeshRenderer;

class EnemyDeath : public Behaviour {
    HARROW_CLASS(EnemyDeath, Behaviour)
public:
    Ref<SkinnedMeshRenderer> EnemyMat;
    Ref<MeshRenderer> EnemyWeaponMat;
    std::shared_ptr<Material> tEMP_EnemyMat;
    std::shared_ptr<Material> tEMP_EnemyWeaponMat;
    std::vector<std::shared_ptr<AudioClip>> deathSounds;
    std::shared_ptr<AudioClip> DieFromFlameThrougherSound;
    Ref<GameObject> Flame;
    Ref<GameObject> blood;
    Ref<AudioSource> AS;

    void OnEnable() override;
    Routine FlameImpact();

    static void Reflect(ClassBuilder<EnemyDeath>& c);
};
