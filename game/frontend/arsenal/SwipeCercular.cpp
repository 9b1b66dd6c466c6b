// Turns a showcased model within limits.
#include "game/frontend/arsenal/SwipeCercular.h"

#include "game/frontend/arsenal/DragTurn.h"

void SwipeCercular::Reflect(ClassBuilder<SwipeCercular>& c) {
    c.Field("Character", &SwipeCercular::Character);
    c.Field("LastMousePos", &SwipeCercular::LastMousePos);
    c.Op("RotateLeft", &SwipeCercular::RotateLeft);
    c.Op("RotateRight", &SwipeCercular::RotateRight);
}

void SwipeCercular::OnPointerDown(PointerEventData& e) { LastMousePos = Vector3(e.position.x, e.position.y, 0); }

void SwipeCercular::OnDrag(PointerEventData& e) {
    dragturn::Drag(
        LastMousePos, e.position, [this] { RotateLeft(); }, [this] { RotateRight(); });
}

// The limits read the rotation's quaternion: a quarter turn either way, a little less to the right.
void SwipeCercular::RotateLeft() {
    if (!Character) return;
    if (Character->transform()->rotation().y <= 0.3f) Character->transform()->Rotate(Vector3::up(), 1.5f);
}

void SwipeCercular::RotateRight() {
    if (!Character) return;
    if (Character->transform()->rotation().y >= -0.228f) Character->transform()->Rotate(Vector3::up(), -1.5f);
}
