// AnimatorController editing, name resolution and the controller file reader.
#include "engine/anim/AnimatorController.h"

#include "engine/anim/detail/AnimJson.h"
#include "engine/anim/detail/Hash.h"
#include "engine/core/Log.h"
#include "engine/data/AssetDatabase.h"

#include <cmath>

// The transition starts with its type's defaults, and the caller sets conditions and timing
// through the returned reference. The destination is kept as a name and not checked here; Resolve
// turns it into an index, so a state may point at one that is added later. This call doesn't go
// through MarkChanged, unlike AnimatorController::AddTransition.
AnimatorStateTransition& AnimatorState::AddTransition(const std::string& destination) {
    transitions.emplace_back();
    transitions.back().destinationState = destination;
    return transitions.back();
}

// A duplicate name isn't refused here. FindState returns the first match, so a second state of the
// same name can't be reached by name; ReadState checks for that before it calls this.
AnimatorState& AnimatorControllerLayer::AddState(const std::string& stateName, std::shared_ptr<AnimationClip> clip) {
    states.emplace_back();
    AnimatorState& s = states.back();
    s.name = stateName;
    // Must run before the move on the next line, which empties clip. A state without a clip starts
    // with loop false; with one it takes the clip's own setting, which the caller may still
    // override.
    s.loop = clip && clip->isLooping();
    s.motion = std::move(clip);
    return s;
}

// Same contract as AnimatorState::AddTransition, but the transition belongs to the layer and has
// no source state. Resolve reports its problems as coming from "Any State".
AnimatorStateTransition& AnimatorControllerLayer::AddAnyStateTransition(const std::string& destination) {
    anyStateTransitions.emplace_back();
    anyStateTransitions.back().destinationState = destination;
    return anyStateTransitions.back();
}

// Returns the index into states, or -1. The bare name is tried over all states first, so a state
// whose own name contains a dot wins over the qualified reading. For "Base Layer.Walk" in layer
// "Base Layer", the 10-character prefix matches, the character at index 10 is the dot, and the
// search runs again with "Walk". The size test keeps that index in range and guarantees that
// something is left after the dot.
int AnimatorControllerLayer::FindState(std::string_view stateName) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == stateName) return static_cast<int>(i);
    // "Base Layer.Walk"
    if (stateName.size() > name.size() + 1 && stateName.substr(0, name.size()) == name && stateName[name.size()] == '.')
        return FindState(stateName.substr(name.size() + 1));
    return -1;
}

// Neither this nor Resolve refuses a name already in use; FindParameter then finds the first one.
// The file reader rejects duplicates itself.
AnimatorControllerParameter& AnimatorController::AddParameter(const std::string& parameterName,
                                                              AnimatorControllerParameterType type) {
    MarkChanged();
    parameters.push_back(AnimatorControllerParameter{parameterName, type});
    return parameters.back();
}

// The change is marked before the caller edits the layer through the returned reference, so finish
// those edits before the next Resolve. Otherwise Resolve records the version as done and skips
// them later.
AnimatorControllerLayer& AnimatorController::AddLayer(const std::string& layerName) {
    MarkChanged();
    layers.emplace_back();
    layers.back().name = layerName;
    return layers.back();
}

// Shortcut for controllers with one layer: it works on the first layer and creates "Base Layer"
// when there is none. For other layers, call AddState on the layer itself.
AnimatorState& AnimatorController::AddState(const std::string& stateName, std::shared_ptr<AnimationClip> clip) {
    if (layers.empty()) AddLayer("Base Layer");
    MarkChanged();
    return layers.front().AddState(stateName, std::move(clip));
}

// Only the source has to exist already, in the first layer; it may be given as "Walk" or "Base
// Layer.Walk". An unknown destination is accepted here and reported by Resolve.
AnimatorStateTransition& AnimatorController::AddTransition(const std::string& from, const std::string& to) {
    if (layers.empty()) AddLayer("Base Layer");
    MarkChanged();
    AnimatorControllerLayer& layer = layers.front();
    int index = layer.FindState(from);
    if (index < 0) {
        // Kept out of the machine, so the caller's edits still have somewhere to go.
        Log::Error("AnimatorController '", name, "': AddTransition from unknown state '", from, "'");
        // One object serves all failed calls. It is blanked each time so that settings from an
        // earlier failure don't show up in the next, which also means a reference kept from before
        // is reset.
        static AnimatorStateTransition nowhere;
        nowhere = AnimatorStateTransition{};
        return nowhere;
    }
    return layer.states[static_cast<size_t>(index)].AddTransition(to);
}

