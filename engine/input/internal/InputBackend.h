// Engine-internal: how the input layer takes raw platform events (it listens to the window's pump).
#pragma once

namespace InputBackend {
// Called for every SDL event the window pumps (an SDL_Event*), before the frame's input hooks
// run. Keeps game code free of SDL types.
void HandleSdlEvent(const void* sdlEvent);
} // namespace InputBackend
