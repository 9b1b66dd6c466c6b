// Animator: parameters, state machines, transitions and cross-fades, sampled into the pose.
#include "engine/anim/Animator.h"

#include "engine/anim/detail/Hash.h"
#include "engine/anim/detail/Playback.h"
#include "engine/anim/detail/PoseBinder.h"
#include "engine/core/Core.h"

#include <algorithm>
#include <cmath>

namespace anim_detail {

// Runs a controller's layers as state machines and blends their clips into one pose. The running
// data lives in a runtime that is made on first use and made anew when the controller or its
// version changes; setters and queries reach it the same way as the update, so they work before
// the first frame. Each Tick binds clips if needed, steps every layer (advance time, then test
// transitions), and only then samples the layers into the pose. Play and the cross-fades change a
// layer's current and next play directly, and the following Tick carries on from there.
struct Playback {
    int state = -1;
    double time = 0;   // seconds of clip time since the state began (speed applied)
    bool fresh = true; // not advanced yet: events at its start time are still due
};

// next means something only while inTransition is set; current is then the side being left.
// elapsed and duration are in seconds. A current state of -1 means the layer has no states, and
// the update skips it.
struct LayerRun {
    Playback current, next;
    bool inTransition = false;
    float elapsed = 0, duration = 0;
    float weight = 1;
    // Binder index for each state of the layer, in the controller's order; filled when Tick binds.
    std::vector<int> stateBinding; // per state
};

// One slot for every kind of parameter. The parameter's type decides which member counts; triggers
// share b with bools.
struct ParamValue {
    float f = 0;
    int i = 0;
    bool b = false;
};

// controller and version record what this was built from, so Runtime() can tell when it is out of
// date. bound says whether the binder matches the object; clearing it makes the next Tick bind
// again.
struct AnimatorRuntime {
    std::shared_ptr<AnimatorController> controller;
    unsigned version = 0;
    std::vector<ParamValue> params;
    std::vector<LayerRun> layers;
    PoseBinder binder;
    bool bound = false;
};

} // namespace anim_detail

using anim_detail::AnimatorRuntime;
using anim_detail::LayerRun;
using anim_detail::Playback;

namespace {

// One bit per type, so a lookup can accept several kinds at once, as GetBool does with bools and
// triggers.
constexpr int kFloat = 1 << static_cast<int>(AnimatorControllerParameterType::Float);
constexpr int kInt = 1 << static_cast<int>(AnimatorControllerParameterType::Int);
constexpr int kBool = 1 << static_cast<int>(AnimatorControllerParameterType::Bool);
constexpr int kTrigger = 1 << static_cast<int>(AnimatorControllerParameterType::Trigger);

// One play of a state, in seconds at speed 1: its clip's length, or 1 s for a state without one.
double Timeline(const AnimatorState& s) { return s.motion && s.motion->length > 0 ? s.motion->length : 1.0; }

const std::string& Empty() {
    // Lets the name getters return a reference when there is nothing to name.
    static const std::string empty;
    return empty;
}

// Puts parameters, plays and layer weights back to the controller's defaults. Bindings aren't
// touched, so a reset when the object is switched off needs no new binding.
void ResetMachines(AnimatorRuntime& rt) {
    const AnimatorController& c = *rt.controller;
    rt.params.assign(c.parameters.size(), {});
    for (size_t i = 0; i < c.parameters.size(); ++i) {
        rt.params[i].f = c.parameters[i].defaultFloat;
        rt.params[i].i = c.parameters[i].defaultInt;
        rt.params[i].b = c.parameters[i].defaultBool;
    }
    rt.layers.resize(c.layers.size());
    for (size_t l = 0; l < c.layers.size(); ++l) {
        const AnimatorControllerLayer& layer = c.layers[l];
        LayerRun& run = rt.layers[l];
        run.current = Playback{};
        run.next = Playback{};
        run.inTransition = false;
        run.elapsed = run.duration = 0;
        // The first layer is the base and counts fully, whatever default weight the controller
        // gives it.
        run.weight = l == 0 ? 1.0f : layer.defaultWeight;
        // A default index out of range is pulled in: 5 with three states becomes 2. A layer
        // without states keeps -1.
        if (!layer.states.empty())
            run.current.state = std::clamp(layer.defaultStateIndex, 0, static_cast<int>(layer.states.size()) - 1);
    }
}

} // namespace

