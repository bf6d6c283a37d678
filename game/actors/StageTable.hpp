#pragma once

#include "game/actors/Stage.hpp"

#include <string>
#include <vector>

class StageBuilder;

// The named stages. Each entry sets the stage's values and builds its layers in order.
struct StageTableEntry {
    std::string name;
    void (*build)(StageBuilder& builder);
};

// In the order the stage constructor tests the names.
const std::vector<StageTableEntry>& stageTable();

// The stage every other name gets.
void buildDefaultStage(StageBuilder& builder);
