#include "engine/util/props.hpp"

#include <algorithm>
#include <map>

namespace engine {
namespace {

struct Registry {
    std::unordered_map<std::type_index, std::unique_ptr<PropsClass>> byType;
    std::map<std::string, PropsClass*, std::less<>> byName;
};

Registry& registry() {
    static Registry instance;
    return instance;
}

// Splits "a.b.c" into keys for walking into map values.
std::vector<std::string_view> keysOf(std::string_view path) {
    std::vector<std::string_view> keys;
    size_t start = 0;
    for (size_t dot; (dot = path.find('.', start)) != std::string_view::npos; start = dot + 1) {
        keys.push_back(path.substr(start, dot - start));
    }
    keys.push_back(path.substr(start));
    return keys;
}

} // namespace

template <class Entry> const Entry* PropsClass::Table<Entry>::find(std::string_view name) const {
    auto it = entries.find(name);
    return it == entries.end() ? nullptr : &it->second;
}

template <class Entry> void PropsClass::Table<Entry>::add(std::string name, Entry entry) {
    if (entries.find(name) == entries.end()) {
        order.push_back(name);
    }
    entries[std::move(name)] = std::move(entry);
}

bool PropsClass::isA(const PropsClass& other) const {
    for (const PropsClass* c = this; c; c = c->parent_) {
        if (c == &other) {
            return true;
        }
    }
    return false;
}

template <class Entry>
std::vector<std::string> PropsClass::namesIn(Table<Entry> PropsClass::*table) const {
    std::vector<std::string> names;
    for (const PropsClass* c = this; c; c = c->parent_) {
        for (const auto& name : (c->*table).order) {
            if (std::find(names.begin(), names.end(), name) == names.end()) {
                names.push_back(name);
            }
        }
    }
    return names;
}

template <class Entry>
const Entry* PropsClass::findIn(Table<Entry> PropsClass::*table, std::string_view name,
                                void*& object) const {
    for (const PropsClass* c = this; c; c = c->parent_) {
        if (const Entry* entry = (c->*table).find(name)) {
            return entry;
        }
        if (object && c->toParent_) {
            object = c->toParent_(object);
        }
    }
    return nullptr;
}

std::vector<std::string> PropsClass::fieldNames() const {
    return namesIn(&PropsClass::properties_);
}

std::vector<std::string> PropsClass::methodNames() const {
    return namesIn(&PropsClass::methods_);
}

bool PropsClass::hasField(std::string_view name) const {
    void* unused = nullptr;
    return findProperty(name, unused) != nullptr;
}

bool PropsClass::hasMethod(std::string_view name) const {
    void* unused = nullptr;
    return findMethod(name, unused) != nullptr;
}

const PropsClass::Property* PropsClass::findProperty(std::string_view name, void*& object) const {
    return findIn(&PropsClass::properties_, name, object);
}

const PropsClass::Method* PropsClass::findMethod(std::string_view name, void*& object) const {
    return findIn(&PropsClass::methods_, name, object);
}

void PropsClass::unknown(std::string_view name) const {
    throw PropsError("Invalid field: " + std::string(name) + " on " + name_);
}

Value PropsClass::get(void* object, std::string_view path) const {
    void* target = object;
    if (const Property* p = findProperty(path, target)) {
        return p->get(target);
    }
    // The longest entry name before a dot, then keys into the map it holds.
    for (size_t dot = path.rfind('.'); dot != std::string_view::npos && dot > 0;
         dot = path.rfind('.', dot - 1)) {
        target = object;
        if (const Property* p = findProperty(path.substr(0, dot), target)) {
            Value current = p->get(target);
            for (std::string_view key : keysOf(path.substr(dot + 1))) {
                if (!current.isMap() || !current.has(key)) {
                    unknown(path);
                }
                Value next = current[key];
                current = std::move(next);
            }
            return current;
        }
    }
    unknown(path);
}

void PropsClass::set(void* object, std::string_view path, const Value& value) const {
    void* target = object;
    const Property* p = findProperty(path, target);
    std::vector<std::string_view> keys;
    if (!p) {
        for (size_t dot = path.rfind('.'); dot != std::string_view::npos && dot > 0;
             dot = path.rfind('.', dot - 1)) {
            target = object;
            if ((p = findProperty(path.substr(0, dot), target))) {
                keys = keysOf(path.substr(dot + 1));
                break;
            }
        }
    }
    if (!p) {
        unknown(path);
    }
    if (!p->set) {
        throw PropsError("Field is read-only: " + std::string(path) + " on " + name_);
    }
    if (keys.empty()) {
        p->set(target, value);
        return;
    }
    Value record = p->get(target);
    if (!record.isMap()) {
        unknown(path);
    }
    Value* slot = &record;
    for (size_t i = 0; i + 1 < keys.size(); ++i) {
        slot = &slot->field(keys[i]);
        if (slot->isNull()) {
            *slot = Value::map();
        } else if (!slot->isMap()) {
            unknown(path);
        }
    }
    slot->set(keys.back(), value);
    p->set(target, record);
}

Value PropsClass::call(void* object, std::string_view name, props::Args args) const {
    void* target = object;
    if (const Method* m = findMethod(name, target)) {
        return (*m)(target, args);
    }
    unknown(name);
}

Value PropsClass::getStatic(std::string_view name) const {
    if (const StaticProperty* p = staticProperties_.find(name)) {
        return p->get();
    }
    unknown(name);
}

void PropsClass::setStatic(std::string_view name, const Value& value) const {
    const StaticProperty* p = staticProperties_.find(name);
    if (!p) {
        unknown(name);
    }
    if (!p->set) {
        throw PropsError("Field is read-only: " + std::string(name) + " on " + name_);
    }
    p->set(value);
}

Value PropsClass::callStatic(std::string_view name, props::Args args) const {
    if (const StaticMethod* m = staticMethods_.find(name)) {
        return (*m)(args);
    }
    unknown(name);
}

void PropsClass::addProperty(std::string name, Getter get, Setter set) {
    properties_.add(std::move(name), Property{std::move(get), std::move(set)});
}

void PropsClass::addMethod(std::string name, Method method) {
    methods_.add(std::move(name), std::move(method));
}

void PropsClass::addStaticProperty(std::string name, StaticGetter get, StaticSetter set) {
    staticProperties_.add(std::move(name), StaticProperty{std::move(get), std::move(set)});
}

void PropsClass::addStaticMethod(std::string name, StaticMethod method) {
    staticMethods_.add(std::move(name), std::move(method));
}

void PropsClass::setParent(const PropsClass* parent, void* (*toParent)(void*)) {
    if (parent && parent->isA(*this)) {
        throw PropsError("Props class " + name_ + " cannot extend its own descendant");
    }
    parent_ = parent;
    toParent_ = toParent;
}

void PropsClass::addSubclass(const PropsClass* subclass, void* (*fromThis)(void*)) {
    for (auto& s : subclasses_) {
        if (s.cls == subclass) {
            s.fromThis = fromThis;
            return;
        }
    }
    subclasses_.push_back({subclass, fromThis});
}

const PropsClass* PropsClass::mostDerived(void*& object) const {
    const PropsClass* cls = this;
    for (bool deeper = true; deeper && object;) {
        deeper = false;
        for (const auto& s : cls->subclasses_) {
            if (void* converted = s.fromThis(object)) {
                object = converted;
                cls = s.cls;
                deeper = true;
                break;
            }
        }
    }
    return cls;
}

namespace props {
namespace detail {

PropsClass& classFor(std::type_index type, std::string_view name) {
    Registry& r = registry();
    auto it = r.byType.find(type);
    if (it == r.byType.end()) {
        it = r.byType.emplace(type, std::make_unique<PropsClass>(std::string(name))).first;
        if (!name.empty()) {
            r.byName[std::string(name)] = it->second.get();
        }
        return *it->second;
    }
    PropsClass& cls = *it->second;
    if (cls.name().empty() && !name.empty()) {
        // A base named by `extends` before its own definition gets its name now.
        cls.setName(std::string(name));
        r.byName[std::string(name)] = &cls;
    }
    return cls;
}

const PropsClass* registered(std::type_index type) {
    Registry& r = registry();
    auto it = r.byType.find(type);
    return it == r.byType.end() ? nullptr : it->second.get();
}

} // namespace detail

const PropsClass* findClass(std::string_view className) {
    Registry& r = registry();
    auto it = r.byName.find(className);
    return it == r.byName.end() ? nullptr : it->second;
}

} // namespace props
} // namespace engine