Animator::Animator() = default;
Animator::~Animator() = default;

void Animator::Reflect(ClassBuilder<Animator>& c) {
    c.Field("runtimeAnimatorController", &Animator::runtimeAnimatorController);
    c.Field("speed", &Animator::speed);
    c.Field("updateMode", &Animator::updateMode);
}

int Animator::StringToHash(std::string_view name) { return anim_detail::NameHash(name); }

bool AnimatorStateInfo::IsName(std::string_view name) const {
    // An info that describes no state has both hashes at 0; it must match no name, not even one
    // whose hash happens to be 0.
    if (shortNameHash == 0 && fullPathHash == 0) return false;
    const int h = anim_detail::NameHash(name);
    return h == shortNameHash || h == fullPathHash;
}

// Returns null without a controller and drops the old runtime. Otherwise the result is current,
// and runtime_ can be used directly until the controller changes.
AnimatorRuntime* Animator::Runtime() const {
    if (!runtimeAnimatorController) {
        if (runtime_) runtime_.reset();
        return nullptr;
    }
    // A rebuild starts over: parameter values, layer weights and running states go back to their
    // defaults, and the clips are bound again.
    if (!runtime_ || runtime_->controller != runtimeAnimatorController ||
        runtime_->version != runtimeAnimatorController->version()) {
        if (!runtime_) runtime_ = std::make_unique<AnimatorRuntime>();
        AnimatorRuntime& rt = *runtime_;
        rt.controller = runtimeAnimatorController;
        rt.controller->Resolve();
        // Read after Resolve, so a version change made by Resolve itself wouldn't cause another
        // rebuild on the next call.
        rt.version = rt.controller->version();
        ResetMachines(rt);
        rt.bound = false;
    }
    return runtime_.get();
}

void Animator::ReportNoController(const char* call, std::string_view name) const {
    // One warning per Animator is enough; calls like these often come every frame.
    if (reportedNoController_) return;
    reportedNoController_ = true;
    Log::Warning("Animator on '", gameObject()->name, "': ", call, "(\"", name, "\") with no controller");
}

// Gives the parameter's index, or -1 when there is no controller, no such name, or the type isn't
// in typeMask. For example SetFloat on a Bool parameter finds the name but fails the mask.
int Animator::ParameterIndex(std::string_view name, int typeMask, const char* call) const {
    AnimatorRuntime* rt = Runtime();
    if (!rt) {
        ReportNoController(call, name);
        return -1;
    }
    const int i = rt->controller->FindParameter(name);
    if (i >= 0 && (typeMask & (1 << static_cast<int>(rt->controller->parameters[static_cast<size_t>(i)].type))))
        return i;
    // Each name is reported once per Animator, whichever call used it first.
    if (std::find(reported_.begin(), reported_.end(), name) == reported_.end()) {
        reported_.emplace_back(name);
        Log::Warning("Animator on '", gameObject()->name, "': ", call, ": ",
                     i < 0 ? "no parameter '" : "wrong type of parameter '", name, "'");
    }
    return -1;
}

void Animator::SetFloat(std::string_view name, float value) {
    int i = ParameterIndex(name, kFloat, "SetFloat");
    // An index of 0 or more means Runtime() succeeded, so runtime_ is not null here. The other
    // setters and getters rely on the same rule.
    if (i >= 0) runtime_->params[static_cast<size_t>(i)].f = value;
}
void Animator::SetInteger(std::string_view name, int value) {
    int i = ParameterIndex(name, kInt, "SetInteger");
    if (i >= 0) runtime_->params[static_cast<size_t>(i)].i = value;
}
void Animator::SetBool(std::string_view name, bool value) {
    int i = ParameterIndex(name, kBool, "SetBool");
    if (i >= 0) runtime_->params[static_cast<size_t>(i)].b = value;
}
void Animator::SetTrigger(std::string_view name) {
    int i = ParameterIndex(name, kTrigger, "SetTrigger");
    // The flag stays up until a transition that has it as a condition is taken, or until
    // ResetTrigger.
    if (i >= 0) runtime_->params[static_cast<size_t>(i)].b = true;
}
void Animator::ResetTrigger(std::string_view name) {
    int i = ParameterIndex(name, kTrigger, "ResetTrigger");
    if (i >= 0) runtime_->params[static_cast<size_t>(i)].b = false;
}
float Animator::GetFloat(std::string_view name) const {
    int i = ParameterIndex(name, kFloat, "GetFloat");
    return i >= 0 ? runtime_->params[static_cast<size_t>(i)].f : 0.0f;
}
int Animator::GetInteger(std::string_view name) const {
    int i = ParameterIndex(name, kInt, "GetInteger");
    return i >= 0 ? runtime_->params[static_cast<size_t>(i)].i : 0;
}
bool Animator::GetBool(std::string_view name) const {
    // A trigger reads as true while it waits to be used.
    int i = ParameterIndex(name, kBool | kTrigger, "GetBool");
    return i >= 0 && runtime_->params[static_cast<size_t>(i)].b;
}

