// Engine-internal: how the window hands raw platform events to the input layer.
#pragma once

namespace InputBackend {
// Called by the window's event pump for every SDL event (an SDL_Event*), before the frame's
// input hooks run. Keeps game code free of SDL types.
void HandleSdlEvent(const void* sdlEvent);
}
