// Arabic text made ready for a left-to-right glyph drawer: letters joined into their presentation
// forms (isolated, initial, medial, final, lam-alef ligatures) and put in visual order.
#pragma once

#include <string>

class ArabicShaping {
public:
    // Each line holding Arabic is shaped as a right-to-left paragraph (Latin words and digits
    // inside it keep their left-to-right order); lines without Arabic come back unchanged.
    // Invalid UTF-8 bytes become U+FFFD.
    static std::string Shape(const std::string& utf8);
    // True when the text holds an Arabic letter or presentation form.
    static bool ContainsArabic(const std::string& utf8);
};
