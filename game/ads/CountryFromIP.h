// The country lookup on the ads object: asks IP-to-country services for the player's two-letter
// country code once, derives the country class and caches it in the preference store.
#pragma once

#include "engine/core/Core.h"

#include <optional>
#include <string>
#include <vector>

class CountryFromIP : public Behaviour {
    HARROW_CLASS(CountryFromIP, Behaviour)
public:
    inline static int Status = 0; // 0 unknown, 1 other country, 2 listed country
    inline static std::string ISO2;
    inline static bool Attempted = false; // a lookup ran, or a cached class exists, this run

    float delaySeconds = 3;
    int timeoutSeconds = 8;

    // Bounds of a service's answer: a country code needs a few bytes.
    static constexpr size_t kMaxAnswerBytes = 4096;

    void Start() override;
    // Receiver of "start_fetching_country", sent by read_date to this object.
    void start_fetching_country();
    Routine RunOnce();
    Routine Detect();
    Routine TryUrlText(std::string url, int timeoutSecs);
    Routine TryUrlJSON(std::string url, int timeoutSecs, std::string field);
    void SetStatusFromISO(const std::string& code);

    static bool IsAllLetters(const std::string& s);
    // The string value of `key` in a JSON text: the quoted key, a colon, then a quoted string right
    // after it. None for anything else (null, a number, a missing piece).
    static std::optional<std::string> ExtractJsonStringField(const std::string& json, const std::string& key);
    // The cached class ("country_code"); a value outside 0..2 reads as 0 (unknown).
    static int CachedClass();
    // The listed countries of this build.
    static const std::vector<std::string>& ListedCountries();

    static void Reflect(ClassBuilder<CountryFromIP>& c);

private:
    void TakeAnswer(const std::string& answer);
};
