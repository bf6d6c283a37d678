/*
 * Supplies wall-clock time, local dates, sleeping and a monotonic clock, each of which can be
 * replaced at run time. The wall-clock functions take a snapshot of the installed Source and use
 * the real clock for any function it leaves empty. The monotonic clock is separate: it follows an
 * atomic pointer to a manually set value, or the steady clock when that pointer is null.
 */
#include "engine/util/clock.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <memory>
#include <mutex>
#include <thread>

namespace engine::clock {
namespace {

std::mutex& sourceMutex() {
    static std::mutex mutex;
    return mutex;
}

std::shared_ptr<const Source>& current() {
    static std::shared_ptr<const Source> source = std::make_shared<Source>();
    return source;
}

std::shared_ptr<const Source> source() {
    // The lock covers only the copy of the pointer. The caller's shared_ptr keeps its Source alive
    // during the call, even if another thread installs a new one meanwhile.
    std::lock_guard lock(sourceMutex());
    return current();
}

std::atomic<const std::atomic<double>*>& manualMonotonic() {
    static std::atomic<const std::atomic<double>*> clock{nullptr};
    return clock;
}

double realNowMs() {
    using namespace std::chrono;
    return duration<double, std::milli>(system_clock::now().time_since_epoch()).count();
}

} // namespace

double nowMs() {
    auto s = source();
    return s->nowMs ? s->nowMs() : realNowMs();
}

std::string formatLocalDateTime(double epochMs) {
    // Floor rather than a plain cast, so moments before 1970 round down: -1 ms becomes second -1,
    // where truncation would give 0.
    auto seconds = static_cast<std::time_t>(std::floor(epochMs / 1000.0));
    std::tm local{};
    if (!localtime_r(&seconds, &local)) {
        return "1970-01-01 00:00:00";
    }
    // Six ints of at most 11 characters, five separators and the terminator need 72 bytes, so even
    // extreme years fit.
    char buffer[80];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d", local.tm_year + 1900,
                  local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    return buffer;
}

std::string localDateTime() {
    auto s = source();
    // Going through nowMs() lets a source that replaces only the time, such as ManualClock, decide
    // the date too.
    return s->localDateTime ? s->localDateTime() : formatLocalDateTime(nowMs());
}

void sleep(double seconds) {
    auto s = source();
    // A replacement gets the duration unfiltered, including negatives and NaN, so it has to check
    // for them itself, as ManualClock does.
    if (s->sleep) {
        s->sleep(seconds);
        return;
    }
    if (!(seconds > 0)) {
        return;
    }
    // Bounded so that an absurd duration cannot overflow the conversion.
    std::this_thread::sleep_for(std::chrono::duration<double>(std::min(seconds, 86400.0)));
}

void setSource(Source replacement) {
    auto fresh = std::make_shared<const Source>(std::move(replacement));
    std::lock_guard lock(sourceMutex());
    current() = std::move(fresh);
}

void resetSource() {
    setSource(Source{});
}

double monotonicSeconds() {
    // Acquire pairs with the release store in ManualMonotonicClock's constructor, so a thread that
    // sees the pointer also sees the initialised value.
    if (const auto* manual = manualMonotonic().load(std::memory_order_acquire)) {
        return manual->load();
    }
    using namespace std::chrono;
    // Time zero is the first call that reaches this line, so values mean something only relative
    // to each other.
    static const steady_clock::time_point start = steady_clock::now();
    return duration<double>(steady_clock::now() - start).count();
}

ManualMonotonicClock::ManualMonotonicClock(double startSeconds) : seconds_(startSeconds) {
    manualMonotonic().store(&seconds_, std::memory_order_release);
}

ManualMonotonicClock::~ManualMonotonicClock() {
    const std::atomic<double>* mine = &seconds_;
    // Clears the pointer only if it still refers to this object; a manual clock installed later
    // stays in place.
    manualMonotonic().compare_exchange_strong(mine, nullptr);
}

ManualClock::ManualClock(double startMs) : nowMs_(startMs) {
    setSource(Source{
        [this] { return nowMs_; },
        {},
        [this](double seconds) {
            if (seconds > 0) {
                slept_ += seconds;
                nowMs_ += seconds * 1000.0;
            }
        },
    });
}

ManualClock::~ManualClock() {
    // The installed functions capture this, so they must be gone before the object is. What
    // returns is the real clock, not a source set earlier.
    resetSource();
}

} // namespace engine::clock