AnimatorStateTransition& AnimatorController::AddAnyStateTransition(const std::string& to) {
    if (layers.empty()) AddLayer("Base Layer");
    MarkChanged();
    return layers.front().AddAnyStateTransition(to);
}

// Exact, case-sensitive search that returns the index of the first match or -1. Resolve stores
// these indices in transitions and states, so they hold only while the order of parameters stays
// the same.
int AnimatorController::FindParameter(std::string_view parameterName) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == parameterName) return static_cast<int>(i);
    return -1;
}

namespace {

// Used only for the text of Resolve's error message. The "?" covers a value outside the enum.
const char* ModeName(AnimatorConditionMode m) {
    switch (m) {
    case AnimatorConditionMode::If:
        return "If";
    case AnimatorConditionMode::IfNot:
        return "IfNot";
    case AnimatorConditionMode::Greater:
        return "Greater";
    case AnimatorConditionMode::Less:
        return "Less";
    case AnimatorConditionMode::Equals:
        return "Equals";
    case AnimatorConditionMode::NotEqual:
        return "NotEqual";
    }
    return "?";
}

// Bool and Trigger parameters go with If and IfNot, Float and Int with the four comparisons.
// Greater on a Bool gives flag true and isTest false, so it is refused; Equals on a Float gives
// false and false, so it fits.
bool ModeFits(AnimatorConditionMode m, AnimatorControllerParameterType t) {
    const bool flag = t == AnimatorControllerParameterType::Bool || t == AnimatorControllerParameterType::Trigger;
    const bool isTest = m == AnimatorConditionMode::If || m == AnimatorConditionMode::IfNot;
    return flag == isTest;
}

} // namespace

// Turns the names in layers, states and transitions into indices and hashes, and logs each name
// that doesn't fit. Nothing is removed: what can't be resolved keeps its place with index -1,
// except a layer's default state, which falls back to 0.
void AnimatorController::Resolve() {
    if (resolvedVersion_ == version_) return;
    // Recorded before the checks, so a controller with mistakes logs them once per version and not
    // on each call.
    resolvedVersion_ = version_;
    const std::string who = "AnimatorController '" + (path.empty() ? name : path) + "'";
    for (AnimatorControllerLayer& layer : layers) {
        // Index 0 is the default both when no default state is named and when the name is unknown.
        // A layer without states gets 0 too, so check that states isn't empty before indexing with
        // it.
        layer.defaultStateIndex = 0;
        if (!layer.defaultState.empty()) {
            int d = layer.FindState(layer.defaultState);
            if (d < 0)
                Log::Error(who, ": layer '", layer.name, "' has no default state '", layer.defaultState, "'");
            else
                layer.defaultStateIndex = d;
        }
        // Shared by the states' transitions and the layer's any-state ones; from is used only in
        // messages. Destinations are looked up in the same layer, so a transition can't lead into
        // another layer.
        auto resolve = [&](AnimatorStateTransition& t, const std::string& from) {
            t.destination = layer.FindState(t.destinationState);
            if (t.destination < 0)
                Log::Error(who, ": transition from ", from, " to unknown state '", t.destinationState, "'");
            if (t.conditions.empty() && !t.hasExitTime)
                Log::Error(who, ": transition from ", from, " to '", t.destinationState,
                           "' has neither a condition nor an exit time; it is never taken");
            // Kept parallel to conditions: entry i belongs to condition i. Starting from -1 on
            // each run also clears indices left from an earlier version, so a condition that no
            // longer resolves can't go on pointing at some other parameter.
            t.conditionParameters.assign(t.conditions.size(), -1);
            for (size_t i = 0; i < t.conditions.size(); ++i) {
                const AnimatorCondition& c = t.conditions[i];
                int p = FindParameter(c.parameter);
                if (p < 0) {
                    Log::Error(who, ": transition from ", from, " to '", t.destinationState,
                               "' tests unknown parameter '", c.parameter, "'");
                } else if (!ModeFits(c.mode, parameters[static_cast<size_t>(p)].type)) {
                    // The parameter exists but its type doesn't suit the mode, so the entry stays
                    // at -1, just as for an unknown name.
                    Log::Error(who, ": transition from ", from, " to '", t.destinationState, "' can't test '",
                               c.parameter, "' with ", ModeName(c.mode));
                } else {
                    t.conditionParameters[i] = p;
                }
            }
        };
        for (AnimatorState& s : layer.states) {
            s.shortNameHash = anim_detail::NameHash(s.name);
            // Built from the layer's current name, so renaming a layer or state calls for another
            // Resolve before lookups by hash match.
            s.fullPathHash = anim_detail::NameHash(layer.name + "." + s.name);
            // -1 means no speed parameter is applied. Only a Float is accepted; an Int of the
            // right name is reported and leaves -1.
            s.speedParameterIndex = -1;
            if (!s.speedParameter.empty()) {
                int p = FindParameter(s.speedParameter);
                if (p < 0 || parameters[static_cast<size_t>(p)].type != AnimatorControllerParameterType::Float)
                    Log::Error(who, ": state '", s.name, "' multiplies its speed by '", s.speedParameter,
                               "', which is no float parameter");
                else
                    s.speedParameterIndex = p;
            }
            for (AnimatorStateTransition& t : s.transitions) resolve(t, "'" + s.name + "'");
        }
        for (AnimatorStateTransition& t : layer.anyStateTransitions) resolve(t, "Any State");
    }
}

