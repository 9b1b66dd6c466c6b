// Frame costs of the UI: a level HUD's layout, events and draw lists, text rebuilds, and raycasts.
#include "engine/core/Core.h"
#include "engine/input/Input.h"
#include "engine/render/CanvasDrawList.h"
#include "engine/ui/UI.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

RectTransform* Place(GameObject* go, Transform* parent, Vector2 corner, Vector2 size) {
    go->transform()->SetParent(parent, false);
    auto* rt = go->AddComponent<RectTransform>();
    rt->SetAnchorMin(Vector2());
    rt->SetAnchorMax(Vector2());
    rt->SetPivot(Vector2());
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(corner);
    return rt;
}

struct Hud {
    std::vector<Text*> counters;
};

// A level HUD: a scaled canvas, 20 panels of 8 icons (160 images), 30 labels, 20 buttons and the
// touch controls, about what the level scene shows at once.
Hud BuildHud() {
    Engine::Reset();
    Hud hud;
    GameObject* root = GameObject::Create("HudCanvas");
    root->AddComponent<Canvas>();
    auto* scaler = root->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = Vector2(1280, 720);
    for (int p = 0; p < 20; ++p) {
        GameObject* panel = GameObject::Create("Panel" + std::to_string(p));
        Place(panel, root->transform(), Vector2(float(p % 5) * 250, float(p / 5) * 170), Vector2(240, 160));
        panel->AddComponent<Image>()->type = Image::Type::Sliced;
        for (int i = 0; i < 8; ++i) {
            GameObject* icon = GameObject::Create("Icon");
            Place(icon, panel->transform(), Vector2(float(i % 4) * 60, float(i / 4) * 80), Vector2(50, 70));
            auto* img = icon->AddComponent<Image>();
            img->type = Image::Type::Filled;
            img->fillAmount = 0.1f * float(i + 1);
        }
    }
    for (int t = 0; t < 30; ++t) {
        GameObject* label = GameObject::Create("Label");
        Place(label, root->transform(), Vector2(float(t % 6) * 200, 600 + float(t / 6) * 20), Vector2(190, 20));
        auto* text = label->AddComponent<Text>();
        text->text = "Ammo : " + std::to_string(t * 7);
        hud.counters.push_back(text);
    }
    for (int b = 0; b < 20; ++b) {
        GameObject* button = GameObject::Create("Button");
        Place(button, root->transform(), Vector2(float(b) * 60, 680), Vector2(50, 40));
        button->AddComponent<Image>();
        button->AddComponent<Button>();
    }
    GameObject* stick = GameObject::Create("Stick");
    Place(stick, root->transform(), Vector2(0, 0), Vector2(400, 400));
    stick->AddComponent<Image>()->color = Color(1, 1, 1, 0);
    stick->AddComponent<TouchStick>();
    GameObject* pad = GameObject::Create("Pad");
    Place(pad, root->transform(), Vector2(640, 0), Vector2(640, 720));
    pad->AddComponent<Image>()->color = Color(1, 1, 1, 0);
    pad->AddComponent<TouchPad>();
    Engine::Step(1.0 / 60);
    return hud;
}

// A whole frame of a HUD where nothing changes: layout, raycast targets and draw lists, no rebuilds.
void BM_HudFrameStill(benchmark::State& state) {
    BuildHud();
    for (auto _ : state) Engine::Step(1.0 / 60);
    state.counters["draw_vertices"] = double(
        CanvasDrawQueue::Lists().empty() ? 0 : CanvasDrawQueue::Lists()[0].vertices.size());
    Engine::Reset();
}
BENCHMARK(BM_HudFrameStill)->Unit(benchmark::kMicrosecond);

// The same with two fingers on the controls and every counter's text changing each frame.
void BM_HudFrameBusy(benchmark::State& state) {
    Hud hud = BuildHud();
    int frame = 0;
    Input::SetTouch(0, Vector2(200, 200), true);
    Input::SetTouch(1, Vector2(900, 300), true);
    for (auto _ : state) {
        ++frame;
        Input::SetTouch(0, Vector2(200.0f + float(frame % 50), 200), true);
        Input::SetTouch(1, Vector2(900.0f + float(frame % 30), 300), true);
        for (size_t i = 0; i < hud.counters.size(); ++i)
            hud.counters[i]->text = "Ammo : " + std::to_string((frame + int(i)) % 120);
        Engine::Step(1.0 / 60);
    }
    Engine::Reset();
}
BENCHMARK(BM_HudFrameBusy)->Unit(benchmark::kMicrosecond);

// One raycast through the HUD (about 230 targets).
void BM_Raycast(benchmark::State& state) {
    BuildHud();
    std::vector<RaycastResult> hits;
    float x = 0;
    for (auto _ : state) {
        x = x > 1200 ? 0 : x + 7;
        EventSystem::RaycastAll(Vector2(x, 300), hits);
        benchmark::DoNotOptimize(hits.data());
    }
    Engine::Reset();
}
BENCHMARK(BM_Raycast)->Unit(benchmark::kMicrosecond);

// Laying out and building one 40-character label from scratch.
void BM_TextRebuild(benchmark::State& state) {
    BuildHud();
    Text* text = Object::FindObjectOfType<Text>();
    text->GetComponent<RectTransform>()->SetSizeDelta(Vector2(400, 100));
    int n = 0;
    for (auto _ : state) {
        text->text = "Enemies killed: " + std::to_string(n++) + " of the module's wave";
        benchmark::DoNotOptimize(text->GetMesh().currentVertCount());
    }
    Engine::Reset();
}
BENCHMARK(BM_TextRebuild)->Unit(benchmark::kMicrosecond);

} // namespace
