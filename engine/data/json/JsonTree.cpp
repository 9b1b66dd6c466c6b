// Building a JsonTree from the library's event parser, and reading it.
#include "engine/data/json/JsonTree.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cstdio>

namespace data_detail {

// Turns JSON text into the flat node and text arrays of a JsonTree, and prints values back for
// messages. Parse hands the text to the library's event parser, which calls the builder for each
// value, key and container edge; the builder appends nodes in document order, so the root gets
// index 0. Siblings are chained by index through next, which is why reading walks lists. The open
// stack and the pending key carry state from one event to the next. Links are indices rather than
// pointers because the node array may move as it grows.
struct JsonTreeBuilder : nlohmann::json_sax<nlohmann::json> {
    using Node = JsonTree::Node;

    explicit JsonTreeBuilder(JsonTree& t) : tree(t) {}

    JsonTree& tree;
    // Remembering the latest child lets Add append in constant time, with no walk along the
    // siblings.
    struct Open {
        uint32_t node;
        uint32_t last; // its latest element or member
    };
    std::vector<Open> open;
    // Where the latest key sits in text_. Add copies it into the value's node right away, before
    // the keys of a nested object replace it.
    uint32_t keyOffset = 0, keyLength = 0;
    std::string error;

    uint32_t Add(JsonKind kind) {
        auto index = static_cast<uint32_t>(tree.nodes_.size());
        tree.nodes_.emplace_back();
        // Taken only after emplace_back, which may move the array and leave older references
        // dangling.
        Node& n = tree.nodes_.back();
        n.kind = kind;
        if (!open.empty()) {
            Open& parent = open.back();
            Node& p = tree.nodes_[parent.node];
            if (p.kind == JsonKind::Object) {
                n.keyOffset = keyOffset;
                n.keyLength = keyLength;
            }
            // For [5, 6] the array is node 0; 5 becomes node 1 and the array's first, then 6
            // becomes node 2 and the next of node 1, leaving count at 2.
            if (p.count++ == 0)
                p.first = index;
            else
                tree.nodes_[parent.last].next = index;
            parent.last = index;
        }
        return index;
    }

    uint32_t Store(const std::string& s) {
        auto offset = static_cast<uint32_t>(tree.text_.size());
        tree.text_.append(s);
        return offset;
    }

    // Returning false stops the parser with the reason already in error. With 200 containers open,
    // one more is refused, while plain values at that depth still pass.
    bool Push(JsonKind kind) {
        if (open.size() >= static_cast<size_t>(JsonTree::kMaxDepth)) {
            error = "nested deeper than " + std::to_string(JsonTree::kMaxDepth) + " levels";
            return false;
        }
        uint32_t index = Add(kind);
        open.push_back({index, 0});
        return true;
    }

