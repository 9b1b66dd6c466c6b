// Low-health warnings: a voice at 75, 50 and 25 % and, below 15 %, a dark overlay whose
// animation speaks the last warning.
#pragma once

#include "engine/core/Core.h"

#include <memory>

class AudioClip;
class Image;

class envDark : public Behaviour {
    HARROW_CLASS(envDark, Behaviour)
public:
    std::shared_ptr<AudioClip> Percent_75, Percent_50, Percent_25, Percent_15;
    bool Played_75 = false, Played_50 = false, Played_25 = false;
    Ref<Image> healthBar; // the player's health bar; its fill is the health share

    void Update() override;
    // Bound to the overlay's animation.
    void PlayAudio();

    static void Reflect(ClassBuilder<envDark>& c);

private:
    // The overlay is on while its animator is; an overlay without one keeps its own flag.
    bool DarkOn() const;
    void SetDark(bool on);
    void Speak(const std::shared_ptr<AudioClip>& clip, bool& played);
    bool darkOn_ = false;
};