// ---------------------------------------------------------------- the file reader

namespace {

using nlohmann::json;

// Reads the JSON into the controller and logs problems under the source's name. A faulty entry is
// reported and reading goes on, so one load can show several mistakes. It only stores names;
// FromJson runs Resolve once everything is read, so the order of entries in the file doesn't
// matter for references.
struct Reader {
    std::string source;

    template <typename... Args> void Problem(const Args&... args) { Log::Error(source, ": ", args...); }

    // A value of another type, such as a string or boolean, returns false and leaves out
    // untouched. The finite test comes after the conversion because a large double can be too big
    // for a float.
    bool Number(const json& v, float& out) {
        if (!v.is_number()) return false;
        out = v.get<float>();
        return std::isfinite(out);
    }

    // A parameter without a usable name, of unknown type or with a name already taken is left out,
    // and conditions naming it are then reported by Resolve. A missing "type" means Float. A bad
    // default or unknown key is only reported, and the parameter is still added.
    void ReadParameter(const json& p, AnimatorController& c, size_t index) {
        if (!p.is_object() || !p.contains("name") || !p["name"].is_string()) {
            Problem("parameter ", index, " needs a \"name\"");
            return;
        }
        AnimatorControllerParameter par;
        par.name = p["name"].get<std::string>();
        const std::string type = p.value("type", std::string("Float"));
        if (type == "Float")
            par.type = AnimatorControllerParameterType::Float;
        else if (type == "Int")
            par.type = AnimatorControllerParameterType::Int;
        else if (type == "Bool")
            par.type = AnimatorControllerParameterType::Bool;
        else if (type == "Trigger")
            par.type = AnimatorControllerParameterType::Trigger;
        else {
            Problem("parameter '", par.name, "' has unknown type \"", type, "\" (Float, Int, Bool or Trigger)");
            return;
        }
        // The first declaration wins. Checking here keeps names unique, which FindParameter relies
        // on to give one clear answer.
        if (c.FindParameter(par.name) >= 0) {
            Problem("parameter '", par.name, "' is declared twice");
            return;
        }
        if (auto d = p.find("default"); d != p.end()) {
            bool ok = true;
            switch (par.type) {
            case AnimatorControllerParameterType::Float:
                ok = Number(*d, par.defaultFloat);
                break;
            case AnimatorControllerParameterType::Int:
                // Takes only JSON integers, so a default of 3 is read while 3.0 is reported, since
                // the parser holds it as a floating-point number.
                ok = d->is_number_integer();
                if (ok) par.defaultInt = d->get<int>();
                break;
            case AnimatorControllerParameterType::Bool:
            // A Trigger shares defaultBool with Bool, so a file can declare a trigger that starts
            // out set.
            case AnimatorControllerParameterType::Trigger:
                ok = d->is_boolean();
                if (ok) par.defaultBool = d->get<bool>();
                break;
            }
            if (!ok) Problem("parameter '", par.name, "': bad default ", d->dump());
        }
        for (const auto& [key, value] : p.items())
            if (key != "name" && key != "type" && key != "default")
                Problem("parameter '", par.name, "': unknown key \"", key, "\"");
        // Appended directly, not through AddParameter, so nothing is marked as changed here;
        // FromJson does that once at the end.
        c.parameters.push_back(par);
    }

