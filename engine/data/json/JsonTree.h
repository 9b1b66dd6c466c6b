// A parsed JSON document in two flat arrays (nodes and string bytes), read through JsonRef (internal to
// engine/data).
//
// The library's own document type spends most of a big scene's load time allocating and freeing
// map nodes and strings; this keeps its parser and drops the per-value allocations.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace data_detail {

class JsonTree;

enum class JsonKind : uint8_t { Null, Bool, Int, Uint, Float, String, Array, Object };

// A value of a JsonTree, or nothing (a member that isn't there). Cheap to copy.
class JsonRef {
public:
    JsonRef() = default;
    JsonRef(const JsonTree* tree, uint32_t index) : tree_(tree), index_(index) {}

    explicit operator bool() const { return tree_ != nullptr; }
    inline JsonKind kind() const;
    bool IsNull() const { return kind() == JsonKind::Null; }
    bool IsBool() const { return kind() == JsonKind::Bool; }
    bool IsNumber() const { return kind() == JsonKind::Int || kind() == JsonKind::Uint || kind() == JsonKind::Float; }
    bool IsString() const { return kind() == JsonKind::String; }
    bool IsArray() const { return kind() == JsonKind::Array; }
    bool IsObject() const { return kind() == JsonKind::Object; }

    inline bool Bool() const;
    inline int64_t Int() const;   // JsonKind::Int
    inline uint64_t Uint() const; // JsonKind::Uint: integers above the signed range
    inline double Number() const; // any number
    inline std::string_view String() const;

    // Elements of an array or members of an object.
    inline uint32_t size() const;
    JsonRef operator[](uint32_t i) const;
    // A member by key (the first, should a key repeat), or nothing.
    inline JsonRef Find(std::string_view key) const;
    // Its key, when this is a member of an object.
    inline std::string_view Key() const;

    class Iterator {
    public:
        Iterator(const JsonTree* tree, uint32_t index) : tree_(tree), index_(index) {}
        JsonRef operator*() const { return {tree_, index_}; }
        inline Iterator& operator++();
        bool operator!=(const Iterator& o) const { return index_ != o.index_; }

    private:
        const JsonTree* tree_;
        uint32_t index_;
    };
    inline Iterator begin() const;
    Iterator end() const { return {tree_, 0}; }

    // The value as compact JSON, cut to about `limit` characters, for messages.
    std::string Describe(size_t limit = 40) const;

private:
    friend class JsonTree;
    const JsonTree* tree_ = nullptr;
    uint32_t index_ = 0;
};

class JsonTree {
public:
    // False with the reason ("parse error at line 3, column 5: ...") in error.
    bool Parse(std::string_view text, std::string& error);
    JsonRef Root() const { return nodes_.empty() ? JsonRef() : JsonRef(this, 0); }

    // Deeper nesting than this is refused, so reading it can't exhaust the stack.
    static constexpr int kMaxDepth = 200;

private:
    friend class JsonRef;
    friend struct JsonTreeBuilder;
    struct Node {
        JsonKind kind = JsonKind::Null;
        uint32_t next = 0; // the next element or member of the same parent; 0 ends the list (the root is 0)
        uint32_t keyOffset = 0, keyLength = 0;
        uint32_t count = 0; // elements or members; a string's length
        union {
            bool b;
            int64_t i;
            uint64_t u;
            double d;
            uint32_t first;  // containers: the first element or member
            uint32_t offset; // strings: where the bytes start in text_
        };
        Node() : i(0) {}
    };
    std::vector<Node> nodes_;
    std::string text_; // keys and string values, back to back
};

// ---------------------------------------------------------------- the readers, inline: a load calls them a
// million times

JsonKind JsonRef::kind() const { return tree_ ? tree_->nodes_[index_].kind : JsonKind::Null; }
bool JsonRef::Bool() const { return tree_->nodes_[index_].b; }
int64_t JsonRef::Int() const { return tree_->nodes_[index_].i; }
uint64_t JsonRef::Uint() const { return tree_->nodes_[index_].u; }

double JsonRef::Number() const {
    const auto& n = tree_->nodes_[index_];
    switch (n.kind) {
    case JsonKind::Int:
        return static_cast<double>(n.i);
    case JsonKind::Uint:
        return static_cast<double>(n.u);
    case JsonKind::Float:
        return n.d;
    default:
        return 0;
    }
}

std::string_view JsonRef::String() const {
    const auto& n = tree_->nodes_[index_];
    return std::string_view(tree_->text_).substr(n.offset, n.count);
}

uint32_t JsonRef::size() const {
    if (!tree_) return 0;
    const auto& n = tree_->nodes_[index_];
    return n.kind == JsonKind::Array || n.kind == JsonKind::Object ? n.count : 0;
}

std::string_view JsonRef::Key() const {
    const auto& n = tree_->nodes_[index_];
    return std::string_view(tree_->text_).substr(n.keyOffset, n.keyLength);
}

JsonRef::Iterator JsonRef::begin() const {
    if (size() == 0) return end();
    return {tree_, tree_->nodes_[index_].first};
}

JsonRef::Iterator& JsonRef::Iterator::operator++() {
    index_ = tree_->nodes_[index_].next;
    return *this;
}

JsonRef JsonRef::Find(std::string_view key) const {
    if (kind() != JsonKind::Object) return {};
    for (JsonRef m : *this)
        if (m.Key() == key) return m;
    return {};
}

} // namespace data_detail
