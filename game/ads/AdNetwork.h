// The ad network as the game sees it: start-up and the consent metadata. There is no ad network on
// this platform, so it records what it was given (the last consent record, how often it was
// started) and answers nothing back.
#pragma once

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

class AdNetwork {
public:
    static void SetMetaData(const AdMetaData& record);
    static void Initialize(const std::string& gameId, bool testMode);

    // What the game has sent this run.
    inline static std::vector<AdMetaData> sentMetaData;
    inline static int initializeCalls = 0;
    static void ResetRecord();
};
