// The drag spinner.
#include "game/frontend/scrolling/Level_Selection_Scroller_Controller.h"

#include "engine/render/Camera.h"

#include <cmath>

// Turns the pointer's angle around Character on screen into a rotation about the vertical axis.
// PointerDown() stores a reference angle, and each Drag() replaces the whole rotation with the
// current angle minus that reference.
void Level_Selection_Scroller_Controller::Reflect(ClassBuilder<Level_Selection_Scroller_Controller>& c) {
    c.Field("Character", &Level_Selection_Scroller_Controller::Character);
    c.Field("isMouseDown", &Level_Selection_Scroller_Controller::isMouseDown);
}

// Measures from the object's centre on screen: a pointer 10 right and 10 above it gives 45
// degrees. Without a Character or main camera it returns false and leaves `degrees` unchanged.
bool Level_Selection_Scroller_Controller::ScreenAngle(const Vector2& pointer, float& degrees) const {
    Camera* cam = Camera::main();
    if (!Character || !cam) return false;
    Vector3 centre = cam->WorldToScreenPoint(Character->transform()->position());
    degrees = std::atan2(pointer.y - centre.y, pointer.x - centre.x) * Mathf::Rad2Deg;
    return true;
}

void Level_Selection_Scroller_Controller::PointerDown(const Vector2& pointer) {
    float a = 0;
    // A press that can't be measured leaves isMouseDown alone, so it starts no drag.
    if (!ScreenAngle(pointer, a)) return;
    isMouseDown = true;
    Vector3 right = Character->transform()->right();
    startAngle = a - std::atan2(right.y, right.x) * Mathf::Rad2Deg;
}

void Level_Selection_Scroller_Controller::Drag(const Vector2& pointer) {
    float a = 0;
    if (!isMouseDown || !ScreenAngle(pointer, a)) return;
    // With startAngle 30 and the pointer now at 75 degrees, the object is set to 45 degrees about
    // the up axis.
    Character->transform()->SetRotation(Quaternion::AngleAxis(a - startAngle, Vector3::up()));
}
