/*
 * Hands the text to the current app's window if it has one, otherwise to showMessageBox, which
 * takes the title first.
 */
#include "game/menus/WindowAlert.hpp"

#include "engine/app/app.hpp"
#include "engine/app/message_box.hpp"

void windowAlert(const std::string& message, const std::string& title) {
    engine::App* app = engine::App::current();
    if (app && app->hasWindow()) {
        app->window().alert(message, title);
        return;
    }
    engine::showMessageBox(engine::MessageBoxKind::Information, title, message);
}
