// AnimationClip editing and the clip file reader.
#include "engine/anim/AnimationClip.h"

#include "engine/anim/detail/AnimJson.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>
#include <limits>

// Builds animation clips, either by direct edits or from JSON text. FromJson parses the text and
// hands the object to ReadClip, which passes each curve and event to its own reader; these add
// their results through SetCurve and AddEvent, so clips from files keep the same rules as clips
// made in code. A bad curve, event or key is logged and skipped while the rest of the clip is
// still read; only text that isn't JSON, or isn't an object, gives null.
void AnimationClip::SetCurve(const std::string& path, const std::string& property, AnimationCurve curve) {
    // Must run before the curve is moved away below. The length only grows: with a length of 2, a
    // curve ending at 1.5 leaves it at 2, even when it replaces a longer one.
    if (curve.length() > 0) length = std::max(length, curve[curve.length() - 1].time);
    for (auto& c : curves_)
        if (c.path == path && c.property == property) {
            c.curve = std::move(curve);
            return;
        }
    curves_.push_back(AnimationCurveBinding{path, property, std::move(curve)});
}

void AnimationClip::AddEvent(const AnimationEvent& e) {
    // upper_bound finds the place after events of the same time, which keeps them in the order
    // they were added.
    auto at = std::upper_bound(events_.begin(), events_.end(), e.time,
                               [](float t, const AnimationEvent& x) { return t < x.time; });
    events_.insert(at, e);
}

std::shared_ptr<AnimationClip> AnimationClip::FromJson(std::string_view text, const std::string& source) {
    nlohmann::json j;
    if (!anim_detail::ParseJson(text, source, j)) return nullptr;
    return anim_detail::ReadClip(j, source);
}

