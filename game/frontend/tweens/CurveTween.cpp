// The curve tweens' shared frame step and restart rules.
#include "game/frontend/tweens/CurveTween.h"

#include "engine/ui/Graphic.h"

#include <algorithm>

// Runs a progress counter from 0 to 1 and lets the derived tweens supply what moves. Start and
// later enables go through Restart, which sets the start state; Update then feeds curve values to
// MoveToward, which works from the current value, so successive fractions compound. Once progress
// reaches 1, only Finished runs.
void CurveTween::Reflect(ClassBuilder<CurveTween>& c) {
    c.Field("curve", &CurveTween::curve);
    c.Field("speed", &CurveTween::speed);
    c.Field("targetToReach", &CurveTween::targetToReach);
    c.Field("currentPosition", &CurveTween::currentPosition);
    c.Field("incrementStep", &CurveTween::incrementStep);
    c.Field("thisTransform", &CurveTween::thisTransform);
    c.Field("QuickSlideOnEnable", &CurveTween::QuickSlideOnEnable);
    c.Field("quickSlideDistance", &CurveTween::quickSlideDistance);
    c.Field("first_time", &CurveTween::first_time);
}

void CurveTween::Awake() {
    if (!thisTransform) thisTransform = transform();
}

void CurveTween::Start() {
    // OnEnable skips its restart until first_time is cleared here, so the first showing restarts
    // once, with firstStart true.
    Restart(true);
    first_time = false;
}

void CurveTween::OnEnable() {
    if (!first_time) Restart(false);
}

void CurveTween::Restart(bool firstStart) {
    OnRestart(firstStart);
    // OnRestart has already run by now, so without quick slide the hooks reset but progress stays:
    // a finished tween goes straight to Finished on its next frame.
    if (!QuickSlideOnEnable) return;
    ApplyStartState(firstStart);
    incrementStep = 0;
}

float CurveTween::CurveAt(float t) const { return std::clamp(curve.Evaluate(t), 0.0f, 1.0f); }

float CurveTween::PauseFraction(float progress) const { return std::clamp(progress, 0.0f, 1.0f); }

void CurveTween::Update() {
    if (incrementStep >= 1) {
        Finished();
        return;
    }
    if (Frozen()) return;
    // A paused frame falls through to the normal step as well, so progress still grows when
    // deltaTime is 0: a step of 0.025 needs about 40 frames.
    if (Time::timeScale() <= PauseThreshold()) {
        incrementStep += PauseStep();
        MoveToward(PauseFraction(incrementStep));
    }
    MoveToward(CurveAt(incrementStep));
    incrementStep += ProgressPerFrame();
    AfterStep();
}

void CurveTween::ShowAll(const std::vector<Ref<GameObject>>& objects, bool on) {
    for (const Ref<GameObject>& o : objects)
        if (o) o->SetActive(on);
}

void CurveTween::FadeStart(Graphic* g, Color& initial, Color& target, float startAlpha, float endAlpha) {
    if (!g) return;
    // Both colours start from the graphic's current one, so only alpha differs between them.
    initial = target = g->color;
    initial.a = startAlpha;
    target.a = endAlpha;
    g->color = initial;
}

void CurveTween::FadeStep(Graphic* g, const Color& target, float fraction) {
    if (g) g->color = Color::Lerp(g->color, target, fraction);
}
