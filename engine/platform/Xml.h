// XML reading: a document parsed into a small tree of elements (name, attributes, text, children).
#pragma once

#include <string>
#include <utility>
#include <vector>

struct XmlElement {
    std::string name;
    std::vector<std::pair<std::string, std::string>> attributes; // in document order
    std::string text;                                            // the element's own text content
    std::vector<XmlElement> children;                            // child elements only

    // The attribute's value, or null when the element has none of that name.
    const std::string* Attribute(const std::string& attributeName) const;
};

class Xml {
public:
    // Parses `text` (UTF-8). On failure returns false with the reason and byte offset in *error.
    // Character references in attributes keep their characters (a "&#10;" stays a line break).
    static bool Parse(const std::string& text, XmlElement& root, std::string* error = nullptr);
};
