// Turns a showcased model without limits.
#include "game/frontend/arsenal/RotatingCharacters.h"

#include "game/frontend/arsenal/DragTurn.h"

// Turns Character in fixed steps of 10 degrees about the up axis. OnPointerDown records where a
// drag begins, and OnDrag passes that point to dragturn::Drag, which picks the direction and moves
// LastMousePos along with the pointer. An empty Character makes both turns do nothing.
void RotatingCharacters::Reflect(ClassBuilder<RotatingCharacters>& c) {
    c.Field("Character", &RotatingCharacters::Character);
    c.Field("LastMousePos", &RotatingCharacters::LastMousePos);
    c.Op("RotateLeft", &RotatingCharacters::RotateLeft);
    c.Op("RotateRight", &RotatingCharacters::RotateRight);
}

// Without this the first step of a drag would be measured from where the previous drag ended.
void RotatingCharacters::OnPointerDown(PointerEventData& e) { LastMousePos = Vector3(e.position.x, e.position.y, 0); }

void RotatingCharacters::OnDrag(PointerEventData& e) {
    // Only the sign of the sideways move counts, not its length: from x 200 to 203 the difference
    // is -3, so RotateLeft runs once and turns the model by -10 degrees.
    dragturn::Drag(
        LastMousePos, e.position, [this] { RotateLeft(); }, [this] { RotateRight(); });
}

void RotatingCharacters::RotateLeft() {
    if (Character) Character->transform()->Rotate(Vector3::up(), -10.0f);
}

void RotatingCharacters::RotateRight() {
    if (Character) Character->transform()->Rotate(Vector3::up(), 10.0f);
}
