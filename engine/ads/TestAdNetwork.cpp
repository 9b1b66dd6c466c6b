// The built-in test network: answers on a real-time clock, pumped once a frame after the UI has
// read the pointers, and draws the ad on screen with the immediate-mode GUI over every canvas.
#include "engine/ads/TestAdNetwork.h"

#include "engine/core/Core.h"
#include "engine/input/InputBindings.h"
#include "engine/platform/Screen.h"
#include "engine/ui/GUI.h"
#include "engine/ui/internal/UISystem.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <map>
#include <optional>

namespace {

// A listener as the network holds it: the answer finds it gone once it was destroyed (an engine
// object counts as gone from the moment it is destroyed, before its memory goes).
template <typename L> class Held {
public:
    Held() = default;
    // The listener must be alive here, since its token is read and its type examined. A null
    // listener is allowed and makes get() return null, so callers need no check of their own
    // before holding one.
    explicit Held(L* l) : listener_(l) {
        if (!l) return;
        token_ = l->AdLifeToken();
        if (auto* o = dynamic_cast<Object*>(l)) {
            object_ = o;
            isObject_ = true;
        }
    }
    L* get() const {
        // The token is tested before the raw pointer is handed out, as the pointer itself can't
        // show that its target has gone.
        if (!listener_ || token_.expired()) return nullptr;
        if (isObject_ && !object_.get()) return nullptr;
        return listener_;
    }

private:
    L* listener_ = nullptr;
    std::weak_ptr<const char> token_;
    Ref<Object> object_;
    // Tells a plain listener, whose object_ is empty from the start, from an engine object whose
    // reference has since gone null.
    bool isObject_ = false;
};

// An answer waiting for its time. due is measured on State::clock, and seq is the order of asking,
// which settles ties.
struct Pending {
    double due = 0;
    uint64_t seq = 0;
    std::function<void()> deliver;
};

struct Showing {
    std::string placement;
    bool rewarded = false;
    float elapsed = 0;
    TestAdNetwork::ShowOutcome outcome = TestAdNetwork::ShowOutcome::Player;
    Held<AdShowListener> listener;
};

struct State {
    double clock = 0;
    uint64_t seq = 0;
    std::vector<Pending> queue;
    bool initialized = false;
    std::string gameId;
    bool testMode = false;
    // True from a successful load until a show uses the ad up.
    std::map<std::string, bool> loaded;
    std::map<std::string, TestAdNetwork::Placement> scripts;
    TestAdNetwork::Settings settings;
    std::optional<Showing> showing;
};

// Built on the first call, so it is ready even for code that runs during static initialization.
State& S() {
    static State s;
    return s;
}

// Even a delay of 0 goes through the queue, which is what keeps listeners from being called inside
// the request itself. With the clock at 2.0, a delay of 0.5 falls due at 2.5; a negative delay
// counts as 0.
void Later(double delay, std::function<void()> deliver) {
    State& s = S();
    s.queue.push_back(Pending{s.clock + std::max(0.0, delay), s.seq++, std::move(deliver)});
}

// The two switches must change together: one is for the UI, the other for the game's input
// bindings.
void SetModal(bool on) {
    UISystem::SetModalOverlay(on);
    InputBindings::SetSuspended(on);
}

// --- Layout, in GUI coordinates (pixels from the top-left, y down). ---

float ButtonSize() { return std::max(64.0f, float(Screen::height()) * 0.11f); }

// On a 1280x720 screen the button is 79.2 pixels wide (11% of the height), so x is 1280 - 79.2 -
// 24 = 1176.8.
Rect CloseRect() {
    const float b = ButtonSize();
    return Rect(float(Screen::width()) - b - 24, 24, b, b);
}

// Covers the close button's place, which works because the two are never shown together: skip
// needs the video unfinished, and a rewarded ad's close needs it over.
Rect SkipRect() {
    const float b = ButtonSize();
    return Rect(float(Screen::width()) - 3 * b - 24, 24, 3 * b, b);
}

// Flips y from GUI to pointer coordinates, which run upwards: at 1280x720 the close button's
// middle is 63.6 from the top and comes out as 656.4.
Vector2 Middle(const Rect& r) {
    return Vector2(r.x + r.width * 0.5f, float(Screen::height()) - (r.y + r.height * 0.5f));
}

bool VideoOver(const Showing& sh) { return sh.elapsed >= S().settings.videoSeconds; }

bool CloseShown(const Showing& sh) {
    return sh.rewarded ? VideoOver(sh) : sh.elapsed >= S().settings.closeButtonSeconds;
}

bool SkipShown(const Showing& sh) {
    return sh.rewarded && !VideoOver(sh) && sh.elapsed >= S().settings.skipButtonSeconds;
}

// The rectangle is flipped to match the pointers' upward y. Both press and release must lie inside
// it, so a finger that slides onto the button, or off it, does nothing.
bool Released(const Rect& guiRect) {
    const float h = float(Screen::height());
    const Rect r(guiRect.x, h - guiRect.y - guiRect.height, guiRect.width, guiRect.height);
    for (const UISystem::GuiPointer& p : UISystem::GuiReleases())
        if (r.Contains(p.press) && r.Contains(p.position)) return true;
    return false;
}

void Finish(AdShowCompletionState state) {
    State& s = S();
    if (!s.showing) return;
    // Copied out first, because the reset below destroys the showing that owns them.
    Held<AdShowListener> listener = s.showing->listener;
    const std::string placement = s.showing->placement;
    s.showing.reset();
    SetModal(false);
    Later(0, [listener, placement, state] {
        if (AdShowListener* l = listener.get()) l->OnShowComplete(placement, state);
    });
}

// The scripted outcome is tried before the taps, so a scripted ad ends by itself as soon as the
// matching button would appear. Any other outcome waits for the player.
void RunShowing(float dt) {
    State& s = S();
    if (!s.showing) return;
    Showing& sh = *s.showing;
    sh.elapsed += dt;
    using O = TestAdNetwork::ShowOutcome;
    // Finish destroys what sh refers to, so each call has to leave the function at once.
    if (sh.outcome == O::Skipped && SkipShown(sh)) return Finish(AdShowCompletionState::Skipped);
    if (sh.outcome == O::Completes && CloseShown(sh)) return Finish(AdShowCompletionState::Completed);
    if (SkipShown(sh) && Released(SkipRect())) return Finish(AdShowCompletionState::Skipped);
    if (CloseShown(sh) && Released(CloseRect())) return Finish(AdShowCompletionState::Completed);
}

void Deliver() {
    State& s = S();
    // Only what was asked before this pass: an answer asked for by an answer waits a frame.
    const uint64_t upTo = s.seq;
    // Due answers are moved out of the queue before the first one runs. A listener may ask for
    // more, and that push into s.queue would invalidate an iterator still walking it.
    std::vector<Pending> due;
    for (auto it = s.queue.begin(); it != s.queue.end();) {
        if (it->seq < upTo && it->due <= s.clock) {
            due.push_back(std::move(*it));
            it = s.queue.erase(it);
        } else {
            ++it;
        }
    }
    // Answers that come due in the same pass go out by due time, not by order of asking: one asked
    // second but due at 2.1 precedes one due at 2.5.
    std::stable_sort(due.begin(), due.end(),
                     [](const Pending& a, const Pending& b) { return a.due != b.due ? a.due < b.due : a.seq < b.seq; });
    for (Pending& p : due) p.deliver();
}

// --- Drawing. ---

void Panel(const Rect& r, const Color& background, const std::string& text = {}, int fontSize = 14,
           TextAnchor align = TextAnchor::MiddleCenter, const Color& textColor = Color::white()) {
    // This edits the shared skin in place, so every field used is set on each call, and Draw puts
    // the saved skin back afterwards.
    GUIStyle& box = GUI::skin().box;
    box.background = background;
    box.textColor = textColor;
    box.fontSize = fontSize;
    box.alignment = align;
    box.wordWrap = false;
    GUI::Box(r, text);
}

void Draw() {
    State& s = S();
    if (!s.showing) return;
    const Showing& sh = *s.showing;
    const GUISkin saved = GUI::skin();
    const Color savedColor = GUI::color();
    GUI::setColor(Color::white());
    const float w = float(Screen::width()), h = float(Screen::height());
    const int big = std::max(24, int(h * 0.13f)), mid = std::max(14, int(h * 0.045f));
    const Color ink(0.95f, 0.95f, 0.95f, 1), dim(0.62f, 0.66f, 0.7f, 1), accent(0.98f, 0.75f, 0.2f, 1);
    // The opaque full-screen panel must come first, since everything after it is drawn on top.
    Panel(Rect(0, 0, w, h), sh.rewarded ? Color(0.05f, 0.09f, 0.14f, 1) : Color(0.08f, 0.08f, 0.1f, 1));
    Panel(Rect(0, h * 0.28f, w, big * 1.3f), Color(0, 0, 0, 0), "TEST AD", big, TextAnchor::MiddleCenter, accent);
    const std::string kind = sh.rewarded ? "Rewarded video" : "Interstitial";
    Panel(Rect(0, h * 0.28f + big * 1.35f, w, mid * 1.6f), Color(0, 0, 0, 0), kind + "  -  " + sh.placement, mid,
          TextAnchor::MiddleCenter, dim);
    if (sh.rewarded) {
        const int left = TestAdNetwork::SecondsLeft();
        const std::string line = left > 0 ? "Reward in " + std::to_string(left) + " s" : "Reward earned";
        Panel(Rect(0, h * 0.62f, w, mid * 1.8f), Color(0, 0, 0, 0), line, mid, TextAnchor::MiddleCenter, ink);
        // The floor avoids dividing by zero when the video length is set to 0. At 15 of 30 seconds
        // done is 0.5, filling 448 of the bar's 896 pixels on a 1280-wide screen.
        const float length = std::max(0.01f, s.settings.videoSeconds);
        const float done = std::clamp(sh.elapsed / length, 0.0f, 1.0f);
        const Rect bar(w * 0.15f, h * 0.78f, w * 0.7f, std::max(8.0f, h * 0.02f));
        Panel(bar, Color(0.2f, 0.24f, 0.3f, 1));
        Panel(Rect(bar.x, bar.y, bar.width * done, bar.height), accent);
    }
    if (SkipShown(sh))
        Panel(SkipRect(), Color(0.2f, 0.2f, 0.24f, 0.95f), "SKIP  >>", mid, TextAnchor::MiddleCenter, ink);
    if (CloseShown(sh)) {
        Panel(CloseRect(), Color(0.2f, 0.2f, 0.24f, 0.95f), "X", int(ButtonSize() * 0.5f), TextAnchor::MiddleCenter,
              ink);
    } else if (!sh.rewarded) {
        // Rounded up: with the button due at 5 s and 3.2 s elapsed, 1.8 s remain and "2" is shown.
        const int wait = int(std::ceil(s.settings.closeButtonSeconds - sh.elapsed));
        Panel(CloseRect(), Color(0, 0, 0, 0), std::to_string(std::max(1, wait)), mid, TextAnchor::MiddleCenter, dim);
    }
    GUI::skin() = saved;
    GUI::setColor(savedColor);
}

// Initializing this constant is what registers the hooks; its value is not used.
[[maybe_unused]] const bool gHooked = [] {
    // After the UI has read this frame's pointers (950), so a tap on the ad is seen here.
    EngineHooks::Add(
        EnginePhase::Input, [] { TestAdNetwork::Pump(); }, 960);
    // Into the GUI list just before it is handed over (500), after every OnGUI of the last frame.
    EngineHooks::Add(
        EnginePhase::Render, [] { Draw(); }, 495);
    EngineHooks::Add(EnginePhase::Reset, [] { TestAdNetwork::Reset(); });
    return true;
}();

} // namespace

