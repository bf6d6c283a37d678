#pragma once

#include "game/options/OptionCategory.hpp"

#include <memory>
#include <vector>

class Controls;

using OptionCategories = std::vector<std::shared_ptr<OptionCategory>>;

// A fresh tree of the menu's four categories and their 26 entries, in menu order. The key
// binding entry keeps `controls`.
OptionCategories buildOptionCatalogue(std::shared_ptr<Controls> controls);
