// Audio costs: a frame of the loopback mix with many voices playing, and decoding a music file.
#include "engine/audio/Audio.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

std::shared_ptr<AudioClip> Tone(float seconds) {
    std::vector<float> s(static_cast<size_t>(seconds * 22050));
    for (size_t i = 0; i < s.size(); ++i) s[i] = 0.3f * std::sin(static_cast<float>(i) * 0.07f);
    return AudioClip::Create("tone", s, 1, 22050);
}

// One 60 Hz frame: the listener and every source synced, the frame's audio rendered.
void BM_AudioFrameWithVoices(benchmark::State& state) {
    Engine::Reset();
    auto clip = Tone(30);
    GameObject::Create("Ears")->AddComponent<AudioListener>();
    for (int i = 0; i < state.range(0); ++i) {
        auto* s = GameObject::Create("Source")->AddComponent<AudioSource>();
        s->clip = clip;
        s->loop = true;
        s->spatialBlend = i % 2 ? 1.0f : 0.0f;
        s->transform()->SetPosition(Vector3(static_cast<float>(i % 7), 0, static_cast<float>(i)));
        s->Play();
    }
    for (auto _ : state) Engine::Step(1.0 / 60);
    Engine::Reset();
}
BENCHMARK(BM_AudioFrameWithVoices)->Arg(0)->Arg(8)->Arg(32)->Arg(64);

// The 20 s battle loop, from Ogg Vorbis to samples.
void BM_AudioDecodeMusic(benchmark::State& state) {
    const std::string path = std::string(HARROW_ASSET_DIR) + "/sounds/music/battle_loop.ogg";
    for (auto _ : state) benchmark::DoNotOptimize(AudioClip::LoadFile(path));
}
BENCHMARK(BM_AudioDecodeMusic)->Unit(benchmark::kMillisecond);

} // namespace