    bool null() override { return Add(JsonKind::Null), true; }
    bool boolean(bool v) override { return tree.nodes_[Add(JsonKind::Bool)].b = v, true; }
    bool number_integer(number_integer_t v) override { return tree.nodes_[Add(JsonKind::Int)].i = v, true; }
    // The library reports non-negative integers here: 7 becomes an Int, while 9223372036854775808,
    // one above INT64_MAX, stays a Uint.
    bool number_unsigned(number_unsigned_t v) override {
        // Most integers fit the signed range; keep them one kind.
        if (v <= static_cast<uint64_t>(INT64_MAX)) return number_integer(static_cast<int64_t>(v));
        return tree.nodes_[Add(JsonKind::Uint)].u = v, true;
    }
    bool number_float(number_float_t v, const string_t&) override {
        return tree.nodes_[Add(JsonKind::Float)].d = v, true;
    }
    bool string(string_t& v) override {
        uint32_t offset = Store(v);
        Node& n = tree.nodes_[Add(JsonKind::String)];
        n.offset = offset;
        n.count = static_cast<uint32_t>(v.size());
        return true;
    }
    bool binary(binary_t&) override { return false; } // JSON text has none
    bool start_object(std::size_t) override { return Push(JsonKind::Object); }
    bool key(string_t& k) override {
        keyOffset = Store(k);
        keyLength = static_cast<uint32_t>(k.size());
        return true;
    }
    bool end_object() override { return open.pop_back(), true; }
    bool start_array(std::size_t) override { return Push(JsonKind::Array); }
    bool end_array() override { return open.pop_back(), true; }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override {
        // "[json.exception.parse_error.101] parse error at line 3, column 5: ..."
        error = e.what();
        if (auto at = error.find("] "); at != std::string::npos) error = error.substr(at + 2);
        return false;
    }
};

// Replaces the earlier content, so JsonRefs into the previous document must not be used
// afterwards. On failure both arrays are emptied and Root gives nothing.
bool JsonTree::Parse(std::string_view text, std::string& error) {
    nodes_.clear();
    text_.clear();
    // About one value per six bytes of a typical scene file.
    nodes_.reserve(text.size() / 6 + 16);
    text_.reserve(text.size() / 3 + 16);
    JsonTreeBuilder builder(*this);
    bool ok = false;
    try {
        ok = nlohmann::json::sax_parse(text.data(), text.data() + text.size(), &builder);
    } catch (const std::exception& e) {
        builder.error = e.what();
    }
    if (!ok) {
        error = builder.error.empty() ? "unreadable JSON" : builder.error;
        nodes_.clear();
        text_.clear();
        return false;
    }
    return true;
}

// ---------------------------------------------------------------- reading

JsonRef JsonRef::operator[](uint32_t i) const {
    // Walks from the first element, so an index loop over a long list costs quadratic time;
    // iterate instead. Past the end the result is nothing.
    for (JsonRef e : *this)
        if (i-- == 0) return e;
    return {};
}

namespace {
// The limit only saves work: it is tested between elements, so one long string is still written
// whole and Describe does the cutting.
void Write(const JsonRef& v, std::string& out, size_t limit) {
    if (out.size() > limit) return;
    char buf[32];
    switch (v.kind()) {
    case JsonKind::Null:
        out += "null";
        return;
    case JsonKind::Bool:
        out += v.Bool() ? "true" : "false";
        return;
    case JsonKind::Int:
        out += std::to_string(v.Int());
        return;
    case JsonKind::Uint:
        out += std::to_string(v.Uint());
        return;
    case JsonKind::Float: {
        // Gives the shortest text that reads back as the same double, such as 0.1, without a
        // terminating null, hence the append by range.
        auto r = std::to_chars(buf, buf + sizeof buf, v.Number());
        out.append(buf, r.ptr);
        return;
    }
    case JsonKind::String:
        out += '"';
        for (char c : v.String()) {
            if (c == '"' || c == '\\') {
                out += '\\';
                out += c;
            } else if (static_cast<unsigned char>(c) < 0x20) {
                std::snprintf(buf, sizeof buf, "\\u%04x", c);
                out += buf;
            } else {
                out += c;
            }
        }
        out += '"';
        return;
    case JsonKind::Array:
    case JsonKind::Object: {
        bool object = v.IsObject();
        out += object ? '{' : '[';
        bool first = true;
        for (JsonRef e : v) {
            if (out.size() > limit) return;
            if (!first) out += ", ";
            first = false;
            if (object) {
                out += '"';
                out += e.Key();
                out += "\": ";
            }
            Write(e, out, limit);
        }
        out += object ? '}' : ']';
        return;
    }
    }
}
} // namespace

std::string JsonRef::Describe(size_t limit) const {
    std::string out;
    Write(*this, out, limit);
    // With the default limit of 40, a longer text keeps its first 37 bytes and gains three dots.
    if (out.size() > limit) out = out.substr(0, limit - 3) + "...";
    return out;
}

} // namespace data_detail
