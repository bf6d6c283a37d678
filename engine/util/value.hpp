#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

enum class ValueType { Null, Bool, Int, Float, String, List, Map };

// The dynamic value of JSON documents, save data and scripts: null, Bool, Int (32-bit), Float
// (double), String, List, or Map (String keys in insertion order).
//
// Copies are cheap: lists and maps are shared until one side changes (copy on write), so a copy
// is a snapshot. A field looked up by name that is absent reads as null and adds nothing.
// References handed out by the mutating accessors (`field`, `at`) stay valid until the value is
// changed again through another path; copies made while such a reference is live are detached
// from it.
class Value {
public:
    using List = std::vector<Value>;
    using Entry = std::pair<std::string, Value>;
    using Entries = std::vector<Entry>;

    Value() = default;
    Value(std::nullptr_t) {}
    Value(bool b) : data_(b) {}
    Value(int32_t i) : data_(i) {}
    // Wider or unsigned integers become Int when they fit, Float otherwise.
    template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, int32_t> && !std::same_as<T, char>)
        Value(T i) {
        if (std::in_range<int32_t>(i)) {
            data_ = static_cast<int32_t>(i);
        } else {
            data_ = static_cast<double>(i);
        }
    }
    Value(double d) : data_(d) {}
    Value(float f) : data_(static_cast<double>(f)) {}
    Value(const char* s) : data_(std::string(s)) {}
    Value(std::string s) : data_(std::move(s)) {}
    Value(std::string_view s) : data_(std::string(s)) {}

    Value(const Value& other);
    Value(Value&& other) noexcept;
    Value& operator=(const Value& other);
    Value& operator=(Value&& other) noexcept;
    ~Value() = default;

    static Value list(std::initializer_list<Value> items = {});
    static Value list(List items);
    static Value map(std::initializer_list<Entry> entries = {});

    ValueType type() const { return static_cast<ValueType>(data_.index()); }
    // "null", "Bool", "Int", "Float", "String", "List", "Map".
    std::string_view typeName() const;
    bool isNull() const { return type() == ValueType::Null; }
    bool isBool() const { return type() == ValueType::Bool; }
    bool isInt() const { return type() == ValueType::Int; }
    bool isFloat() const { return type() == ValueType::Float; }
    bool isNumber() const { return isInt() || isFloat(); }
    bool isString() const { return type() == ValueType::String; }
    bool isList() const { return type() == ValueType::List; }
    bool isMap() const { return type() == ValueType::Map; }

    // Readers' conversions. null gives false / 0 / 0.0 / "null"; Bool counts as 1 or 0; Float to
    // Int truncates; text becomes a number by str::parseFloat; numbers become text by
    // str::toString. A list or map is true, 0, NaN as a number.
    bool toBool() const;
    int32_t toInt() const;
    double toFloat() const;
    std::string toString() const;

    // The stored text, or an empty text for any other type.
    const std::string& asString() const;

    // Number of list items or map entries; 0 for everything else.
    size_t size() const;
    bool empty() const { return size() == 0; }

    // Map fields. Reading never adds a key; an absent key (or a value that is not a map) reads as
    // null.
    const Value& get(std::string_view key) const;
    const Value& operator[](std::string_view key) const { return get(key); }
    const Value& operator[](const char* key) const { return get(key); }
    bool has(std::string_view key) const;
    // Sets a field, keeping its place when it exists and appending it otherwise. A null value
    // becomes an empty map first; any other non-map type raises engine::Error.
    void set(std::string_view key, Value value);
    // The field for changing in place, added as null when absent.
    Value& field(std::string_view key);
    bool remove(std::string_view key);
    std::vector<std::string> keys() const;
    // Entries in insertion order; empty for anything but a map.
    const Entries& entries() const;

    // List items. Out-of-range reads give null.
    const Value& operator[](size_t index) const;
    const Value& operator[](int index) const;
    // The item for changing in place; writing past the end grows the list with nulls, as the
    // runtime's arrays do. A null value becomes an empty list first.
    Value& at(size_t index);
    void push(Value value);
    // Removes and returns the last item; null when empty.
    Value pop();
    void insert(size_t index, Value value);
    // Removes and returns the item; null when out of range.
    Value removeAt(size_t index);
    // Items in order; empty for anything but a list.
    const List& items() const;

    // Empties a list or map (keeping its type); anything else becomes null.
    void clear();

    // Structural equality; Int 1 and Float 1.0 differ, NaN equals nothing, and the order of map
    // keys does not matter.
    bool operator==(const Value& other) const;

private:
    struct ListRep;
    struct MapRep;

    ListRep& mutableList(std::string_view operation);
    MapRep& mutableMap(std::string_view operation);
    const ListRep* listRep() const;
    const MapRep* mapRep() const;
    void detachIfLeaked();

    std::variant<std::monostate, bool, int32_t, double, std::string, std::shared_ptr<ListRep>,
                 std::shared_ptr<MapRep>>
        data_;
};

} // namespace engine
