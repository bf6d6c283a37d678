/*
 * Creates the main sprite, attaches it to a container and sends it the stage event itself.
 */
#include "game/shell/DocumentClass.hpp"

#include "engine/app/event.hpp"

std::shared_ptr<DocumentClass> DocumentClass::create(engine::DisplaySprite& container) {
    auto main = std::make_shared<DocumentClass>();
    container.addChild(main);
    engine::Event added(engine::Event::ADDED_TO_STAGE);
    main->dispatchEvent(added);
    return main;
}
