// AudioListener: registers with the mixer, which reads its transform every frame.
#include "engine/audio/AudioListener.h"

#include "engine/audio/internal/AudioInternal.h"

AudioListener::AudioListener() { audio_detail::ListenerCreated(this); }
AudioListener::~AudioListener() { audio_detail::ListenerDestroyed(this); }
