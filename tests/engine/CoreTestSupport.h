// What the object-model tests share: a fresh engine per test, a journal of callbacks, a recording behaviour.
#pragma once

#include <cstdlib>

#include "engine/core/Core.h"
#include "game/GameStatics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace coretest {

// CI sets HARROW_REQUIRE_GL=1 so that a machine that can't draw fails the drawing tests instead of
// skipping them; elsewhere they skip with the reason.
inline bool GlRequired() {
    const char* v = std::getenv("HARROW_REQUIRE_GL");
    return v && *v && std::string(v) != "0";
}
#define HARROW_NO_GL(reason)                                                                                           \
    do {                                                                                                               \
        if (coretest::GlRequired()) FAIL() << "no GL device to draw with: " << reason;                                 \
        GTEST_SKIP() << "no GL device to draw with: " << reason;                                                       \
    } while (0)

// The frame length the tests step with: a steady 60 frames a second.
inline constexpr double kFrame = 1.0 / 60.0;

// Everything the test behaviours report, in the order it happened.
inline std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}
inline void Note(const std::string& entry) { Journal().push_back(entry); }

// The journal's entries that contain `part`, in order.
inline std::vector<std::string> JournalWith(std::string_view part) {
    std::vector<std::string> out;
    for (const std::string& e : Journal())
        if (e.find(part) != std::string::npos) out.push_back(e);
    return out;
}

inline int JournalCount(std::string_view entry) {
    int n = 0;
    for (const std::string& e : Journal()) n += e == entry;
    return n;
}

// Records its lifecycle as "<label>.Awake", "<label>.OnEnable"... and counts its per-frame calls.
class Probe : public Behaviour {
    HARROW_CLASS(Probe, Behaviour)
public:
    std::string label; // the object's name when empty
    int n = 0;
    Ref<GameObject> target;
    Ref<Probe> buddy;
    std::vector<Ref<GameObject>> squad;

    int updates = 0, fixedUpdates = 0, lateUpdates = 0, starts = 0, pings = 0;
    int startFrame = -1, firstUpdateFrame = -1;
    int nAtStart = -1;

    std::string Label() const { return label.empty() ? gameObject()->name : label; }

    void Awake() override { Note(Label() + ".Awake"); }
    void OnEnable() override { Note(Label() + ".OnEnable"); }
    void Start() override {
        ++starts;
        startFrame = Time::frameCount();
        nAtStart = n;
        Note(Label() + ".Start");
    }
    void FixedUpdate() override { ++fixedUpdates; }
    void Update() override {
        if (++updates == 1) {
            firstUpdateFrame = Time::frameCount();
            Note(Label() + ".FirstUpdate");
        }
    }
    void LateUpdate() override { ++lateUpdates; }
    void OnDisable() override { Note(Label() + ".OnDisable"); }
    void OnDestroy() override { Note(Label() + ".OnDestroy"); }

    void Ping() {
        ++pings;
        Note(Label() + ".Ping");
    }

    static void Reflect(ClassBuilder<Probe>& c) {
        c.Field("label", &Probe::label);
        c.Field("n", &Probe::n);
        c.Field("target", &Probe::target);
        c.Field("buddy", &Probe::buddy);
        c.Field("squad", &Probe::squad);
        c.Op("Ping", &Probe::Ping);
    }
};

// Runs whatever the test hands it in each of its callbacks.
class Driver : public Behaviour {
    HARROW_CLASS(Driver, Behaviour)
public:
    std::function<void()> onStart, onFixedUpdate, onUpdate, onLateUpdate, onGUI;

    void Start() override {
        if (onStart) onStart();
    }
    void FixedUpdate() override {
        if (onFixedUpdate) onFixedUpdate();
    }
    void Update() override {
        if (onUpdate) onUpdate();
    }
    void LateUpdate() override {
        if (onLateUpdate) onLateUpdate();
    }
    void OnGUI() override {
        if (onGUI) onGUI();
    }
};

// A fresh engine for every test, quiet logs, and hooks and scene builders that go away with the test.
class CoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        GameStatics::Reset();
        Journal().clear();
        log.Clear();
    }

    void TearDown() override {
        for (EngineHooks::Id id : hooks_) EngineHooks::Remove(id);
        hooks_.clear();
        Engine::Reset();
        GameStatics::Reset();
        SceneManager::SetSceneSource(nullptr);
        Journal().clear();
    }

    static void Frames(int count, double seconds = kFrame) {
        for (int i = 0; i < count; ++i) Engine::Step(seconds);
    }

    EngineHooks::Id Hook(EnginePhase phase, std::function<void()> fn) {
        EngineHooks::Id id = EngineHooks::Add(phase, std::move(fn));
        hooks_.push_back(id);
        return id;
    }

    // Scenes the tests can load by name; any other name is refused.
    void Scenes(std::map<std::string, std::function<void()>> builders) {
        SceneManager::SetSceneSource([builders = std::move(builders)](const std::string& name, std::string& error) {
            auto it = builders.find(name);
            if (it == builders.end()) {
                error = "no scene called " + name;
                return false;
            }
            it->second();
            return true;
        });
    }

    // A behaviour on a new object of the active scene.
    template <typename T> static T* Spawn(const std::string& name) {
        return GameObject::Create(name)->AddComponent<T>();
    }

    LogCapture log;

private:
    std::vector<EngineHooks::Id> hooks_;
};

inline ::testing::AssertionResult Near(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
    if (std::fabs(actual.x - expected.x) <= tolerance && std::fabs(actual.y - expected.y) <= tolerance &&
        std::fabs(actual.z - expected.z) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") instead of ("
                                         << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

// Same rotation: the two turn every axis the same way.
inline ::testing::AssertionResult Near(const Quaternion& actual, const Quaternion& expected, float tolerance = 1e-4f) {
    for (const Vector3& axis : {Vector3::right(), Vector3::up(), Vector3::forward()}) {
        ::testing::AssertionResult r = Near(actual * axis, expected * axis, tolerance);
        if (!r) return r << " turning an axis";
    }
    return ::testing::AssertionSuccess();
}

} // namespace coretest
