// Remote configuration: a small JSON document of app settings fetched from the address in the
// network settings ("remote_config"), after the services core is up. The fetch-completed
// notification runs on the main thread at the start of a frame, and only for an answer that is a
// JSON object; with no answer it never runs.
#pragma once

#include "engine/core/Routine.h"

#include <functional>
#include <map>
#include <string>

class ServicesCore {
public:
    enum class State { Uninitialized, Initializing, Initialized, Failed };
    // Starts the set-up once (it ends on a later frame); co_await the wait, then read state().
    // It fails when the remote-configuration address is missing or one that may not be asked for.
    static WaitUntil InitializeAsync();
    static State state();
    static const std::string& error();
};

class RemoteConfigService {
public:
    struct UserAttributes {};
    struct AppAttributes {};
    struct ConfigResponse {
        std::string origin = "Remote";
        int status = 200;
    };
    // The fetched app configuration ("Priority" and friends); values of another type read as the default.
    class RuntimeConfig {
    public:
        int GetInt(const std::string& key, int defaultValue = 0) const;
        std::map<std::string, int> ints;
    };

    using Listener = std::function<void(const ConfigResponse&)>;
    static int SubscribeFetchCompleted(Listener listener);
    static void UnsubscribeFetchCompleted(int id);
    static int ListenerCount();
    // Asks for the app configuration; ignored (with a log line) before the core is up.
    static void FetchConfigs(const UserAttributes& user, const AppAttributes& app);
    static const RuntimeConfig& appConfig();
    // Tests: the configuration as if it had been fetched (no notification).
    static void SetConfigForTests(const RuntimeConfig& config);

    static constexpr double kTimeoutSeconds = 10;
    static constexpr size_t kMaxBytes = 64 * 1024;
};
