// The drag aid.
#include "game/devtools/testing/Nl_DragObject.h"

#include "engine/input/Input.h"
#include "engine/input/TouchControls.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"

namespace {
constexpr int kRightButton = 1;
constexpr float kTurnRate = 100; // degrees per second at a full axis
} // namespace

void Nl_DragObject::Start() { rigidboy = GetComponent<Rigidbody>(); }

// True only when the ray from the camera through the pointer reports a collider on this very
// object; a collider on another object, even a child, does not count.
bool Nl_DragObject::PointerOver() const {
    const Vector2 m = Input::mousePosition();
    RaycastHit hit;
    if (!Physics::Raycast(Cam->ScreenPointToRay(Vector3(m.x, m.y, 0)), hit)) return false;
    return hit.collider && hit.collider->gameObject() == gameObject();
}

Vector3 Nl_DragObject::PointerAt(float depth) const {
    const Vector2 m = Input::mousePosition();
    return Cam->ScreenToWorldPoint(Vector3(m.x, m.y, depth));
}

// Works in two states kept in isTaken. Picking up needs Alt held, the right button going down in
// this frame and the pointer on the body; after that only the button matters for holding on, so
// letting go of Alt stops the turning but not the carrying.
void Nl_DragObject::Update() {
    if (!Cam || !rigidboy) return;
    const bool alt = Input::GetKey(KeyCode::LeftAlt);
    if (!isTaken) {
        if (!alt || !Input::GetMouseButtonDown(kRightButton) || !PointerOver()) return;
        isTaken = true;
        distanceZ = Vector3::Distance(Cam->transform()->position(), transform()->position());
        // The gap between the body and the pointer's world point is kept, measured at the same
        // depth that later frames use. In the frame of the pick-up PointerAt(distanceZ) + offset
        // is therefore the body's own position, and it does not jump to the pointer.
        offset = transform()->position() - PointerAt(distanceZ);
        rigidboy->setVelocity(Vector3());
        rigidboy->useGravity = false;
        rigidboy->constraints = RigidbodyConstraints::FreezeRotation;
    }
    if (!Input::GetMouseButton(kRightButton)) {
        // The body leaves the drag with gravity on and no constraints, whatever it had before the
        // pick-up.
        rigidboy->useGravity = true;
        rigidboy->constraints = RigidbodyConstraints::None;
        isTaken = false;
        return;
    }
    rigidboy->MovePosition(PointerAt(distanceZ) + offset);
    if (alt) {
        // Scaled by frame time so the turn does not depend on the frame rate: a full axis held for
        // half a second turns 50 degrees.
        const float step = kTurnRate * Time::deltaTime();
        transform()->Rotate(Vector3::up(), TouchControls::GetAxis("Horizontal") * step, Space::World);
        transform()->Rotate(Vector3::right(), TouchControls::GetAxis("Vertical") * step, Space::World);
    }
}
