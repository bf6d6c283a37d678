/*
 * Builds the tables through which fields of engine classes are read and written by name as Value.
 * A register function per class lists its members: plain ones as fields, Point members split by
 * pointField into two numbers, and those behind accessors or needing conversion as getter and
 * setter pairs. registerEngineProps runs these functions once, base classes ahead of the classes
 * that extend them. Colours pass through colorToValue and colorFromValue in both the Sprite and
 * the Camera table, so they share one format.
 */
#include "engine/fx/props_registry.hpp"

#include "engine/app/window.hpp"
#include "engine/fx/emitter.hpp"
#include "engine/scene/camera.hpp"
#include "engine/scene/sprite.hpp"
#include "engine/scene/state.hpp"
#include "engine/util/props.hpp"

#include <cmath>
#include <mutex>

namespace engine {
namespace {

// "name.x" and "name.y" for a Point member.
template <class T, class C>
void pointField(props::Builder<T>& b, const std::string& name, Point C::*member) {
    // The lambdas capture the member pointer by value, because they outlive this call inside the
    // table. Writing one coordinate leaves the other as it was, so "scale.x" can change while
    // "scale.y" stays.
    b.property(
        name + ".x", [member](const T& o) { return Value((o.*member).x); },
        [member](T& o, const Value& v) { (o.*member).x = v.toFloat(); });
    b.property(
        name + ".y", [member](const T& o) { return Value((o.*member).y); },
        [member](T& o, const Value& v) { (o.*member).y = v.toFloat(); });
}

void registerBasic() {
    props::define<Basic>("Basic")
        .field("ID", &Basic::ID)
        .field("active", &Basic::active)
        .field("visible", &Basic::visible)
        .field("exists", &Basic::exists)
        .field("alive", &Basic::alive);
}

void registerObject() {
    // Extends Basic, so registerBasic has to run first; Sprite depends on this table in the same
    // way.
    auto b = props::define<Object>("Object").extends<Basic>();
    b.field("x", &Object::x)
        .field("y", &Object::y)
        .field("width", &Object::width)
        .field("height", &Object::height)
        .field("angle", &Object::angle)
        .field("angularVelocity", &Object::angularVelocity)
        .field("moves", &Object::moves);
    pointField(b, "velocity", &Object::velocity);
    pointField(b, "acceleration", &Object::acceleration);
    pointField(b, "drag", &Object::drag);
    pointField(b, "maxVelocity", &Object::maxVelocity);
    pointField(b, "scrollFactor", &Object::scrollFactor);
}

void registerSprite() {
    auto b = props::define<Sprite>("Sprite").extends<Object>();
    // Alpha and colour are reached through the sprite's accessors, so a write by name takes the
    // same path as a call of setAlpha or setColor.
    b.property(
         "alpha", [](const Sprite& s) { return Value(s.alpha()); },
         [](Sprite& s, const Value& v) { s.setAlpha(v.toFloat()); })
        .property(
            "color", [](const Sprite& s) { return colorToValue(s.color()); },
            [](Sprite& s, const Value& v) { s.setColor(colorFromValue(v)); })
        .field("flipX", &Sprite::flipX)
        .field("flipY", &Sprite::flipY)
        .field("antialiasing", &Sprite::antialiasing)
        .field("frameWidth", &Sprite::frameWidth, true)
        .field("frameHeight", &Sprite::frameHeight, true);
    pointField(b, "scale", &Sprite::scale);
    pointField(b, "offset", &Sprite::offset);
    pointField(b, "origin", &Sprite::origin);
}

void registerState() {
    props::define<State>("State")
        .extends<Basic>()
        .field("persistentUpdate", &State::persistentUpdate)
        .field("persistentDraw", &State::persistentDraw);
}

void registerCamera() {
    auto b = props::define<Camera>("Camera").extends<Basic>();
    // bgColor is a plain member but still needs a property pair, since a Color has to be converted
    // to and from a Value.
    b.field("x", &Camera::x)
        .field("y", &Camera::y)
        .field("width", &Camera::width)
        .field("height", &Camera::height)
        .field("zoom", &Camera::zoom)
        .field("angle", &Camera::angle)
        .field("alpha", &Camera::alpha)
        .field("filtersEnabled", &Camera::filtersEnabled)
        .property(
            "bgColor", [](const Camera& c) { return colorToValue(c.bgColor); },
            [](Camera& c, const Value& v) { c.bgColor = colorFromValue(v); })
        .property(
            "followLerp", [](const Camera& c) { return Value(c.followLerp()); },
            [](Camera& c, const Value& v) { c.setFollowLerp(v.toFloat()); });
    pointField(b, "scroll", &Camera::scroll);
}

void registerWindow() {
    // Wraps a getter and setter of Window into two lambdas working on Value. The member function
    // pointers are captured by value, so the lambdas stay usable after the loop variables are
    // gone.
    auto intProperty = [](int (Window::*get)() const, void (Window::*set)(int)) {
        return std::pair{[get](const Window& w) { return Value((w.*get)()); },
                         [set](Window& w, const Value& v) { (w.*set)(v.toInt()); }};
    };
    auto b = props::define<Window>("Window");
    // The braced list needs four tuples of one type: the names decay to const char* whatever their
    // length, and the accessors must keep the same int signatures.
    for (auto [name, get, set] :
         {std::tuple{"x", &Window::x, &Window::setX}, std::tuple{"y", &Window::y, &Window::setY},
          std::tuple{"width", &Window::width, &Window::setWidth},
          std::tuple{"height", &Window::height, &Window::setHeight}}) {
        auto [getter, setter] = intProperty(get, set);
        b.property(name, getter, setter);
    }
}

void registerEmitter() {
    // Extends Basic and not Object, so position and size are listed here again.
    props::define<Emitter>("Emitter")
        .extends<Basic>()
        .field("x", &Emitter::x)
        .field("y", &Emitter::y)
        .field("width", &Emitter::width)
        .field("height", &Emitter::height)
        .field("frequency", &Emitter::frequency)
        .field("emitting", &Emitter::emitting);
}

} // namespace

void registerEngineProps() {
    static std::once_flag once;
    // Later calls return at once and concurrent ones wait for the first to finish. If a
    // registration throws, the flag stays unset and the next call starts over from registerBasic.
    std::call_once(once, [] {
        registerBasic();
        registerObject();
        registerSprite();
        registerState();
        registerCamera();
        registerWindow();
        registerEmitter();
    });
}

Value colorToValue(Color color) {
    // The cast keeps the bit pattern: 0xFFFF0000 becomes -65536.
    return Value(static_cast<int32_t>(color.argb));
}

Color colorFromValue(const Value& value) {
    // An Int gives its bits straight back, so -65536 is 0xFFFF0000 again.
    if (value.isInt()) {
        return Color(static_cast<uint32_t>(value.toInt()));
    }
    double d = value.toFloat();
    // NaN and infinity have no remainder to convert, and casting the NaN that fmod would return is
    // undefined; they become 0, transparent black.
    if (!std::isfinite(d)) {
        return Color(0u);
    }
    // fmod keeps the sign and stays within ±2^32, which fits int64_t; the unsigned cast then wraps
    // negatives. Both 4294901760.0 and -65536.0 give 0xFFFF0000, and -1.5 is cut to -1, giving
    // 0xFFFFFFFF.
    return Color(
        static_cast<uint32_t>(static_cast<int64_t>(std::fmod(std::trunc(d), 4294967296.0))));
}

} // namespace engine
