// The game's synthesised sounds: weapons, reloads, impacts, explosions, footsteps, UI, voices, vehicles.
#include "Sounds.h"

#include <string>

namespace sfx {

namespace {

// Synthesises the game's effects from noise, sines and decaying partials, and lists them by output
// path. Small builders such as Crack, Thump and Click are mixed at time offsets into one buffer;
// one-shots then end in Finish, while loops only have their level set so that their ends still
// join. Random sounds seed their own Rng from a hash of a name plus 7919 per variant, so no sound
// depends on another's draws and variants differ. Within a sound the draws come in sequence, so an
// added layer that uses the Rng alters the layers after it. SynthSounds gathers the entries and
// appends the music.
uint64_t Seed(const std::string& name, int variant = 0) {
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : name) h = (h ^ c) * 1099511628211ull;
    return h + static_cast<uint64_t>(variant) * 7919;
}

// Converts a note number to hertz: 69 gives 440 and each 12 more doubles it, so 81 gives 880.
float Midi(float note) { return 440.0f * std::pow(2.0f, (note - 69.0f) / 12.0f); }

// ---------------------------------------------------------------- building blocks

// A short burst of high noise: the first millisecond of anything struck.
Buf Crack(Rng& r, float hz, float tau) {
    // Six time constants bring the burst down to about a quarter of a percent before it is cut.
    // The extra 2 ms gives the shortest bursts some room.
    Buf c = Noise(tau * 6 + 0.002f, r);
    HighPass(c, hz);
    Env(c, Decay(tau, 0.0002f));
    return c;
}

// A low sine with a falling pitch: the weight behind shots, steps and blasts.
Buf Thump(float hz, float drop, float tau, float length = 0) {
    // A length of zero means seven time constants. The pitch starts at hz and settles at hz times
    // drop with a 25 ms time constant: 110 Hz with a drop of 0.55 ends near 60.
    Buf t = Tone(length > 0 ? length : tau * 7,
                 [=](float s) { return hz * (drop + (1 - drop) * std::exp(-s / 0.025f)); });
    Env(t, Decay(tau, 0.0015f));
    return t;
}

// Wind through a band that moves from f0 up to f1 and back to f2 under a bell-shaped swell.
Buf Whoosh(Rng& r, float seconds, float f0, float f1, float f2, float q) {
    Buf w = Noise(seconds, r);
    SweepBandPass(
        w,
        [=](float t) {
            // The band reaches f1 exactly halfway, where the swell below is also at its loudest,
            // so pitch and level peak together.
            float x = t / seconds;
            return x < 0.5f ? f0 + (f1 - f0) * (x * 2) : f1 + (f2 - f1) * ((x - 0.5f) * 2);
        },
        q);
    Env(w, [=](float t) {
        float x = std::clamp(t / seconds, 0.0f, 1.0f);
        return std::pow(std::sin(x * kPi), 2.0f);
    });
    return w;
}

// A mechanical click: a struck small metal part.
Buf Click(Rng& r, float base, float tau, float noise = 0.6f) {
    // The ratios are not whole multiples, which makes the click clank and not sing. Modal skips
    // partials above about 9.9 kHz: a base of 2100 loses its fifth, near 11.8 kHz, while its
    // random draws are still taken.
    Buf m = Modal(tau * 6 + 0.01f, base, {1.0f, 1.71f, 2.83f, 4.1f, 5.6f}, tau, r, 0.06f);
    Mix(m, Crack(r, 2500, 0.0015f), 0, noise);
    return m;
}

// A scrape of metal on metal over `seconds`.
Buf Scrape(Rng& r, float seconds, float hz) {
    Buf s = Noise(seconds, r);
    BandPass(s, hz, 2.5f);
    BandPass(s, hz * 1.3f, 1.5f);
    // A fresh random gain between 0.6 and 1 for each sample roughens the scrape under its smooth
    // rise and fall. Env calls the lambda at once, so capturing by reference is fine here.
    Env(s, [&](float t) { return std::sin(std::clamp(t / seconds, 0.0f, 1.0f) * kPi) * (0.6f + 0.4f * r.Uni()); });
    return s;
}

Buf Bubbles(Rng& r, int count, float spread, float lo, float hi) {
    Buf out;
    for (int i = 0; i < count; ++i) {
        float f = r.Range(lo, hi), len = r.Range(0.02f, 0.05f);
        // Each bubble chirps upwards from f to 3.5 times f over its life, whatever its length.
        Buf b = Tone(len, [=](float t) { return f * (1 + 2.5f * t / len); });
        Env(b, AD(0.002f, 0.0f, len * 0.35f));
        Mix(out, b, r.Range(0, spread), r.Range(0.2f, 0.6f));
    }
    return out;
}

// A loop keeps its ends as they are: only its level is set.
Buf Loud(Buf b, float peak) {
    // Going through Finish would fade and trim the ends, and the loop would no longer join.
    Normalize(b, peak);
    return b;
}

// The order matters. The DC offset goes first so that it does not count towards the peak, and the
// trim goes last because its threshold is an absolute level that assumes the peak is already set.
// A silent buffer stays silent, since Normalize skips a zero peak.
Buf Finish(Buf b, float peak) {
    RemoveDc(b);
    FadeIn(b, 0.0005f);
    Normalize(b, peak);
    TrimTail(b);
    return b;
}

// ---------------------------------------------------------------- weapons

struct ShotSpec {
    // Times are in seconds and filter settings in hertz; crack, body, thump and tail are gains of
    // the layers before saturation. A weapon sets only what differs from these defaults, so
    // changing a default changes several guns.
    float length = 0.8f;
    float crack = 1, crackHz = 3000;
    float body = 1, bodyTau = 0.05f, bodyHiHz = 7000, bodyLoHz = 900;
    float thump = 1, thumpHz = 110, thumpTau = 0.05f;
    float tail = 0.5f, tailTau = 0.2f, tailHz = 1400;
    // room is the reverb size and sets its feedback, 0.72 + 0.24 times room. That must stay below
    // 1 or the echoes grow instead of dying, so room has to stay under about 1.16; the largest
    // used here is 1.0, which gives 0.96.
    float room = 0.5f, wet = 0.2f, drive = 2.5f;
};

// The late, dull answer of a long gun's shot from far terrain: filtered noise mixed in after `at`.
void HillEcho(Buf& b, const char* seedName, float seconds, float cutoffHz, const std::function<float(float)>& env,
              float at, float gain) {
    // The echo has its own Rng, so adding or changing it leaves the draws of the shot alone.
    Rng r(Seed(seedName));
    Buf echo = Noise(seconds, r);
    LowPass(echo, cutoffHz);
    // The same low-pass a second time doubles the steepness of the slope, which leaves the echo
    // dull, as distance does.
    LowPass(echo, cutoffHz);
    Env(echo, env);
    Mix(b, echo, at, gain);
}

Buf Shot(const ShotSpec& s, uint64_t seed) {
    Rng r(seed);
    Buf out(N(s.length), 0.0f);
    Mix(out, Crack(r, s.crackHz, 0.003f), 0, s.crack * 1.4f);
    Buf body = Noise(s.bodyTau * 8, r);
    // The brightness falls faster than the level, with 0.6 of its time constant. With the defaults
    // the cutoff drops from 7000 Hz to about 3100 in 30 ms, so the body darkens while it is still
    // loud.
    SweepLowPass(body,
                 [&](float t) { return s.bodyLoHz + (s.bodyHiHz - s.bodyLoHz) * std::exp(-t / (s.bodyTau * 0.6f)); });
    Env(body, Decay(s.bodyTau, 0.0004f));
    Mix(out, body, 0, s.body);
    Mix(out, Thump(s.thumpHz, 0.55f, s.thumpTau), 0, s.thump);
    Buf tail = Noise(s.tailTau * 6, r);
    LowPass(tail, s.tailHz);
    LowPass(tail, s.tailHz * 1.2f);
    // The slow 15 ms rise, on top of the 6 ms delay in the mix, keeps the tail from blurring the
    // crack.
    Env(tail, [&](float t) { return std::min(1.0f, t / 0.015f) * std::exp(-t / s.tailTau); });
    Mix(out, tail, 0.006f, s.tail);
    // Saturating the sum squeezes the layers into one bang. It comes before the reverb, so the
    // echoes are added to the result and not distorted themselves.
    Drive(out, s.drive);
    out = Reverb(out, s.room, 0.45f, s.wet, 0.4f);
    // Both the layers and the reverb can run past the wanted length. The pistol's tail alone would
    // last about 0.73 s against a length of 0.55, so the cut is needed, and the fade hides it
    // where sound is still ringing.
    out.resize(N(s.length));
    FadeOut(out, 0.05f);
    return Finish(out, 0.95f);
}

Buf Pistol() {
    ShotSpec s;
    s.length = 0.55f;
    s.bodyTau = 0.035f;
    s.thumpHz = 150;
    s.thumpTau = 0.035f;
    s.tail = 0.35f;
    s.tailTau = 0.12f;
    s.tailHz = 1800;
    return Shot(s, Seed("pistol"));
}

Buf Rifle() {
    ShotSpec s;
    s.length = 0.7f;
    s.crack = 1.3f;
    s.bodyTau = 0.045f;
    s.thumpHz = 100;
    s.tailTau = 0.18f;
    s.drive = 3;
    return Shot(s, Seed("rifle"));
}

Buf MachineGun() {
    // Short and punchy: at ten shots a second each shot must end before the next.
    ShotSpec s;
    s.length = 0.32f;
    s.crack = 1.2f;
    s.bodyTau = 0.03f;
    s.thumpHz = 90;
    s.thumpTau = 0.04f;
    s.tail = 0.35f;
    s.tailTau = 0.07f;
    s.room = 0.3f;
    s.wet = 0.12f;
    s.drive = 3.2f;
    return Shot(s, Seed("machinegun"));
}

Buf Shotgun() {
    ShotSpec s;
    s.length = 1.0f;
    s.crack = 0.8f;
    s.body = 1.3f;
    s.bodyTau = 0.08f;
    s.bodyHiHz = 5000;
    s.bodyLoHz = 500;
    s.thump = 1.4f;
    s.thumpHz = 70;
    s.thumpTau = 0.09f;
    s.tail = 0.7f;
    s.tailTau = 0.3f;
    s.tailHz = 900;
    s.room = 0.7f;
    s.wet = 0.28f;
    s.drive = 3.5f;
    Buf b = Shot(s, Seed("shotgun"));
    // The pump, racked after the echo dies down.
    Rng r(Seed("shotgun-pump"));
    // The pump is built on its own timeline, pull and click, then push and click, and then placed
    // as a whole. Its last click, at 0.25 s, lands 0.8 s after the shot.
    Buf pump;
    Mix(pump, Scrape(r, 0.09f, 1800), 0, 0.25f);
    Mix(pump, Click(r, 1100, 0.02f), 0.09f, 0.35f);
    Mix(pump, Scrape(r, 0.08f, 2200), 0.16f, 0.2f);
    Mix(pump, Click(r, 1500, 0.025f), 0.25f, 0.45f);
    Mix(b, pump, 0.55f, 1);
    // Shot has already finished its buffer, but the pump was added on top, so the peak and the
    // tail have to be set again.
    return Finish(b, 0.95f);
}

Buf Sniper() {
    ShotSpec s;
    s.length = 1.8f;
    s.crack = 1.6f;
    s.crackHz = 2500;
    s.bodyTau = 0.05f;
    s.thump = 1.3f;
    s.thumpHz = 80;
    s.thumpTau = 0.07f;
    s.tail = 0.6f;
    s.tailTau = 0.55f;
    s.tailHz = 900;
    s.room = 0.95f;
    s.wet = 0.35f;
    s.drive = 3.5f;
    Buf b = Shot(s, Seed("sniper"));
    // A distant slap back from the hills.
    HillEcho(b, "sniper-echo", 0.5f, 700, AD(0.01f, 0.02f, 0.12f), 0.42f, 0.12f);
    return Finish(b, 0.95f);
}

Buf Smg() {
    // Light and quick: a pistol round from a short barrel, many a second.
    ShotSpec s;
    s.length = 0.4f;
    s.crackHz = 3400;
    s.bodyTau = 0.028f;
    s.thumpHz = 130;
    s.thumpTau = 0.03f;
    s.tail = 0.3f;
    s.tailTau = 0.08f;
    s.tailHz = 2000;
    s.room = 0.35f;
    s.wet = 0.14f;
    s.drive = 2.6f;
    return Shot(s, Seed("smg"));
}

Buf Marksman() {
    // Between the rifle and the sniper: a sharp crack with a shorter echo.
    ShotSpec s;
    s.length = 1.2f;
    s.crack = 1.5f;
    s.crackHz = 2800;
    s.bodyTau = 0.045f;
    s.thump = 1.15f;
    s.thumpHz = 95;
    s.thumpTau = 0.055f;
    s.tail = 0.55f;
    s.tailTau = 0.35f;
    s.tailHz = 1100;
    s.room = 0.8f;
    s.wet = 0.28f;
    s.drive = 3.2f;
    return Shot(s, Seed("marksman"));
}

Buf HeavySniper() {
    // The big round: a deep boom and a long roll back from the hills.
    ShotSpec s;
    s.length = 2.2f;
    s.crack = 1.8f;
    s.crackHz = 2000;
    s.body = 1.3f;
    s.bodyTau = 0.07f;
    s.bodyHiHz = 6000;
    s.thump = 1.6f;
    s.thumpHz = 60;
    s.thumpTau = 0.1f;
    s.tail = 0.75f;
    s.tailTau = 0.7f;
    s.tailHz = 750;
    s.room = 1.0f;
    s.wet = 0.4f;
    s.drive = 4;
    Buf b = Shot(s, Seed("heavy-sniper"));
    // The echo starts later, lasts longer and is duller than the sniper's: 0.55 s in, cut at 500
    // Hz instead of 700.
    HillEcho(b, "heavy-sniper-echo", 0.7f, 500, AD(0.015f, 0.03f, 0.2f), 0.55f, 0.16f);
    return Finish(b, 0.95f);
}

Buf Minigun() {
    // Each shot ends long before the next at twenty a second; the stream makes the roar.
    ShotSpec s;
    s.length = 0.18f;
    s.crack = 0.9f;
    s.crackHz = 3600;
    s.bodyTau = 0.018f;
    s.thumpHz = 120;
    s.thumpTau = 0.025f;
    s.tail = 0.25f;
    s.tailTau = 0.04f;
    s.room = 0.2f;
    s.wet = 0.08f;
    s.drive = 3;
    return Shot(s, Seed("minigun"));
}

Buf RocketLaunch() {
    Rng r(Seed("rocket"));
    Buf out;
    Mix(out, Crack(r, 1500, 0.006f), 0, 0.9f);
    Mix(out, Thump(80, 0.5f, 0.08f), 0, 1.2f);
    Buf hiss = Noise(1.6f, r);
    // The band climbs from 700 to 2900 Hz in the first half second and then stays there, as if the
    // rocket were picking up speed.
    SweepBandPass(
        hiss, [](float t) { return 700 + 2200 * std::min(1.0f, t / 0.5f); }, 0.9f);
    Env(hiss, [](float t) { return std::min(1.0f, t / 0.05f) * std::exp(-t / 0.6f); });
    Mix(out, hiss, 0.01f, 1.1f);
    Buf roar = Rumble(1.6f, r);
    LowPass(roar, 400);
    Env(roar, Decay(0.5f, 0.02f));
    Mix(out, roar, 0, 2.0f);
    Drive(out, 2);
    out = Reverb(out, 0.7f, 0.5f, 0.2f, 0.5f);
    FadeOut(out, 0.2f);
    return Finish(out, 0.95f);
}

Buf GrenadeLaunch() {
    Rng r(Seed("grenade-launcher"));
    Buf out;
    // The pop drops from 230 Hz to half of that, which gives a hollow tube sound with no sharp
    // crack layer.
    Buf pop = Tone(0.25f, [](float t) { return 230 * (0.5f + 0.5f * std::exp(-t / 0.03f)); });
    Env(pop, Decay(0.05f, 0.001f));
    Mix(out, pop, 0, 1.0f);
    Buf puff = Noise(0.2f, r);
    LowPass(puff, 900);
    Env(puff, Decay(0.03f, 0.001f));
    Mix(out, puff, 0, 0.8f);
    Mix(out, Click(r, 1300, 0.015f), 0, 0.3f);
    Drive(out, 2);
    out = Reverb(out, 0.5f, 0.5f, 0.2f, 0.3f);
    return Finish(out, 0.9f);
}

Buf FlamethrowerLoop() {
    return Loud(Seamless(
                    [](float seconds) {
                        // The Rng lives inside the render function, so the result depends only on
                        // the length asked for. Seamless asks for 2.25 s here, its default fade on
                        // top of the 2 s loop.
                        Rng r(Seed("flamethrower"));
                        Buf roar = Noise(seconds, r);
                        LowPass(roar, 1100);
                        Peak(roar, 350, 1.0f, 6);
                        Buf low = Rumble(seconds, r);
                        LowPass(low, 180);
                        Mix(roar, low, 0, 3.0f);
                        Buf hiss = Noise(seconds, r);
                        HighPass(hiss, 4000);
                        Mix(roar, hiss, 0, 0.08f);
                        // The crackle count follows the rendered length, 67 for 2.25 s. Each burst
                        // lasts 14 ms, so starting at least 20 ms before the end keeps Mix from
                        // growing the buffer.
                        for (int i = 0; i < static_cast<int>(seconds * 30); ++i)
                            Mix(roar, Crack(r, 1800, 0.002f), r.Range(0, seconds - 0.02f), r.Range(0.1f, 0.5f));
                        Drive(roar, 1.5f);
                        // The offset is removed before Seamless joins the ends. The filter's
                        // settling at the start then falls where the cross-fade is still quiet,
                        // and does not show up as a step in the loop.
                        RemoveDc(roar);
                        return roar;
                    },
                    2.0f),
                0.8f);
}

Buf KnifeSwing(int variant) {
    Rng r(Seed("knife", variant));
    float len = r.Range(0.22f, 0.3f);
    // Two swells of the same length: the upper one carries the blade's hiss and the lower one, at
    // 0.6, its weight. The length and the top pitch vary with the variant.
    Buf w = Whoosh(r, len, 400, r.Range(2200, 3000), 700, 1.4f);
    Buf body = Whoosh(r, len, 200, 600, 250, 0.8f);
    Mix(w, body, 0, 0.6f);
    return Finish(w, 0.75f);
}

Buf DryFire() {
    Rng r(Seed("dry"));
    Buf out;
    Mix(out, Click(r, 2100, 0.012f, 0.4f), 0, 1.0f);
    Mix(out, Click(r, 1400, 0.01f, 0.2f), 0.018f, 0.4f);
    return Finish(out, 0.6f);
}

Buf MagOut() {
    Rng r(Seed("mag-out"));
    Buf out;
    Mix(out, Click(r, 1200, 0.02f), 0, 0.8f);
    Mix(out, Scrape(r, 0.16f, 1600), 0.03f, 0.35f);
    Mix(out, Click(r, 700, 0.03f, 0.3f), 0.2f, 0.4f);
    return Finish(out, 0.7f);
}

Buf MagIn() {
    Rng r(Seed("mag-in"));
    Buf out;
    Mix(out, Scrape(r, 0.1f, 1400), 0, 0.3f);
    // Thump and click share the 0.1 s mark, where the scrape ends, so they sound as the magazine
    // hitting home; the lighter click 40 ms later is the catch.
    Mix(out, Thump(180, 0.7f, 0.02f), 0.1f, 0.6f);
    Mix(out, Click(r, 1000, 0.025f), 0.1f, 1.0f);
    Mix(out, Click(r, 1700, 0.015f), 0.14f, 0.6f);
    return Finish(out, 0.75f);
}

Buf Bolt() {
    Rng r(Seed("bolt"));
    Buf out;
    // Three clicks mark the stops and the two scrapes fill the travel between them, from 0.02 to
    // 0.14 s and from 0.26 to 0.36 s. Moving a click means moving its neighbours too.
    Mix(out, Click(r, 1300, 0.02f), 0, 0.9f);
    Mix(out, Scrape(r, 0.12f, 2000), 0.02f, 0.4f);
    Mix(out, Click(r, 900, 0.03f), 0.15f, 0.7f);
    Mix(out, Scrape(r, 0.1f, 2400), 0.26f, 0.35f);
    Mix(out, Click(r, 1500, 0.03f), 0.37f, 1.0f);
    return Finish(out, 0.75f);
}

Buf ShellInsert() {
    Rng r(Seed("shell-insert"));
    Buf out;
    Mix(out, Scrape(r, 0.06f, 1200), 0, 0.3f);
    Mix(out, Thump(220, 0.8f, 0.015f), 0.05f, 0.7f);
    Mix(out, Click(r, 800, 0.02f), 0.05f, 0.8f);
    return Finish(out, 0.7f);
}

Buf WeaponReady() {
    Rng r(Seed("ready"));
    Buf out;
    Buf cloth = Noise(0.2f, r);
    BandPass(cloth, 1800, 0.7f);
    Env(cloth, [](float t) { return std::sin(std::clamp(t / 0.2f, 0.0f, 1.0f) * kPi); });
    Mix(out, cloth, 0, 0.3f);
    Mix(out, Click(r, 1100, 0.02f), 0.16f, 0.8f);
    Mix(out, Click(r, 1600, 0.02f), 0.22f, 0.6f);
    return Finish(out, 0.65f);
}

Buf ShellDrop(int variant) {
    Rng r(Seed("shell", variant));
    Buf out;
    float base = r.Range(3000, 4200), at = 0, amp = 1;
    for (int bounce = 0; bounce < 3; ++bounce) {
        // All bounces share one base pitch, varied by up to 3 percent, so they are heard as the
        // same case.
        Mix(out, Modal(0.25f, base * r.Range(0.97f, 1.03f), {1.0f, 2.05f, 3.1f, 4.4f}, 0.04f, r), at, amp);
        // The gap uses the current level before it is reduced, so the bounces speed up as they
        // weaken: 70 to 120 ms after the first, then about 28 to 72 ms.
        at += r.Range(0.07f, 0.12f) * amp;
        amp *= r.Range(0.4f, 0.6f);
    }
    return Finish(out, 0.4f);
}

// ---------------------------------------------------------------- impacts

Buf Impact(const std::string& surface, int variant, bool melee) {
    // Surface and melee are both part of the seed name, so a blade and a bullet on the same
    // surface draw different numbers.
    Rng r(Seed("impact-" + surface + (melee ? "-melee" : ""), variant));
    Buf out;
    const float hit = melee ? 0.6f : 1.0f;
    // The names are compared as plain text. One that matches no branch adds no surface layer and
    // raises no error; without melee the result is silent.
    if (surface == "dirt") {
        Mix(out, Thump(melee ? 90 : 120, 0.6f, 0.04f), 0, 0.9f);
        Buf n = Noise(0.25f, r);
        LowPass(n, 1800);
        Env(n, Decay(0.05f, 0.001f));
        Mix(out, n, 0, 0.8f);
        for (int i = 0; i < 10; ++i) Mix(out, Crack(r, 2000, 0.001f), r.Range(0.01f, 0.18f), r.Range(0.05f, 0.25f));
    } else if (surface == "stone") {
        Mix(out, Crack(r, 1800, 0.004f), 0, hit * 1.4f);
        Buf n = Noise(0.2f, r);
        BandPass(n, 2500, 0.9f);
        Env(n, Decay(0.025f, 0.0005f));
        Mix(out, n, 0, 0.8f);
        Mix(out, Thump(160, 0.7f, 0.025f), 0, 0.5f);
        // Only odd variants whine, so of the two stone files made below the first has the
        // ricochet. Its pitch falls to 55 percent of the start, 3200 Hz down to 1760.
        if (!melee && variant % 2 == 1) {
            // A ricochet sings off.
            float f0 = r.Range(3200, 4200);
            Buf ric = Tone(0.45f, [=](float t) { return f0 * (1 - 0.45f * t / 0.45f); });
            Env(ric, AD(0.01f, 0.03f, 0.12f));
            Mix(out, ric, 0.02f, 0.25f);
        }
        for (int i = 0; i < 6; ++i) Mix(out, Crack(r, 3000, 0.001f), r.Range(0.03f, 0.2f), r.Range(0.05f, 0.2f));
    } else if (surface == "metal") {
        Mix(out, Crack(r, 2500, 0.002f), 0, hit);
        // A melee hit rings longer than a bullet, 0.25 s against 0.15. With a high base the top
        // partial passes Modal's limit and drops out, so some variants sound duller.
        Mix(out, Modal(0.7f, r.Range(700, 1100), {1.0f, 2.32f, 4.25f, 6.63f, 9.38f}, melee ? 0.25f : 0.15f, r), 0,
            0.9f);
        Mix(out, Thump(200, 0.8f, 0.02f), 0, 0.4f);
    } else if (surface == "wood") {
        Mix(out, Crack(r, 1500, 0.003f), 0, hit * 0.8f);
        Mix(out, Modal(0.3f, r.Range(320, 480), {1.0f, 1.58f, 2.41f, 3.2f}, 0.04f, r), 0, 1.0f);
        Mix(out, Thump(140, 0.7f, 0.03f), 0, 0.6f);
        for (int i = 0; i < 4; ++i) Mix(out, Crack(r, 2500, 0.0015f), r.Range(0.01f, 0.08f), r.Range(0.1f, 0.3f));
    } else if (surface == "water") {
        Buf s = Noise(0.4f, r);
        BandPass(s, r.Range(900, 1300), 0.8f);
        Env(s, AD(0.004f, 0.03f, 0.09f));
        Mix(out, s, 0, 1.0f);
        Buf spray = Noise(0.3f, r);
        HighPass(spray, 3000);
        Env(spray, AD(0.01f, 0.02f, 0.08f));
        Mix(out, spray, 0.01f, 0.3f);
        Mix(out, Bubbles(r, 7, 0.25f, 400, 1100), 0.03f, 0.6f);
    } else if (surface == "flesh") {
        Mix(out, Thump(melee ? 75 : 95, 0.6f, 0.045f), 0, 1.0f);
        Buf n = Noise(0.25f, r);
        LowPass(n, 700);
        Env(n, AD(0.002f, 0.01f, 0.05f));
        Mix(out, n, 0, 0.9f);
        Buf wet = Noise(0.2f, r);
        BandPass(wet, r.Range(350, 500), 3);
        // The gain wobbles about 14 times a second under a fast decay, which turns plain band
        // noise into a wet slap.
        Env(wet, [&](float t) { return std::exp(-t / 0.05f) * (0.5f + 0.5f * std::sin(t * 90)); });
        Mix(out, wet, 0.01f, 1.2f);
    } else if (surface == "glass") {
        Mix(out, Crack(r, 3000, 0.004f), 0, 1.0f);
        Buf crash = Noise(0.3f, r);
        HighPass(crash, 2500);
        Env(crash, Decay(0.06f, 0.001f));
        Mix(out, crash, 0, 0.7f);
        for (int i = 0; i < 24; ++i) {
            // Multiplying by a second random number crowds the shards towards the start: they can
            // fall up to 0.5 s in but average about 0.125 s. The gain also shrinks with the delay.
            float at = r.Range(0, 0.5f) * r.Uni();
            Mix(out, Modal(0.2f, r.Range(2400, 6000), {1.0f, 2.1f, 3.4f}, r.Range(0.02f, 0.06f), r), at,
                r.Range(0.1f, 0.4f) * (1 - at));
        }
    }
    // This layer is added on every surface, so melee hits share a low thud that bullets lack.
    if (melee) Mix(out, Thump(70, 0.6f, 0.05f), 0, 0.6f);
    Drive(out, 1.6f);
    out = Reverb(out, 0.3f, 0.5f, 0.1f, 0.2f);
    return Finish(out, melee ? 0.75f : 0.7f);
}

// ---------------------------------------------------------------- explosions

Buf Explosion(bool big) {
    Rng r(Seed(big ? "explosion-large" : "explosion-small"));
    const float len = big ? 3.8f : 2.2f;
    Buf out(N(len), 0.0f);
    Mix(out, Crack(r, 900, big ? 0.01f : 0.007f), 0, 1.0f);
    // The pitch sinks to 45 percent of its start: 48 Hz to about 22 for the large blast, 62 to
    // about 28 for the small one.
    Buf boom = Tone(len, [=](float t) { return (big ? 48.0f : 62.0f) * (0.45f + 0.55f * std::exp(-t / 0.3f)); });
    Env(boom, Decay(big ? 0.55f : 0.32f, 0.004f));
    Mix(out, boom, 0, 1.3f);
    Buf rumble = Rumble(len, r);
    // The cutoff starts near 3700 Hz and closes to 180, so the rumble opens as a roar and ends as
    // a growl. The large blast takes longer to close.
    SweepLowPass(rumble, [=](float t) { return 180 + 3500 * std::exp(-t / (big ? 0.22f : 0.14f)); });
    Env(rumble, AD(0.003f, big ? 0.08f : 0.04f, big ? 0.8f : 0.45f));
    Mix(out, rumble, 0, 3.0f);
    const int debris = big ? 45 : 20;
    for (int i = 0; i < debris; ++i) {
        // The second random factor pulls debris towards the blast and can place it at the very
        // start. In the large blast the latest possible piece falls at 2.28 s, and later pieces
        // are quieter.
        float at = r.Range(0.08f, len * 0.6f) * r.Uni();
        Buf d = Crack(r, r.Range(800, 3000), r.Range(0.001f, 0.004f));
        Mix(out, d, at, r.Range(0.05f, 0.35f) * std::exp(-at / 0.8f));
    }
    Drive(out, 2.6f);
    out = Reverb(out, 0.95f, 0.55f, 0.35f, 1.0f);
    // Drive adds harsh overtones, so the top is taken off after it and after the reverb.
    LowPass(out, 7000);
    // The reverb adds a second of tail, which is cut back to the planned length; the long fade
    // keeps that cut from being heard.
    out.resize(N(len));
    FadeOut(out, 0.4f);
    return Finish(out, 0.97f);
}

// ---------------------------------------------------------------- footsteps and landings

Buf StepEvent(const std::string& surface, Rng& r, float weight) {
    // One foot contact, left at its raw level because callers layer several and finish the sum.
    // weight scales only the thump, so it does nothing for water, which has none. An unknown
    // surface returns an empty buffer, and mixing that adds nothing.
    Buf e;
    if (surface == "dirt") {
        Buf n = Noise(0.1f, r);
        LowPass(n, 900);
        Env(n, AD(0.002f, 0.01f, 0.025f));
        Mix(e, n, 0, 1.0f);
        Mix(e, Thump(90, 0.7f, 0.02f), 0, 0.5f * weight);
    } else if (surface == "stone") {
        Buf n = Noise(0.06f, r);
        BandPass(n, r.Range(2200, 3000), 0.9f);
        Env(n, Decay(0.007f, 0.0005f));
        Mix(e, n, 0, 1.0f);
        Buf m = Noise(0.08f, r);
        LowPass(m, 1200);
        Env(m, Decay(0.018f, 0.001f));
        Mix(e, m, 0, 0.6f);
        Mix(e, Thump(120, 0.7f, 0.015f), 0, 0.4f * weight);
    } else if (surface == "grass") {
        Buf n = Noise(0.2f, r);
        HighPass(n, 1500);
        LowPass(n, 6500);
        Env(n, AD(0.015f, 0.02f, 0.05f));
        // The sine is taken per sample and folded by the absolute value, which gives about 91
        // small swells a second, like blades brushing past.
        for (size_t i = 0; i < n.size(); ++i) n[i] *= 0.6f + 0.4f * std::fabs(std::sin(static_cast<float>(i) * 0.013f));
        Mix(e, n, 0, 0.8f);
        Mix(e, Thump(80, 0.7f, 0.02f), 0, 0.35f * weight);
    } else if (surface == "gravel") {
        for (int i = 0; i < 28; ++i) {
            Buf g = Noise(0.006f, r);
            BandPass(g, r.Range(1200, 4000), 2);
            Env(g, Decay(0.0015f, 0.0002f));
            float at = r.Range(0, 0.13f) * r.Uni();
            // The factor falls with the delay and is still 0.35 at the latest grain, 0.13 s in.
            // Spreading grains past 0.2 s would turn it negative and make late grains louder
            // again.
            Mix(e, g, at, r.Range(0.3f, 1.0f) * (1 - at * 5));
        }
        Mix(e, Thump(100, 0.7f, 0.02f), 0, 0.3f * weight);
    } else if (surface == "sand") {
        Buf n = Noise(0.16f, r);
        BandPass(n, 1100, 0.7f);
        Env(n, AD(0.012f, 0.02f, 0.04f));
        // A random gain for each sample breaks the smooth noise into fine grit.
        for (float& x : n) x *= 0.5f + 0.5f * r.Uni();
        Mix(e, n, 0, 1.0f);
        Mix(e, Thump(70, 0.7f, 0.025f), 0, 0.3f * weight);
    } else if (surface == "wood") {
        Mix(e, Modal(0.15f, r.Range(170, 240), {1.0f, 2.3f, 3.9f}, 0.03f, r), 0, 0.9f);
        Mix(e, Crack(r, 2000, 0.003f), 0, 0.4f);
        Mix(e, Thump(110, 0.7f, 0.02f), 0, 0.5f * weight);
    } else if (surface == "metal") {
        Mix(e, Modal(0.35f, r.Range(420, 600), {1.0f, 2.76f, 5.4f, 8.93f}, 0.07f, r), 0, 0.55f);
        Mix(e, Crack(r, 2500, 0.002f), 0, 0.6f);
        Mix(e, Thump(130, 0.7f, 0.015f), 0, 0.35f * weight);
    } else if (surface == "water") {
        Buf n = Noise(0.25f, r);
        BandPass(n, r.Range(700, 1100), 0.8f);
        Env(n, AD(0.006f, 0.04f, 0.07f));
        Mix(e, n, 0, 1.0f);
        Mix(e, Bubbles(r, 3, 0.12f, 500, 1000), 0.03f, 0.4f);
    }
    return e;
}

Buf Footstep(const std::string& surface, int variant) {
    Rng r(Seed("step-" + surface, variant));
    Buf out;
    // Both contacts take their draws from the same r one after the other, so the toe is not a copy
    // of the heel. The heel gets the full weight and the toe half.
    Mix(out, StepEvent(surface, r, 1.0f), 0, 1.0f);
    Mix(out, StepEvent(surface, r, 0.5f), r.Range(0.03f, 0.06f), r.Range(0.45f, 0.7f)); // heel, then toe
    return Finish(out, 0.45f);
}

Buf Landing(const std::string& surface) {
    Rng r(Seed("land-" + surface));
    Buf out;
    // Two heavy contacts 18 ms apart are the two feet. The deep thump and the cloth below are the
    // same for all surfaces and stand for the body.
    Mix(out, StepEvent(surface, r, 1.5f), 0, 1.0f);
    Mix(out, StepEvent(surface, r, 1.5f), 0.018f, 0.9f);
    Mix(out, Thump(65, 0.7f, 0.07f), 0, 0.9f);
    Buf cloth = Noise(0.25f, r);
    BandPass(cloth, 1500, 0.7f);
    Env(cloth, AD(0.01f, 0.03f, 0.06f));
    Mix(out, cloth, 0, 0.2f);
    return Finish(out, 0.7f);
}

Buf Crawl(int variant) {
    Rng r(Seed("prone", variant));
    Buf out;
    Buf cloth = Noise(0.4f, r);
    BandPass(cloth, 1300, 0.6f);
    Env(cloth, [](float t) { return std::pow(std::sin(std::clamp(t / 0.4f, 0.0f, 1.0f) * kPi), 1.5f); });
    Mix(out, cloth, 0, 0.8f);
    // Crawling uses the dirt contact whatever the ground is, well below the cloth that carries the
    // sound.
    Mix(out, StepEvent("dirt", r, 0.6f), 0.15f, 0.5f);
    return Finish(out, 0.4f);
}

Buf Climb(int variant) {
    Rng r(Seed("climb", variant));
    Buf out;
    Mix(out, StepEvent("metal", r, 0.8f), 0, 1.0f);
    Mix(out, Click(r, 900, 0.02f), 0.05f, 0.3f);
    return Finish(out, 0.45f);
}

Buf FoliageRustle(int variant) {
    Rng r(Seed("rustle", variant));
    Buf out = Noise(0.6f, r);
    HighPass(out, 1200);
    LowPass(out, 7000);
    // The folded sine gives about seven swells in the 0.6 s, so the leaves brush by in waves.
    Env(out, [&](float t) {
        return std::sin(std::clamp(t / 0.6f, 0.0f, 1.0f) * kPi) * (0.5f + 0.5f * std::fabs(std::sin(t * 37)));
    });
    return Finish(out, 0.35f);
}

// ---------------------------------------------------------------- UI

Buf Blip(float hz, float len, float bright = 0.3f) {
    Buf b = Tone(len, [=](float) { return hz; });
    Buf h = Tone(len, [=](float) { return hz * 2; });
    Mix(b, h, 0, bright);
    // Hold and decay scale with the length: a 60 ms tap holds for 12 ms and then decays with a 15
    // ms time constant, so short and long blips keep the same shape.
    Env(b, AD(0.002f, len * 0.2f, len * 0.25f));
    return b;
}

Buf UiTap(float hz) {
    // Tap, pause and level share this seed, so their click is identical and only the pitch tells
    // them apart.
    Rng r(Seed("tap"));
    Buf out = Blip(hz, 0.06f);
    Mix(out, Crack(r, 3000, 0.001f), 0, 0.15f);
    return Finish(out, 0.5f);
}

Buf UiBack() {
    Buf out;
    Mix(out, Blip(880, 0.06f), 0, 1);
    Mix(out, Blip(620, 0.09f), 0.06f, 1);
    return Finish(out, 0.5f);
}

Buf UiBuy() {
    Rng r(Seed("buy"));
    Buf out;
    const float notes[] = {Midi(84), Midi(88), Midi(91), Midi(96)};
    for (int i = 0; i < 4; ++i) Mix(out, Blip(notes[i], i == 3 ? 0.35f : 0.08f, 0.4f), i * 0.06f, 1);
    // The first of the five coin jingles starts at 0.18 s, together with the last and longest note
    // of the arpeggio.
    for (int i = 0; i < 5; ++i)
        Mix(out, Modal(0.3f, r.Range(2500, 3500), {1.0f, 1.5f, 2.7f}, 0.1f, r), 0.18f + i * 0.05f, 0.3f);
    return Finish(out, 0.55f);
}

Buf UiLocked() {
    Buf out;
    for (int p = 0; p < 2; ++p) {
        // A 150 Hz square wave: the fraction of the current cycle picks the sign. Two such buzzes
        // 0.12 s apart read as a refusal, and the low-pass takes off the edge.
        Buf b(N(0.09f));
        for (size_t i = 0; i < b.size(); ++i)
            b[i] = std::fmod(T(static_cast<int>(i)) * 150, 1.0f) < 0.5f ? 0.6f : -0.6f;
        LowPass(b, 1400);
        Env(b, AD(0.003f, 0.06f, 0.02f));
        Mix(out, b, p * 0.12f, 1);
    }
    return Finish(out, 0.5f);
}

Buf UiEquip() {
    Rng r(Seed("equip"));
    Buf out;
    Mix(out, Click(r, 1200, 0.025f), 0, 1);
    Mix(out, Scrape(r, 0.06f, 2000), 0.03f, 0.3f);
    Mix(out, Click(r, 1700, 0.03f), 0.09f, 1);
    return Finish(out, 0.55f);
}

Buf UiUpgrade() {
    Buf out;
    const float notes[] = {72, 76, 79, 84, 88};
    for (int i = 0; i < 5; ++i) Mix(out, Blip(Midi(notes[i]), i == 4 ? 0.4f : 0.1f, 0.5f), i * 0.07f, 1);
    out = Reverb(out, 0.4f, 0.4f, 0.2f, 0.3f);
    return Finish(out, 0.55f);
}

Buf UiGift() {
    Rng r(Seed("gift"));
    Buf out;
    // The notes climb in whole tones from 84 to 98 and overlap, since each lasts 0.12 s but the
    // next begins after 0.045.
    for (int i = 0; i < 8; ++i) Mix(out, Blip(Midi(84 + 2 * i), 0.12f, 0.2f), i * 0.045f, 0.6f);
    for (int i = 0; i < 10; ++i)
        Mix(out, Modal(0.25f, r.Range(3000, 6000), {1.0f, 2.4f}, 0.06f, r), r.Range(0.1f, 0.6f), 0.2f);
    out = Reverb(out, 0.6f, 0.3f, 0.25f, 0.4f);
    return Finish(out, 0.55f);
}

Buf UiSwipe() {
    Rng r(Seed("swipe"));
    return Finish(Whoosh(r, 0.16f, 800, 3500, 1500, 1.2f), 0.4f);
}

Buf Coin() {
    Buf out;
    // note already holds hertz, about 988 and then 1319. The second tone starts just as the first
    // ends and lasts five times as long.
    for (auto [note, at, len] : {std::tuple{Midi(83), 0.0f, 0.07f}, std::tuple{Midi(88), 0.07f, 0.35f}}) {
        Buf b(N(len));
        for (size_t i = 0; i < b.size(); ++i)
            b[i] = std::fmod(T(static_cast<int>(i)) * note, 1.0f) < 0.5f ? 0.5f : -0.5f;
        LowPass(b, 4000);
        Env(b, AD(0.002f, 0.02f, len * 0.35f));
        Mix(out, b, at, 1);
    }
    return Finish(out, 0.5f);
}

Buf Coins() {
    Rng r(Seed("coins"));
    Buf out;
    for (int i = 0; i < 9; ++i)
        Mix(out, Modal(0.35f, r.Range(2600, 3600), {1.0f, 1.48f, 2.7f, 3.9f}, 0.09f, r), r.Range(0, 0.45f),
            r.Range(0.4f, 1.0f));
    return Finish(out, 0.5f);
}

Buf Medkit() {
    Buf out;
    const float notes[] = {76, 81, 84, 88};
    for (int i = 0; i < 4; ++i) {
        // Each note lasts 0.5 s but they start only 80 ms apart, so the run piles up into a soft
        // chord.
        Buf b = Blip(Midi(notes[i]), 0.5f, 0.15f);
        Mix(out, b, i * 0.08f, 0.7f);
    }
    out = Reverb(out, 0.7f, 0.3f, 0.35f, 0.5f);
    return Finish(out, 0.5f);
}

Buf MineBeep() { return Finish(Blip(2100, 0.12f, 0.1f), 0.5f); }

Buf AlertSpotted() {
    Buf out;
    for (int i = 0; i < 2; ++i) {
        // Each call rises from 700 to 1200 Hz in 0.2 s, and the 0.25 s spacing leaves a short gap
        // between the two.
        Buf a = Tone(0.2f, [](float t) { return 700 + 500 * t / 0.2f; });
        Env(a, AD(0.01f, 0.15f, 0.04f));
        Mix(out, a, i * 0.25f, 0.8f);
    }
    Drive(out, 1.5f);
    return Finish(out, 0.6f);
}

// ---------------------------------------------------------------- voices without words

struct Vowel {
    // Centre frequencies in hertz of the three band-passes that Grunt uses to colour its buzz.
    float f1, f2, f3;
};

Buf Grunt(uint64_t seed, float seconds, float f0a, float f0b, Vowel v, float breath) {
    Rng r(seed);
    Buf src(N(seconds));
    float phase = 0;
    for (size_t i = 0; i < src.size(); ++i) {
        float t = T(static_cast<int>(i)), x = t / seconds;
        // The pitch glides in a straight line from f0a to f0b. The one percent of jitter, drawn
        // for each sample, keeps the buzz from sounding like a machine.
        float f0 = (f0a + (f0b - f0a) * x) * (1 + 0.01f * r.Bi());
        phase += f0 / kRate;
        if (phase >= 1) phase -= 1;
        // A glottal pulse: a quick closing ramp, rich in harmonics.
        src[i] = (phase < 0.6f ? phase / 0.6f : (1 - phase) / 0.4f) - 0.5f + breath * r.Bi();
    }
    LowPass(src, 2500, 0.5f);
    Buf out(src.size(), 0.0f);
    const float fs[3] = {v.f1, v.f2, v.f3}, gs[3] = {1.0f, 0.6f, 0.3f};
    for (int k = 0; k < 3; ++k) {
        // Each band filters its own copy of the source, so the three run side by side and are
        // summed. In series they would cancel each other out.
        Buf f = src;
        BandPass(f, fs[k], 6);
        Mix(out, f, 0, gs[k]);
    }
    // The fade starts halfway and is measured in fractions of the length, so a short cry and a
    // long one share a shape; both end at about 8 percent.
    Env(out, [=](float t) {
        float x = t / seconds;
        return std::min(1.0f, t / 0.02f) * (x < 0.5f ? 1.0f : std::exp(-(x - 0.5f) * 5));
    });
    Drive(out, 1.8f);
    return Finish(out, 0.8f);
}

// ---------------------------------------------------------------- vehicles

Buf HelicopterLoop() {
    // Twelve and a half passes a second make 25 in 2 s, and the whines complete 3000 and 4420
    // cycles. Changing the length or either pitch must keep these counts whole, or the loop
    // clicks.
    const float seconds = 2.0f; // 25 blade passes and whole turbine cycles: the loop has no seam
    Rng r(Seed("helicopter"));
    Buf out(N(seconds), 0.0f);
    for (int i = 0; i < 25; ++i) {
        Buf slap = Noise(0.08f, r);
        LowPass(slap, 600);
        Env(slap, AD(0.004f, 0.012f, 0.025f));
        MixWrap(out, slap, i / 12.5f, 1.0f);
        // The explicit 0.08 s length is exactly the gap between blades, so thumps do not overlap;
        // the default would be 0.21 s.
        MixWrap(out, Thump(50, 0.9f, 0.03f, 0.08f), i / 12.5f, 0.6f);
    }
    Buf whine = Tone(seconds, [](float) { return 1500.0f; });
    Buf whine2 = Tone(seconds, [](float) { return 2210.0f; });
    Mix(out, whine, 0, 0.025f);
    Mix(out, whine2, 0, 0.012f);
    // Noise has no cycle that could be made to fit, so this layer is cross-faded into its own
    // start instead.
    Buf wash = Seamless(
        [](float s) {
            Rng n(Seed("helicopter-wash"));
            Buf w = Noise(s, n);
            LowPass(w, 900);
            return w;
        },
        seconds);
    Mix(out, wash, 0, 0.25f);
    Drive(out, 1.5f);
    Normalize(out, 0.6f);
    return out;
}

Buf EngineLoop(const std::string& name, float seconds, float firingHz, float tone, float lowpass, bool tracks) {
    Rng r(Seed(name));
    Buf out(N(seconds), 0.0f);
    // Rounding to a whole number of pulses is what lets the loop join. The humvee gets 84 and the
    // tank 70. A request of 41.3 Hz over 2 s would give 83 pulses, and f below then becomes 41.5
    // Hz, so the tones stay in step with the pulses.
    const int pulses = static_cast<int>(std::lround(seconds * firingHz));
    for (int i = 0; i < pulses; ++i) {
        Buf p = Noise(0.05f, r);
        LowPass(p, lowpass);
        Env(p, Decay(0.008f, 0.001f));
        MixWrap(out, p, i * seconds / pulses, r.Range(0.7f, 1.0f));
    }
    const float f = pulses / seconds; // whole cycles in the loop
    Buf fundamental = Tone(seconds, [=](float) { return f; });
    Buf second = Tone(seconds, [=](float) { return 2 * f; });
    Mix(out, fundamental, 0, tone);
    Mix(out, second, 0, tone * 0.5f);
    if (tracks) {
        // Six clanks a second, 15 for the tank's 2.5 s, which spaces them evenly across the join.
        // A length that is not a multiple of a sixth of a second would leave an odd gap there.
        for (int i = 0; i < static_cast<int>(seconds * 6); ++i)
            MixWrap(out, Modal(0.12f, r.Range(280, 340), {1.0f, 2.6f, 4.9f}, 0.02f, r), i / 6.0f, 0.35f);
    }
    Buf hum = Seamless(
        [&](float s) {
            // The hum has its own seed, built from the engine name, so the pulse and clank draws
            // do not affect it.
            Rng n(Seed(name + "-hum"));
            Buf w = Rumble(s, n);
            LowPass(w, 250);
            return w;
        },
        seconds);
    Mix(out, hum, 0, 1.5f);
    Drive(out, 1.6f);
    Normalize(out, 0.6f);
    return out;
}

Buf JetFlyby() {
    Rng r(Seed("jet"));
    const float len = 4.0f;
    Buf roar = Noise(len, r);
    // The jet passes at 1.6 s. This cutoff, the whine's pitch drop and the level all centre on
    // that time, so the three must be changed together.
    SweepLowPass(roar, [=](float t) { return 600 + 3000 * std::exp(-std::pow((t - 1.6f) / 0.7f, 2.0f)); });
    // The pitch falls from about 1900 Hz to 900 through 1400 at the moment of passing, imitating
    // the Doppler drop.
    Buf whine = Tone(len, [=](float t) { return 1400 - 500 * std::tanh((t - 1.6f) * 2); });
    Mix(roar, whine, 0, 0.08f);
    Env(roar, [=](float t) { return std::exp(-std::pow((t - 1.6f) / 0.9f, 2.0f)); });
    return Finish(roar, 0.85f);
}

Buf BulletWhiz(int variant) {
    Rng r(Seed("whiz", variant));
    const float len = 0.3f;
    Buf w = Whoosh(r, len, 1500, 4000, 1200, 2.5f);
    // The tone slides from 2600 to 1200 Hz and is mixed low, so it gives the rush of air a
    // direction without sounding like a whistle.
    Buf tone = Tone(len, [=](float t) { return 2600 - 1400 * t / len; });
    Env(tone, [=](float t) { return std::pow(std::sin(std::clamp(t / len, 0.0f, 1.0f) * kPi), 3.0f); });
    Mix(w, tone, 0, 0.2f);
    return Finish(w, 0.6f);
}

Buf BreathLoop() {
    const float seconds = 2.4f;
    Buf out(N(seconds), 0.0f);
    Rng r(Seed("breath"));
    // Two breaths of 1.2 s each fill the loop. They draw different noise, so the repeat is less
    // obvious. The last one ends at 2.35 s, which leaves the seam in silence.
    for (int i = 0; i < 2; ++i) {
        Buf in = Noise(0.5f, r);
        BandPass(in, 1600, 1.2f);
        Env(in, [](float t) { return std::pow(std::sin(std::clamp(t / 0.5f, 0.0f, 1.0f) * kPi), 2.0f); });
        Buf ex = Noise(0.6f, r);
        BandPass(ex, 900, 1.0f);
        Env(ex, [](float t) { return std::pow(std::sin(std::clamp(t / 0.6f, 0.0f, 1.0f) * kPi), 2.0f); });
        MixWrap(out, in, i * 1.2f, 0.7f);
        MixWrap(out, ex, i * 1.2f + 0.55f, 1.0f);
    }
    Normalize(out, 0.45f);
    return out;
}

} // namespace

