// Turns a showcased model within limits as the pointer drags across it: its serialised fields and operations.
#include "game/frontend/arsenal/SwipeCercular.h"


void SwipeCercular::Reflect(ClassBuilder<SwipeCercular>& c) {
    c.Field("Character", &SwipeCercular::Character);
    c.Field("LastMousePos", &SwipeCercular::LastMousePos);
    c.Op("RotateLeft", &SwipeCercular::RotateLeft);
    c.Op("RotateRight", &SwipeCercular::RotateRight);
}
