// Developers' drag aid for mouse and keyboard: Alt + right button picks up the body under the
// pointer and carries it; Alt with the arrow axes turns it.
#pragma once

#include "engine/core/Core.h"

class Camera;
class Rigidbody;

class Nl_DragObject : public Behaviour {
    HARROW_CLASS(Nl_DragObject, Behaviour)
public:
    inline static Camera* Cam = nullptr; // set by whoever uses the aid
    Ref<Rigidbody> rigidboy;
    float distanceZ = 0;
    bool isTaken = false;
    Vector3 offset, dir;

    void Start() override;
    void Update() override;

private:
    bool PointerOver() const;
    Vector3 PointerAt(float depth) const;
};
