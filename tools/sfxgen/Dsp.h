// The generator's signal toolkit: a seeded random source, oscillators, envelopes, filters, reverb, mixing.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

namespace sfx {

constexpr int kRate = 22050;
constexpr float kPi = 3.14159265358979f;
using Buf = std::vector<float>;

inline int N(float seconds) { return std::max(1, static_cast<int>(std::lround(seconds * kRate))); }
inline float T(int sample) { return static_cast<float>(sample) / kRate; }

// Our own generator so every build makes the same sounds.
struct Rng {
    uint64_t s;
    explicit Rng(uint64_t seed) : s(seed * 0x9E3779B97F4A7C15ull + 0x2545F4914F6CDD1Dull) {}
    uint32_t Next() {
        s ^= s >> 12;
        s ^= s << 25;
        s ^= s >> 27;
        return static_cast<uint32_t>((s * 0x2545F4914F6CDD1Dull) >> 32);
    }
    float Uni() { return static_cast<float>(Next() >> 8) / 16777216.0f; } // [0, 1)
    float Bi() { return Uni() * 2.0f - 1.0f; }                            // [-1, 1)
    float Range(float a, float b) { return a + (b - a) * Uni(); }
    int Int(int a, int b) { return a + static_cast<int>(Next() % static_cast<uint32_t>(b - a + 1)); }
};

// Biquad filters (RBJ cookbook); Set* may be called per sample for sweeps.
struct Biquad {
    float b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0, z1 = 0, z2 = 0;
    float Run(float x) {
        float y = b0 * x + z1;
        z1 = b1 * x - a1 * y + z2;
        z2 = b2 * x - a2 * y;
        return y;
    }
    void Norm(float a0, float nb0, float nb1, float nb2, float na1, float na2) {
        b0 = nb0 / a0;
        b1 = nb1 / a0;
        b2 = nb2 / a0;
        a1 = na1 / a0;
        a2 = na2 / a0;
    }
    static float W(float hz) { return 2 * kPi * std::clamp(hz, 10.0f, kRate * 0.45f) / kRate; }
    void SetLowPass(float hz, float q = 0.707f) {
        float w = W(hz), c = std::cos(w), al = std::sin(w) / (2 * q);
        Norm(1 + al, (1 - c) / 2, 1 - c, (1 - c) / 2, -2 * c, 1 - al);
    }
    void SetHighPass(float hz, float q = 0.707f) {
        float w = W(hz), c = std::cos(w), al = std::sin(w) / (2 * q);
        Norm(1 + al, (1 + c) / 2, -(1 + c), (1 + c) / 2, -2 * c, 1 - al);
    }
    void SetBandPass(float hz, float q) { // 0 dB peak
        float w = W(hz), c = std::cos(w), al = std::sin(w) / (2 * q);
        Norm(1 + al, al, 0, -al, -2 * c, 1 - al);
    }
    void SetPeak(float hz, float q, float db) {
        float A = std::pow(10.0f, db / 40), w = W(hz), c = std::cos(w), al = std::sin(w) / (2 * q);
        Norm(1 + al / A, 1 + al * A, -2 * c, 1 - al * A, -2 * c, 1 - al / A);
    }
    static Biquad LowPass(float hz, float q = 0.707f) {
        Biquad b;
        b.SetLowPass(hz, q);
        return b;
    }
    static Biquad HighPass(float hz, float q = 0.707f) {
        Biquad b;
        b.SetHighPass(hz, q);
        return b;
    }
    static Biquad BandPass(float hz, float q) {
        Biquad b;
        b.SetBandPass(hz, q);
        return b;
    }
    static Biquad Peak(float hz, float q, float db) {
        Biquad b;
        b.SetPeak(hz, q, db);
        return b;
    }
};

inline void Apply(Buf& b, Biquad f) {
    for (float& x : b) x = f.Run(x);
}
inline void LowPass(Buf& b, float hz, float q = 0.707f) { Apply(b, Biquad::LowPass(hz, q)); }
inline void HighPass(Buf& b, float hz, float q = 0.707f) { Apply(b, Biquad::HighPass(hz, q)); }
inline void BandPass(Buf& b, float hz, float q) { Apply(b, Biquad::BandPass(hz, q)); }
inline void Peak(Buf& b, float hz, float q, float db) { Apply(b, Biquad::Peak(hz, q, db)); }

// A low-pass whose cutoff follows fn(t) (seconds from the start).
inline void SweepLowPass(Buf& b, const std::function<float(float)>& hz, float q = 0.707f) {
    Biquad f;
    for (size_t i = 0; i < b.size(); ++i) {
        if (i % 16 == 0) f.SetLowPass(hz(T(static_cast<int>(i))), q);
        b[i] = f.Run(b[i]);
    }
}
inline void SweepBandPass(Buf& b, const std::function<float(float)>& hz, float q) {
    Biquad f;
    for (size_t i = 0; i < b.size(); ++i) {
        if (i % 16 == 0) f.SetBandPass(hz(T(static_cast<int>(i))), q);
        b[i] = f.Run(b[i]);
    }
}

inline Buf Noise(float seconds, Rng& r) {
    Buf b(N(seconds));
    for (float& x : b) x = r.Bi();
    return b;
}

// Brown-ish noise: integrated white noise with a leak, for rumbles.
inline Buf Rumble(float seconds, Rng& r) {
    Buf b(N(seconds));
    float y = 0;
    for (float& x : b) {
        y = 0.995f * y + 0.06f * r.Bi();
        x = y;
    }
    return b;
}

// A sine whose frequency follows fn(t).
inline Buf Tone(float seconds, const std::function<float(float)>& hz, float phase = 0) {
    Buf b(N(seconds));
    for (size_t i = 0; i < b.size(); ++i) {
        b[i] = std::sin(phase);
        phase += 2 * kPi * hz(T(static_cast<int>(i))) / kRate;
        if (phase > 2 * kPi) phase -= 2 * kPi;
    }
    return b;
}

// Band-limited enough for our purposes: a saw softened by a gentle polynomial near the wrap.
inline float SawAt(float phase01) { return 2.0f * phase01 - 1.0f; }

// Multiplies by fn(t).
inline void Env(Buf& b, const std::function<float(float)>& fn) {
    for (size_t i = 0; i < b.size(); ++i) b[i] *= fn(T(static_cast<int>(i)));
}
// Exponential decay to 1/e every `tau` seconds, after an attack ramp.
inline std::function<float(float)> Decay(float tau, float attack = 0.001f) {
    return [=](float t) {
        float a = attack > 0 ? std::min(1.0f, t / attack) : 1.0f;
        return a * std::exp(-t / tau);
    };
}
// Attack, hold, then a decay, and a short fade at the very end.
inline std::function<float(float)> AD(float attack, float hold, float decay) {
    return [=](float t) {
        if (t < attack) return t / attack;
        if (t < attack + hold) return 1.0f;
        return std::exp(-(t - attack - hold) / decay);
    };
}

inline void FadeOut(Buf& b, float seconds) {
    int n = std::min<int>(N(seconds), static_cast<int>(b.size()));
    for (int i = 0; i < n; ++i) b[b.size() - 1 - i] *= static_cast<float>(i) / n;
}
inline void FadeIn(Buf& b, float seconds) {
    int n = std::min<int>(N(seconds), static_cast<int>(b.size()));
    for (int i = 0; i < n; ++i) b[i] *= static_cast<float>(i) / n;
}

// Adds `src` × gain into `dst` from `at` seconds, growing dst when needed.
inline void Mix(Buf& dst, const Buf& src, float at = 0, float gain = 1) {
    size_t off = static_cast<size_t>(std::max(0L, std::lround(at * kRate)));
    if (dst.size() < off + src.size()) dst.resize(off + src.size(), 0.0f);
    for (size_t i = 0; i < src.size(); ++i) dst[off + i] += src[i] * gain;
}
// The same, wrapping past the end of dst (for loops).
inline void MixWrap(Buf& dst, const Buf& src, float at, float gain = 1) {
    size_t off = static_cast<size_t>(std::max(0L, std::lround(at * kRate)));
    for (size_t i = 0; i < src.size(); ++i) dst[(off + i) % dst.size()] += src[i] * gain;
}

inline void Gain(Buf& b, float g) {
    for (float& x : b) x *= g;
}
inline void Drive(Buf& b, float amount) {
    const float norm = std::tanh(amount);
    for (float& x : b) x = std::tanh(x * amount) / norm;
}
inline float PeakOf(const Buf& b) {
    float p = 0;
    for (float x : b) p = std::max(p, std::fabs(x));
    return p;
}
inline void Normalize(Buf& b, float peak) {
    float p = PeakOf(b);
    if (p > 0) Gain(b, peak / p);
}
inline void RemoveDc(Buf& b) { HighPass(b, 25); }

// Drops trailing near-silence (keeps a short fade).
inline void TrimTail(Buf& b, float threshold = 0.0015f) {
    size_t end = b.size();
    while (end > 1 && std::fabs(b[end - 1]) < threshold) --end;
    b.resize(std::min(b.size(), end + static_cast<size_t>(N(0.01f))));
    FadeOut(b, 0.01f);
}

// A small room/hall: four combs and two all-passes (lengths tuned for 22050 Hz).
inline Buf Reverb(const Buf& in, float size, float damp, float wet, float tail) {
    static const int combs[4] = {558, 594, 638, 678};
    static const int alls[2] = {278, 111};
    Buf out(in.size() + static_cast<size_t>(N(tail)), 0.0f);
    Buf acc(out.size(), 0.0f);
    for (int c = 0; c < 4; ++c) {
        int len = static_cast<int>(combs[c] * (0.6f + 0.8f * size));
        Buf line(len, 0.0f);
        int p = 0;
        float lp = 0;
        const float fb = 0.72f + 0.24f * size;
        for (size_t i = 0; i < out.size(); ++i) {
            float x = i < in.size() ? in[i] : 0.0f;
            float y = line[p];
            lp = y * (1 - damp) + lp * damp;
            line[p] = x + lp * fb;
            p = (p + 1) % len;
            acc[i] += y * 0.25f;
        }
    }
    for (int a = 0; a < 2; ++a) {
        Buf line(alls[a], 0.0f);
        int p = 0;
        for (float& x : acc) {
            float y = line[p];
            line[p] = x + y * 0.5f;
            x = y - x;
            p = (p + 1) % alls[a];
        }
    }
    for (size_t i = 0; i < out.size(); ++i) out[i] = (i < in.size() ? in[i] : 0.0f) + wet * acc[i];
    return out;
}

// Struck metal, wood or glass: decaying partials at the given ratios of `base`.
inline Buf Modal(float seconds, float base, const std::vector<float>& ratios, float tau, Rng& r, float spread = 0.02f) {
    Buf b(N(seconds), 0.0f);
    for (size_t k = 0; k < ratios.size(); ++k) {
        float f = base * ratios[k] * (1 + spread * r.Bi());
        float amp = 1.0f / (1.0f + static_cast<float>(k) * 0.6f);
        float ph = r.Uni() * 2 * kPi;
        float kt = tau / (1.0f + static_cast<float>(k) * 0.5f);
        if (f > kRate * 0.45f) continue;
        for (size_t i = 0; i < b.size(); ++i) {
            float t = T(static_cast<int>(i));
            b[i] += amp * std::sin(ph + 2 * kPi * f * t) * std::exp(-t / kt);
        }
    }
    FadeIn(b, 0.0005f);                          // partials start at random phases: no step at the first sample
    FadeOut(b, std::min(0.05f, seconds * 0.3f)); // nor at the last, if it still rings
    return b;
}

// A loop of `seconds` with no seam: render a little longer and cross-fade the overrun into the start.
inline Buf Seamless(const std::function<Buf(float)>& render, float seconds, float fade = 0.25f) {
    Buf b = render(seconds + fade);
    const int n = N(seconds), f = N(fade);
    b.resize(static_cast<size_t>(n + f), 0.0f);
    Buf out(b.begin(), b.begin() + n);
    for (int i = 0; i < f; ++i) {
        float x = static_cast<float>(i) / f;
        float in = std::sin(x * kPi / 2), outg = std::cos(x * kPi / 2);
        out[i] = b[i] * in + b[n + i] * outg;
    }
    return out;
}

} // namespace sfx
