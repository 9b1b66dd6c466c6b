/*
 * Markers enter one shared list while enabled, and a display reads that list afresh in each
 * LateUpdate. It turns each marker's offset from the viewer into a flat, heading-up plane, drops
 * what lies beyond range and places the rest as blips. Blips are pooled children that get hidden
 * rather than destroyed, and slot i of the pool belongs to entry i of the owner list, which is how
 * a blip is found again by its marker.
 */
#include "engine/packs/Radar.h"

#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"

#include <algorithm>
#include <cmath>

namespace {
std::vector<Ref<RadarMarker>>& Markers() {
    static std::vector<Ref<RadarMarker>> markers;
    return markers;
}
} // namespace

void RadarMarker::Reflect(ClassBuilder<RadarMarker>& c) {
    c.Field("color", &RadarMarker::color);
    c.Field("size", &RadarMarker::size);
}

void RadarMarker::OnEnable() {
    auto& all = Markers();
    // Listing a marker twice would give it two blips.
    for (const Ref<RadarMarker>& m : all)
        if (m.get() == this) return;
    all.push_back(Ref<RadarMarker>(this));
}

void RadarMarker::OnDisable() {
    auto& all = Markers();
    // Entries whose marker is gone are swept out in the same pass.
    all.erase(std::remove_if(all.begin(), all.end(),
                             [this](const Ref<RadarMarker>& m) { return !m || m.get() == this; }),
              all.end());
}

std::vector<RadarMarker*> RadarMarker::Live() {
    std::vector<RadarMarker*> out;
    for (const Ref<RadarMarker>& m : Markers())
        if (m && m->isActiveAndEnabled()) out.push_back(m.get());
    return out;
}

void RadarDisplay::Reflect(ClassBuilder<RadarDisplay>& c) {
    c.Field("viewer", &RadarDisplay::viewer);
    c.Field("range", &RadarDisplay::range);
    c.Field("rim", &RadarDisplay::rim);
    c.Field("north", &RadarDisplay::north);
    c.Field("blipSprite", &RadarDisplay::blipSprite);
}

RectTransform* RadarDisplay::Blip(size_t index) {
    // Slots are made on demand and kept, so the pool is as large as the busiest update so far
    // needed.
    while (blips_.size() <= index) {
        GameObject* go = GameObject::Create("Blip");
        go->layer = gameObject()->layer;
        go->transform()->SetParent(transform(), false);
        go->AddComponent<RectTransform>();
        Image* image = go->AddComponent<Image>();
        image->raycastTarget = false;
        image->sprite = blipSprite;
        blips_.emplace_back(go);
    }
    GameObject* go = blips_[index].get();
    return go ? go->GetComponent<RectTransform>() : nullptr;
}

RectTransform* RadarDisplay::BlipOf(const RadarMarker* marker) const {
    // The marker is compared by address and not read. Blips can outnumber owners, because slots
    // from a busier update stay in the pool.
    for (size_t i = 0; i < owners_.size() && i < blips_.size(); ++i)
        if (owners_[i] == marker && blips_[i]) return blips_[i]->GetComponent<RectTransform>();
    return nullptr;
}

void RadarDisplay::LateUpdate() {
    Transform* eye = viewer ? viewer->transform() : nullptr;
    if (!eye)
        if (Camera* cam = Camera::main()) eye = cam->transform();
    auto* own = GetComponent<RectTransform>();
    owners_.clear();
    shown_ = 0;
    // The range divides below, so it must be above 0. When this block is skipped, shown_ stays 0
    // and the last loop hides all blips.
    if (eye && own && range > 0) {
        const float radius = std::min(own->rect().width, own->rect().height) * 0.5f * rim;
        const Vector3 f = eye->forward();
        // Only the heading counts, not the pitch. Facing +x gives a yaw of 90 degrees, so right is
        // (0, -1) and ahead is (1, 0) in (x, z).
        const float yaw = std::atan2(f.x, f.z);
        const Vector2 right(std::cos(yaw), -std::sin(yaw)), ahead(std::sin(yaw), std::cos(yaw));
        // The display's middle, whatever its pivot.
        const Vector2 middle = own->rect().center();
        for (RadarMarker* m : RadarMarker::Live()) {
            const Vector3 d = m->transform()->position() - eye->position();
            const Vector2 flat(d.x, d.z);
            if (flat.magnitude() > range) continue;
            RectTransform* blip = Blip(static_cast<size_t>(shown_));
            if (!blip) continue;
            const Vector2 at(Vector2::Dot(flat, right), Vector2::Dot(flat, ahead));
            blip->gameObject()->SetActive(true);
            // With both anchors on the display's pivot, the anchored position counts from the same
            // origin as middle.
            blip->SetAnchorMin(own->pivot());
            blip->SetAnchorMax(own->pivot());
            blip->SetSizeDelta(Vector2(m->size, m->size));
            // With a radius of 88 and a range of 80, a marker 40 straight ahead lands 44 above the
            // middle.
            blip->SetAnchoredPosition(middle + at * (radius / range));
            if (auto* image = blip->GetComponent<Image>()) image->color = m->color;
            owners_.push_back(m);
            ++shown_;
        }
        if (north) {
            north->SetAnchorMin(own->pivot());
            north->SetAnchorMax(own->pivot());
            north->SetPivot(Vector2(0.5f, 0.5f));
            // This is world +z expressed in right and ahead: facing +x, north sits at the left of
            // the rim.
            north->SetAnchoredPosition(middle + Vector2(-std::sin(yaw), std::cos(yaw)) * radius);
        }
    }
    for (size_t i = static_cast<size_t>(shown_); i < blips_.size(); ++i)
        if (blips_[i] && blips_[i]->activeSelf()) blips_[i]->SetActive(false);
}
