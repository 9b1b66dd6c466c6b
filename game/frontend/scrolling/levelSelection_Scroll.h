// A level strip that drifts until the highest unlocked level's marker meets a centre marker, and then
// keeps itself within its ends.
#pragma once

#include "engine/core/Core.h"
#include "game/frontend/scrolling/LevelSelectionScroll.h"

#include <vector>

class Button;
class Collider2D;
class RectTransform;

class levelSelection_Scroll : public Behaviour {
    HARROW_CLASS(levelSelection_Scroll, Behaviour)
public:
    selectType Scroll_Type = selectType::HORIZONTAL;
    Ref<Collider2D> mid_coll;              // the centre marker
    std::vector<Ref<GameObject>> unlocked; // one marker per level number; 0 is not a level
    Ref<RectTransform> panel;              // the strip
    std::vector<Ref<Button>> bttn;         // its buttons, first to last
    Ref<RectTransform> center;
    bool dragging = false;
    int unlocked_level_number = 0;
    float coll_size_x = 0, coll_size_y = 0;
    float speed = 0.2f;
    bool start = false;

    void StartDrag() { dragging = true; }
    void EndDrag() { dragging = false; }
    void LerpToBttn(float position);

    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

    static void Reflect(ClassBuilder<levelSelection_Scroll>& c);

private:
    bool vertical() const { return Scroll_Type == selectType::VERTICAL; }
    GameObject* CurrentMarker();
    bool reported_ = false;
};
