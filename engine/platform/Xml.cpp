// XML reading on pugixml.
#include "engine/platform/Xml.h"

#include <pugixml.hpp>

// Returns the first exact, case-sensitive match. The pointer leads into this element's own list,
// so changing the list or destroying the element invalidates it.
const std::string* XmlElement::Attribute(const std::string& attributeName) const {
    for (const auto& [key, value] : attributes)
        if (key == attributeName) return &value;
    return nullptr;
}

namespace {
// Appends to `to`, which must start empty. Strings are copied because the pugixml document dies
// when Parse returns.
void Copy(const pugi::xml_node& from, XmlElement& to) {
    to.name = from.name();
    for (const pugi::xml_attribute& a : from.attributes()) to.attributes.emplace_back(a.name(), a.value());
    // Takes the first text node only: <a>x<b/>y</a> gives "x".
    to.text = from.text().get();
    for (const pugi::xml_node& child : from.children()) {
        if (child.type() != pugi::node_element) continue;
        to.children.emplace_back();
        Copy(child, to.children.back());
    }
}
} // namespace

bool Xml::Parse(const std::string& text, XmlElement& root, std::string* error) {
    pugi::xml_document doc;
    // Without whitespace conversion in attributes, so keys may hold line breaks.
    const unsigned options = pugi::parse_default & ~pugi::parse_wconv_attribute;
    const pugi::xml_parse_result result = doc.load_buffer(text.data(), text.size(), options, pugi::encoding_utf8);
    if (!result) {
        if (error) *error = std::string(result.description()) + " at byte " + std::to_string(result.offset);
        return false;
    }
    const pugi::xml_node top = doc.document_element();
    if (!top) {
        if (error) *error = "no root element";
        return false;
    }
    // Reset only after parsing succeeded, so a failure leaves the caller's tree untouched.
    root = XmlElement{};
    Copy(top, root);
    return true;
}
