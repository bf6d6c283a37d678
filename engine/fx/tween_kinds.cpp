// The kinds of tween: fields by name, a colour field, and a plain number.
#include "engine/fx/tween.hpp"
#include "engine/util/log.hpp"

namespace engine {
namespace {

// Scales 0 and 1 return the endpoints themselves, because the formula can miss `to` by rounding:
// from 1e17 to 1, the difference rounds to -1e17 and the sum would be 0. In between, 10 to 20 at
// 0.25 gives 12.5. A scale outside 0..1 extrapolates, so 1.5 gives 25.
double between(double from, double to, double scale) {
    if (scale == 0) {
        return from;
    }
    if (scale == 1) {
        return to;
    }
    return from + (to - from) * scale;
}

class FieldTween : public Tween {
public:
    struct Field {
        std::string name;
        double start = 0;
        double end = 0;
    };

    FieldTween(TweenTarget target, std::vector<Field> fields, double duration, TweenOptions options)
        : Tween(duration, std::move(options), target.identity), target_(std::move(target)),
          fields_(std::move(fields)) {}

    bool writes(std::string_view field) const override {
        for (const auto& f : fields_) {
            if (f.name == field) {
                return true;
            }
        }
        return false;
    }

protected:
    // Replaces the placeholder starts stored by tweenFields with the values the target holds at
    // the time of this call, so changes made since creation count. The other two kinds get their
    // start value in the constructor and need no capture.
    void captureStart() override {
        for (auto& f : fields_) {
            f.start = target_.read(f.name);
        }
    }
    void apply(double scale) override {
        // One try block covers the whole loop: when a write throws, the fields before it keep
        // their new value and those after it are left alone for this step.
        try {
            for (const auto& f : fields_) {
                target_.write(f.name, Value(between(f.start, f.end, scale)));
            }
        } catch (const PropsError& e) {
            // A read-only field shows up on the first write; the tween stops there.
            logError(std::string("tween stopped: ") + e.what());
            cancel();
        }
    }

private:
    TweenTarget target_;
    std::vector<Field> fields_;
};

class ColorTween : public Tween {
public:
    ColorTween(TweenTarget target, Color from, Color to, double duration, TweenOptions options)
        : Tween(duration, std::move(options), target.identity), target_(std::move(target)),
          from_(from), to_(to) {}

    bool writes(std::string_view field) const override { return field == "color"; }

protected:
    void apply(double scale) override {
        // The end colours bypass interpolate, so the first and last values written are exactly the
        // ones given.
        Color c = scale == 1 ? to_ : scale == 0 ? from_ : Color::interpolate(from_, to_, scale);
        try {
            // The field takes a signed 32-bit integer, so a colour with its top bit set is written
            // as a negative number: 0xFFFF0000 becomes -65536.
            target_.write("color", Value(static_cast<int32_t>(c.argb)));
        } catch (const PropsError& e) {
            logError(std::string("tween stopped: ") + e.what());
            cancel();
        }
    }

private:
    TweenTarget target_;
    Color from_, to_;
};

// Hands each value to a callback instead of looking up a field. `keepAlive_` is not read here;
// holding it keeps whatever it owns alive as long as the tween, for a setter that points into that
// object.
class NumTween : public Tween {
public:
    NumTween(double from, double to, double duration, TweenOptions options,
             std::function<void(double)> setter, std::shared_ptr<const void> keepAlive,
             const void* identity, std::string field)
        : Tween(duration, std::move(options), identity), from_(from), to_(to),
          setter_(std::move(setter)), keepAlive_(std::move(keepAlive)), field_(std::move(field)) {}

    bool writes(std::string_view field) const override {
        // A tween with an empty field name claims no field, even when asked about an empty name.
        return !field_.empty() && field == field_;
    }

protected:
    void apply(double scale) override {
        // Calling an empty std::function would throw, so a tween without a setter just runs its
        // time.
        if (setter_) {
            setter_(between(from_, to_, scale));
        }
    }

private:
    double from_, to_;
    std::function<void(double)> setter_;
    std::shared_ptr<const void> keepAlive_;
    std::string field_;
};

} // namespace

// Dereferences `cls` unchecked; the factories below reject a target without a table before they
// read from it.
double TweenTarget::read(std::string_view field) const {
    return cls->get(object, field).toFloat();
}

void TweenTarget::write(std::string_view field, const Value& value) const {
    // `basic` is null for objects outside the scene, which are therefore written every time. The
    // check must come before the set call, which uses the raw object pointer.
    if (basic && basic->destroyed()) {
        return;
    }
    cls->set(object, field, value);
}

std::shared_ptr<Tween> Tween::tweenFields(TweenTarget target, TweenValues values, double duration,
                                          TweenOptions options) {
    // The order of the two checks matters: a missing object gives an inert tween, while an
    // existing object without a table is an error and throws.
    if (!target.object) {
        return inert("Tween::tween without a target");
    }
    if (!target.cls) {
        throw PropsError("No fields can be looked up by name on the tweened object");
    }
    std::vector<FieldTween::Field> fields;
    fields.reserve(values.size());
    for (auto& [name, end] : values) {
        target.read(name); // an unknown name fails here, not in a later frame
        // The name is moved only after the read above has used it. The start of 0 is a placeholder
        // until captureStart runs.
        fields.push_back({std::move(name), 0, end});
    }
    auto tween = std::make_shared<FieldTween>(std::move(target), std::move(fields), duration,
                                              std::move(options));
    tween->launch();
    return tween;
}

std::shared_ptr<Tween> Tween::tweenColor(TweenTarget target, double duration, Color from, Color to,
                                         TweenOptions options) {
    if (!target.object) {
        return inert("Tween::color without a target");
    }
    if (!target.cls) {
        throw PropsError("No fields can be looked up by name on the tweened object");
    }
    // The value is discarded; the read makes a target without a readable colour field throw here,
    // before a tween exists.
    target.read("color");
    auto tween =
        std::make_shared<ColorTween>(std::move(target), from, to, duration, std::move(options));
    tween->launch();
    return tween;
}

std::shared_ptr<Tween> Tween::tweenNumber(double from, double to, double duration,
                                          TweenOptions options, std::function<void(double)> setter,
                                          std::shared_ptr<const void> keepAlive,
                                          const void* identity, std::string field) {
    auto tween =
        std::make_shared<NumTween>(from, to, duration, std::move(options), std::move(setter),
                                   std::move(keepAlive), identity, std::move(field));
    tween->launch();
    return tween;
}

std::shared_ptr<Tween> Tween::num(double from, double to, double duration, TweenOptions options,
                                  std::function<void(double)> setter) {
    // No owner and no identity are passed, so the caller must keep alive whatever the setter
    // refers to until the tween is done.
    return tweenNumber(from, to, duration, std::move(options), std::move(setter), nullptr, nullptr,
                       "");
}

} // namespace engine
