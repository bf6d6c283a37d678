#pragma once

#include "game/options/Option.hpp"

#include <memory>
#include <string>
#include <vector>

using OptionList = std::vector<std::shared_ptr<Option>>;

// A titled, ordered list of entries: one row of the options menu's category list.
class OptionCategory {
public:
    OptionCategory(std::string name, OptionList options)
        : _name(std::move(name)), _options(std::move(options)) {}

    const std::string& getName() const { return _name; }
    // The same list every time.
    OptionList& getOptions() { return _options; }
    const OptionList& getOptions() const { return _options; }

    std::string _name = "New Category";
    OptionList _options;
};
