// Damage-direction indicator: a HUD marker that points from the screen centre toward whatever hit
// the player and fades out. The owner reports each hit with OnHit; the marker turns with the view
// while it shows, so it keeps pointing at the attacker as the player looks round.
#pragma once

#include "engine/core/Core.h"

#include <vector>

class Graphic;
class RectTransform;

class DamageDirectionIndicator : public Behaviour {
    HARROW_CLASS(DamageDirectionIndicator, Behaviour)
public:
    // The marker graphics, used in turn; each should hang from a pivot at the screen centre.
    std::vector<Ref<Graphic>> markers;
    Ref<Transform> viewer;            // whose forward is "up" on the screen; the main camera when empty
    float radius = 120;               // how far from the centre the marker sits (canvas units)
    float showTime = 1.5f;            // fully visible for this long after a hit
    float fadeTime = 0.5f;            // then fades out over this long
    float minDamage = 0;              // hits below this show nothing
    bool reuseForSameAttacker = true; // a second hit from the same attacker refreshes its marker

    // Shows a marker toward the attacker (ignored without one).
    void OnHit(float damage, GameObject* attacker);
    // How many markers show now.
    int ActiveCount() const;
    // The screen angle of the marker for an attacker, in degrees clockwise from straight up;
    // false when no marker shows for it.
    bool AngleFor(const GameObject* attacker, float& degrees) const;

    void Update() override;

    static void Reflect(ClassBuilder<DamageDirectionIndicator>& c);

private:
    struct Shown {
        Ref<GameObject> attacker;
        Vector3 lastPosition; // kept so the marker stays put if the attacker is removed
        float since = 0;      // game seconds since the hit
        bool active = false;
    };
    Transform* View() const;
    float AngleTo(const Vector3& position) const;
    void Place(size_t slot); // moves, turns and fades the slot's marker
    std::vector<Shown> shown_;
    size_t next_ = 0;
};
