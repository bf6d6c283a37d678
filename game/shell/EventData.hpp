#pragma once

#include "game/shell/Event.hpp"

#include <optional>
#include <string>

// A chart event as the file holds it: any field may be missing.
struct EventData {
    std::optional<std::string> name;
    std::optional<double> position;
    std::optional<double> value;
    std::optional<std::string> type;

    // Missing texts become empty and missing numbers 0.
    Event toEvent() const {
        return Event(name.value_or(""), position.value_or(0.0), value.value_or(0.0),
                     type.value_or(""));
    }
};
