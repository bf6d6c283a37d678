#pragma once

#include "engine/fx/timer.hpp"

#include <functional>
#include <memory>

namespace engine {

class Basic;

// Blinks an object by toggling `visible` every interval through the timer manager, then leaves
// it at the end visibility. One flicker per object.
class Flicker {
    struct Key {
        explicit Key() = default;
    };

public:
    using Callback = std::function<void(Flicker&)>;

    Flicker(Key, std::shared_ptr<Basic> object);

    // duration / interval toggles (0 duration: without end). A forced restart replaces a running
    // flicker of the object; otherwise the call leaves it running and returns it.
    static std::shared_ptr<Flicker> flicker(std::shared_ptr<Basic> object, double duration = 1,
                                            double interval = 0.04, bool endVisibility = true,
                                            bool forceRestart = true, Callback onComplete = nullptr,
                                            Callback onProgress = nullptr);
    static bool isFlickering(const Basic* object);
    // Ends it at once, leaving the object visible; no callback.
    static void stopFlickering(const Basic* object);

    const std::shared_ptr<Basic>& object() const { return object_; }
    const std::shared_ptr<Timer>& timer() const { return timer_; }
    bool endVisibility = true;

    void stop();

private:
    void tick(Timer& timer);
    void release();

    std::shared_ptr<Basic> object_;
    std::shared_ptr<Timer> timer_;
    Callback onComplete_;
    Callback onProgress_;
};

} // namespace engine
