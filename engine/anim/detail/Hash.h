// The name hash of states and parameters (internal to engine/anim).
#pragma once

#include <cstdint>
#include <string_view>

namespace anim_detail {

// FNV-1a: stable across runs, so a hash can be kept in data.
inline int NameHash(std::string_view s) {
    uint32_t h = 2166136261u;
    for (char c : s) {
        h ^= static_cast<unsigned char>(c);
        h *= 16777619u;
    }
    return static_cast<int>(h);
}

} // namespace anim_detail
