// The ad network: records what the game sends and hands it to the built-in test network.
#include "engine/ads/AdNetwork.h"

#include "engine/ads/TestAdNetwork.h"

// Destroying a listener frees the token in its AdListenerLife base, so answers still queued for it
// find it expired.
AdInitializationListener::~AdInitializationListener() = default;
AdLoadListener::~AdLoadListener() = default;
AdShowListener::~AdShowListener() = default;

void AdMetaData::Set(const std::string& key, const std::string& value) {
    // Overwriting in place keeps one entry for a key: setting "consent" to "true" and then "false"
    // leaves a single "false".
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
    return {};
}

// Records are appended and never merged; TestAdNetwork::Consent searches from the back for the
// newest.
void AdNetwork::SetMetaData(const AdMetaData& record) { sentMetaData.push_back(record); }

void AdNetwork::Initialize(const std::string& gameId, bool testMode, AdInitializationListener* listener) {
    ++initializeCalls;
    TestAdNetwork::Initialize(gameId, testMode, listener);
}

void AdNetwork::Load(const std::string& placementId, AdLoadListener* listener) {
    loadRequests.push_back(placementId);
    TestAdNetwork::Load(placementId, listener);
}

void AdNetwork::Show(const std::string& placementId, AdShowListener* listener) {
    showRequests.push_back(placementId);
    TestAdNetwork::Show(placementId, listener);
}

// A value of "false" counts too: this says that an answer was sent, not that it was yes.
bool AdNetwork::HasConsent() {
    for (const AdMetaData& m : sentMetaData)
        if (m.category == "gdpr" && !m.Get("consent").empty()) return true;
    return false;
}

// TestAdNetwork keeps its own state, which this leaves alone.
void AdNetwork::ResetRecord() {
    sentMetaData.clear();
    initializeCalls = 0;
    loadRequests.clear();
    showRequests.clear();
}
