#pragma once

// The logical inputs of a player's action set, numbered as the bindings visit them.
enum class Control : int {
    UP = 0,
    LEFT = 1,
    RIGHT = 2,
    DOWN = 3,
    RESET = 4,
    ACCEPT = 5,
    BACK = 6,
    PAUSE = 7,
    CHEAT = 8,
};
