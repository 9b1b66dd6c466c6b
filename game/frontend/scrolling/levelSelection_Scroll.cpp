// The self-centring level strip.
#include "game/frontend/scrolling/levelSelection_Scroll.h"

#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/frontend/scrolling/StripBounds.h"
#include "game/frontend/startup/PrefKeys.h"

namespace {
// Closer than this counts as the marker having reached the centre (touching or overlapping).
constexpr float kReachedCentre = 0.2f;
// Once centred, the bounds pull back quickly.
constexpr float kSpeedAfterCentring = 10;

// Removes the marker's body and box so that it takes no further part in distance checks. Destroyed
// components may still be found for a while, hence the IsBeingDestroyed() tests in Update() and
// OnDisable().
void StripMarker(GameObject* marker) {
    if (auto* body = marker->GetComponent<Rigidbody2D>()) Object::Destroy(body);
    if (auto* box = marker->GetComponent<BoxCollider2D>()) Object::Destroy(box);
}
} // namespace

void levelSelection_Scroll::Reflect(ClassBuilder<levelSelection_Scroll>& c) {
    c.Field("Scroll_Type", &levelSelection_Scroll::Scroll_Type);
    c.Field("mid_coll", &levelSelection_Scroll::mid_coll);
    c.Field("unlocked", &levelSelection_Scroll::unlocked);
    c.Field("panel", &levelSelection_Scroll::panel);
    c.Field("bttn", &levelSelection_Scroll::bttn);
    c.Field("center", &levelSelection_Scroll::center);
    c.Field("dragging", &levelSelection_Scroll::dragging);
    c.Field("speed", &levelSelection_Scroll::speed);
    c.Op("StartDrag", &levelSelection_Scroll::StartDrag);
    c.Op("EndDrag", &levelSelection_Scroll::EndDrag);
}

// The saved level number is used directly as the index, so level 3 uses unlocked[3]. Since it
// comes from the preferences, it is checked against the array first; out of range gives null and a
// warning, logged once.
GameObject* levelSelection_Scroll::CurrentMarker() {
    if (unlocked_level_number < 0 || static_cast<size_t>(unlocked_level_number) >= unlocked.size()) {
        strip::ReportShortWiring(reported_, "levelSelection_Scroll",
                                 "no marker for level " + std::to_string(unlocked_level_number));
        return nullptr;
    }
    return unlocked[unlocked_level_number].get();
}

// Restarts the opening glide: the strip goes back to the origin at slow speed, and `start` lets
// Update() carry it until the current level's marker meets the centre.
void levelSelection_Scroll::OnEnable() {
    speed = 0.2f;
    if (panel) panel->SetAnchoredPosition(Vector2(0, 0));
    start = true;
    unlocked_level_number = PlayerPrefs::GetInt(prefkeys::kLevelsUnlocked, 0);
    GameObject* marker = CurrentMarker();
    if (!marker) return;
    // The box size is kept because Update() later destroys this box and OnDisable() needs the size
    // to build new ones.
    if (auto* box = marker->GetComponent<BoxCollider2D>()) {
        coll_size_x = box->size.x;
        coll_size_y = box->size.y;
    }
    // Markers of earlier levels lose their colliders: with level 4 these are 1, 2 and 3. The index
    // needs no check, as CurrentMarker() has already shown that the level number lies inside the
    // array.
    for (int i = 1; i < unlocked_level_number; ++i)
        if (GameObject* m = unlocked[i].get()) StripMarker(m);
}

// Runs in two stages. While `start` is set the strip glides and the marker's distance to mid_coll
// is measured; once they meet, only the pull back to the end buttons remains.
void levelSelection_Scroll::Update() {
    GameObject* marker = CurrentMarker();
    if (!marker || !panel || bttn.empty()) {
        if (bttn.empty()) strip::ReportShortWiring(reported_, "levelSelection_Scroll", "no buttons");
        return;
    }
    auto* coll = marker->GetComponent<BoxCollider2D>();
    // A box already marked for destruction can still be returned here, so it is ruled out before
    // measuring.
    if (coll && !coll->IsBeingDestroyed() && mid_coll) {
        ColliderDistance2D d = coll->Distance(mid_coll.get());
        // Overlapping colliders give a negative distance, so this one test covers near, touching
        // and overlapping.
        if (d.isValid && d.distance < kReachedCentre) {
            // In a 0.02 s frame the share of the gap covered rises from 0.004 at speed 0.2 to 0.2
            // at speed 10.
            speed = kSpeedAfterCentring;
            start = false;
            StripMarker(marker);
        }
    }
    float target = 0;
    // The glide aims at the last button and is cut short when the marker reaches the centre: with
    // that button at 900 it heads for -900. A marker that never gets there lets the strip go on to
    // the end.
    if (start && strip::ButtonCoordinate(bttn, bttn.size() - 1, vertical(), target)) LerpToBttn(-target);
    // Comes after the glide, so a step that leaves the range is pulled back in the same frame.
    if (!dragging && strip::OutOfBounds(panel.get(), bttn, vertical(), target)) LerpToBttn(target);
}

// The speed matters only while time runs; when paused, PausableFactor() returns its fixed step
// instead.
void levelSelection_Scroll::LerpToBttn(float position) {
    strip::EaseAxis(panel.get(), vertical(), position, strip::PausableFactor(speed));
}

// Gives back the bodies and boxes that StripMarker() took away, so the next OnEnable() finds a
// full set, even if the saved level has changed. Entry 0 is left out, as it is in OnEnable()'s
// loop.
void levelSelection_Scroll::OnDisable() {
    for (size_t i = 1; i < unlocked.size(); ++i) {
        GameObject* m = unlocked[i].get();
        if (!m) continue;
        auto* body = m->GetComponent<Rigidbody2D>();
        // Our markers ride the strip: a kinematic body, so gravity never pulls them off it.
        if (!body || body->IsBeingDestroyed()) m->AddComponent<Rigidbody2D>()->bodyType = RigidbodyType2D::Kinematic;
        auto* box = m->GetComponent<BoxCollider2D>();
        // A box awaiting destruction counts as missing, or the marker would soon have none. New
        // boxes all take the size read from the current level's marker.
        if (!box || box->IsBeingDestroyed()) m->AddComponent<BoxCollider2D>()->size = Vector2(coll_size_x, coll_size_y);
    }
}
