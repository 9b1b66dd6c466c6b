// The network settings file.
#include "engine/platform/NetworkSettings.h"

#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

namespace {
// Keeps the settings as one JSON document that the getters search by key on each call. The
// document is always an object: it starts as one, LoadText refuses anything else and Clear puts
// back an empty one, which is what lets the getters use find and the setters index by key. A
// missing key or a value of the wrong type gives a default instead of an error.
nlohmann::json& Doc() {
    static nlohmann::json doc = nlohmann::json::object();
    return doc;
}
} // namespace

bool NetworkSettings::Load(const std::string& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error) *error = "can't read " + path;
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    std::string why;
    if (!LoadText(text.str(), &why)) {
        if (error) *error = path + ": " + why;
        return false;
    }
    return true;
}

bool NetworkSettings::LoadText(const std::string& json, std::string* error) {
    // Parsed into a local first, so a bad text leaves the values in use unchanged. Bad JSON gives
    // a discarded value here, not an exception.
    nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        if (error) *error = "not a JSON object";
        return false;
    }
    Doc() = std::move(doc);
    return true;
}

void NetworkSettings::Clear() { Doc() = nlohmann::json::object(); }

bool NetworkSettings::NetworkWanted() {
    auto it = Doc().find("network");
    // Only a boolean false turns it off; a missing key, 0 or the string "false" all count as true.
    return it == Doc().end() || !it->is_boolean() || it->get<bool>();
}

std::string NetworkSettings::String(const std::string& key) {
    auto it = Doc().find(key);
    return it != Doc().end() && it->is_string() ? it->get<std::string>() : std::string();
}

std::vector<std::string> NetworkSettings::Strings(const std::string& key) {
    std::vector<std::string> out;
    auto it = Doc().find(key);
    if (it == Doc().end() || !it->is_array()) return out;
    // Entries of another type become "" instead of being skipped, so positions match the file:
    // ["a", 5, "b"] gives "a", "", "b".
    for (const auto& v : *it) out.push_back(v.is_string() ? v.get<std::string>() : std::string());
    return out;
}

std::vector<NetworkSettings::Record> NetworkSettings::Records(const std::string& key) {
    std::vector<Record> out;
    auto it = Doc().find(key);
    if (it == Doc().end() || !it->is_array()) return out;
    for (const auto& v : *it) {
        Record r;
        if (v.is_object())
            for (auto f = v.begin(); f != v.end(); ++f)
                if (f->is_string()) r[f.key()] = f->get<std::string>();
        // An entry that isn't an object still adds an empty record, which keeps the positions here
        // too.
        out.push_back(std::move(r));
    }
    return out;
}

// Replaces whatever the key held, of any type, and lasts until the next successful load or a
// Clear.
void NetworkSettings::SetString(const std::string& key, const std::string& value) { Doc()[key] = value; }
void NetworkSettings::SetStrings(const std::string& key, const std::vector<std::string>& values) {
    Doc()[key] = values;
}

#include "engine/core/EngineHooks.h"

namespace {
[[maybe_unused]] const bool gHooked = [] {
    // An engine reset drops loaded values as well as those set at run time; afterwards the getters
    // give their defaults until something is loaded or set again.
    EngineHooks::Add(EnginePhase::Reset, [] { NetworkSettings::Clear(); });
    return true;
}();
} // namespace
