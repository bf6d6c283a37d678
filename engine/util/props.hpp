#pragma once

#include "engine/util/error.hpp"
#include "engine/util/value.hpp"

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

// Access to fields and methods by name, for scripts and for code that picks a member from data.
// Each class registers a table of named entries (getter and optional setter on Value, or a
// method taking Value arguments) and names the class it extends, whose entries it inherits.
// Registration and lookups happen on the main thread.
//
//     props::define<Sprite>("Sprite").extends<Object>()
//         .field("antialiasing", &Sprite::antialiasing)
//         .property("scale.x", [](const Sprite& s) { return Value(s.scale.x); },
//                   [](Sprite& s, const Value& v) { s.scale.x = v.toFloat(); })
//         .method("dance", [](Sprite& s, props::Args) { s.dance(); return Value(); });
//     props::set(sprite, "scale.x", 2.0);
namespace engine {

// An unknown name, a write to a read-only entry, or a class without a table.
class PropsError : public Error {
public:
    using Error::Error;
};

namespace props {
using Args = std::span<const Value>;
}

// The type-erased table of one class; objects are passed as pointers to that exact class.
class PropsClass {
public:
    using Getter = std::function<Value(void*)>;
    using Setter = std::function<void(void*, const Value&)>;
    using Method = std::function<Value(void*, props::Args)>;
    using StaticGetter = std::function<Value()>;
    using StaticSetter = std::function<void(const Value&)>;
    using StaticMethod = std::function<Value(props::Args)>;

    explicit PropsClass(std::string name) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    const PropsClass* parent() const { return parent_; }
    // True for this class and every class it extends.
    bool isA(const PropsClass& other) const;

    // Field names, own entries first in registration order, then the inherited ones.
    std::vector<std::string> fieldNames() const;
    std::vector<std::string> methodNames() const;
    bool hasField(std::string_view name) const;
    bool hasMethod(std::string_view name) const;

    // `path` is an entry name, which may itself contain dots ("scale.x"), or an entry holding a
    // map followed by keys into it ("meta.author").
    Value get(void* object, std::string_view path) const;
    void set(void* object, std::string_view path, const Value& value) const;
    Value call(void* object, std::string_view name, props::Args args) const;

    Value getStatic(std::string_view name) const;
    void setStatic(std::string_view name, const Value& value) const;
    Value callStatic(std::string_view name, props::Args args) const;

    // Building; see props::define.
    void addProperty(std::string name, Getter get, Setter set);
    void addMethod(std::string name, Method method);
    void addStaticProperty(std::string name, StaticGetter get, StaticSetter set);
    void addStaticMethod(std::string name, StaticMethod method);
    void setParent(const PropsClass* parent, void* (*toParent)(void*));
    void setName(std::string name) { name_ = std::move(name); }
    // A registered class extending this one; `fromThis` is a checked downcast (null when the
    // object is not of that class).
    void addSubclass(const PropsClass* subclass, void* (*fromThis)(void*));
    // The deepest registered class the object belongs to, starting from this one; `object` is
    // converted to a pointer of that class.
    const PropsClass* mostDerived(void*& object) const;

private:
    struct Property {
        Getter get;
        Setter set;
    };
    struct StaticProperty {
        StaticGetter get;
        StaticSetter set;
    };
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    template <class Entry> struct Table {
        std::vector<std::string> order;
        std::unordered_map<std::string, Entry, NameHash, std::equal_to<>> entries;
        const Entry* find(std::string_view name) const;
        void add(std::string name, Entry entry);
    };

    template <class Entry> std::vector<std::string> namesIn(Table<Entry> PropsClass::*table) const;
    // Walks the class chain for an entry, converting the object pointer along the way.
    template <class Entry>
    const Entry* findIn(Table<Entry> PropsClass::*table, std::string_view name,
                        void*& object) const;
    const Property* findProperty(std::string_view name, void*& object) const;
    const Method* findMethod(std::string_view name, void*& object) const;
    [[noreturn]] void unknown(std::string_view name) const;

