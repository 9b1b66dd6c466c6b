// The three-slot weapon carousel of an arsenal screen: the shown weapon in the middle, its
// neighbours left and right, gliding to their slots; a swipe browses.
#pragma once

#include "engine/core/Core.h"

class weapon_selection;

class pvpMode : public Behaviour {
    HARROW_CLASS(pvpMode, Behaviour)
public:
    float speed = 0.1f;                     // share of the remaining distance covered per frame
    Ref<weapon_selection> Weapon_Selection; // the screen whose models it shows
    Ref<GameObject> leftImage;
    Ref<GameObject> centerImage;
    Ref<GameObject> rightImage;
    Ref<GameObject> hopeLeftImage;
    Ref<GameObject> hopeRightImage;
    int hopeLeft = 0; // model indexes now in each slot
    int left = 0;
    int center = 0;
    int right = 0;
    int hopeRight = 0;
    Vector2 firstPressPos;
    Vector2 secondPressPos;
    Vector2 currentSwipe;

    void OnEnable() override;
    void Update() override;

    // Fills the slots around the screen's current weapon; the models coming in start at the far anchors.
    void LevelsPosition();
    void NextMap();
    void PreMap();

    static void Reflect(ClassBuilder<pvpMode>& c);

private:
    GameObject* Model(int index) const;
    // Puts a model at an anchor's position and scale at once.
    void Place(int index, GameObject* anchor) const;
    void Glide(int index, GameObject* anchor, float t) const;
    void ReadSwipe();
};
