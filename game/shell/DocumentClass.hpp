#pragma once

#include "game/shell/Main.hpp"

#include <memory>

// The main sprite made for a given container (creation by class name); the start road uses
// Main::main instead.
class DocumentClass : public Main {
public:
    // Adds a new one to the container, then tells it that it is on the stage, which runs the
    // set-up once (adding it under the stage already may have done so).
    static std::shared_ptr<DocumentClass> create(engine::DisplaySprite& container);
};
