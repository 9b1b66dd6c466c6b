// The music: a menu loop, a battle loop and the end-of-level stings, from a small note sequencer.
#include "Sounds.h"

namespace sfx {

namespace {

// Turns lists of timed notes into four finished pieces. Each piece function fills a vector of Note
// and passes it to Render, which calls Voice for each note in list order, mixes the results at
// their times and adds the reverb; the piece then sets the final level. All voices of a piece draw
// from one Rng, so inserting or moving a pad, stab or noise drum changes the draws of the notes
// after it. Loops wrap note tails round to their start, while stings get extra room and are
// trimmed. AddMusic only registers the functions and renders nothing.
float Hz(float midi) { return 440.0f * std::pow(2.0f, (midi - 69.0f) / 12.0f); }

// Pluck, Bell and the drums have a fixed length and ignore the note's len. Kick, Snare and Hat
// ignore its pitch as well; Tom uses it.
enum class Inst { Pad, Pluck, Bass, Kick, Snare, Hat, Lead, Stab, Tom, Bell };

// Times are in seconds from the start of the piece and midi is a note number, 69 being 440 Hz.
// Voice does not apply vel: Render uses it as the linear gain when it mixes the voice in.
struct Note {
    float at, len, midi, vel;
    Inst inst;
};

// One note of an instrument, its release included.
Buf Voice(const Note& n, Rng& r) {
    const float f = Hz(n.midi);
    switch (n.inst) {
    case Inst::Pad: {
        const float len = n.len + 0.9f;
        Buf b(N(len), 0.0f);
        // Offsets in semitones. At 440 Hz they give about 437, 440 and 442.8 Hz, so the three saws
        // drift slowly against each other. Dividing each by three keeps the sum within -1 to 1.
        const float detune[3] = {-0.12f, 0.0f, 0.11f};
        for (float d : detune) {
            float ph = r.Uni(), fd = f * std::pow(2.0f, d / 12.0f);
            for (size_t i = 0; i < b.size(); ++i) {
                b[i] += SawAt(ph) / 3;
                // The phase counts cycles, not radians, so one subtraction is enough to wrap it
                // while the pitch is below the sample rate.
                ph += fd / kRate;
                if (ph >= 1) ph -= 1;
            }
        }
        LowPass(b, std::min(1800.0f, f * 5), 0.8f);
        // The attack factor stays in the release branch too, so a note shorter than 0.35 s fades
        // from the level it had reached instead of jumping to full.
        Env(b, [=](float t) {
            float a = std::min(1.0f, t / 0.35f);
            return t < n.len ? a : a * std::exp(-(t - n.len) / 0.3f);
        });
        return b;
    }
    case Inst::Stab: {
        const float len = n.len + 0.3f;
        Buf b(N(len), 0.0f);
        for (float d : {-0.1f, 0.1f}) {
            float ph = r.Uni(), fd = f * std::pow(2.0f, d / 12.0f);
            for (size_t i = 0; i < b.size(); ++i) {
                b[i] += SawAt(ph) / 2;
                ph += fd / kRate;
                if (ph >= 1) ph -= 1;
            }
        }
        // The cutoff falls from 3200 Hz towards 600 and is near 1560 Hz after 0.12 s: a bright
        // front on a dull body.
        SweepLowPass(
            b, [=](float t) { return 600 + 2600 * std::exp(-t / 0.12f); }, 1.0f);
        Env(b,
            [=](float t) { return std::min(1.0f, t / 0.01f) * (t < n.len ? 1.0f : std::exp(-(t - n.len) / 0.08f)); });
        return b;
    }
    case Inst::Pluck:
    case Inst::Bell: {
        const bool bell = n.inst == Inst::Bell;
        const float len = bell ? 1.6f : 0.7f;
        Buf b(N(len), 0.0f);
        float ph = 0;
        for (size_t i = 0; i < b.size(); ++i) {
            float t = T(static_cast<int>(i));
            // The pluck is a triangle: phase 0 gives -1, a quarter gives 0, a half gives 1, and
            // then it falls back to -1.
            b[i] = bell ? std::sin(2 * kPi * ph) + 0.35f * std::sin(2 * kPi * ph * 2.76f) * std::exp(-t / 0.15f)
                        : (ph < 0.5f ? 4 * ph - 1 : 3 - 4 * ph);
            ph += f / kRate;
            if (ph >= 1) ph -= 1;
        }
        if (!bell) SweepLowPass(b, [](float t) { return 500 + 3500 * std::exp(-t / 0.08f); });
        Env(b, Decay(bell ? 0.45f : 0.22f, 0.003f));
        return b;
    }
    case Inst::Lead: {
        const float len = n.len + 0.25f;
        Buf b(N(len), 0.0f);
        float ph = 0;
        for (size_t i = 0; i < b.size(); ++i) {
            float t = T(static_cast<int>(i));
            // The vibrato swings the pitch by 0.6 percent, about a tenth of a semitone, and grows
            // over 0.3 s so that a note starts straight.
            float vib = 1 + 0.006f * std::sin(2 * kPi * 5.5f * t) * std::min(1.0f, t / 0.3f);
            // The square drops where the saw is halfway up, so each cycle climbs twice, from -0.2
            // to 0.4 and then from -0.4 to 0.2, which strengthens the octave.
            b[i] = SawAt(ph) * 0.6f + (ph < 0.5f ? 0.4f : -0.4f);
            ph += f * vib / kRate;
            if (ph >= 1) ph -= 1;
        }
        LowPass(b, 2600, 0.9f);
        Env(b,
            [=](float t) { return std::min(1.0f, t / 0.02f) * (t < n.len ? 1.0f : std::exp(-(t - n.len) / 0.07f)); });
        return b;
    }
    case Inst::Bass: {
        const float len = n.len + 0.1f;
        Buf b(N(len), 0.0f);
        float ph = 0;
        for (size_t i = 0; i < b.size(); ++i) {
            b[i] = std::sin(2 * kPi * ph) + 0.35f * SawAt(ph);
            ph += f / kRate;
            if (ph >= 1) ph -= 1;
        }
        LowPass(b, 500);
        // A held bass note sinks to 0.7 of its level, which is where the release takes over, so
        // the two halves meet without a step. With a len of zero the division is not reached.
        Env(b, [=](float t) {
            return std::min(1.0f, t / 0.005f) *
                   (t < n.len ? 1.0f - 0.3f * t / n.len : 0.7f * std::exp(-(t - n.len) / 0.03f));
        });
        return b;
    }
    case Inst::Kick: {
        Buf b = Tone(0.4f, [](float t) { return 45 + 90 * std::exp(-t / 0.03f); });
        Env(b, Decay(0.12f, 0.001f));
        Buf c = Noise(0.01f, r);
        HighPass(c, 2000);
        Env(c, Decay(0.002f));
        Mix(b, c, 0, 0.3f);
        return b;
    }
    case Inst::Snare: {
        Buf b = Noise(0.3f, r);
        HighPass(b, 1500);
        Env(b, Decay(0.07f, 0.001f));
        Buf body = Tone(0.2f, [](float) { return 190.0f; });
        Env(body, Decay(0.04f, 0.001f));
        Mix(b, body, 0, 0.6f);
        return b;
    }
    case Inst::Hat: {
        Buf b = Noise(0.08f, r);
        HighPass(b, 7000);
        Env(b, Decay(0.018f, 0.0005f));
        return b;
    }
    case Inst::Tom: {
        // The pitch starts at the note and settles at 0.7 of it: note 57 falls from 220 Hz towards
        // 154.
        Buf b = Tone(0.5f, [=](float t) { return f * (0.7f + 0.3f * std::exp(-t / 0.05f)); });
        Env(b, Decay(0.16f, 0.002f));
        return b;
    }
    }
    return {};
}

// Renders the notes into a loop of `seconds`, tails wrapping to the start, with a reverb that also wraps.
Buf Render(const std::vector<Note>& notes, float seconds, uint64_t seed, float wet, bool loop) {
    Rng r(seed);
    // MixWrap wraps on the size of dry, so a loop must get its bare length here. A sting gets two
    // more seconds for releases and echoes.
    Buf dry(N(seconds) + (loop ? 0 : N(2.0f)), 0.0f);
    for (const Note& n : notes) {
        Buf v = Voice(n, r);
        if (loop)
            MixWrap(dry, v, n.at, n.vel);
        else
            Mix(dry, v, n.at, n.vel);
    }
    // A loop is laid end to end twice and only the second pass is kept. The first fills the
    // reverb's delay lines, so the kept part opens with the echoes of the loop's own end.
    Buf twice = dry;
    if (loop) twice.insert(twice.end(), dry.begin(), dry.end());
    Buf wetBuf = Reverb(twice, 0.85f, 0.45f, wet, 0.0f);
    RemoveDc(wetBuf); // before the cut, so the filter has settled where the loop starts
    return loop ? Buf(wetBuf.begin() + static_cast<std::ptrdiff_t>(dry.size()), wetBuf.end()) : wetBuf;
}

// MenuLoop picks tones by index 0 to 2, so its chords need at least three.
struct Chord {
    float root;               // MIDI note of the bass root
    std::vector<float> tones; // MIDI notes of the chord
};

Buf MenuLoop() {
    // 96 beats a minute, eight bars of four: 20 s. A minor, calm and a little hopeful.
    const float beat = 60.0f / 96;
    // The last bar is E major: its G sharp (56) leads back to the A minor of the first bar when
    // the loop repeats.
    const std::vector<Chord> bars = {
        {45, {57, 60, 64}}, {41, {57, 60, 65}}, {48, {55, 60, 64}}, {43, {55, 59, 62}},
        {45, {57, 60, 64}}, {41, {57, 60, 65}}, {38, {57, 62, 65}}, {40, {56, 59, 64}},
    };
    std::vector<Note> notes;
    // Indexes into the bar's tones, played an octave up in eighths. The first bar gives 69, 72,
    // 76, 72, 69, 76, 72, 76.
    const int arp[8] = {0, 1, 2, 1, 0, 2, 1, 2};
    // A bell melody over the second half, in the scale of the chords.
    const float melody[4][4] = {{76, 74, 72, 71}, {72, 72, 69, 72}, {74, 72, 69, 67}, {68, 71, 76, 0}};
    for (int b = 0; b < 8; ++b) {
        const float t0 = b * 4 * beat;
        const Chord& c = bars[b];
        for (float tone : c.tones) notes.push_back({t0, 4 * beat - 0.1f, tone, 0.16f, Inst::Pad});
        for (int e = 0; e < 8; ++e)
            notes.push_back({t0 + e * beat / 2, beat / 2, c.tones[arp[e]] + 12, e % 2 ? 0.12f : 0.17f, Inst::Pluck});
        notes.push_back({t0, 2 * beat - 0.05f, c.root, 0.45f, Inst::Bass});
        notes.push_back({t0 + 2 * beat, 1.5f * beat, c.root, 0.4f, Inst::Bass});
        notes.push_back({t0 + 3.5f * beat, 0.5f * beat, c.root + 12, 0.3f, Inst::Bass});
        // Drum hits leave len and midi at zero, since Voice reads neither for them.
        notes.push_back({t0, 0, 0, 0.35f, Inst::Kick});
        notes.push_back({t0 + 2 * beat, 0, 0, 0.3f, Inst::Kick});
        for (int e = 0; e < 8; ++e) notes.push_back({t0 + e * beat / 2, 0, 0, e % 2 ? 0.05f : 0.08f, Inst::Hat});
        notes.push_back({t0 + beat, 0, 0, 0.08f, Inst::Snare});
        notes.push_back({t0 + 3 * beat, 0, 0, 0.08f, Inst::Snare});
        if (b >= 4)
            for (int q = 0; q < 4; ++q)
                if (melody[b - 4][q] > 0) notes.push_back({t0 + q * beat, beat, melody[b - 4][q], 0.22f, Inst::Bell});
    }
    // The 32 beats must match the eight bars written above. The level is set after Drive, because
    // the saturation changes the peak.
    Buf out = Render(notes, 32 * beat, 0x4D454E55, 0.3f, true);
    Drive(out, 1.2f);
    Normalize(out, 0.7f);
    return out;
}

Buf BattleLoop() {
    // 120 beats a minute, ten bars: 20 s. D minor, driving.
    const float beat = 0.5f;
    // Each chord is root, fifth and octave with no third, so the lead decides major or minor: its
    // 73 over the last A chord of its four bars makes that one major.
    const std::vector<Chord> bars = {
        {38, {50, 57, 62}}, {34, {46, 53, 58}}, {36, {48, 55, 60}}, {33, {45, 52, 57}}, {38, {50, 57, 62}},
        {34, {46, 53, 58}}, {31, {43, 50, 55}}, {33, {45, 52, 57}}, {38, {50, 57, 62}}, {33, {45, 52, 57}},
    };
    std::vector<Note> notes;
    // The heroic line of bars 5 to 8, in eighths (0 rests).
    const float lead[4][8] = {{74, 0, 74, 77, 81, 0, 79, 77},
                              {77, 0, 74, 0, 70, 0, 72, 74},
                              {74, 0, 72, 70, 67, 0, 70, 72},
                              {73, 0, 0, 0, 76, 0, 73, 69}};
    for (int b = 0; b < 10; ++b) {
        const float t0 = b * 4 * beat;
        const Chord& c = bars[b];
        // The fourth and eighth eighths jump an octave: the first bar plays 38, 38, 38, 50 twice.
        for (int e = 0; e < 8; ++e) {
            float n = c.root + ((e == 3 || e == 7) ? 12.0f : 0.0f);
            notes.push_back({t0 + e * beat / 2, beat / 2 - 0.04f, n, e % 2 ? 0.35f : 0.45f, Inst::Bass});
        }
        for (float tone : c.tones) {
            notes.push_back({t0, beat * 0.9f, tone, 0.13f, Inst::Stab});
            notes.push_back({t0 + 1.5f * beat, beat * 0.4f, tone, 0.09f, Inst::Stab});
            notes.push_back({t0 + 2.5f * beat, beat * 0.4f, tone, 0.09f, Inst::Stab});
            notes.push_back({t0, 4 * beat, tone + 12, 0.06f, Inst::Pad});
        }
        // The last bar drops the kick and snare on beat four to clear space for six toms in
        // sixteenths. They start at beat offset 2.5 and the last falls at 3.75, still inside the
        // bar.
        const bool fill = b == 9;
        for (float k : {0.0f, 1.5f, 2.0f}) notes.push_back({t0 + k * beat, 0, 0, 0.55f, Inst::Kick});
        if (!fill) notes.push_back({t0 + 3.0f * beat, 0, 0, 0.45f, Inst::Kick});
        notes.push_back({t0 + beat, 0, 0, 0.35f, Inst::Snare});
        if (!fill) notes.push_back({t0 + 3 * beat, 0, 0, 0.35f, Inst::Snare});
        for (int s = 0; s < 16; ++s) notes.push_back({t0 + s * beat / 4, 0, 0, s % 4 == 2 ? 0.07f : 0.035f, Inst::Hat});
        if (fill) {
            const float toms[6] = {57, 55, 52, 50, 47, 45};
            for (int i = 0; i < 6; ++i) notes.push_back({t0 + 2.5f * beat + i * beat / 4, 0, toms[i], 0.4f, Inst::Tom});
        }
        // Notes in slots 0 and 4 are held for almost two eighths. That works because slots 1 and 5
        // are rests in all four rows; filling one would overlap the held note.
        if (b >= 4 && b < 8)
            for (int e = 0; e < 8; ++e)
                if (lead[b - 4][e] > 0)
                    notes.push_back({t0 + e * beat / 2, (e == 0 || e == 4) ? beat * 0.9f : beat * 0.45f, lead[b - 4][e],
                                     0.14f, Inst::Lead});
    }
    Buf out = Render(notes, 40 * beat, 0x42415454, 0.22f, true);
    Drive(out, 1.4f);
    Normalize(out, 0.72f);
    return out;
}

Buf SuccessSting() {
    std::vector<Note> notes;
    const float fan[4] = {72, 76, 79, 84};
    for (int i = 0; i < 3; ++i) notes.push_back({i * 0.14f, 0.13f, fan[i], 0.3f, Inst::Lead});
    // The chord lands at 0.42 s, just where a fourth 0.14 s step would fall, so the run leads
    // straight into it.
    notes.push_back({0.42f, 1.2f, 84, 0.32f, Inst::Lead});
    for (float t : {60.0f, 64.0f, 67.0f, 72.0f}) notes.push_back({0.42f, 1.6f, t, 0.18f, Inst::Pad});
    notes.push_back({0.42f, 1.4f, 48, 0.5f, Inst::Bass});
    notes.push_back({0.42f, 0, 0, 0.5f, Inst::Kick});
    notes.push_back({0.42f, 0, 0, 0.4f, Inst::Snare});
    for (int i = 0; i < 5; ++i) notes.push_back({0.42f + i * 0.1f, 0, fan[i % 4] + 12, 0.12f, Inst::Bell});
    Buf out = Render(notes, 3.0f, 0x57494E, 0.3f, false);
    // The trim comes last because its silence threshold is an absolute level and only means the
    // same thing once the peak is fixed.
    FadeOut(out, 0.5f);
    Normalize(out, 0.8f);
    TrimTail(out);
    return out;
}

Buf FailSting() {
    std::vector<Note> notes;
    const float down[3] = {69, 65, 62};
    for (int i = 0; i < 3; ++i) notes.push_back({i * 0.35f, 0.33f, down[i], 0.26f, Inst::Lead});
    // Note 61 sits a semitone below the D that the run was heading for and rubs against the D
    // minor chord, so the phrase ends unresolved.
    notes.push_back({1.05f, 1.6f, 61, 0.24f, Inst::Lead});
    for (float t : {50.0f, 53.0f, 57.0f}) notes.push_back({1.05f, 1.8f, t, 0.2f, Inst::Pad});
    notes.push_back({1.05f, 1.6f, 38, 0.5f, Inst::Bass});
    notes.push_back({1.05f, 0, 45, 0.6f, Inst::Tom});
    notes.push_back({1.05f, 0, 0, 0.5f, Inst::Kick});
    Buf out = Render(notes, 3.2f, 0x4C4F5345, 0.35f, false);
    FadeOut(out, 0.6f);
    Normalize(out, 0.8f);
    TrimTail(out);
    return out;
}

} // namespace

void AddMusic(std::vector<SoundDef>& out) {
    out.push_back({"music/menu_loop.ogg", MenuLoop});
    out.push_back({"music/battle_loop.ogg", BattleLoop});
    out.push_back({"music/success_sting.ogg", SuccessSting});
    out.push_back({"music/fail_sting.ogg", FailSting});
}

} // namespace sfx