TestAdNetwork::Settings& TestAdNetwork::settings() { return S().settings; }
// An unknown id gets a default entry. The reference stays good while other ids are added, but not
// past Reset, which replaces the map.
TestAdNetwork::Placement& TestAdNetwork::Script(const std::string& placementId) { return S().scripts[placementId]; }

bool TestAdNetwork::IsRewardedPlacement(const std::string& placementId) {
    std::string lower = placementId;
    // The unsigned char parameter matters: std::tolower is undefined for negative values other
    // than EOF, which a plain char can hold.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return lower.find("reward") != std::string::npos;
}

bool TestAdNetwork::IsInitialized() { return S().initialized; }
bool TestAdNetwork::IsLoaded(const std::string& placementId) {
    // Uses find so that asking about an id does not add it to the map.
    auto it = S().loaded.find(placementId);
    return it != S().loaded.end() && it->second;
}
const std::string& TestAdNetwork::GameId() { return S().gameId; }
bool TestAdNetwork::TestMode() { return S().testMode; }
bool TestAdNetwork::IsShowing() { return S().showing.has_value(); }
const std::string& TestAdNetwork::ShowingPlacement() {
    // Gives the returned reference something lasting to point at when no ad is showing.
    static const std::string none;
    return S().showing ? S().showing->placement : none;
}
bool TestAdNetwork::CloseButtonShown() { return S().showing && CloseShown(*S().showing); }
bool TestAdNetwork::SkipButtonShown() { return S().showing && SkipShown(*S().showing); }
int TestAdNetwork::SecondsLeft() {
    if (!S().showing || !S().showing->rewarded) return 0;
    // The small slack keeps float error from adding a second: 2.00005 s left reads 2, not 3.
    return std::max(0, int(std::ceil(S().settings.videoSeconds - S().showing->elapsed - 1e-4f)));
}
Vector2 TestAdNetwork::CloseButtonPoint() { return Middle(CloseRect()); }
Vector2 TestAdNetwork::SkipButtonPoint() { return Middle(SkipRect()); }

