#pragma once

#include "game/options/Option.hpp"

#include <string>

// Entries that take LEFT/RIGHT: a step down or up of one saved number, shown on the menu's
// bottom line through getValue(). Their label never changes.
class ValueOption : public Option {
public:
    ValueOption(std::string description, std::string label);

    std::string updateDisplay() final { return label_; }

private:
    std::string label_;
};

// The note scroll speed, 1 to 4 in steps of 0.1 (1 means the chart's own speed).
class ScrollSpeedOption : public ValueOption {
public:
    explicit ScrollSpeedOption(std::string description)
        : ValueOption(std::move(description), "Scroll Speed") {}

    bool press() override { return false; }
    bool left() override;
    bool right() override;
    std::string getValue() override;

private:
    static bool step(double by);
};

// The frame-rate cap in steps of 10, applied to the program at once. Stepping down from above
// 290 lands on 290 (the highest cap the screens keep re-applying); below 60 it jumps to the
// display's refresh rate. Stepping up stops at 500, the highest cap start-up keeps.
class FPSCapOption : public ValueOption {
public:
    static constexpr double maxCap = 500;

    explicit FPSCapOption(std::string description)
        : ValueOption(std::move(description), "FPS Cap") {}

    bool press() override { return false; }
    bool left() override;
    bool right() override;
    std::string getValue() override;
};

// The hit window in frames, 1 to 20; the timing windows are recalculated at once.
class Judgement : public ValueOption {
public:
    explicit Judgement(std::string description)
        : ValueOption(std::move(description), "Safe Frames") {}

    bool press() override { return true; }
    bool left() override;
    bool right() override;
    std::string getValue() override;

private:
    static bool step(int by);
};
