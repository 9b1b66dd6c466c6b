// Raw platform events into the input layer.
#include "engine/input/InputBackend.h"

void InputBackend::HandleSdlEvent(const void* /*sdlEvent*/) {}
