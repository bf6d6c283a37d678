/*
 * Starts a timer whose callback is handed the session only if the session still exists when the
 * timer fires.
 */
#include "game/gameplay/ScriptedTiming.hpp"

#include "game/gameplay/PlayState.hpp"

namespace scripted {

std::shared_ptr<engine::Timer> after(PlayState& session, double seconds, SessionCallback callback,
                                     int loops) {
    // A shared pointer here would let a pending timer keep the session alive.
    std::weak_ptr<engine::Basic> alive = session.weak_from_this();
    PlayState* target = &session;
    return engine::Timer::create()->start(
        seconds,
        [alive, target, callback = std::move(callback)](engine::Timer&) {
            if (alive.lock() && callback) {
                callback(*target);
            }
        },
        loops);
}

} // namespace scripted
