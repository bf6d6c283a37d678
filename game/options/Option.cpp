/*
 * Gives the five virtual operations throwing bodies, so an entry overrides only those it supports.
 */
#include "game/options/Option.hpp"

std::string Option::getValue() {
    throw OptionStub();
}

bool Option::press() {
    throw OptionStub();
}

std::string Option::updateDisplay() {
    throw OptionStub();
}

bool Option::left() {
    throw OptionStub();
}

bool Option::right() {
    throw OptionStub();
}