    // Adds one condition on each path, even for a broken entry. Dropping the entry would leave the
    // transition with fewer tests than the file lists, and it could be taken too easily.
    void ReadCondition(const json& j, AnimatorStateTransition& t, const std::string& label) {
        static const std::pair<const char*, AnimatorConditionMode> modes[] = {
            {"If", AnimatorConditionMode::If},           {"IfNot", AnimatorConditionMode::IfNot},
            {"Greater", AnimatorConditionMode::Greater}, {"Less", AnimatorConditionMode::Less},
            {"Equals", AnimatorConditionMode::Equals},   {"NotEqual", AnimatorConditionMode::NotEqual}};
        if (!j.is_object() || !j.contains("parameter") || !j["parameter"].is_string()) {
            Problem(label, ": a condition needs a \"parameter\"");
            t.conditions.push_back(AnimatorCondition{AnimatorConditionMode::If, "", 0}); // never holds
            return;
        }
        AnimatorCondition c;
        c.parameter = j["parameter"].get<std::string>();
        // A condition without a mode means If, which fits only Bool and Trigger. On a Float or
        // Int, Resolve reports the mismatch.
        const std::string mode = j.value("mode", std::string("If"));
        bool known = false;
        for (const auto& [n, m] : modes)
            if (mode == n) {
                c.mode = m;
                known = true;
            }
        if (!known) {
            Problem(label, ": unknown condition mode \"", mode, "\" on '", c.parameter, "'");
            c.parameter.clear(); // never holds
        }
        // A missing threshold is fine and keeps the default. The number is read for If and IfNot
        // as well, with no complaint that they don't compare against one.
        if (auto th = j.find("threshold"); th != j.end() && !Number(*th, c.threshold))
            Problem(label, ": bad threshold ", th->dump(), " on '", c.parameter, "'");
        t.conditions.push_back(c);
    }

    // Serves both a state's "transitions" and a layer's "anyState" list. An entry without a usable
    // "to" is skipped, while a bad value or unknown key is reported and the transition kept.
    void ReadTransition(const json& j, std::deque<AnimatorStateTransition>& into, const std::string& from) {
        if (!j.is_object() || !j.contains("to") || !j["to"].is_string()) {
            Problem("a transition from ", from, " needs \"to\" (a state name)");
            return;
        }
        AnimatorStateTransition t;
        t.destinationState = j["to"].get<std::string>();
        const std::string label = "transition from " + from + " to '" + t.destinationState + "'";
        // Noted here and acted on after the loop, because keys aren't visited in the order
        // written. "exitTime": 0.8 alone turns hasExitTime on; with "hasExitTime": false beside
        // it, it stays off. A malformed "hasExitTime" also counts as present, so the default is
        // kept.
        bool exitTimeGiven = false;
        for (const auto& [key, value] : j.items()) {
            bool ok = true;
            if (key == "to") continue;
            if (key == "conditions") {
                // Only the list itself is checked here; ReadCondition reports faults in its
                // elements.
                ok = value.is_array();
                if (ok)
                    for (const json& c : value) ReadCondition(c, t, label);
            } else if (key == "hasExitTime") {
                ok = value.is_boolean();
                if (ok) t.hasExitTime = value.get<bool>();
            } else if (key == "exitTime") {
                ok = Number(value, t.exitTime);
                exitTimeGiven = ok;
            } else if (key == "duration") {
                ok = Number(value, t.duration) && t.duration >= 0;
            } else if (key == "fixedDuration") {
                ok = value.is_boolean();
                if (ok) t.hasFixedDuration = value.get<bool>();
            } else if (key == "offset") {
                ok = Number(value, t.offset);
            } else if (key == "canTransitionToSelf") {
                ok = value.is_boolean();
                if (ok) t.canTransitionToSelf = value.get<bool>();
            } else {
                Problem(label, ": unknown key \"", key, "\"");
                continue;
            }
            if (!ok) Problem(label, ": bad \"", key, "\" ", value.dump());
        }
        // An exit time given is an exit time wanted, unless the file says otherwise.
        if (exitTimeGiven && !j.contains("hasExitTime")) t.hasExitTime = true;
        into.push_back(std::move(t));
    }

