/*
 * Registers a listener for failed save writes that shows the player a single alert; the listener,
 * shown() and reset() share the alerted flag.
 */
#include "game/menus/SaveFailureAlert.hpp"

#include "engine/save/save.hpp"
#include "game/menus/WindowAlert.hpp"

namespace save_failure_alert {
namespace {

bool alerted = false;

} // namespace

std::string message(const std::string& reason) {
    return "Your progress could not be saved:\n" + reason +
           "\n\nIt is kept while the game runs and written at the next save that works, at the "
           "latest when you quit.";
}

void install() {
    engine::G::save().setWriteFailureListener([](const std::string& reason) {
        // One alert is enough: later failures would interrupt play again and again.
        if (alerted) {
            return;
        }
        // Set before the alert opens, so a failure reported while it is showing doesn't raise
        // another.
        alerted = true;
        windowAlert(message(reason), "Progress not saved");
    });
}

bool shown() {
    return alerted;
}

void reset() {
    alerted = false;
}

} // namespace save_failure_alert
