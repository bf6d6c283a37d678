#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

// A read-only map that iterates in the order its entries were given, as the name tables of the
// input layer are walked by callers that want the first match in table order.
template <typename K, typename V> class OrderedLookup {
public:
    using value_type = std::pair<K, V>;

    OrderedLookup() = default;
    explicit OrderedLookup(std::vector<value_type> entries) : entries_(std::move(entries)) {
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            index_.emplace(entries_[i].first, i);
        }
    }

    // Null when the key is absent.
    const V* get(const K& key) const {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &entries_[it->second].second;
    }
    bool exists(const K& key) const { return index_.count(key) != 0; }

    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }
    std::size_t size() const { return entries_.size(); }

private:
    std::vector<value_type> entries_;
    std::unordered_map<K, std::size_t> index_;
};

// Names and codes of one input table (keys or gamepad buttons), both ways.
class NameTable {
public:
    struct Entry {
        std::string_view name;
        int code;
    };

    NameTable(std::initializer_list<Entry> entries);

    // Upper-cases the text before the lookup; a name outside the table gives -1.
    int fromString(std::string_view name) const;
    // Empty for a code outside the table.
    std::string_view toString(int code) const;

    const OrderedLookup<int, std::string_view>& toStringMap() const { return toString_; }
    const OrderedLookup<std::string_view, int>& fromStringMap() const { return fromString_; }

private:
    OrderedLookup<int, std::string_view> toString_;
    OrderedLookup<std::string_view, int> fromString_;
};

// The static lookups shared by the key and button tables; `Codes::names()` gives the table.
template <typename Codes> struct NamedCodes {
    // Upper-cases the name first; a name outside the table gives -1.
    static int fromString(std::string_view name) { return Codes::names().fromString(name); }
    // Empty for a code outside the table (-1 included).
    static std::string_view toString(int code) { return Codes::names().toString(code); }
    // Both maps iterate in table order.
    static const OrderedLookup<int, std::string_view>& toStringMap() {
        return Codes::names().toStringMap();
    }
    static const OrderedLookup<std::string_view, int>& fromStringMap() {
        return Codes::names().fromStringMap();
    }
};

} // namespace engine
