#pragma once

#include "engine/anim/atlas_image.hpp"
#include "engine/scene/sprite.hpp"
#include "engine/util/props.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace engine {

enum class BarFillDirection {
    LEFT_TO_RIGHT,
    RIGHT_TO_LEFT,
    TOP_TO_BOTTOM,
    BOTTOM_TO_TOP,
    HORIZONTAL_INSIDE_OUT,
    VERTICAL_INSIDE_OUT,
};

// A progress or health bar: an empty picture with the filled part revealed from the fill side
// by the value's place in the range. A full sprite (flip, shader, tint, cameras, position).
class Bar : public Sprite {
public:
    using Getter = std::function<double()>;

    // `value` (when given) is read at every update.
    Bar(double x = 0, double y = 0, BarFillDirection direction = BarFillDirection::LEFT_TO_RIGHT,
        int width = 100, int height = 10, Getter value = {}, double min = 0, double max = 100);
    // Reads the Float field `field` of `parent` by name (Props) at every update. The parent
    // must outlive the bar (it is normally the state that holds it).
    template <class T>
    Bar(double x, double y, BarFillDirection direction, int width, int height, T* parent,
        const std::string& field, double min = 0, double max = 100)
        : Bar(x, y, direction, width, height, fieldReader(parent, field), min, max) {}

    template <class T> static Getter fieldReader(T* parent, const std::string& field) {
        if (!parent || field.empty()) {
            return {};
        }
        return [parent, field] {
            return readField([&] { return props::get(*parent, field); }, field);
        };
    }

    // Clamped into the range; NaN is ignored.
    double value() const { return value_; }
    void setValue(double v);
    // (value − min) / (max − min) · 100, within 0..100.
    double percent() const;
    void setPercent(double p);
    double min() const { return min_; }
    double max() const { return max_; }
    // A maximum at or below the minimum counts as minimum + 1.
    void setRange(double min, double max);
    void setValueReader(Getter value) { reader_ = std::move(value); }

    // Steps of the fill: the filled length snaps to whole 1/numDivisions of the bar.
    int numDivisions() const { return numDivisions_; }
    void setNumDivisions(int n) { numDivisions_ = n > 0 ? n : 1; }
    BarFillDirection fillDirection = BarFillDirection::LEFT_TO_RIGHT;

    int barWidth() const { return barWidth_; }
    int barHeight() const { return barHeight_; }
    // Solid colours (ARGB); an optional one-pixel border in `border` around both.
    void createFilledBar(Color empty, Color fill, bool showBorder = false,
                         Color border = Color::WHITE);
    // Pictures for both parts; a missing one is replaced by its background colour at the bar's
    // size, which is the empty picture's (else the fill's).
    void createImageBar(const ImageSource& empty, const ImageSource& fill,
                        Color emptyBackground = Color::BLACK, Color fillBackground = Color::LIME);

    // The filled part in bar pixels; nullopt when nothing is filled.
    std::optional<Rect> filledRect() const;

    void update(double elapsed) override;
    void draw() override;
    void destroy() override;

private:
    // The field's number; NaN (logged once) when it is unknown or not a number.
    static double readField(const std::function<Value()>& get, const std::string& field);
    void setPictures(std::shared_ptr<Graphic> empty, std::shared_ptr<Graphic> fill);

    Getter reader_;
    double min_ = 0, max_ = 100, value_ = 0;
    int numDivisions_ = 100;
    int barWidth_, barHeight_;
    std::shared_ptr<FrameCollection> fillFrames_;
};

} // namespace engine