// ---------------------------------------------------------------- states by name

int Animator::LayerFor(std::string_view stateName, int layer, int& state, const char* call) const {
    // Cleared first, so the caller never sees a stale state index when the lookup fails.
    state = -1;
    AnimatorRuntime* rt = Runtime();
    if (!rt) {
        ReportNoController(call, stateName);
        return -1;
    }
    const auto& layers = rt->controller->layers;
    if (layer >= static_cast<int>(layers.size()) || layer < -1) {
        Log::Error("Animator on '", gameObject()->name, "': ", call, "(\"", stateName, "\"): no layer ", layer);
        return -1;
    }
    // A layer of -1 searches them all from the first on, and the first layer with a state of that
    // name wins. Any other value searches just that layer.
    const int first = layer < 0 ? 0 : layer;
    const int last = layer < 0 ? static_cast<int>(layers.size()) - 1 : layer;
    for (int l = first; l <= last; ++l) {
        state = layers[static_cast<size_t>(l)].FindState(stateName);
        if (state >= 0) return l;
    }
    Log::Error("Animator on '", gameObject()->name, "': ", call, ": no state '", stateName, "'",
               layer < 0 ? std::string() : " in layer " + std::to_string(layer));
    return -1;
}

namespace {

// No range check: callers must rule out a state of -1 first.
const AnimatorState& StateOf(const AnimatorRuntime& rt, size_t layer, int state) {
    return rt.controller->layers[layer].states[static_cast<size_t>(state)];
}

// Starts a state at a time in seconds. Without a duration it replaces the current play at once;
// otherwise it becomes next and the current play goes on beneath it. A next already running is
// overwritten, so the cross-fades call Collapse first.
void Begin(AnimatorRuntime& rt, size_t layer, int state, double time, double duration) {
    LayerRun& run = rt.layers[layer];
    if (duration <= 0) {
        // The last member marks the play as fresh, so events right at its start time are still
        // due.
        run.current = Playback{state, time, true};
        run.next = Playback{};
        run.inTransition = false;
        return;
    }
    run.next = Playback{state, time, true};
    run.inTransition = true;
    run.elapsed = 0;
    run.duration = static_cast<float>(duration);
}

// A blend cut short by another keeps whichever side it had mostly reached.
void Collapse(LayerRun& run) {
    if (!run.inTransition) return;
    // After 0.3 s of a 0.5 s blend the new state is kept; after 0.2 s the old one is. The duration
    // test comes first to avoid dividing by zero.
    if (run.duration <= 0 || run.elapsed / run.duration >= 0.5f) run.current = run.next;
    run.next = Playback{};
    run.inTransition = false;
}

// Negative infinity stands for "no start time given". Play and CrossFade then leave a state that
// is already running alone.
bool IsNegInf(float v) { return std::isinf(v) && v < 0; }

} // namespace

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    int state = -1;
    const int l = LayerFor(stateName, layer, state, "Play");
    if (l < 0) return;
    AnimatorRuntime& rt = *runtime_;
    LayerRun& run = rt.layers[static_cast<size_t>(l)];
    if (IsNegInf(normalizedTime)) {
        if (!run.inTransition && run.current.state == state) return;
        // The wanted state is already being blended in: the blend is cut short and the state goes
        // on from the time it has reached.
        if (run.inTransition && run.next.state == state) {
            run.current = run.next;
            run.next = Playback{};
            run.inTransition = false;
            return;
        }
        normalizedTime = 0;
    }
    // Normalised time becomes seconds here: 0.5 of a 2 s clip starts at 1 s. The duration of 0
    // makes it a hard cut.
    Begin(rt, static_cast<size_t>(l), state, normalizedTime * Timeline(StateOf(rt, static_cast<size_t>(l), state)), 0);
}

