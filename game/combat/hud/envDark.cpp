// Low-health warnings.
#include "game/combat/hud/envDark.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Image.h"
#include "game/combat/player/FPSPlayer.h"

// Turns the player's health share into warnings, checked every frame. Update takes the share from
// the health bar or the player's hit points, speaks one clip per band through Speak, and switches
// the overlay with SetDark around 15 %. The Played flags keep a band from repeating.
void envDark::Reflect(ClassBuilder<envDark>& c) {
    c.Field("Percent_75", &envDark::Percent_75);
    c.Field("Percent_50", &envDark::Percent_50);
    c.Field("Percent_25", &envDark::Percent_25);
    c.Field("Percent_15", &envDark::Percent_15);
    c.Field("Played_75", &envDark::Played_75);
    c.Field("Played_50", &envDark::Played_50);
    c.Field("Played_25", &envDark::Played_25);
    c.Field("healthBar", &envDark::healthBar);
    c.Op("PlayAudio", &envDark::PlayAudio);
}

bool envDark::DarkOn() const {
    if (Animator* animator = GetComponent<Animator>()) return animator->enabled;
    return darkOn_;
}

void envDark::SetDark(bool on) {
    darkOn_ = on;
    if (Image* image = GetComponent<Image>()) image->enabled = on;
    if (Animator* animator = GetComponent<Animator>()) animator->enabled = on;
}

void envDark::Speak(const std::shared_ptr<AudioClip>& clip, bool& played) {
    if (played) return;
    // Set before the source and clip are checked, so a band with no clip also counts as spoken.
    played = true;
    AudioSource* source = GetComponent<AudioSource>();
    if (source && clip) source->PlayOneShot(clip, 1.0f);
}

void envDark::Update() {
    FPSPlayer* player = FPSPlayer::instance;
    float fill = 0;
    if (healthBar)
        fill = healthBar->fillAmount;
    else if (player && player->maximumHitPoints > 0)
        fill = player->hitPoints / player->maximumHitPoints;
    AudioSource* source = GetComponent<AudioSource>();

    // With the player dead or absent no band is spoken. The overlay's animation and sound run on
    // until the share falls below 0.01, then both stop.
    if (!player || player->hitPoints < 1) {
        if (fill < 0.01f && DarkOn()) {
            if (Animator* animator = GetComponent<Animator>()) animator->enabled = false;
            darkOn_ = false;
            if (source) {
                source->Stop();
                source->enabled = false;
            }
        }
        return;
    }

    // Cutting to a whole percent closes the gaps between bands: a share of 0.509 becomes 50 and
    // speaks the 50 % clip.
    const int p = static_cast<int>(fill * 100);
    if (p >= 51 && p <= 75)
        Speak(Percent_75, Played_75);
    else if (p >= 26 && p <= 50)
        Speak(Percent_50, Played_50);
    else if (p >= 1 && p <= 25)
        Speak(Percent_25, Played_25);

    // At exactly 0.15 neither branch runs, so the overlay keeps its state.
    if (fill < 0.15f && !DarkOn()) {
        if (source) {
            // The source is enabled and given its clip before SetDark starts the animator, because
            // PlayAudio does nothing without a clip.
            source->enabled = true;
            source->clip = Percent_15;
        }
        SetDark(true);
        // Without an animation to speak the last warning, speak it here.
        if (!GetComponent<Animator>()) PlayAudio();
    } else if (fill > 0.15f && DarkOn()) {
        if (source) source->clip = nullptr;
        SetDark(false);
        // Lets the 50 % voice be heard again after a recovery; the 75 and 25 % flags stay set.
        Played_50 = false;
    }
}

void envDark::PlayAudio() {
    AudioSource* source = GetComponent<AudioSource>();
    if (source && source->clip) source->Play();
}
