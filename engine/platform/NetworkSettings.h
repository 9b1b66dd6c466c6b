// The network settings file (assets/network.json): every outside address the game may ask for, and
// the switch that turns network use off. Read once at start; the values stay for the run.
#pragma once

#include <map>
#include <string>
#include <vector>

class NetworkSettings {
public:
    using Record = std::map<std::string, std::string>;

    // Reads the file; false with the reason in *error (the previous values are kept). "network"
    // false turns network use off (Network::SetEnabled is the caller's, who also has the flag).
    static bool Load(const std::string& path, std::string* error = nullptr);
    // The same from JSON text (tests).
    static bool LoadText(const std::string& json, std::string* error = nullptr);
    static void Clear();

    // "network": true unless the file says false.
    static bool NetworkWanted();
    // A string value, "" when missing or not a string.
    static std::string String(const std::string& key);
    // A list of strings, empty when missing; entries that are not strings read as "".
    static std::vector<std::string> Strings(const std::string& key);
    // A list of objects of string fields (other fields are skipped).
    static std::vector<Record> Records(const std::string& key);
    // Sets a string value (tests, and addresses chosen at run time).
    static void SetString(const std::string& key, const std::string& value);
    static void SetStrings(const std::string& key, const std::vector<std::string>& values);
};
