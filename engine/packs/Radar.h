// The HUD radar pack: markers on the things to show, and the round display that shows them.
#pragma once

#include "engine/core/Core.h"

#include <memory>
#include <vector>

class RectTransform;
class Sprite;

// A thing the radar shows as a blip while this component is enabled on an active object.
class RadarMarker : public Behaviour {
    HARROW_CLASS(RadarMarker, Behaviour)
public:
    Color color = Color(1, 0.22f, 0.16f, 1);
    float size = 12; // the blip's width in the display's units

    void OnEnable() override;
    void OnDisable() override;

    // Every marker shown now, in the order they were switched on.
    static std::vector<RadarMarker*> Live();

    static void Reflect(ClassBuilder<RadarMarker>& c);
};

// A round radar that turns with its viewer, straight ahead up: one blip for every live marker
// within range, placed by its distance and bearing, and the north mark on the rim.
class RadarDisplay : public Behaviour {
    HARROW_CLASS(RadarDisplay, Behaviour)
public:
    Ref<GameObject> viewer;             // whose place and heading; the main camera when not set
    float range = 80;                   // metres at the rim
    float rim = 0.88f;                  // how far out the rim lies, as a share of the display's radius
    Ref<RectTransform> north;           // turned round the rim to point north (world +z)
    std::shared_ptr<Sprite> blipSprite; // none: square blips

    // Blips drawn in the last update.
    int blipsShown() const { return shown_; }
    // The blip for a marker in the last update (null when it was out of range or not live).
    RectTransform* BlipOf(const RadarMarker* marker) const;

    void LateUpdate() override;

    static void Reflect(ClassBuilder<RadarDisplay>& c);

private:
    RectTransform* Blip(size_t index);
    std::vector<Ref<GameObject>> blips_;
    std::vector<const RadarMarker*> owners_;
    int shown_ = 0;
};
