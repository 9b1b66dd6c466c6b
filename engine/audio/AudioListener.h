// AudioListener: the ears of the scene, and the global listener volume and pause.
#pragma once

#include "engine/core/Core.h"

// The mixer hears from the first enabled listener (normally on the main camera): its position and
// orientation are taken every frame. Without one, the listener stays at the origin looking along +z.
class AudioListener : public Behaviour {
    HARROW_CLASS(AudioListener, Behaviour)
public:
    AudioListener();
    ~AudioListener() override;

    // Scales everything heard (0..1 and beyond); the engine reset puts it back to 1.
    inline static float volume = 1;
    // Holds every source except those with ignoreListenerPause; clearing it resumes them where they
    // were. The engine reset clears it.
    inline static bool pause = false;
};
