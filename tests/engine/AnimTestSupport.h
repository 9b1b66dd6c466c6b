// What the animation tests share: a behaviour with animatable fields and operations that record
// their calls, and quick ways to make clips and controllers.
#pragma once

#include "CoreTestSupport.h"
#include "engine/anim/Anim.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace animtest {

using coretest::kFrame;

// Fields for clips to drive and operations for events to call.
class AnimRig : public Behaviour {
    HARROW_CLASS(AnimRig, Behaviour)
public:
    float amount = 0;
    Vector3 offset;
    int level = 0;
    bool flag = false;
    Color tint = Color::white();
    std::string text; // not animatable

    std::vector<std::string> calls;

    void Step() { calls.push_back("Step"); }
    void Hit(int n) { calls.push_back("Hit " + std::to_string(n)); }
    void Push(float f) { calls.push_back("Push " + std::to_string(f)); }
    void Say(std::string s) { calls.push_back("Say " + s); }
    void Toggle(bool on) { calls.push_back(on ? "Toggle on" : "Toggle off"); }
    void Aim(Vector3) { calls.push_back("Aim"); }
    void Vanish() {
        calls.push_back("Vanish");
        Object::DestroyImmediate(gameObject());
    }
    Routine Wait() {
        calls.push_back("Wait begins");
        co_await WaitForSeconds(0.1f);
        calls.push_back("Wait ends");
    }

    static void Reflect(ClassBuilder<AnimRig>& c) {
        c.Field("amount", &AnimRig::amount);
        c.Field("offset", &AnimRig::offset);
        c.Field("level", &AnimRig::level);
        c.Field("flag", &AnimRig::flag);
        c.Field("tint", &AnimRig::tint);
        c.Field("text", &AnimRig::text);
        c.Op("Step", &AnimRig::Step);
        c.Op("Hit", &AnimRig::Hit);
        c.Op("Push", &AnimRig::Push);
        c.Op("Say", &AnimRig::Say);
        c.Op("Toggle", &AnimRig::Toggle);
        c.Op("Aim", &AnimRig::Aim);
        c.Op("Vanish", &AnimRig::Vanish);
        c.Op("Wait", &AnimRig::Wait);
    }
};

// A clip that drives one property along a curve.
inline std::shared_ptr<AnimationClip> Clip(const std::string& name, const std::string& property, AnimationCurve curve,
                                           float length, AnimationWrapMode wrap = AnimationWrapMode::Once,
                                           const std::string& path = "") {
    auto c = std::make_shared<AnimationClip>();
    c->name = name;
    c->SetCurve(path, property, std::move(curve));
    c->length = length;
    c->wrapMode = wrap;
    return c;
}

// A clip holding `value` on AnimRig.amount for `length` seconds.
inline std::shared_ptr<AnimationClip> Hold(const std::string& name, float value, float length = 1,
                                           AnimationWrapMode wrap = AnimationWrapMode::Once) {
    return Clip(name, "AnimRig.amount", AnimationCurve::Constant(0, length, value), length, wrap);
}

// A clip moving AnimRig.amount from 0 to `length` over `length` seconds: the field reads the clip time.
inline std::shared_ptr<AnimationClip> Ramp(const std::string& name, float length = 1,
                                           AnimationWrapMode wrap = AnimationWrapMode::Once) {
    return Clip(name, "AnimRig.amount", AnimationCurve::Linear(0, 0, length, length), length, wrap);
}

// A clip with events only.
inline std::shared_ptr<AnimationClip> Beats(const std::string& name, float length,
                                            const std::vector<AnimationEvent>& events,
                                            AnimationWrapMode wrap = AnimationWrapMode::Once) {
    auto c = std::make_shared<AnimationClip>();
    c->name = name;
    c->length = length;
    c->wrapMode = wrap;
    for (const auto& e : events) c->AddEvent(e);
    return c;
}

inline AnimationEvent Event(float time, const std::string& fn) { return AnimationEvent(time, fn); }

class AnimTest : public coretest::CoreTest {
protected:
    // An object with a rig and an animator running the controller.
    Animator* Rigged(const std::shared_ptr<AnimatorController>& controller, const std::string& name = "Body") {
        GameObject* go = GameObject::Create(name);
        rig = go->AddComponent<AnimRig>();
        Animator* a = go->AddComponent<Animator>();
        a->runtimeAnimatorController = controller;
        return a;
    }
    AnimRig* rig = nullptr;
};

} // namespace animtest
