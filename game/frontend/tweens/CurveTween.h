// What the curve tweens share: their authored fields and the frame step that closes an animated value
// on its target along an easing curve, with a fixed step per frame while the game is paused.
#pragma once

#include "engine/core/Core.h"

#include <vector>

class Graphic;

class CurveTween : public Behaviour {
    HARROW_ABSTRACT_CLASS(CurveTween, Behaviour)
public:
    AnimationCurve curve;  // 0 at 0 to 1 at 1
    float speed = 2;       // progress per second of game time
    Vector3 targetToReach; // where a sliding tween ends
    Vector3 currentPosition;
    float incrementStep = 0; // 0 at the start, done at 1
    Ref<Transform> thisTransform;
    bool QuickSlideOnEnable = true; // put the object in its start state whenever the tween restarts
    Vector3 quickSlideDistance = Vector3(-200, 0, 0);
    bool first_time = true;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void Update() override;

    static void Reflect(ClassBuilder<CurveTween>& c);

protected:
    // The start state (the value is set; the progress is reset by the caller).
    virtual void ApplyStartState(bool firstStart) = 0;
    // Hides follow-up objects and the like, at every start and restart.
    virtual void OnRestart(bool firstStart) { (void)firstStart; }
    // Moves the animated value from where it is toward the target by `fraction`.
    virtual void MoveToward(float fraction) = 0;
    virtual float PauseThreshold() const { return 0.1f; }
    virtual float PauseStep() const = 0;
    // The pause step moves linearly unless a tween says otherwise.
    virtual float PauseFraction(float progress) const;
    virtual float ProgressPerFrame() const { return speed * Time::deltaTime(); }
    virtual bool Frozen() const { return false; }
    // After each step that left the tween unfinished.
    virtual void AfterStep() {}
    // Every frame once the progress has reached 1.
    virtual void Finished() {}

    float CurveAt(float t) const;
    static void ShowAll(const std::vector<Ref<GameObject>>& objects, bool on);
    // The colour tweens: a graphic keeps its red, green and blue and fades between two alphas.
    static void FadeStart(Graphic* g, Color& initial, Color& target, float startAlpha, float endAlpha);
    static void FadeStep(Graphic* g, const Color& target, float fraction);

private:
    void Restart(bool firstStart);
};
