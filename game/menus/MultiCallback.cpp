/*
 * Counts down a set of one-shot callbacks and runs a final one at zero. add() registers a key and
 * returns a closure that owns the counter, and fire() strikes the key off; a second call of that
 * closure finds no key and does nothing.
 */
#include "game/menus/MultiCallback.hpp"

#include "engine/util/log.hpp"

std::shared_ptr<MultiCallback> MultiCallback::create(Callback callback,
                                                     std::optional<std::string> logId) {
    return std::make_shared<MultiCallback>(Key{}, std::move(callback), std::move(logId));
}

MultiCallback::MultiCallback(Key, Callback callback, std::optional<std::string> logId)
    : callback(std::move(callback)), logId(std::move(logId)) {}

MultiCallback::Callback MultiCallback::add(std::optional<std::string> id) {
    // The running number keeps keys distinct when ids repeat: adding load twice gives 0:load and
    // 1:load.
    const std::string key = std::to_string(length) + ":" + id.value_or("untitled");
    ++length;
    ++numRemaining;
    // The copy kept in `unfired` must not keep the counter alive, or it would never be freed.
    std::weak_ptr<MultiCallback> weak = weak_from_this();
    unfired[key] = [weak, key] {
        if (auto counter = weak.lock()) {
            counter->fire(key);
        }
    };
    return [counter = shared_from_this(), key] { counter->fire(key); };
}

void MultiCallback::fire(const std::string& key) {
    auto found = unfired.find(key);
    if (found == unfired.end()) {
        return;
    }
    unfired.erase(found);
    fired.push_back(key);
    --numRemaining;
    // Zero can be reached more than once: add, call, add, call runs the final callback twice. Hand
    // out the whole set before calling any of it.
    if (numRemaining == 0) {
        if (!callback) {
            engine::logError("MultiCallback" + (logId ? " " + *logId : std::string()) +
                             ": every event arrived but there is no final callback");
            return;
        }
        callback();
    }
}