void Animator::CrossFade(std::string_view stateName, float normalizedTransitionDuration, int layer,
                         float normalizedTimeOffset) {
    int state = -1;
    const int l = LayerFor(stateName, layer, state, "CrossFade");
    if (l < 0) return;
    AnimatorRuntime& rt = *runtime_;
    LayerRun& run = rt.layers[static_cast<size_t>(l)];
    if (IsNegInf(normalizedTimeOffset)) {
        if (!run.inTransition && run.current.state == state) return;
        // Already on the way there, so the blend is left to finish at its own pace.
        if (run.inTransition && run.next.state == state) return;
        normalizedTimeOffset = 0;
    }
    // Must come before source is read, because it decides which state is the one being left.
    Collapse(run);
    // The duration is a fraction of the state being left: 0.25 from a 2 s clip blends for 0.5 s.
    // The offset below is a fraction of the new state instead.
    const double source = run.current.state >= 0 ? Timeline(StateOf(rt, static_cast<size_t>(l), run.current.state))
                                                 : 1.0;
    Begin(rt, static_cast<size_t>(l), state,
          normalizedTimeOffset * Timeline(StateOf(rt, static_cast<size_t>(l), state)),
          normalizedTransitionDuration * source);
}

// Both values are already seconds, so nothing is scaled by clip lengths. Unlike CrossFade it has
// no early return: a state already playing is blended into again.
void Animator::CrossFadeInFixedTime(std::string_view stateName, float fixedTransitionDuration, int layer,
                                    float fixedTimeOffset) {
    int state = -1;
    const int l = LayerFor(stateName, layer, state, "CrossFadeInFixedTime");
    if (l < 0) return;
    AnimatorRuntime& rt = *runtime_;
    Collapse(rt.layers[static_cast<size_t>(l)]);
    Begin(rt, static_cast<size_t>(l), state, fixedTimeOffset, fixedTransitionDuration);
}

// ---------------------------------------------------------------- queries

namespace {

// Describes one play. A play without a state gives a default info, which IsName never matches.
AnimatorStateInfo InfoOf(const AnimatorRuntime& rt, size_t layer, const Playback& p) {
    AnimatorStateInfo info;
    if (p.state < 0) return info;
    const AnimatorState& s = StateOf(rt, layer, p.state);
    info.shortNameHash = s.shortNameHash;
    info.fullPathHash = s.fullPathHash;
    info.length = static_cast<float>(Timeline(s));
    // Not wrapped: 3 s into a 2 s clip reads 1.5, so the whole part counts the loops done.
    info.normalizedTime = static_cast<float>(p.time / Timeline(s));
    info.speed = s.speed;
    info.speedMultiplier = s.speedParameterIndex >= 0 ? rt.params[static_cast<size_t>(s.speedParameterIndex)].f : 1.0f;
    info.loop = s.loop;
    return info;
}

} // namespace

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    AnimatorRuntime* rt = Runtime();
    if (!rt || layer < 0 || layer >= static_cast<int>(rt->layers.size())) return {};
    return InfoOf(*rt, static_cast<size_t>(layer), rt->layers[static_cast<size_t>(layer)].current);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
    AnimatorRuntime* rt = Runtime();
    if (!rt || layer < 0 || layer >= static_cast<int>(rt->layers.size())) return {};
    const LayerRun& run = rt->layers[static_cast<size_t>(layer)];
    // Outside a transition next is blank, and so is the answer.
    return run.inTransition ? InfoOf(*rt, static_cast<size_t>(layer), run.next) : AnimatorStateInfo{};
}

bool Animator::IsInTransition(int layer) const {
    AnimatorRuntime* rt = Runtime();
    return rt && layer >= 0 && layer < static_cast<int>(rt->layers.size()) &&
           rt->layers[static_cast<size_t>(layer)].inTransition;
}

