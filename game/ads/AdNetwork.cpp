// The ad network's stand-in.
#include "game/ads/AdNetwork.h"

#include "engine/core/Log.h"

// Keeps consent metadata and start-up calls in memory. Setting a key that exists overwrites its
// value in place, so Set keeps keys unique and in first-set order; sent records are stored as
// copies until ResetRecord clears them.
void AdMetaData::Set(const std::string& key, const std::string& value) {
    for (auto& e : entries)
        if (e.first == key) {
            e.second = value;
            return;
        }
    entries.emplace_back(key, value);
}

std::string AdMetaData::Get(const std::string& key) const {
    for (const auto& e : entries)
        if (e.first == key) return e.second;
    // An entry stored with an empty value looks the same to the caller as a missing key.
    return {};
}

void AdNetwork::SetMetaData(const AdMetaData& record) {
    sentMetaData.push_back(record);
}

void AdNetwork::Initialize(const std::string&, bool) {
    ++initializeCalls;
}

void AdNetwork::ResetRecord() {
    sentMetaData.clear();
    initializeCalls = 0;
}
