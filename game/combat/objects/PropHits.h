// What the projectiles and props share: damaging the first damageable prop on an object (each
// caller has its own order), clearing what stuck to a prop before it goes, and a sound at a
// randomised pitch.
#pragma once

#include "engine/core/Core.h"

#include <initializer_list>
#include <vector>

class AudioSource;
class Collider;
class WeaponEffects;

namespace prophits {

enum class Prop { Breakable, Apple, Explosive, Mine };

// The first present of `order` on `obj` takes the damage; false when none is there.
bool DamageFirst(GameObject* obj, float damage, std::initializer_list<Prop> order);

// The solid colliders within `reach` of `centre` on `mask`, held so that a victim destroyed by an
// earlier one's chain reaction reads as gone.
std::vector<Ref<Collider>> Victims(const Vector3& centre, float reach, int mask);

// Releases the arrows stuck in `obj` and puts the pooled marks on it back into the pool.
void ClearStuck(GameObject* obj);

// Plays the source's clip at a pitch random in [low × time scale, time scale].
void PlayVaried(AudioSource* source, float low);

// Checks every `interval` game seconds until `*played` is set and the source has finished (or
// has played for as long as any blast sound could).
Routine SoundOver(Ref<AudioSource> source, float interval, const bool* played);

// The player's effects (on his weapons object), or any in the scene.
WeaponEffects* PlayerEffects();

// Hides every mesh renderer on `obj` and below it (the visible model).
void HideModel(GameObject* obj);

} // namespace prophits