    // Creates the state first and then fills it in, so a bad clip, value or key costs only that
    // setting. A state is skipped only when its name is missing or taken.
    void ReadState(const json& j, AnimatorControllerLayer& layer, size_t index) {
        if (!j.is_object() || !j.contains("name") || !j["name"].is_string()) {
            Problem("layer '", layer.name, "': state ", index, " needs a \"name\"");
            return;
        }
        const std::string stateName = j["name"].get<std::string>();
        // FindState also understands the qualified form, so after "Walk" in layer "Base Layer" a
        // state named "Base Layer.Walk" counts as declared twice. This needs layer.name to be set
        // already, which ReadLayer does before it reads states.
        if (layer.FindState(stateName) >= 0) {
            Problem("layer '", layer.name, "': state '", stateName, "' is declared twice");
            return;
        }
        const std::string label = "state '" + stateName + "'";
        std::shared_ptr<AnimationClip> clip;
        if (auto c = j.find("clip"); c != j.end()) {
            if (c->is_string()) {
                clip = AssetDatabase::Load<AnimationClip>(c->get<std::string>());
                // The state is still created, without a clip, so transitions that name it go on
                // resolving.
                if (!clip) Problem(label, ": no clip '", c->get<std::string>(), "'");
            } else if (c->is_object()) {
                clip = anim_detail::ReadClip(*c, source + ": " + label);
                // Only a clip written inline takes the state's name, and only if it has none of
                // its own. One loaded by path is left as it is.
                if (clip && clip->name.empty()) clip->name = stateName;
            } else if (!c->is_null()) {
                Problem(label, ": \"clip\" must be a clip file, a clip object or null");
            }
        }
        // AddState takes loop from the clip, so the "loop" key below must be read afterwards to
        // override it. The reference stays good to the end of this method because nothing further
        // down adds a state.
        AnimatorState& s = layer.AddState(stateName, clip);
        for (const auto& [key, value] : j.items()) {
            bool ok = true;
            if (key == "name" || key == "clip" || key == "transitions") continue;
            if (key == "speed") {
                ok = Number(value, s.speed);
            } else if (key == "speedParameter") {
                ok = value.is_string();
                if (ok) s.speedParameter = value.get<std::string>();
            } else if (key == "loop") {
                ok = value.is_boolean();
                if (ok) s.loop = value.get<bool>();
            } else {
                Problem(label, ": unknown key \"", key, "\"");
                continue;
            }
            if (!ok) Problem(label, ": bad \"", key, "\" ", value.dump());
        }
        // Read last, apart from the simple keys. Destinations are stored as names, so a state may
        // lead to one further down the file.
        if (auto t = j.find("transitions"); t != j.end()) {
            if (!t->is_array())
                Problem(label, ": \"transitions\" must be a list");
            else
                for (const json& tr : *t) ReadTransition(tr, s.transitions, "'" + stateName + "'");
        }
    }

