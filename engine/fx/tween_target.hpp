#pragma once

#include "engine/fx/props_registry.hpp"
#include "engine/scene/basic.hpp"
#include "engine/util/props.hpp"

#include <memory>
#include <string_view>
#include <type_traits>

namespace engine {

template <class T> inline constexpr bool isSharedPtr = false;
template <class T> inline constexpr bool isSharedPtr<std::shared_ptr<T>> = true;

// An object reached through its Props table: what field tweens write to.
struct TweenTarget {
    std::shared_ptr<const void> keepAlive; // null for objects the caller keeps alive
    void* object = nullptr;                // pointer for `cls`
    const PropsClass* cls = nullptr;
    const Basic* basic = nullptr; // set for scene objects: writes stop once destroyed
    const void* identity = nullptr;

    // The address shared by every base of the object.
    template <class T> static const void* identityOf(const T* object) {
        if constexpr (std::is_polymorphic_v<T>) {
            return object ? dynamic_cast<const void*>(object) : nullptr;
        } else {
            return object;
        }
    }

    template <class T> static TweenTarget of(const std::shared_ptr<T>& object) {
        TweenTarget t;
        if (object) {
            t.keepAlive = object;
            t.resolve(*object);
        }
        return t;
    }
    template <class T>
    requires(!isSharedPtr<T>) static TweenTarget of(T& object) {
        TweenTarget t;
        if constexpr (std::is_base_of_v<Basic, T>) {
            t.keepAlive = object.weak_from_this().lock();
        }
        t.resolve(object);
        return t;
    }

    // Throws PropsError for an unknown or unreadable field.
    double read(std::string_view field) const;
    // Harmless once a scene object is destroyed.
    void write(std::string_view field, const Value& value) const;

private:
    template <class T> void resolve(T& object) {
        registerEngineProps();
        identity = identityOf(&object);
        if constexpr (std::is_base_of_v<Basic, T>) {
            basic = &object;
            cls = props::classOf(static_cast<const Basic&>(object), &this->object);
        } else {
            cls = props::classOf(object, &this->object);
        }
    }
};

} // namespace engine