// Only builds the list: each entry pairs a path with a function that makes the buffer when it is
// called, so nothing is synthesised here. Paths keep the order in which they are added, with the
// music last.
std::vector<SoundDef> SynthSounds() {
    std::vector<SoundDef> s;
    auto add = [&](std::string path, std::function<Buf()> make) { s.push_back({std::move(path), std::move(make)}); };

    add("weapons/pistol_shot.wav", Pistol);
    add("weapons/rifle_shot.wav", Rifle);
    add("weapons/shotgun_shot.wav", Shotgun);
    add("weapons/sniper_shot.wav", Sniper);
    add("weapons/machinegun_shot.wav", MachineGun);
    add("weapons/smg_shot.wav", Smg);
    add("weapons/marksman_shot.wav", Marksman);
    add("weapons/heavy_sniper_shot.wav", HeavySniper);
    add("weapons/minigun_shot.wav", Minigun);
    add("weapons/rocket_launch.wav", RocketLaunch);
    add("weapons/grenade_launch.wav", GrenadeLaunch);
    add("weapons/flamethrower_loop.wav", FlamethrowerLoop);
    // The variant is captured by value, because the loop variable is gone by the time the function
    // runs. The same goes for the loops below.
    for (int v = 1; v <= 2; ++v)
        add("weapons/knife_swing_" + std::to_string(v) + ".wav", [v] { return KnifeSwing(v); });
    add("weapons/dry_fire.wav", DryFire);
    add("weapons/reload_mag_out.wav", MagOut);
    add("weapons/reload_mag_in.wav", MagIn);
    add("weapons/reload_bolt.wav", Bolt);
    add("weapons/reload_shell_insert.wav", ShellInsert);
    add("weapons/weapon_ready.wav", WeaponReady);
    for (int v = 1; v <= 3; ++v) add("weapons/shell_drop_" + std::to_string(v) + ".wav", [v] { return ShellDrop(v); });
    for (int v = 1; v <= 2; ++v)
        add("weapons/bullet_whiz_" + std::to_string(v) + ".wav", [v] { return BulletWhiz(v); });

    // The names are string literals, so the captured pointers stay valid after the loop. Each must
    // match a branch in Impact, letter for letter, or its file comes out silent.
    for (const char* surface : {"dirt", "stone", "metal", "wood", "water", "flesh", "glass"}) {
        for (int v = 1; v <= 2; ++v)
            add(std::string("impacts/") + surface + "_" + std::to_string(v) + ".wav",
                [surface, v] { return Impact(surface, v, false); });
    }
    // Melee has a single variant and no water or glass. It skips the ricochet even on stone,
    // although the variant is odd.
    for (const char* surface : {"dirt", "stone", "metal", "wood", "flesh"})
        add(std::string("impacts/melee_") + surface + ".wav", [surface] { return Impact(surface, 1, true); });

    add("explosions/explosion_small.wav", [] { return Explosion(false); });
    add("explosions/explosion_large.wav", [] { return Explosion(true); });

    // These names must match the branches of StepEvent. The landing list below is shorter: it has
    // no grass, gravel or sand.
    for (const char* surface : {"dirt", "stone", "grass", "gravel", "sand", "wood", "metal", "water"}) {
        for (int v = 1; v <= 4; ++v)
            add(std::string("footsteps/") + surface + "_" + std::to_string(v) + ".wav",
                [surface, v] { return Footstep(surface, v); });
    }
    for (const char* surface : {"dirt", "stone", "metal", "wood", "water"})
        add(std::string("footsteps/land_") + surface + ".wav", [surface] { return Landing(surface); });
    for (int v = 1; v <= 2; ++v) {
        add("footsteps/prone_" + std::to_string(v) + ".wav", [v] { return Crawl(v); });
        add("footsteps/climb_" + std::to_string(v) + ".wav", [v] { return Climb(v); });
        add("footsteps/foliage_rustle_" + std::to_string(v) + ".wav", [v] { return FoliageRustle(v); });
    }

    add("ui/tap.wav", [] { return UiTap(1400); });
    add("ui/pause.wav", [] { return UiTap(1050); });
    add("ui/level.wav", [] { return UiTap(1760); });
    add("ui/back.wav", UiBack);
    add("ui/buy.wav", UiBuy);
    add("ui/locked.wav", UiLocked);
    add("ui/equip.wav", UiEquip);
    add("ui/upgrade.wav", UiUpgrade);
    add("ui/gift.wav", UiGift);
    add("ui/swipe.wav", UiSwipe);
    add("ui/coin.wav", Coin);
    add("ui/coins.wav", Coins);
    add("ui/medkit.wav", Medkit);
    add("ui/mine_beep.wav", MineBeep);
    add("ui/alert_spotted.wav", AlertSpotted);

    // The vowels are captured by copy, since the lambdas run after this function has returned.
    const Vowel uh{640, 1190, 2390}, ah{730, 1090, 2440}, oh{570, 840, 2410}, eh{530, 1840, 2480};
    add("voice/pain_1.wav", [=] { return Grunt(Seed("pain1"), 0.28f, 170, 125, uh, 0.15f); });
    add("voice/pain_2.wav", [=] { return Grunt(Seed("pain2"), 0.38f, 185, 130, ah, 0.2f); });
    add("voice/pain_3.wav", [=] { return Grunt(Seed("pain3"), 0.32f, 160, 115, oh, 0.18f); });
    add("voice/pain_4.wav", [=] { return Grunt(Seed("pain4"), 0.25f, 200, 150, eh, 0.12f); });
    // The death cries last two to three times as long as the pain cries and fall to about half
    // their starting pitch.
    add("voice/death_1.wav", [=] { return Grunt(Seed("death1"), 0.9f, 175, 85, ah, 0.25f); });
    add("voice/death_2.wav", [=] { return Grunt(Seed("death2"), 0.75f, 160, 80, oh, 0.3f); });
    add("voice/breath_loop.wav", BreathLoop);

    add("vehicles/helicopter_loop.wav", HelicopterLoop);
    add("vehicles/humvee_loop.wav", [] { return EngineLoop("humvee", 2.0f, 42, 0.5f, 450, false); });
    add("vehicles/tank_loop.wav", [] { return EngineLoop("tank", 2.5f, 28, 0.7f, 300, true); });
    add("vehicles/jet_flyby.wav", JetFlyby);

    AddMusic(s);
    return s;
}

} // namespace sfx