const std::string& Animator::GetCurrentStateName(int layer) const {
    AnimatorRuntime* rt = Runtime();
    if (!rt || layer < 0 || layer >= static_cast<int>(rt->layers.size())) return Empty();
    const Playback& p = rt->layers[static_cast<size_t>(layer)].current;
    // The reference points into the controller's own state, so it lasts only as long as that state
    // does.
    return p.state < 0 ? Empty() : StateOf(*rt, static_cast<size_t>(layer), p.state).name;
}

bool Animator::HasState(int layer, std::string_view stateName) const {
    AnimatorRuntime* rt = Runtime();
    if (!rt || layer < 0 || layer >= static_cast<int>(rt->layers.size())) return false;
    return rt->controller->layers[static_cast<size_t>(layer)].FindState(stateName) >= 0;
}

int Animator::layerCount() const {
    AnimatorRuntime* rt = Runtime();
    return rt ? static_cast<int>(rt->layers.size()) : 0;
}

const std::string& Animator::GetLayerName(int layer) const {
    AnimatorRuntime* rt = Runtime();
    if (!rt || layer < 0 || layer >= static_cast<int>(rt->layers.size())) return Empty();
    return rt->controller->layers[static_cast<size_t>(layer)].name;
}

float Animator::GetLayerWeight(int layer) const {
    AnimatorRuntime* rt = Runtime();
    if (!rt || layer < 0 || layer >= static_cast<int>(rt->layers.size())) return 0;
    return rt->layers[static_cast<size_t>(layer)].weight;
}

// Weights are clamped to 0..1, so 3 becomes 1. They are part of the runtime and return to the
// defaults when it is reset or rebuilt.
void Animator::SetLayerWeight(int layer, float weight) {
    AnimatorRuntime* rt = Runtime();
    if (!rt || layer < 0 || layer >= static_cast<int>(rt->layers.size())) {
        Log::Error("Animator on '", gameObject()->name, "': SetLayerWeight: no layer ", layer);
        return;
    }
    // The first layer always counts fully.
    if (layer > 0) rt->layers[static_cast<size_t>(layer)].weight = Mathf::Clamp01(weight);
}

int Animator::parameterCount() const {
    AnimatorRuntime* rt = Runtime();
    return rt ? static_cast<int>(rt->params.size()) : 0;
}

// Asking may build the runtime. An inactive object counts as not initialised even with a
// controller.
bool Animator::isInitialized() const { return Runtime() != nullptr && gameObject()->activeInHierarchy(); }

void Animator::Rebind() {
    // Only the bindings are renewed, on the next Tick; parameters, states and their times carry
    // on.
    if (runtime_) runtime_->bound = false;
}

// ---------------------------------------------------------------- the update

void Animator::OnEnable() { anim_detail::Register(this); }

void Animator::OnDisable() {
    anim_detail::Unregister(this);
    // Switching the object off (not just the component) sends the machines back to their start.
    if (runtime_ && runtime_->controller && !gameObject()->activeInHierarchy()) ResetMachines(*runtime_);
}

namespace {

// Moves the machines on for one Tick. It works on the runtime directly, and receiver is the object
// that clip events are queued for.
struct Stepper {
    AnimatorRuntime& rt;
    const GameObject* receiver;

    float Speed(const AnimatorState& s) const {
        // The speed parameter multiplies the state's own speed: 1.5 with a parameter of 2 runs at
        // 3, and a parameter of 0 holds the state still.
        return s.speed * (s.speedParameterIndex >= 0 ? rt.params[static_cast<size_t>(s.speedParameterIndex)].f : 1.0f);
    }

    // Moves a play on by dt of animator time; returns its normalised times before and after.
    std::pair<double, double> Advance(size_t layer, Playback& p, float dt) {
        const AnimatorState& s = StateOf(rt, layer, p.state);
        const double t0 = p.time;
        const double t1 = t0 + static_cast<double>(dt) * Speed(s);
        if (s.motion)
            anim_detail::QueueEvents(s.motion, s.loop ? anim_detail::PlayWrap::Loop : anim_detail::PlayWrap::Clamp, t0,
                                     t1, p.fresh, receiver);
        // Time runs on past the clip's end, for clamped states too; exit times above 1 depend on
        // that. Sampling brings it back into range later.
        p.time = t1;
        p.fresh = false;
        // Timeline is above 0 even for a state without a clip, so the divisions are defined.
        const double L = Timeline(s);
        return {t0 / L, t1 / L};
    }

