#pragma once

#include <string>

// A chart event as the game uses it; tempo changes have the type "BPM Change".
struct Event {
    std::string name;
    double position = 0.0; // beats
    double value = 0.0;
    std::string type;

    Event() = default;
    Event(std::string name, double position, double value, std::string type)
        : name(std::move(name)), position(position), value(value), type(std::move(type)) {}

    bool isTempoChange() const { return type == "BPM Change"; }
};
