/*
 * Implements a dynamic value whose lists and maps sit behind shared pointers and are copied only
 * when needed. Readers go through const lookups that fall back to static empty objects, so they
 * never allocate a container or fail on a wrong type. Writers go through mutableList or
 * mutableMap, which turn null into a container, reject other types and clone a container that is
 * still shared. The accessors that hand out mutable references also mark the container as leaked,
 * and from then on the copy constructor clones it at once instead of sharing it.
 */
#include "engine/util/value.hpp"

#include "engine/util/error.hpp"
#include "engine/util/math.hpp"
#include "engine/util/str.hpp"

#include <cmath>
#include <limits>
#include <unordered_map>

namespace engine {

// `leaked` marks a container whose items were handed out by mutable reference: it is no longer
// shared with copies, which get their own container instead.
struct Value::ListRep {
    List items;
    // Stays set for the life of this container; a clone starts with false, because no reference
    // into it has been handed out yet.
    bool leaked = false;
};

struct Value::MapRep {
    struct Hash {
        using is_transparent = void;
        // Together with `is_transparent` and `std::equal_to<>`, this lets `index.find` take a
        // string_view without building a std::string for each lookup.
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    // Small maps are searched in order; larger ones keep an index by key.
    static constexpr size_t indexThreshold = 12;

    Entries entries;
    // Maps a key to its position in `entries`. It is filled exactly while there are more than 12
    // entries and empty otherwise, so `position` can choose the search by size alone.
    std::unordered_map<std::string, size_t, Hash, std::equal_to<>> index;
    bool leaked = false;

    MapRep() = default;
    // Leaves `leaked` false on purpose. The index can be copied as it is because it holds
    // positions, not pointers into the other map's entries.
    MapRep(const MapRep& other) : entries(other.entries), index(other.index) {}

    const Value* find(std::string_view key) const {
        size_t i = position(key);
        return i == npos ? nullptr : &entries[i].second;
    }
    Value* find(std::string_view key) {
        size_t i = position(key);
        return i == npos ? nullptr : &entries[i].second;
    }
    size_t position(std::string_view key) const {
        if (entries.size() > indexThreshold) {
            auto it = index.find(key);
            return it == index.end() ? npos : it->second;
        }
        for (size_t i = 0; i < entries.size(); ++i) {
            if (entries[i].first == key) {
                return i;
            }
        }
        return npos;
    }
    // Does not look for an existing key, so callers must have checked with `find` first; a second
    // entry with the same key would never be found.
    Value& append(std::string_view key, Value value) {
        entries.emplace_back(std::string(key), std::move(value));
        if (entries.size() > indexThreshold) {
            // The 13th entry crosses the threshold and finds the index empty, so all 13 keys are
            // indexed at once; the 14th and later ones add only themselves.
            if (index.empty()) {
                rebuildIndex();
            } else {
                index.emplace(entries.back().first, entries.size() - 1);
            }
        }
        return entries.back().second;
    }
    void erase(size_t i) {
        entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(i));
        // Every entry after the erased one has moved down by one, so stored positions would be
        // off. Going from 13 entries to 12 leaves the index empty and returns to the linear
        // search.
        rebuildIndex();
    }
    void rebuildIndex() {
        index.clear();
        if (entries.size() > indexThreshold) {
            for (size_t i = 0; i < entries.size(); ++i) {
                index.emplace(entries[i].first, i);
            }
        }
    }

