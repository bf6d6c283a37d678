#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// Waits for several one-shot events, then runs one final action: every add() hands out a
// sub-callback, and the final callback runs as soon as every sub-callback handed out so far has
// been called. Single-threaded: add and the sub-callbacks must be called from one thread.
class MultiCallback : public std::enable_shared_from_this<MultiCallback> {
public:
    using Callback = std::function<void()>;

    // Made shared because the sub-callbacks keep their counter alive.
    static std::shared_ptr<MultiCallback> create(Callback callback,
                                                 std::optional<std::string> logId = std::nullopt);

    Callback callback;
    // A label; stored and readable only.
    std::optional<std::string> logId;
    int32_t length = 0;
    int32_t numRemaining = 0;
    // Not yet called, by key ("0:untitled", "1:untitled", ...).
    std::map<std::string, Callback> unfired;
    // Keys in the order their sub-callbacks were called.
    std::vector<std::string> fired;

    // A new sub-callback; only its first call counts. An absent id counts as "untitled".
    Callback add(std::optional<std::string> id = std::nullopt);

private:
    struct Key {
        explicit Key() = default;
    };

public:
    MultiCallback(Key, Callback callback, std::optional<std::string> logId);

private:
    void fire(const std::string& key);
};