    std::string name_;
    const PropsClass* parent_ = nullptr;
    void* (*toParent_)(void*) = nullptr;
    struct Subclass {
        const PropsClass* cls;
        void* (*fromThis)(void*);
    };
    std::vector<Subclass> subclasses_;
    Table<Property> properties_;
    Table<Method> methods_;
    Table<StaticProperty> staticProperties_;
    Table<StaticMethod> staticMethods_;
};

namespace props {

namespace detail {
PropsClass& classFor(std::type_index type, std::string_view name);
const PropsClass* registered(std::type_index type);

template <class M> Value toValue(const M& member) {
    if constexpr (std::is_same_v<M, bool>) {
        return Value(member);
    } else if constexpr (std::is_integral_v<M> || std::is_enum_v<M>) {
        return Value(static_cast<int64_t>(member));
    } else {
        return Value(member);
    }
}

template <class M> M fromValue(const Value& v) {
    if constexpr (std::is_same_v<M, bool>) {
        return v.toBool();
    } else if constexpr (std::is_enum_v<M> || std::is_integral_v<M>) {
        return static_cast<M>(v.toInt());
    } else if constexpr (std::is_floating_point_v<M>) {
        return static_cast<M>(v.toFloat());
    } else if constexpr (std::is_same_v<M, std::string>) {
        return v.toString();
    } else {
        return M(v);
    }
}
} // namespace detail

template <class T> class Builder {
public:
    explicit Builder(PropsClass& cls) : cls_(cls) {}

    // Inherits the entries of Base, which must be registered (before or after this call).
    template <class Base>
    requires std::is_base_of_v<Base, T> Builder& extends() {
        PropsClass& base = detail::classFor(typeid(Base), "");
        cls_.setParent(&base,
                       [](void* p) -> void* { return static_cast<Base*>(static_cast<T*>(p)); });
        if constexpr (std::is_polymorphic_v<Base>) {
            // Lets an object of an unregistered subclass find its nearest registered class.
            base.addSubclass(
                &cls_, [](void* p) -> void* { return dynamic_cast<T*>(static_cast<Base*>(p)); });
        }
        return *this;
    }

    // A data member of T (or of a base) of type bool, an integer, a floating point or string.
    template <class C, class M>
    requires std::is_base_of_v<C, T> Builder& field(std::string name, M C::*member,
                                                    bool readOnly = false) {
        PropsClass::Setter set;
        if (!readOnly) {
            set = [member](void* p, const Value& v) {
                static_cast<T*>(p)->*member = detail::fromValue<M>(v);
            };
        }
        cls_.addProperty(
            std::move(name),
            [member](void* p) { return detail::toValue<M>(static_cast<T*>(p)->*member); },
            std::move(set));
        return *this;
    }

    // A computed entry; without a setter it is read-only.
    Builder& property(std::string name, std::function<Value(const T&)> get,
                      std::function<void(T&, const Value&)> set = {}) {
        PropsClass::Setter setter;
        if (set) {
            setter = [set = std::move(set)](void* p, const Value& v) {
                set(*static_cast<T*>(p), v);
            };
        }
        cls_.addProperty(
            std::move(name),
            [get = std::move(get)](void* p) { return get(*static_cast<const T*>(p)); },
            std::move(setter));
        return *this;
    }

    Builder& method(std::string name, std::function<Value(T&, Args)> fn) {
        cls_.addMethod(std::move(name), [fn = std::move(fn)](void* p, Args args) {
            return fn(*static_cast<T*>(p), args);
        });
        return *this;
    }

    Builder& staticProperty(std::string name, std::function<Value()> get,
                            std::function<void(const Value&)> set = {}) {
        cls_.addStaticProperty(std::move(name), std::move(get), std::move(set));
        return *this;
    }

    Builder& staticMethod(std::string name, std::function<Value(Args)> fn) {
        cls_.addStaticMethod(std::move(name), std::move(fn));
        return *this;
    }

    PropsClass& table() { return cls_; }

private:
    PropsClass& cls_;
};

// Starts (or continues) the table of T under a class name.
template <class T> Builder<T> define(std::string_view className) {
    return Builder<T>(detail::classFor(typeid(T), className));
}

// The table of the object's own class when that is registered (for polymorphic classes), else
// of the deepest registered class between T and it; nullptr when T is not registered either.
template <class T> const PropsClass* classOf(const T& object, void** exact = nullptr) {
    if constexpr (std::is_polymorphic_v<T>) {
        if (const PropsClass* own = detail::registered(typeid(object))) {
            if (exact) {
                *exact = dynamic_cast<void*>(const_cast<T*>(&object));
            }
            return own;
        }
    }
    void* pointer = const_cast<T*>(&object);
    const PropsClass* cls = detail::registered(typeid(T));
    if (cls) {
        cls = cls->mostDerived(pointer);
    }
    if (exact) {
        *exact = pointer;
    }
    return cls;
}

namespace detail {
template <class T> const PropsClass& require(const T& object, void*& exact) {
    const PropsClass* cls = classOf(object, &exact);
    if (!cls) {
        throw PropsError(std::string("No fields can be looked up by name on ") + typeid(T).name());
    }
    return *cls;
}
} // namespace detail

template <class T> Value get(const T& object, std::string_view path) {
    void* exact = nullptr;
    const PropsClass& cls = detail::require(object, exact);
    return cls.get(exact, path);
}

template <class T> void set(T& object, std::string_view path, const Value& value) {
    void* exact = nullptr;
    const PropsClass& cls = detail::require(object, exact);
    cls.set(exact, path, value);
}

template <class T> Value call(T& object, std::string_view name, Args args = {}) {
    void* exact = nullptr;
    const PropsClass& cls = detail::require(object, exact);
    return cls.call(exact, name, args);
}

template <class T> bool has(const T& object, std::string_view name) {
    const PropsClass* cls = classOf(object);
    return cls && (cls->hasField(name) || cls->hasMethod(name));
}

// A registered class by its name, for static members; nullptr when unknown.
const PropsClass* findClass(std::string_view className);

} // namespace props
} // namespace engine