std::string TestAdNetwork::Consent() {
    // Newest first, and the first "gdpr" record decides: if it has no "consent" entry the result
    // is empty, even when an older record has one.
    for (auto it = AdNetwork::sentMetaData.rbegin(); it != AdNetwork::sentMetaData.rend(); ++it)
        if (it->category == "gdpr") return it->Get("consent");
    return {};
}

void TestAdNetwork::Initialize(const std::string& gameId, bool testMode, AdInitializationListener* listener) {
    Held<AdInitializationListener> held(listener);
    // The delay is read now but the failure setting only when the answer is due, so a change in
    // between still counts. The strings are captured by value because the caller's may be gone by
    // then.
    Later(S().settings.initializeSeconds, [held, gameId, testMode] {
        State& s = S();
        if (s.settings.initializationFails) {
            if (auto* l = held.get())
                l->OnInitializationFailed(AdInitializationError::InternalError, "the test network was told to fail");
            return;
        }
        // State is written before the listener is told, so it can see the network initialized from
        // inside its callback.
        s.initialized = true;
        s.gameId = gameId;
        s.testMode = testMode;
        if (auto* l = held.get()) l->OnInitializationComplete();
    });
}

void TestAdNetwork::Load(const std::string& placementId, AdLoadListener* listener) {
    Held<AdLoadListener> held(listener);
    Later(S().settings.loadSeconds, [held, placementId] {
        State& s = S();
        AdLoadError error = AdLoadError::Unknown;
        std::string why;
        // Checked when the answer is due, not when asked: with initialization taking 0.5 s and
        // loading 1 s, a load requested right after Initialize succeeds.
        if (placementId.empty()) {
            error = AdLoadError::InvalidArgument;
            why = "no placement id";
        } else if (!s.initialized) {
            error = AdLoadError::Initialize;
            why = "the network is not initialized";
        } else if (s.scripts[placementId].loadFails) {
            error = AdLoadError::NoFill;
            why = "no fill for " + placementId;
        }
        // A non-empty reason is what marks a failure, so every failing branch has to set one.
        if (!why.empty()) {
            if (auto* l = held.get()) l->OnAdFailedToLoad(placementId, error, why);
            return;
        }
        s.loaded[placementId] = true;
        if (auto* l = held.get()) l->OnAdLoaded(placementId);
    });
}

