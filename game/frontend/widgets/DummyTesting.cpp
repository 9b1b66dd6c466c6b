// The parallax scroll follower.
#include "game/frontend/widgets/DummyTesting.h"

#include "engine/platform/Application.h"
#include "engine/ui/ScrollRect.h"

namespace {
// Overwrites its own scroll velocity each frame with a fraction of the other view's: 1000 becomes
// 425.
constexpr float kParallax = 0.425f;
constexpr int kFrameRate = 60;
} // namespace

void DummyTesting::Reflect(ClassBuilder<DummyTesting>& c) {
    c.Field("Other", &DummyTesting::Other);
    c.Field("CanGiveVelocity", &DummyTesting::CanGiveVelocity);
}

// Applies to the whole application, not just this view, and is set again on every enable.
void DummyTesting::OnEnable() { Application::setTargetFrameRate(kFrameRate); }

void DummyTesting::Update() {
    auto* own = GetComponent<ScrollRect>();
    if (!own || !Other) return;
    own->velocity = Other->velocity * kParallax;
}
