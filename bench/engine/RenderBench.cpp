// Render submission costs: the headless draw-list build and the CPU side of submitting a frame of
// about 300 objects at 1280x720 to GL (offscreen), with draw calls and state changes per frame.
#include "BenchWindow.h"
#include "engine/core/Core.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderStats.h"
#include "engine/render/gl/GLBackend.h"
#include "engine/render/gl/GLFunctions.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>

namespace {

constexpr int kObjects = 300;

// A level's worth of props: 300 objects over four meshes and a dozen materials (two of them
// transparent), laid out around and in front of the camera so some fall outside the view.
Camera* BuildScene() {
    Engine::Reset();
    Screen::SetSize(1280, 720);
    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->transform()->SetPosition(Vector3(0, 1.7f, -5));
    auto* camera = cam->AddComponent<Camera>();
    camera->clearFlags = CameraClearFlags::SolidColor;
    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetRotation(Quaternion::Euler(50, -30, 0));
    sun->AddComponent<Light>()->type = LightType::Directional;

    const std::shared_ptr<Mesh> meshes[] = {Mesh::Box(), Mesh::Sphere(), Mesh::Cylinder(), Mesh::Capsule()};
    std::vector<std::shared_ptr<Material>> materials;
    for (int i = 0; i < 12; ++i) {
        auto m = std::make_shared<Material>(i < 10 ? "Standard" : "Transparent");
        m->setColor(Color::HSVToRGB(float(i) / 12.0f, 0.7f, 0.9f));
        if (i >= 10) m->setColor(Color(0.6f, 0.8f, 1, 0.4f));
        materials.push_back(m);
    }
    for (int i = 0; i < kObjects; ++i) {
        GameObject* go = GameObject::Create("Prop");
        float x = float(i % 20) * 2.0f - 19, z = float(i / 20) * 3.0f + 2;
        go->transform()->SetPosition(Vector3(x, 0.5f + float(i % 3) * 0.5f, z));
        go->transform()->SetRotation(Quaternion::Euler(0, float(i * 37 % 360), 0));
        auto* r = go->AddComponent<MeshRenderer>();
        r->mesh = meshes[i % 4];
        r->SetSharedMaterial(materials[size_t(i * 7 % 12)]);
    }
    Engine::Step(1.0 / 60);
    return camera;
}

void BM_RenderDrawListBuild(benchmark::State& state) {
    Camera* camera = BuildScene();
    DrawList list;
    for (auto _ : state) {
        list.Build(CameraView::From(*camera), Renderer::Enabled());
        benchmark::DoNotOptimize(list.items.data());
    }
    state.counters["objects"] = kObjects;
    state.counters["draws"] = double(list.items.size());
    state.counters["state_changes"] = DrawList::CountStateChanges(list.items);
    Engine::Reset();
}
BENCHMARK(BM_RenderDrawListBuild)->Unit(benchmark::kMicrosecond);

// Building the list and submitting it, as one camera's share of a frame; the GPU's own work
// (llvmpipe rasterising on its threads) is waited for outside the timing.
void BM_RenderSubmitFrame(benchmark::State& state) {
    if (!bench::OpenWindow(state)) return;
    Camera* camera = BuildScene();
    DrawList list;
    RenderStats stats;
    for (auto _ : state) {
        stats = RenderStats();
        CameraView view = CameraView::From(*camera);
        list.Build(view, Renderer::Enabled());
        gl_backend::SubmitCamera(view, list, stats, false);
        state.PauseTiming();
        gl_backend::WaitForGpu();
        state.ResumeTiming();
    }
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["state_changes"] = stats.stateChanges;
    Engine::Reset();
    Window::Close();
}
BENCHMARK(BM_RenderSubmitFrame)->Unit(benchmark::kMicrosecond);

// The same with every GL call doing nothing: the backend's own share of the submission, apart
// from the driver (llvmpipe shades vertices inside the draw calls on this thread).
void BM_RenderSubmitFrameWithoutDriver(benchmark::State& state) {
    if (!bench::OpenWindow(state)) return;
    Camera* camera = BuildScene();
    DrawList list;
    RenderStats stats;
    glfn::UseNullDriver(true);
    for (auto _ : state) {
        stats = RenderStats();
        CameraView view = CameraView::From(*camera);
        list.Build(view, Renderer::Enabled());
        gl_backend::SubmitCamera(view, list, stats, false);
    }
    glfn::UseNullDriver(false);
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["state_changes"] = stats.stateChanges;
    Engine::Reset();
    Window::Close();
}
BENCHMARK(BM_RenderSubmitFrameWithoutDriver)->Unit(benchmark::kMicrosecond);

// The whole frame the render hook draws: clears, lights, the camera, billboards and canvases.
void BM_RenderWholeFrameCpu(benchmark::State& state) {
    if (!bench::OpenWindow(state)) return;
    BuildScene();
    for (auto _ : state) {
        gl_backend::RenderFrame();
        state.PauseTiming();
        gl_backend::WaitForGpu();
        state.ResumeTiming();
    }
    state.counters["draw_calls"] = RenderStats::last().drawCalls;
    state.counters["state_changes"] = RenderStats::last().stateChanges;
    Engine::Reset();
    Window::Close();
}
BENCHMARK(BM_RenderWholeFrameCpu)->Unit(benchmark::kMicrosecond);

// What llvmpipe's drawing costs the main thread apart from the engine: a camera clearing the
// window and one lit plane in front of it covering the same pixels at any triangle count
// (range(0): subdivisions a side, 2 triangles each; 0: no plane, an empty frame). Each frame is
// drawn with its swap (the rasteriser's threads waited for outside the timing) and again with
// every GL call doing nothing; the counters give both and the triangles drawn.
void BM_RenderFrameByTriangles(benchmark::State& state) {
    if (!bench::OpenWindow(state)) return;
    Engine::Reset();
    Screen::SetSize(1280, 720);
    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->transform()->SetPosition(Vector3(0, 3, -12));
    cam->transform()->SetRotation(Quaternion::Euler(20, 0, 0));
    cam->AddComponent<Camera>()->clearFlags = CameraClearFlags::SolidColor;
    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetRotation(Quaternion::Euler(50, -30, 0));
    sun->AddComponent<Light>()->type = LightType::Directional;
    const int subdivisions = static_cast<int>(state.range(0));
    if (subdivisions > 0) {
        auto* r = GameObject::Create("Ground")->AddComponent<MeshRenderer>();
        r->mesh = Mesh::Plane(24, subdivisions);
        r->SetSharedMaterial(std::make_shared<Material>("Standard"));
    }
    Engine::Step(1.0 / 60);
    using Clock = std::chrono::steady_clock;
    auto ms = [](Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); };
    double drawn = 0, null = 0;
    int frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        null += bench::NullDriverFrameMs();
        state.ResumeTiming();
        const Clock::time_point d0 = Clock::now();
        gl_backend::RenderFrame();
        Window::Present();
        drawn += ms(Clock::now() - d0);
        state.PauseTiming();
        gl_backend::WaitForGpu();
        ++frames;
        state.ResumeTiming();
    }
    if (frames > 0) {
        state.counters["drawn_ms"] = drawn / frames;
        state.counters["null_driver_ms"] = null / frames;
        state.counters["triangles"] = RenderStats::last().triangles;
    }
    Engine::Reset();
    Window::Close();
}
BENCHMARK(BM_RenderFrameByTriangles)
    ->ArgName("subdivisions")
    ->Arg(0)
    ->Arg(50)
    ->Arg(158)
    ->Arg(224)
    ->Arg(316)
    ->Unit(benchmark::kMicrosecond);

} // namespace
