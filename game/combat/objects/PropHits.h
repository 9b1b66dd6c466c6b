// What the projectiles and props share: damaging the first damageable prop on an object (each
// caller has its own order), clearing what stuck to a prop before it goes, and a sound at a
// randomised pitch.
#pragma once

#include "engine/core/Core.h"

#include <initializer_list>

class AudioSource;

namespace prophits {

enum class Prop { Breakable, Apple, Explosive, Mine };

// The first present of `order` on `obj` takes the damage; false when none is there.
bool DamageFirst(GameObject* obj, float damage, std::initializer_list<Prop> order);

// Releases the arrows stuck in `obj` and puts the pooled marks on it back into the pool.
void ClearStuck(GameObject* obj);

// Plays the source's clip at a pitch random in [low × time scale, time scale].
void PlayVaried(AudioSource* source, float low);

// Hides every mesh renderer on `obj` and below it (the visible model).
void HideModel(GameObject* obj);

} // namespace prophits
