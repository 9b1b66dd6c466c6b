// The ad network: so far it records what the game sends and answers nothing back.
#include "engine/platform/AdNetwork.h"

// Keeps an in-memory record of ad calls: metadata, placement ids and an initialise count build up
// until ResetRecord empties them, and the listeners passed in are never called.
AdInitializationListener::~AdInitializationListener() = default;
AdLoadListener::~AdLoadListener() = default;
AdShowListener::~AdShowListener() = default;

// Overwrites in place when the key is already there, so Set keeps one entry per key, in the order
// the keys were first set.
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
    // A missing key reads the same as one stored with an empty value.
    return {};
}

void AdNetwork::SetMetaData(const AdMetaData& record) {
    sentMetaData.push_back(record);
}

void AdNetwork::Initialize(const std::string&, bool, AdInitializationListener*) {
    ++initializeCalls;
}

void AdNetwork::Load(const std::string& placementId, AdLoadListener*) {
    loadRequests.push_back(placementId);
}

void AdNetwork::Show(const std::string& placementId, AdShowListener*) {
    showRequests.push_back(placementId);
}

void AdNetwork::ResetRecord() {
    sentMetaData.clear();
    initializeCalls = 0;
    loadRequests.clear();
    showRequests.clear();
}
