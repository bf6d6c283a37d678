/*
 * Creates both shared lists empty, so holders get a valid pointer at once.
 */
#include "game/overlays/DiffCalc.hpp"

std::shared_ptr<std::vector<double>> DiffCalc::lastDiffHandOne =
    std::make_shared<std::vector<double>>();
std::shared_ptr<std::vector<double>> DiffCalc::lastDiffHandTwo =
    std::make_shared<std::vector<double>>();