    static constexpr size_t npos = static_cast<size_t>(-1);
};

namespace {

// Lookups return references, so a miss needs an object that outlives the call; this one is shared
// by all misses.
const Value& nullValue() {
    static const Value value;
    return value;
}

const std::string& emptyString() {
    static const std::string value;
    return value;
}

const Value::List& emptyList() {
    static const Value::List value;
    return value;
}

const Value::Entries& emptyEntries() {
    static const Value::Entries value;
    return value;
}

} // namespace

Value::Value(const Value& other) : data_(other.data_) {
    // The line above shares the container with `other`; if that container is leaked, this copy
    // must leave it before anyone writes through the outstanding reference.
    detachIfLeaked();
}

Value::Value(Value&& other) noexcept : data_(std::move(other.data_)) {
    // A moved-from variant keeps its alternative, which would leave a List or Map holding a null
    // pointer. Resetting makes the source a proper null value.
    other.data_ = std::monostate{};
}

Value& Value::operator=(const Value& other) {
    if (this != &other) {
        // Copy first: `other` may live inside this value's own list or map.
        Value copy(other);
        data_ = std::move(copy.data_);
    }
    return *this;
}

Value& Value::operator=(Value&& other) noexcept {
    if (this != &other) {
        auto taken = std::move(other.data_);
        // `other` may be an item inside this value's own container, as in `v =
        // std::move(v.at(0))`. It must be emptied before `data_` is replaced, since that can
        // destroy the container and `other` with it.
        other.data_ = std::monostate{};
        data_ = std::move(taken);
    }
    return *this;
}

void Value::detachIfLeaked() {
    if (auto* list = std::get_if<std::shared_ptr<ListRep>>(&data_); list && (*list)->leaked) {
        auto fresh = std::make_shared<ListRep>();
        // Copying the items runs the copy constructor on each one, so leaked containers nested
        // deeper are detached as well. After `v.field("a").at(0)`, a copy of `v` gets its own map
        // and its own list under "a".
        fresh->items = (*list)->items;
        *list = std::move(fresh);
    } else if (auto* map = std::get_if<std::shared_ptr<MapRep>>(&data_); map && (*map)->leaked) {
        *map = std::make_shared<MapRep>(**map);
    }
}

Value Value::list(std::initializer_list<Value> items) {
    return list(List(items));
}

Value Value::list(List items) {
    Value v;
    auto rep = std::make_shared<ListRep>();
    rep->items = std::move(items);
    v.data_ = std::move(rep);
    return v;
}

Value Value::map(std::initializer_list<Entry> entries) {
    Value v;
    v.data_ = std::make_shared<MapRep>();
    for (const auto& [key, value] : entries) {
        // Going through `set` keeps keys unique: a, b, a with the values 1, 2, 3 gives a = 3
        // followed by b = 2.
        v.set(key, value);
    }
    return v;
}

std::string_view Value::typeName() const {
    switch (type()) {
    case ValueType::Null:
        return "null";
    case ValueType::Bool:
        return "Bool";
    case ValueType::Int:
        return "Int";
    case ValueType::Float:
        return "Float";
    case ValueType::String:
        return "String";
    case ValueType::List:
        return "List";
    case ValueType::Map:
        return "Map";
    }
    return "null";
}

bool Value::toBool() const {
    switch (type()) {
    case ValueType::Null:
        return false;
    case ValueType::Bool:
        return std::get<bool>(data_);
    case ValueType::Int:
        return std::get<int32_t>(data_) != 0;
    case ValueType::Float: {
        double d = std::get<double>(data_);
        // NaN compares unequal to 0, so it needs its own test to count as false.
        return d != 0 && !std::isnan(d);
    }
    case ValueType::String:
        // Only the empty text is false; "0" and "false" are both true.
        return !std::get<std::string>(data_).empty();
    case ValueType::List:
    case ValueType::Map:
        return true;
    }
    return false;
}

double Value::toFloat() const {
    switch (type()) {
    case ValueType::Null:
        return 0.0;
    case ValueType::Bool:
        return std::get<bool>(data_) ? 1.0 : 0.0;
    case ValueType::Int:
        return std::get<int32_t>(data_);
    case ValueType::Float:
        return std::get<double>(data_);
    case ValueType::String:
        return str::parseFloat(std::get<std::string>(data_));
    case ValueType::List:
    case ValueType::Map:
        break;
    }
    return std::numeric_limits<double>::quiet_NaN();
}

int32_t Value::toInt() const {
    // An Int is returned directly; every other type goes through its Float form first, so the text
    // "12.7" is parsed as 12.7 and then converted.
    if (isInt()) {
        return std::get<int32_t>(data_);
    }
    return math::toInt(toFloat());
}

std::string Value::toString() const {
    switch (type()) {
    case ValueType::Null:
        return "null";
    case ValueType::Bool:
        return str::toString(std::get<bool>(data_));
    case ValueType::Int:
        return str::toString(std::get<int32_t>(data_));
    case ValueType::Float:
        return str::toString(std::get<double>(data_));
    case ValueType::String:
        return std::get<std::string>(data_);
    case ValueType::List: {
        std::string out = "[";
        const auto& list = items();
        for (size_t i = 0; i < list.size(); ++i) {
            // Lists join with a bare comma and maps with a comma and a space: [1,2] but {a: 1, b:
            // 2}. Texts are written without quotes or escapes, so the result is not JSON.
            out += (i > 0 ? "," : "") + list[i].toString();
        }
        return out + "]";
    }
    case ValueType::Map: {
        std::string out = "{";
        const auto& all = entries();
        for (size_t i = 0; i < all.size(); ++i) {
            out += (i > 0 ? ", " : "") + all[i].first + ": " + all[i].second.toString();
        }
        return out + "}";
    }
    }
    return "null";
}

const std::string& Value::asString() const {
    const auto* s = std::get_if<std::string>(&data_);
    return s ? *s : emptyString();
}

const Value::ListRep* Value::listRep() const {
    const auto* p = std::get_if<std::shared_ptr<ListRep>>(&data_);
    return p ? p->get() : nullptr;
}

const Value::MapRep* Value::mapRep() const {
    const auto* p = std::get_if<std::shared_ptr<MapRep>>(&data_);
    return p ? p->get() : nullptr;
}

// `operation` only completes the error message, as in "Cannot push on a value of type Int". The
// returned reference belongs to this value alone, so callers may change it without affecting
// copies.
Value::ListRep& Value::mutableList(std::string_view operation) {
    if (isNull()) {
        data_ = std::make_shared<ListRep>();
    }
    auto* p = std::get_if<std::shared_ptr<ListRep>>(&data_);
    if (!p) {
        throw Error(std::string("Cannot ") + std::string(operation) + " on a value of type " +
                    std::string(typeName()));
    }
    // Another value still holds this container, so the change goes to a fresh one and the other
    // side keeps its snapshot.
    if (p->use_count() > 1) {
        auto fresh = std::make_shared<ListRep>();
        fresh->items = (*p)->items;
        *p = std::move(fresh);
    }
    return **p;
}

Value::MapRep& Value::mutableMap(std::string_view operation) {
    if (isNull()) {
        data_ = std::make_shared<MapRep>();
    }
    auto* p = std::get_if<std::shared_ptr<MapRep>>(&data_);
    if (!p) {
        throw Error(std::string("Cannot ") + std::string(operation) + " on a value of type " +
                    std::string(typeName()));
    }
    if (p->use_count() > 1) {
        *p = std::make_shared<MapRep>(**p);
    }
    return **p;
}

size_t Value::size() const {
    if (const auto* list = listRep()) {
        return list->items.size();
    }
    if (const auto* map = mapRep()) {
        return map->entries.size();
    }
    return 0;
}

const Value& Value::get(std::string_view key) const {
    const auto* map = mapRep();
    const Value* found = map ? map->find(key) : nullptr;
    return found ? *found : nullValue();
}

bool Value::has(std::string_view key) const {
    const auto* map = mapRep();
    return map && map->find(key);
}

void Value::set(std::string_view key, Value value) {
    MapRep& map = mutableMap("set field '" + std::string(key) + "'");
    if (Value* existing = map.find(key)) {
        *existing = std::move(value);
    } else {
        map.append(key, std::move(value));
    }
}

Value& Value::field(std::string_view key) {
    MapRep& map = mutableMap("change field '" + std::string(key) + "'");
    // Set only after mutableMap has made the map unshared; marking a shared one would flag the
    // container that other values hold.
    map.leaked = true;
    if (Value* existing = map.find(key)) {
        return *existing;
    }
    // Appending can reallocate the entries, which invalidates references that earlier `field`
    // calls on this map returned.
    return map.append(key, Value());
}

bool Value::remove(std::string_view key) {
    // Checked before mutableMap, which would turn null into a map, throw for other types, or clone
    // a shared map although there is nothing to remove.
    if (!isMap() || !has(key)) {
        return false;
    }
    MapRep& map = mutableMap("remove a field");
    map.erase(map.position(key));
    return true;
}

std::vector<std::string> Value::keys() const {
    std::vector<std::string> out;
    for (const auto& entry : entries()) {
        out.push_back(entry.first);
    }
    return out;
}

const Value::Entries& Value::entries() const {
    const auto* map = mapRep();
    return map ? map->entries : emptyEntries();
}

const Value& Value::operator[](size_t index) const {
    const auto& list = items();
    return index < list.size() ? list[index] : nullValue();
}

const Value& Value::operator[](int index) const {
    // Tested before the cast, because -1 as a size_t would become a huge index.
    return index < 0 ? nullValue() : (*this)[static_cast<size_t>(index)];
}

Value& Value::at(size_t index) {
    ListRep& list = mutableList("index");
    list.leaked = true;
    if (index >= list.items.size()) {
        // New items are default values, hence null: `at(3)` on a list of one item grows it to
        // four. Growth may move the items and invalidate references from earlier `at` calls.
        list.items.resize(index + 1);
    }
    return list.items[index];
}

void Value::push(Value value) {
    mutableList("push").items.push_back(std::move(value));
}

Value Value::pop() {
    // Returning early leaves null as null and avoids cloning a shared list that has nothing to
    // give.
    if (!isList() || empty()) {
        return Value();
    }
    ListRep& list = mutableList("pop");
    Value last = std::move(list.items.back());
    list.items.pop_back();
    return last;
}

void Value::insert(size_t index, Value value) {
    ListRep& list = mutableList("insert");
    // An index past the end is clamped, so the value is appended and no nulls are filled in,
    // unlike `at`.
    index = std::min(index, list.items.size());
    list.items.insert(list.items.begin() + static_cast<std::ptrdiff_t>(index), std::move(value));
}

Value Value::removeAt(size_t index) {
    if (!isList() || index >= size()) {
        return Value();
    }
    ListRep& list = mutableList("remove an item");
    Value removed = std::move(list.items[index]);
    list.items.erase(list.items.begin() + static_cast<std::ptrdiff_t>(index));
    return removed;
}

const Value::List& Value::items() const {
    const auto* list = listRep();
    return list ? list->items : emptyList();
}

void Value::clear() {
    if (isList()) {
        // Replacing the container instead of emptying it leaves copies that share the old one
        // untouched. It also frees this value from the leaked mark, but references from `field` or
        // `at` may dangle afterwards.
        data_ = std::make_shared<ListRep>();
    } else if (isMap()) {
        data_ = std::make_shared<MapRep>();
    } else {
        data_ = std::monostate{};
    }
}

bool Value::operator==(const Value& other) const {
    if (type() != other.type()) {
        return false;
    }
    switch (type()) {
    case ValueType::Null:
        return true;
    case ValueType::Bool:
        return std::get<bool>(data_) == std::get<bool>(other.data_);
    case ValueType::Int:
        return std::get<int32_t>(data_) == std::get<int32_t>(other.data_);
    case ValueType::Float:
        return std::get<double>(data_) == std::get<double>(other.data_);
    case ValueType::String:
        return std::get<std::string>(data_) == std::get<std::string>(other.data_);
    case ValueType::List:
        // Compares length and then item by item through this same operator, so a list that
        // contains NaN does not even equal itself.
        return items() == other.items();
    case ValueType::Map: {
        // Key order is not part of equality.
        if (size() != other.size()) {
            // With equal sizes and unique keys, finding each of our keys on the other side is
            // enough; no search in the opposite direction is needed.
            return false;
        }
        for (const auto& [key, value] : entries()) {
            const MapRep* theirs = other.mapRep();
            // `theirs` cannot be null here, since both types were found equal above. A missing key
            // differs from a key holding null, which is why the pointer is tested and not the
            // result of `get`.
            const Value* found = theirs->find(key);
            if (!found || !(*found == value)) {
                return false;
            }
        }
        return true;
    }
    }
    return false;
}

} // namespace engine
