// The bridge to Android plugin classes. Only the phone build has one: here every class is missing
// and every call does nothing (and says so with false).
#pragma once

#include <string>
#include <vector>

class AndroidBridge {
public:
    static bool Available() { return false; }
    // Whether the plugin class can be loaded.
    static bool HasClass(const std::string&) { return false; }
    // Calls a static method of a plugin class with string arguments.
    static bool CallStatic(const std::string&, const std::string&, const std::vector<std::string>&) { return false; }
};
