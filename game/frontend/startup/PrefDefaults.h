// "Set if missing" for the preference store: a first-run default is written only when the key
// does not exist yet, so a stored value (a balance of 0 included) always wins.
#pragma once

#include "engine/platform/PlayerPrefs.h"

#include <string>

namespace prefdefaults {
// Each returns true when it wrote the default.
inline bool Int(const std::string& key, int value) {
    if (PlayerPrefs::HasKey(key)) return false;
    PlayerPrefs::SetInt(key, value);
    return true;
}
inline bool Float(const std::string& key, float value) {
    if (PlayerPrefs::HasKey(key)) return false;
    PlayerPrefs::SetFloat(key, value);
    return true;
}
inline bool String(const std::string& key, const std::string& value) {
    if (PlayerPrefs::HasKey(key)) return false;
    PlayerPrefs::SetString(key, value);
    return true;
}
} // namespace prefdefaults
