// A string as a JSON string literal, for the run reports.
#pragma once

#include <cstdio>
#include <string>

// Works byte by byte, escaping quotes, backslashes and control characters; bytes from 0x80 up pass
// through unchanged, so UTF-8 text stays intact.
inline std::string JsonQuoted(const std::string& s) {
    std::string out = "\"";
    for (unsigned char c : s) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (c < 0x20) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", c);
                out += buf;
            } else {
                out += static_cast<char>(c);
            }
        }
    }
    return out + "\"";
}