    // Tells whether a transition may fire now. The exit time, if there is one, and all conditions
    // must hold together; nt0 and nt1 are the normalised times before and after this step.
    bool Holds(const AnimatorStateTransition& t, const AnimatorState& from, int fromIndex, bool anyState, double nt0,
               double nt1) const {
        // With neither a condition nor an exit time there is nothing to wait for, and such a
        // transition doesn't fire.
        if (t.destination < 0 || (t.conditions.empty() && !t.hasExitTime)) return false;
        // Keeps an any-state transition from restarting its own destination on every frame its
        // conditions still hold.
        if (anyState && !t.canTransitionToSelf && t.destination == fromIndex) return false;
        if (t.hasExitTime) {
            const double e = t.exitTime;
            bool reached;
            // With e = 0.75, a step from 0.7 to 0.8 passes the first test. A step from 0.7 to 1.1
            // ends at 0.1 of the next loop and fails it, but floor(0.35) = 0 is above floor(-0.05)
            // = -1, so the jump is still seen.
            if (from.loop && e < 1) {
                // Every loop, from the exit time to the loop's end; also when a long frame jumped it.
                reached = nt1 - std::floor(nt1) >= e || std::floor(nt1 - e) > std::floor(nt0 - e);
            } else {
                // Here the exit time counts from the start of the play: 2.5 on a looping state
                // means after two and a half loops.
                reached = nt1 >= e;
            }
            if (!reached) return false;
        }
        for (size_t i = 0; i < t.conditions.size(); ++i) {
            const int p = t.conditionParameters.size() > i ? t.conditionParameters[i] : -1;
            // A condition whose parameter has no index blocks the whole transition.
            if (p < 0) return false;
            const AnimatorCondition& c = t.conditions[i];
            const ParamValueView v = View(p);
            bool ok = false;
            switch (c.mode) {
            case AnimatorConditionMode::If:
                ok = v.flag;
                break;
            case AnimatorConditionMode::IfNot:
                ok = !v.flag;
                break;
            case AnimatorConditionMode::Greater:
                ok = v.number > c.threshold;
                break;
            case AnimatorConditionMode::Less:
                ok = v.number < c.threshold;
                break;
            case AnimatorConditionMode::Equals:
                // Int parameters compare with the threshold rounded to a whole number, so 1.9
                // counts as 2. Floats must match exactly.
                ok = v.isInt ? v.whole == static_cast<int>(std::lround(c.threshold)) : v.number == c.threshold;
                break;
            case AnimatorConditionMode::NotEqual:
                ok = v.isInt ? v.whole != static_cast<int>(std::lround(c.threshold)) : v.number != c.threshold;
                break;
            }
            if (!ok) return false;
        }
        return true;
    }

    struct ParamValueView {
        bool flag = false;
        bool isInt = false;
        int whole = 0;
        float number = 0;
    };
    // Gives each condition mode the form it needs. number is filled for ints too, so Greater and
    // Less work on both kinds.
    ParamValueView View(int p) const {
        const auto type = rt.controller->parameters[static_cast<size_t>(p)].type;
        const auto& v = rt.params[static_cast<size_t>(p)];
        ParamValueView out;
        out.flag = v.b;
        out.isInt = type == AnimatorControllerParameterType::Int;
        out.whole = v.i;
        out.number = out.isInt ? static_cast<float>(v.i) : v.f;
        return out;
    }

    // Call it only after Holds returned true for the same transition: that check proves every
    // condition has a parameter index, which is read here without a size test.
    void Take(size_t layer, const AnimatorStateTransition& t) {
        // Uses up the triggers this transition asked for; others stay set for later.
        for (size_t i = 0; i < t.conditions.size(); ++i) {
            const int p = t.conditionParameters[i];
            if (p >= 0 &&
                rt.controller->parameters[static_cast<size_t>(p)].type == AnimatorControllerParameterType::Trigger)
                rt.params[static_cast<size_t>(p)].b = false;
        }
        LayerRun& run = rt.layers[layer];
        const double source = Timeline(StateOf(rt, layer, run.current.state));
        // A fixed duration is in seconds. Otherwise it is a share of the state being left: 0.25 of
        // a 2 s clip gives 0.5 s.
        const double duration = t.hasFixedDuration ? t.duration : t.duration * source;
        Begin(rt, layer, t.destination, t.offset * Timeline(StateOf(rt, layer, t.destination)), duration);
    }

