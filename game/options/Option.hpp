#pragma once

#include <stdexcept>
#include <string>

// What an entry raises for an operation it does not have.
class OptionStub : public std::logic_error {
public:
    OptionStub() : std::logic_error("stub!") {}
};

// One row of the options menu: its label, the help text shown while it is selected, and what
// pressing it (or, for value entries, LEFT and RIGHT) does. Entries change the in-memory save
// data only; the options menu flushes it.
//
// The label is cached in `display`: the entry's own constructor and press() refresh it, nothing
// else does. A bare Option raises OptionStub from all five operations.
class Option {
public:
    Option() = default;
    virtual ~Option() = default;
    Option(const Option&) = delete;
    Option& operator=(const Option&) = delete;

    std::string description;
    std::string display;
    // Value entries take LEFT/RIGHT and show a value line.
    bool acceptValues = false;

    // The value line of a value entry.
    virtual std::string getValue();
    // True asks the menu to re-type the row with getDisplay().
    virtual bool press();
    // The label computed from the save data; does not assign `display`.
    virtual std::string updateDisplay();
    // One step down / up of a value entry.
    virtual bool left();
    virtual bool right();

    const std::string& getDisplay() const { return display; }
    bool getAccept() const { return acceptValues; }
    const std::string& getDescription() const { return description; }
};
