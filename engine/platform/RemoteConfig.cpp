// Remote configuration and the services core it needs.
#include "engine/platform/RemoteConfig.h"

#include "engine/core/EngineHooks.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/NetworkSettings.h"
#include "engine/platform/WebRequest.h"

#include <nlohmann/json.hpp>

#include <limits>
#include <vector>

namespace {
struct ConfigState {
    ServicesCore::State core = ServicesCore::State::Uninitialized;
    int readyFrame = 0;
    std::string error;
    RemoteConfigService::RuntimeConfig config;
    std::vector<std::pair<int, RemoteConfigService::Listener>> listeners;
    int nextId = 1;
};

ConfigState& S() {
    static ConfigState s;
    return s;
}

void Settle() {
    ConfigState& s = S();
    if (s.core != ServicesCore::State::Initializing || Time::frameCount() < s.readyFrame) return;
    std::string url = NetworkSettings::String("remote_config"), why;
    if (url.empty()) {
        s.core = ServicesCore::State::Failed;
        s.error = "no remote configuration address in the network settings";
    } else if (!Network::IsAllowedUrl(url, &why)) {
        s.core = ServicesCore::State::Failed;
        s.error = "remote configuration address refused: " + why;
    } else {
        s.core = ServicesCore::State::Initialized;
    }
}

void Deliver(const WebRequest& www) {
    if (www.isNetworkError() || www.isHttpError()) {
        Log::Info("Remote config: no answer (", www.error(), ")");
        return;
    }
    nlohmann::json doc = nlohmann::json::parse(www.text(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        Log::Warning("Remote config: the answer from ", www.url(), " is not a JSON object");
        return;
    }
    RemoteConfigService::RuntimeConfig cfg;
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        if (!it->is_number_integer()) continue;
        const auto v = it->get<long long>();
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) continue;
        cfg.ints[it.key()] = static_cast<int>(v);
    }
    S().config = std::move(cfg);
    auto listeners = S().listeners; // a listener may unsubscribe while it runs
    RemoteConfigService::ConfigResponse response;
    response.status = static_cast<int>(www.responseCode());
    for (auto& [id, fn] : listeners)
        if (fn) fn(response);
}

[[maybe_unused]] const bool gHooked = [] {
    EngineHooks::Add(EnginePhase::Reset, [] { S() = ConfigState{}; });
    return true;
}();
} // namespace

WaitUntil ServicesCore::InitializeAsync() {
    ConfigState& s = S();
    if (s.core == State::Uninitialized) {
        s.core = State::Initializing;
        s.readyFrame = Time::frameCount() + 1;
    }
    return WaitUntil([] {
        Settle();
        return S().core == State::Initialized || S().core == State::Failed;
    });
}

ServicesCore::State ServicesCore::state() {
    Settle();
    return S().core;
}
const std::string& ServicesCore::error() { return S().error; }

int RemoteConfigService::RuntimeConfig::GetInt(const std::string& key, int defaultValue) const {
    auto it = ints.find(key);
    return it == ints.end() ? defaultValue : it->second;
}

int RemoteConfigService::SubscribeFetchCompleted(Listener listener) {
    const int id = S().nextId++;
    S().listeners.emplace_back(id, std::move(listener));
    return id;
}

void RemoteConfigService::UnsubscribeFetchCompleted(int id) {
    auto& l = S().listeners;
    for (auto it = l.begin(); it != l.end(); ++it)
        if (it->first == id) {
            l.erase(it);
            return;
        }
}

int RemoteConfigService::ListenerCount() { return static_cast<int>(S().listeners.size()); }

void RemoteConfigService::FetchConfigs(const UserAttributes&, const AppAttributes&) {
    if (ServicesCore::state() != ServicesCore::State::Initialized) {
        Log::Warning("Remote config: fetch asked for before the services core is up");
        return;
    }
    Network::GetText(NetworkSettings::String("remote_config"), kTimeoutSeconds, kMaxBytes, nullptr, Deliver);
}

const RemoteConfigService::RuntimeConfig& RemoteConfigService::appConfig() { return S().config; }

void RemoteConfigService::SetConfigForTests(const RuntimeConfig& config) { S().config = config; }
