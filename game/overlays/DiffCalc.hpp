#pragma once

#include <memory>
#include <vector>

// Per-hand difficulty figures of the last chart rated. Nothing fills them yet; the difficulty
// overview keeps references to both.
class DiffCalc {
public:
    DiffCalc() = delete;

    static std::shared_ptr<std::vector<double>> lastDiffHandOne;
    static std::shared_ptr<std::vector<double>> lastDiffHandTwo;
};