    // With topLevel set, j is the whole document and describes the only layer. "name" and "weight"
    // are then not read, so the layer keeps the defaults of its type, and FromJson reports them as
    // unknown keys.
    void ReadLayer(const json& j, AnimatorController& c, bool topLevel) {
        AnimatorControllerLayer& layer = c.layers.emplace_back();
        if (!topLevel) {
            // Comes first because the messages below and the duplicate check in ReadState use the
            // layer's name.
            if (auto n = j.find("name"); n != j.end() && n->is_string()) layer.name = n->get<std::string>();
            if (auto w = j.find("weight"); w != j.end() && !Number(*w, layer.defaultWeight))
                Problem("layer '", layer.name, "': bad weight ", w->dump());
        }
        if (auto d = j.find("defaultState"); d != j.end()) {
            if (d->is_string())
                layer.defaultState = d->get<std::string>();
            else
                Problem("layer '", layer.name, "': \"defaultState\" must be a state name");
        }
        if (auto s = j.find("states"); s != j.end() && s->is_array()) {
            // The index is passed on only so that a state without a name can be pointed out in the
            // log.
            for (size_t i = 0; i < s->size(); ++i) ReadState((*s)[i], layer, i);
        } else {
            Problem("layer '", layer.name, "' has no \"states\" list");
        }
        if (auto a = j.find("anyState"); a != j.end()) {
            if (!a->is_array())
                Problem("layer '", layer.name, "': \"anyState\" must be a list of transitions");
            else
                for (const json& tr : *a) ReadTransition(tr, layer.anyStateTransitions, "Any State");
        }
        // Skipped for the short form, where j also holds keys of the controller such as
        // "parameters", which would be reported here by mistake. FromJson checks those keys
        // itself.
        if (!topLevel)
            for (const auto& [key, value] : j.items())
                if (key != "name" && key != "weight" && key != "defaultState" && key != "states" && key != "anyState")
                    Problem("layer '", layer.name, "': unknown key \"", key, "\"");
    }
};

} // namespace

// Returns null when the text can't be parsed, isn't an object, has neither "states" nor "layers",
// or has a "layers" that is empty or no list. Other problems found by the reader are logged and
// the controller is still returned, so a non-null result doesn't mean the file was free of
// mistakes.
std::shared_ptr<AnimatorController> AnimatorController::FromJson(std::string_view text, const std::string& source) {
    json j;
    if (!anim_detail::ParseJson(text, source, j)) return nullptr;
    if (!j.is_object()) {
        Log::Error(source, ": an animator controller must be a JSON object");
        return nullptr;
    }
    Reader r{source};
    auto c = std::make_shared<AnimatorController>();
    if (auto p = j.find("parameters"); p != j.end()) {
        if (!p->is_array())
            r.Problem("\"parameters\" must be a list");
        else
            for (size_t i = 0; i < p->size(); ++i) r.ReadParameter((*p)[i], *c, i);
    }
    // "layers" takes precedence. If a file has "states" beside it, those states aren't read and
    // the key is reported as unknown below.
    const bool layered = j.contains("layers");
    if (layered) {
        const json& layers = j["layers"];
        if (!layers.is_array() || layers.empty()) {
            r.Problem("\"layers\" must be a list of layers");
            return nullptr;
        }
        // An entry that isn't an object is skipped without a placeholder, so later layers move
        // down: in a list of a number and then an object, the object becomes layer 0.
        for (const json& l : layers) {
            if (l.is_object())
                r.ReadLayer(l, *c, false);
            else
                r.Problem("a layer must be an object");
        }
    } else if (j.contains("states")) {
        r.ReadLayer(j, *c, true);
    } else {
        Log::Error(source, ": an animator controller needs \"states\" or \"layers\"");
        return nullptr;
    }
    for (const auto& [key, value] : j.items()) {
        if (key == "parameters" || (layered && key == "layers")) continue;
        if (!layered && (key == "states" || key == "defaultState" || key == "anyState")) continue;
        r.Problem("unknown key \"", key, "\"");
    }
    // The reader filled parameters and layers directly, so the change has to be marked here,
    // before Resolve, which returns at once for a version it has already handled.
    c->MarkChanged();
    // Names are checked now, so a bad file shows its problems when it loads.
    c->path = source;
    // Runs after path is set because its messages name the controller by path, and by name only
    // when path is empty. Unresolved names are logged but don't make the load fail.
    c->Resolve();
    return c;
}
