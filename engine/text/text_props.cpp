/*
 * Maps field names to typed getters and setters, so that Text and TypeText objects can be read and
 * written by name. Incoming values are converted to the field's type first, and writes to Text
 * fields go through its public setters, so they measure the layout again just as a direct call
 * does. registerTextProps() builds both tables on its first call and does nothing on later ones.
 */
#include "engine/text/text_props.hpp"

#include "engine/text/text.hpp"
#include "engine/text/type_text.hpp"
#include "engine/util/props.hpp"

#include <cmath>
#include <mutex>

namespace engine {
namespace {

// Script colours arrive as the runtime's signed Int (0xFF000000 reads negative) or as a Float.
Color colorFromValue(const Value& v) {
    // Going through int64_t keeps the low 32 bits of a negative number: -16777216 and 4278190080
    // both give 0xFF000000. NaN and infinity have no integer value and give TRANSPARENT.
    const double n = v.toFloat();
    return std::isfinite(n) ? Color(uint32_t(int64_t(n))) : Color::TRANSPARENT;
}

void defineText() {
    props::define<Text>("Text")
        .extends<Sprite>()
        .property(
            "text", [](const Text& t) { return Value(t.text()); },
            [](Text& t, const Value& v) { t.setText(v.toString()); })
        .property(
            "size", [](const Text& t) { return Value(t.size()); },
            [](Text& t, const Value& v) { t.setSize(v.toInt()); })
        .property(
            "color", [](const Text& t) { return Value(uint32_t(t.color())); },
            [](Text& t, const Value& v) { t.setColor(colorFromValue(v)); })
        .property(
            "alignment", [](const Text& t) { return Value(t.alignment()); },
            [](Text& t, const Value& v) { t.setAlignment(v.toString()); })
        .property(
            "font", [](const Text& t) { return Value(t.font()); },
            [](Text& t, const Value& v) { t.setFont(v.toString()); })
        .property(
            "fieldWidth", [](const Text& t) { return Value(t.fieldWidth()); },
            [](Text& t, const Value& v) { t.setFieldWidth(v.toFloat()); })
        .property(
            "borderColor", [](const Text& t) { return Value(uint32_t(t.borderColor())); },
            [](Text& t, const Value& v) { t.setBorderColor(colorFromValue(v)); })
        .property(
            "borderSize", [](const Text& t) { return Value(t.borderSize()); },
            [](Text& t, const Value& v) { t.setBorderSize(v.toFloat()); })
        .property(
            "borderQuality", [](const Text& t) { return Value(t.borderQuality()); },
            [](Text& t, const Value& v) { t.setBorderQuality(v.toFloat()); })
        .property("textLength", [](const Text& t) { return Value(t.textLength()); });

    // These two are plain members, written directly with no setter in between; the other fields
    // come from extending Text.
    props::define<TypeText>("TypeText")
        .extends<Text>()
        .property(
            "delay", [](const TypeText& t) { return Value(t.delay); },
            [](TypeText& t, const Value& v) { t.delay = v.toFloat(); })
        .property(
            "paused", [](const TypeText& t) { return Value(t.paused); },
            [](TypeText& t, const Value& v) { t.paused = v.toBool(); });
}

} // namespace

void registerTextProps() {
    static std::once_flag once;
    // Threads that arrive during the first call wait here until both tables are built.
    std::call_once(once, defineText);
}

} // namespace engine