void TestAdNetwork::Show(const std::string& placementId, AdShowListener* listener) {
    Held<AdShowListener> held(listener);
    // The conditions are tested in Deliver. Of two shows asked for in one frame, the second finds
    // the first showing and fails with AlreadyShowing.
    Later(0, [held, placementId] {
        State& s = S();
        AdShowError error = AdShowError::Unknown;
        std::string why;
        if (!s.initialized) {
            error = AdShowError::NotInitialized;
            why = "the network is not initialized";
        } else if (s.showing) {
            error = AdShowError::AlreadyShowing;
            why = "an ad is already showing";
        } else if (s.scripts[placementId].show == ShowOutcome::Fails) {
            error = AdShowError::InternalError;
            why = "the test network was told to fail the show";
            s.loaded[placementId] = false; // a broken ad is used up, as a real one is
        } else if (!IsLoaded(placementId)) {
            error = AdShowError::NotReady;
            why = placementId + " is not loaded";
        }
        if (!why.empty()) {
            if (auto* l = held.get()) l->OnShowFailure(placementId, error, why);
            return;
        }
        // One load pays for one show; the placement must be loaded again before the next.
        s.loaded[placementId] = false;
        Showing sh;
        sh.placement = placementId;
        sh.rewarded = IsRewardedPlacement(placementId);
        sh.outcome = s.scripts[placementId].show;
        sh.listener = held;
        s.showing = sh;
        SetModal(true);
        if (auto* l = held.get()) l->OnShowStart(placementId);
    });
}

// The order matters. A showing that ends in RunShowing queues its answer with no delay, and
// Deliver sends it in the same frame. An ad started by Deliver first gains elapsed time on the
// next frame.
void TestAdNetwork::Pump() {
    State& s = S();
    const float dt = Time::unscaledDeltaTime();
    s.clock += dt;
    RunShowing(dt);
    Deliver();
}

void TestAdNetwork::Reset() {
    // Queued answers are dropped without telling their listeners, and scripts and settings return
    // to their defaults.
    S() = State{};
    // An ad may have been on screen, and clearing the state alone would leave the UI and input
    // blocked.
    SetModal(false);
}
