// Turns a showcased model without limits as the pointer drags across it: its serialised fields and operations.
#include "game/frontend/arsenal/RotatingCharacters.h"


void RotatingCharacters::Reflect(ClassBuilder<RotatingCharacters>& c) {
    c.Field("Character", &RotatingCharacters::Character);
    c.Field("LastMousePos", &RotatingCharacters::LastMousePos);
    c.Op("RotateLeft", &RotatingCharacters::RotateLeft);
    c.Op("RotateRight", &RotatingCharacters::RotateRight);
}