    void Step(size_t layer, float dt) {
        LayerRun& run = rt.layers[layer];
        if (run.current.state < 0) return;
        // While a blend runs both sides advance and no transitions are tested, so triggers set
        // meanwhile wait until it is over.
        if (run.inTransition) {
            Advance(layer, run.current, dt);
            Advance(layer, run.next, dt);
            // The absolute value lets a blend finish even when the animator runs backward.
            run.elapsed += std::fabs(dt);
            if (run.elapsed >= run.duration) {
                run.current = run.next;
                run.next = Playback{};
                run.inTransition = false;
            }
            return;
        }
        // Time moves before the transitions are tested, so an exit time passed in this step counts
        // at once. The state entered is first advanced on the next step.
        const auto [nt0, nt1] = Advance(layer, run.current, dt);
        const AnimatorControllerLayer& def = rt.controller->layers[layer];
        const AnimatorState& from = def.states[static_cast<size_t>(run.current.state)];
        // Any-state transitions come before the state's own, each list in its order. The first
        // that holds is taken, at most one per layer and step.
        for (const AnimatorStateTransition& t : def.anyStateTransitions)
            if (Holds(t, from, run.current.state, true, nt0, nt1)) return Take(layer, t);
        for (const AnimatorStateTransition& t : from.transitions)
            if (Holds(t, from, run.current.state, false, nt0, nt1)) return Take(layer, t);
    }
};

} // namespace

void Animator::Tick() {
    AnimatorRuntime* rt = Runtime();
    if (!rt) return;
    const AnimatorController& c = *rt->controller;
    // Indices from an earlier binding mean nothing after the binder is reset, so every state of
    // every layer is bound again together.
    if (!rt->bound) {
        rt->binder.Reset(gameObject());
        for (size_t l = 0; l < c.layers.size(); ++l) {
            LayerRun& run = rt->layers[l];
            run.stateBinding.assign(c.layers[l].states.size(), -1);
            for (size_t s = 0; s < c.layers[l].states.size(); ++s)
                run.stateBinding[s] = rt->binder.Bind(c.layers[l].states[s].motion, "Animator");
        }
        rt->bound = true;
    }

    const float dt = (updateMode == AnimatorUpdateMode::UnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()) *
                     speed;
    Stepper stepper{*rt, gameObject()};
    // All layers step before any is sampled. They share the parameters, so a trigger used by a
    // lower layer is already down when a higher one tests it.
    for (size_t l = 0; l < rt->layers.size(); ++l) stepper.Step(l, dt);

    anim_detail::PoseBinder& pose = rt->binder;
    // With nothing bound the machines have still moved on; only the pose work is left out.
    if (pose.empty()) return;
    pose.BeginFrame();
    for (size_t l = 0; l < rt->layers.size(); ++l) {
        const LayerRun& run = rt->layers[l];
        if (run.current.state < 0) continue;
        pose.BeginLayer();
        // Share of the incoming state: 0.1 s into a 0.4 s blend gives 0.25, so the outgoing one is
        // sampled at 0.75.
        const float w = run.inTransition && run.duration > 0 ? Mathf::Clamp01(run.elapsed / run.duration) : 0.0f;
        auto sample = [&](const Playback& p, float weight) {
            const AnimatorState& s = StateOf(*rt, l, p.state);
            // A state without a clip adds nothing to the layer, though its time and transitions
            // run as usual.
            if (!s.motion) return;
            const float t = anim_detail::ClipTime(s.loop ? anim_detail::PlayWrap::Loop : anim_detail::PlayWrap::Clamp,
                                                  p.time, s.motion->length);
            pose.Accumulate(run.stateBinding[static_cast<size_t>(p.state)], t, weight);
        };
        sample(run.current, 1 - w);
        if (run.inTransition) sample(run.next, w);
        // The first layer is committed at full weight, matching the rule in SetLayerWeight; later
        // layers use their own.
        pose.CommitLayer(l == 0 ? 1.0f : run.weight);
    }
    pose.Apply(true, this);
}