namespace anim_detail {

namespace {

using nlohmann::json;

// Returns false for anything but a number or the two infinity strings, and then leaves out as it
// was.
bool ReadTangent(const json& v, float& out) {
    if (v.is_number()) {
        out = v.get<float>();
        return true;
    }
    // JSON has no infinity; a stepped key's tangents are written "inf" / "-inf", as in scene curves.
    if (v.is_string()) {
        const auto& s = v.get_ref<const std::string&>();
        if (s == "inf")
            out = std::numeric_limits<float>::infinity();
        else if (s == "-inf")
            out = -std::numeric_limits<float>::infinity();
        else
            return false;
        return true;
    }
    return false;
}

bool ReadKeys(const json& keys, std::vector<Keyframe>& out) {
    if (!keys.is_array()) return false;
    out.reserve(keys.size());
    for (const json& k : keys) {
        // The size is tested before the elements are read. A key has two entries, or four with
        // both tangents; one bad key rejects the whole list.
        if (!k.is_array() || (k.size() != 2 && k.size() != 4) || !k[0].is_number() || !k[1].is_number()) return false;
        Keyframe key(k[0].get<float>(), k[1].get<float>());
        if (k.size() == 4 && (!ReadTangent(k[2], key.inTangent) || !ReadTangent(k[3], key.outTangent))) return false;
        out.push_back(key);
    }
    return true;
}

// Straight lines between keys: each tangent is the slope toward its neighbour.
void MakeLinear(std::vector<Keyframe>& keys) {
    // Written as i + 1 < size because size() - 1 would wrap around on an empty list.
    for (size_t i = 0; i + 1 < keys.size(); ++i) {
        const float span = keys[i + 1].time - keys[i].time;
        // Keys (0, 1) and (2, 5) give a slope of 2. Two keys at the same time get 0 instead of a
        // division by zero.
        const float slope = span > 0 ? (keys[i + 1].value - keys[i].value) / span : 0.0f;
        keys[i].outTangent = slope;
        keys[i + 1].inTangent = slope;
    }
    // The outer sides of the first and last key have no neighbour, so they copy the slope of the
    // inner side.
    if (!keys.empty()) {
        keys.front().inTangent = keys.front().outTangent;
        keys.back().outTangent = keys.back().inTangent;
    }
}

void MakeConstant(std::vector<Keyframe>& keys) {
    for (Keyframe& k : keys) k.inTangent = k.outTangent = std::numeric_limits<float>::infinity();
}

void ReadCurve(const json& c, AnimationClip& clip, const std::string& where, size_t index) {
    const std::string label = where + ": curve " + std::to_string(index);
    if (!c.is_object()) {
        Log::Error(label, ": not an object");
        return;
    }
    std::string path, property;
    // A missing path is allowed and stays empty, which means the animated object itself; a missing
    // or empty property drops the curve.
    if (auto it = c.find("path"); it != c.end()) {
        if (!it->is_string()) {
            Log::Error(label, ": \"path\" is not a string");
            return;
        }
        path = it->get<std::string>();
    }
    auto prop = c.find("property");
    if (prop == c.end() || !prop->is_string() || prop->get_ref<const std::string&>().empty()) {
        Log::Error(label, ": no \"property\"");
        return;
    }
    property = prop->get<std::string>();
    std::vector<Keyframe> keys;
    auto k = c.find("keys");
    if (k == c.end() || !ReadKeys(*k, keys)) {
        Log::Error(label, " (", property, "): \"keys\" must be [[time, value], ...] or [[time, value, in, out], ...]");
        return;
    }
    // The file may list keys in any order. Sorting has to come before MakeLinear, which takes
    // neighbours by index.
    std::sort(keys.begin(), keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    // Linear and Constant overwrite tangents given with the keys. An unknown mode is logged and
    // the keys are used as read.
    if (auto it = c.find("interpolation"); it != c.end()) {
        const std::string mode = it->is_string() ? it->get<std::string>() : std::string();
        if (mode == "Linear")
            MakeLinear(keys);
        else if (mode == "Constant")
            MakeConstant(keys);
        else if (mode != "Keys")
            Log::Error(label, " (", property, "): unknown interpolation ", it->dump(), " (Keys, Linear or Constant)");
    }
    // An unknown key is only reported; the curve is still added.
    for (const auto& [key, value] : c.items())
        if (key != "path" && key != "property" && key != "keys" && key != "interpolation")
            Log::Error(label, " (", property, "): unknown key \"", key, "\"");
    clip.SetCurve(path, property, AnimationCurve(std::move(keys)));
}

void ReadEvent(const json& e, AnimationClip& clip, const std::string& where, size_t index) {
    const std::string label = where + ": event " + std::to_string(index);
    if (!e.is_object()) {
        Log::Error(label, ": not an object");
        return;
    }
    AnimationEvent ev;
    auto t = e.find("time");
    auto f = e.find("function");
    if (t == e.end() || !t->is_number() || f == e.end() || !f->is_string() ||
        f->get_ref<const std::string&>().empty()) {
        Log::Error(label, ": needs \"time\" (a number) and \"function\" (a name)");
        return;
    }
    ev.time = t->get<float>();
    ev.functionName = f->get<std::string>();
    // A parameter of the wrong kind, such as "int": 1.5, is logged and keeps its default, and the
    // event is still added.
    for (const auto& [key, value] : e.items()) {
        if (key == "time" || key == "function") continue;
        if (key == "int" && value.is_number_integer())
            ev.intParameter = value.get<int>();
        else if (key == "float" && value.is_number())
            ev.floatParameter = value.get<float>();
        else if (key == "string" && value.is_string())
            ev.stringParameter = value.get<std::string>();
        else
            Log::Error(label, " (", ev.functionName, "): bad key \"", key, "\" ", value.dump());
    }
    clip.AddEvent(ev);
}

} // namespace

// Names must match exactly, including case. On an unknown name out is untouched, so ReadClip keeps
// the clip's mode and logs the key.
bool ParseWrapMode(const std::string& name, AnimationWrapMode& out) {
    static const std::pair<const char*, AnimationWrapMode> modes[] = {{"Default", AnimationWrapMode::Default},
                                                                      {"Once", AnimationWrapMode::Once},
                                                                      {"Loop", AnimationWrapMode::Loop},
                                                                      {"PingPong", AnimationWrapMode::PingPong},
                                                                      {"ClampForever",
                                                                       AnimationWrapMode::ClampForever}};
    for (const auto& [n, m] : modes)
        if (name == n) {
            out = m;
            return true;
        }
    return false;
}

bool ParseJson(std::string_view text, const std::string& source, nlohmann::json& out) {
    // The last argument turns exceptions off; a failed parse then gives a discarded value instead.
    out = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (out.is_discarded()) {
        // The parser without exceptions says no more than that; find where with the throwing one.
        std::string why = "not JSON";
        // The second parse runs only after a failure, to get a message that says where the text is
        // wrong.
        try {
            nlohmann::json again = nlohmann::json::parse(text.begin(), text.end());
        } catch (const std::exception& e) {
            why = e.what();
        }
        Log::Error(source, ": ", why);
        return false;
    }
    return true;
}

std::shared_ptr<AnimationClip> ReadClip(const nlohmann::json& j, const std::string& where) {
    if (!j.is_object()) {
        Log::Error(where, ": a clip must be a JSON object");
        return nullptr;
    }
    auto clip = std::make_shared<AnimationClip>();
    // A negative value marks "no length given"; it can't clash with a real one, since only lengths
    // of 0 or more are accepted.
    float givenLength = -1;
    for (const auto& [key, value] : j.items()) {
        if (key == "name" && value.is_string()) {
            clip->name = value.get<std::string>();
        } else if (key == "length" && value.is_number() && value.get<float>() >= 0) {
            givenLength = value.get<float>();
        } else if (key == "frameRate" && value.is_number() && value.get<float>() > 0) {
            clip->frameRate = value.get<float>();
        } else if (key == "wrapMode" && value.is_string() && ParseWrapMode(value.get<std::string>(), clip->wrapMode)) {
        } else if (key == "curves" && value.is_array()) {
            for (size_t i = 0; i < value.size(); ++i) ReadCurve(value[i], *clip, where, i);
        } else if (key == "events" && value.is_array()) {
            for (size_t i = 0; i < value.size(); ++i) ReadEvent(value[i], *clip, where, i);
        } else {
            Log::Error(where, ": bad clip key \"", key, "\" ", value.dump());
        }
    }
    // Without a given length the clip ends at its last key or event.
    if (givenLength >= 0) {
        // Set after all keys are read, because SetCurve raises the length along the way. A given
        // length of 1 therefore holds even when a curve runs to 2.
        clip->length = givenLength;
    } else if (!clip->events().empty()) {
        // Events are sorted, so the last one is the latest. Curves ending at 1 with an event at
        // 1.5 give a length of 1.5.
        clip->length = std::max(clip->length, clip->events().back().time);
    }
    return clip;
}

} // namespace anim_detail
