// The targeting aid on the player object: a ray through the middle of the screen turns the
// crosshairs red over something worth shooting and, with auto-shoot on, fires at it.
#pragma once

#include "engine/core/Core.h"
#include "engine/math/Color.h"

#include <vector>

class Image;
class game_starter;

class MakeCrossHairRed : public Behaviour {
    HARROW_CLASS(MakeCrossHairRed, Behaviour)
public:
    Ref<game_starter> SatrterScript;
    std::vector<Ref<Image>> CrossHairs; // the role crosshairs (assault, sniper, gunner)
    float range = 50000;                // length of the targeting ray
    Ref<Image> _CrossHairImage;         // the centre crosshair: its descendants take _color
    float screen_width_mid = 0;
    float screen_height_mid = 0;
    bool IsAutoShootAllowed = false; // the HUD's auto-shoot switch
    Color _color = Color(1, 1, 1, 1);
    bool IsDone = false; // the sniper tutorial step has been fired

    void Start() override;
    void Update() override;

    // Gives `go` and everything below it the colour _color.
    void SetColor(GameObject* go);

    static void Reflect(ClassBuilder<MakeCrossHairRed>& c);

private:
    void ColorRoleCrossHairs(const Color& color);
};
