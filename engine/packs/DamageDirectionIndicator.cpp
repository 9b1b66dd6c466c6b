// Damage-direction indicator.
#include "engine/packs/DamageDirectionIndicator.h"

#include "engine/render/Camera.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

#include <cmath>

// Each accepted hit claims a slot in shown_, and the marker with the same index is moved, turned
// and faded to match it. OnHit fills a slot and places it at once; Update then ages the active
// slots, follows attackers that still exist and places them again, so markers track a turning
// view. ActiveCount and AngleFor read the slots rather than the graphics, so they also work with
// no markers assigned.
void DamageDirectionIndicator::Reflect(ClassBuilder<DamageDirectionIndicator>& c) {
    c.Field("markers", &DamageDirectionIndicator::markers);
    c.Field("viewer", &DamageDirectionIndicator::viewer);
    c.Field("radius", &DamageDirectionIndicator::radius);
    c.Field("showTime", &DamageDirectionIndicator::showTime);
    c.Field("fadeTime", &DamageDirectionIndicator::fadeTime);
    c.Field("minDamage", &DamageDirectionIndicator::minDamage);
    c.Field("reuseForSameAttacker", &DamageDirectionIndicator::reuseForSameAttacker);
}

namespace {

void ShowMarker(Graphic* marker, bool show) {
    if (marker && marker->gameObject()->activeSelf() != show) marker->gameObject()->SetActive(show);
}

} // namespace

void DamageDirectionIndicator::OnHit(float damage, GameObject* attacker) {
    if (!attacker || damage < minDamage) return;
    // One slot per marker; without markers one slot still tracks the last hit for AngleFor.
    const size_t slots = markers.empty() ? 1 : markers.size();
    // A changed marker count restarts tracking with empty slots, which keeps slot indices in step
    // with markers.
    if (shown_.size() != slots) {
        shown_.assign(slots, Shown{});
        next_ = 0;
    }
    // The value slots is one past the end and means that no slot is chosen yet.
    size_t slot = slots;
    if (reuseForSameAttacker)
        for (size_t i = 0; i < slots; ++i)
            if (shown_[i].active && shown_[i].attacker.get() == attacker) slot = i;
    if (slot == slots) {
        // With three markers the slots go 0, 1, 2, 0, so a fourth attacker takes over the first
        // one's marker even if it still shows.
        slot = next_ % slots;
        next_ = (slot + 1) % slots;
    }
    Shown& s = shown_[slot];
    s.attacker = attacker;
    s.lastPosition = attacker->transform()->position();
    s.since = 0;
    s.active = true;
    Place(slot);
}

int DamageDirectionIndicator::ActiveCount() const {
    int n = 0;
    for (const Shown& s : shown_) n += s.active;
    return n;
}

bool DamageDirectionIndicator::AngleFor(const GameObject* attacker, float& degrees) const {
    for (const Shown& s : shown_)
        if (s.active && s.attacker.get() == attacker) {
            degrees = AngleTo(s.lastPosition);
            return true;
        }
    degrees = 0;
    return false;
}

Transform* DamageDirectionIndicator::View() const {
    if (viewer) return viewer.get();
    Camera* cam = Camera::main();
    return cam ? cam->transform() : nullptr;
}

float DamageDirectionIndicator::AngleTo(const Vector3& position) const {
    Transform* view = View();
    if (!view) return 0;
    // Flattened onto the ground: only the turn about the vertical matters on the screen.
    const Vector3 f = view->forward();
    const Vector3 to = position - view->position();
    const float ahead = f.x * to.x + f.z * to.z;
    // With the view along +z and an attacker 5 units along +x, ahead is 0 and right is 5, which
    // gives 90 degrees. The flattened forward needs no normalising, since its length scales both
    // terms alike.
    const float right = f.z * to.x - f.x * to.z;
    if (std::fabs(ahead) < 1e-6f && std::fabs(right) < 1e-6f) return 0;
    return Mathf::Atan2(right, ahead) * Mathf::Rad2Deg;
}

void DamageDirectionIndicator::Place(size_t slot) {
    if (slot >= markers.size()) return;
    Graphic* marker = markers[slot].get();
    if (!marker) return;
    const Shown& s = shown_[slot];
    ShowMarker(marker, s.active);
    if (!s.active) return;
    const float degrees = AngleTo(s.lastPosition);
    const float rad = degrees * Mathf::Deg2Rad;
    if (RectTransform* rt = marker->GetComponent<RectTransform>())
        rt->SetAnchoredPosition(Vector2(Mathf::Sin(rad) * radius, Mathf::Cos(rad) * radius));
    // Screen rotations turn counter-clockwise, the angle counts clockwise.
    marker->transform()->SetLocalEulerAngles(Vector3(0, 0, -degrees));
    // With the default times, 1.75 seconds after the hit gives 1 - 0.25 / 0.5 = 0.5. The lower
    // bound avoids dividing by a zero fadeTime.
    const float fade = s.since <= showTime ? 1.0f : 1.0f - (s.since - showTime) / Mathf::Max(fadeTime, 1e-4f);
    Color c = marker->color;
    c.a = Mathf::Clamp01(fade);
    marker->color = c;
}

void DamageDirectionIndicator::Update() {
    for (size_t i = 0; i < shown_.size(); ++i) {
        Shown& s = shown_[i];
        if (!s.active) continue;
        s.since += Time::deltaTime();
        if (s.attacker) s.lastPosition = s.attacker->transform()->position();
        if (s.since > showTime + fadeTime) {
            s.active = false;
            s.attacker = nullptr;
        }
        // This also runs for a slot that has just expired, which is what hides its marker.
        Place(i);
    }
}
