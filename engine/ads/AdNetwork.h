// The ad network as the game sees it: start it with a game id, load and show placements, hand it
// the player's consent. Answers come back through listeners, always later and on the main thread,
// never inside the call that caused them.
//
// No real ad network can be reached from this platform, so the implementation is a built-in test
// network that behaves like a real network's test mode and records every call it receives.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

// A named metadata record of string entries ("gdpr" with "consent" = "true").
struct AdMetaData {
    std::string category;
    std::vector<std::pair<std::string, std::string>> entries;

    explicit AdMetaData(std::string name) : category(std::move(name)) {}
    void Set(const std::string& key, const std::string& value);
    // The entry's value, empty when missing.
    std::string Get(const std::string& key) const;
};

enum class AdInitializationError { Unknown, InternalError, InvalidArgument, AdBlockerDetected };
enum class AdLoadError { Unknown, Initialize, InternalError, InvalidArgument, NoFill, Timeout };
enum class AdShowError {
    Unknown,
    NotInitialized,
    NotReady,
    VideoPlayerError,
    InvalidArgument,
    NoConnection,
    AlreadyShowing,
    InternalError
};
enum class AdShowCompletionState { Completed, Skipped, Unknown };

// What every listener carries so that an answer arriving after the listener is gone finds it gone.
class AdListenerLife {
public:
    AdListenerLife() = default;
    AdListenerLife(const AdListenerLife&) {}
    AdListenerLife& operator=(const AdListenerLife&) { return *this; }
    std::weak_ptr<const char> AdLifeToken() const { return alive_; }

private:
    std::shared_ptr<const char> alive_ = std::make_shared<const char>('\0');
};

class AdInitializationListener : public AdListenerLife {
public:
    virtual ~AdInitializationListener();
    virtual void OnInitializationComplete() = 0;
    virtual void OnInitializationFailed(AdInitializationError error, const std::string& message) = 0;
};

class AdLoadListener : public AdListenerLife {
public:
    virtual ~AdLoadListener();
    virtual void OnAdLoaded(const std::string& placementId) = 0;
    virtual void OnAdFailedToLoad(const std::string& placementId, AdLoadError error, const std::string& message) = 0;
};

class AdShowListener : public AdListenerLife {
public:
    virtual ~AdShowListener();
    virtual void OnShowFailure(const std::string& placementId, AdShowError error, const std::string& message) = 0;
    virtual void OnShowStart(const std::string& placementId) = 0;
    virtual void OnShowClick(const std::string& placementId) = 0;
    virtual void OnShowComplete(const std::string& placementId, AdShowCompletionState state) = 0;
};

class AdNetwork {
public:
    static void SetMetaData(const AdMetaData& record);
    static void Initialize(const std::string& gameId, bool testMode, AdInitializationListener* listener);
    static void Load(const std::string& placementId, AdLoadListener* listener);
    static void Show(const std::string& placementId, AdShowListener* listener);
    // The player's consent answer ("gdpr" / "consent") has reached the network this run.
    static bool HasConsent();

    // What the game has sent this run.
    inline static std::vector<AdMetaData> sentMetaData;
    inline static int initializeCalls = 0;
    inline static std::vector<std::string> loadRequests; // placement ids, in order
    inline static std::vector<std::string> showRequests;
    static void ResetRecord();
};
