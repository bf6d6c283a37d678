/*
 * Keeps a Lua state within limits on time, heap and C stack. open installs allocate and hook on
 * the state, with this object as the allocator's data, which is how of finds the budget again. The
 * outermost run sets the deadline and the stack floor; hook, checkTime and checkDepth compare
 * against them while allocate counts bytes, and the first limit passed is recorded in stop_.
 * Nothing sets stop_ back to None: from then on raiseStop turns it into a Lua error and run
 * refuses new calls.
 */
#include "game/modcharts/LuaBudget.hpp"

#include <lua.hpp>

#include <pthread.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// Instructions between two looks at the clock; once stopped, every instruction looks.
constexpr int hookInterval = 1000;
// Room an error message needs after the heap cap was reached.
constexpr size_t stoppedSlack = size_t(64) << 10;
// C stack left free below the script's limit for the host and the C library.
constexpr size_t stackMargin = size_t(256) << 10;

// The stack grows downwards, so a smaller address means a deeper call.
uintptr_t here() {
    return reinterpret_cast<uintptr_t>(__builtin_frame_address(0));
}

// The lowest usable address of this thread's stack; 0 when it cannot be told.
uintptr_t stackLowest() {
    thread_local const uintptr_t lowest = [] {
        pthread_attr_t attributes;
        void* address = nullptr;
        size_t size = 0;
        if (pthread_getattr_np(pthread_self(), &attributes) != 0) {
            return uintptr_t(0);
        }
        pthread_attr_getstack(&attributes, &address, &size);
        pthread_attr_destroy(&attributes);
        return reinterpret_cast<uintptr_t>(address);
    }();
    return lowest;
}

// A lua_CFunction that runs the std::function handed to lua_cpcall.
int runBody(lua_State* L) {
    const auto* body = static_cast<const std::function<void(lua_State*)>*>(lua_touserdata(L, 1));
    // Drops the body pointer so that the body starts on an empty Lua stack.
    lua_settop(L, 0);
    (*body)(L);
    return 0;
}

// Whole seconds print as seconds, the rest as rounded milliseconds: 3.0 gives "3 s", 0.25 gives
// "250 ms" and 1.5 gives "1500 ms".
std::string durationText(double value) {
    if (value >= 1 && std::floor(value) == value) {
        return std::to_string(int(value)) + " s";
    }
    return std::to_string(int(std::lround(value * 1000))) + " ms";
}

} // namespace

ScriptBudget::ScriptBudget(ScriptLimits limits) : limits_(limits) {}

ScriptBudget::~ScriptBudget() = default;

lua_State* ScriptBudget::open() {
    lua_State* L = lua_newstate(&ScriptBudget::allocate, this);
    if (!L) {
        return nullptr;
    }
    luaJIT_setmode(L, 0, LUAJIT_MODE_ENGINE | LUAJIT_MODE_OFF);
    lua_sethook(L, &ScriptBudget::hook, LUA_MASKCOUNT, hookInterval);
    return L;
}

ScriptBudget* ScriptBudget::of(lua_State* L) {
    if (!L) {
        return nullptr;
    }
    // The allocator's address is the mark of a budget's state; only when it matches is the
    // allocator's data a ScriptBudget and the cast valid.
    void* self = nullptr;
    return lua_getallocf(L, &self) == &ScriptBudget::allocate ? static_cast<ScriptBudget*>(self)
                                                              : nullptr;
}

void* ScriptBudget::allocate(void* self, void* block, size_t oldSize, size_t newSize) {
    auto* budget = static_cast<ScriptBudget*>(self);
    const size_t before = block ? oldSize : 0;
    if (newSize == 0) {
        std::free(block);
        budget->used_ -= before;
        return nullptr;
    }
    if (newSize > before) {
        const size_t cap =
            budget->limits_.heapBytes + (budget->stop_ == Stop::None ? 0 : stoppedSlack);
        // Only growth is checked, so a block can shrink even at the cap. The first test keeps the
        // subtraction from wrapping around. With a cap of 256 MB and 200 MB used, growing a block
        // from 10 to 70 MB adds 60; 200 is more than 256 - 60 = 196, so it is refused.
        if (newSize - before > cap || budget->used_ > cap - (newSize - before)) {
            if (budget->stop_ == Stop::None) {
                budget->stop_ = Stop::Memory;
            }
            return nullptr;
        }
    }
    void* grown = std::realloc(block, newSize);
    // A failed realloc leaves the old block valid, so used_ stays as it was; stop_ is not set
    // because the cap was not what ran out.
    if (!grown) {
        return nullptr;
    }
    budget->used_ = budget->used_ - before + newSize;
    return grown;
}

bool ScriptBudget::pastDeadline() const {
    return std::chrono::steady_clock::now() > deadline_;
}

bool ScriptBudget::stackTooDeep() const {
    return stackFloor_ != 0 && here() < stackFloor_;
}

void ScriptBudget::hook(lua_State* L, lua_Debug*) {
    ScriptBudget* budget = of(L);
    if (!budget || budget->depth_ == 0) {
        return;
    }
    // GameWork lowered the interval to 1 to get here soon. The normal interval returns now, but
    // not once stopped, when every instruction must keep checking.
    if (budget->hookSoon_ && budget->stop_ == Stop::None) {
        budget->hookSoon_ = false;
        lua_sethook(L, &ScriptBudget::hook, LUA_MASKCOUNT, hookInterval);
    }
    if (budget->stop_ == Stop::None) {
        if (budget->pastDeadline()) {
            budget->stop_ = Stop::Time;
        } else if (budget->stackTooDeep()) {
            budget->stop_ = Stop::Depth;
        }
    }
    if (budget->stop_ != Stop::None) {
        budget->raiseStop(L);
    }
}

void ScriptBudget::raiseStop(lua_State* L) {
    // From now on every instruction checks, so a pcall that caught this gets no further.
    lua_sethook(L, &ScriptBudget::hook, LUA_MASKCOUNT, 1);
    const std::string text = stopText();
    lua_pushlstring(L, text.data(), text.size());
    lua_error(L);
    std::abort(); // lua_error does not return
}

void ScriptBudget::checkDepth(lua_State* L) {
    ScriptBudget* budget = of(L);
    if (!budget || budget->depth_ == 0) {
        return;
    }
    if (budget->stop_ == Stop::None && budget->stackTooDeep()) {
        budget->stop_ = Stop::Depth;
    }
    if (budget->stop_ != Stop::None) {
        budget->raiseStop(L);
    }
}

void ScriptBudget::checkTime(lua_State* L) {
    ScriptBudget* budget = of(L);
    if (!budget || budget->depth_ == 0) {
        return;
    }
    // Game work is credited to the deadline only when GameWork ends, so a check made during it
    // would charge that time to the script.
    if (budget->stop_ == Stop::None && budget->gameWork_ == 0 && budget->pastDeadline()) {
        budget->stop_ = Stop::Time;
    }
    if (budget->stop_ != Stop::None) {
        budget->raiseStop(L);
    }
}

std::string ScriptBudget::stopText() const {
    switch (stop_) {
    case Stop::None:
        return "";
    case Stop::Time:
        return "the script ran too long (one call may take " + durationText(stopSeconds_) + ")";
    case Stop::Memory:
        return "the script used too much memory (more than " +
               std::to_string(limits_.heapBytes >> 20) + " MB)";
    case Stop::Depth:
        return "the script's calls went too deep (C stack overflow)";
    }
    return "";
}

int ScriptBudget::run(lua_State* L, double seconds, const std::function<void(lua_State*)>& body) {
    if (depth_ > 0) {
        return lua_cpcall(L, &runBody, const_cast<std::function<void(lua_State*)>*>(&body));
    }
    if (stop_ != Stop::None) {
        // Pushing the message needs no more than the slack left after a stop.
        const std::string text = stopText();
        // Leaves a message and a status just as a failed lua_cpcall would, so callers handle both
        // alike.
        lua_pushlstring(L, text.data(), text.size());
        return LUA_ERRRUN;
    }
    deadline_ = std::chrono::steady_clock::now() +
                std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                    std::chrono::duration<double>(seconds));
    stopSeconds_ = seconds;
    gameLeft_ = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(limits_.gameSeconds));
    stackBase_ = here();
    const uintptr_t lowest = stackLowest();
    // By default the floor lies 1 MB below the base, but at least 256 KB above the stack's lowest
    // address: a base only 1 MB above that address leaves the script 768 KB.
    const uintptr_t wanted =
        stackBase_ > limits_.cStackBytes ? stackBase_ - limits_.cStackBytes : 0;
    stackFloor_ = lowest != 0 ? std::max(wanted, lowest + stackMargin) : wanted;
    ++depth_;
    const int status = lua_cpcall(L, &runBody, const_cast<std::function<void(lua_State*)>*>(&body));
    // lua_cpcall catches Lua errors, so the count comes down after a failed body too.
    --depth_;
    return status;
}

void ScriptBudget::protect(lua_State* L, const std::function<void(lua_State*)>& body) {
    ScriptBudget* budget = of(L);
    if (budget && budget->inCall()) {
        body(L);
        return;
    }
    const int base = lua_gettop(L);
    const int status =
        budget ? budget->run(L, budget->limits_.callSeconds, body)
               : lua_cpcall(L, &runBody, const_cast<std::function<void(lua_State*)>*>(&body));
    if (status == 0) {
        return;
    }
    std::string message;
    // A refused allocation surfaces as Lua's own memory error, so the budget's text, which names
    // the limit, goes first.
    if (budget && budget->stop_ != Stop::None) {
        message = budget->stopText();
    } else if (lua_type(L, -1) == LUA_TSTRING) {
        size_t size = 0;
        const char* text = lua_tolstring(L, -1, &size);
        message.assign(text, size);
    } else {
        message = "(error object is not a string)";
    }
    // Done before the report, which may close the state; message already holds its own copy of
    // Lua's text.
    lua_settop(L, base);
    if (budget && budget->onFailure) {
        // A copy: the report may close the state and with it this budget.
        const auto report = budget->onFailure;
        report(message);
    }
}

ScriptBudget::GameWork::GameWork(lua_State* L) : L_(L), budget_(of(L)) {
    // Only the outermost piece counts; the pieces inside it are part of its time.
    if (budget_ && budget_->depth_ > 0 && budget_->gameWork_ == 0) {
        ++budget_->gameWork_;
        began_ = std::chrono::steady_clock::now();
    } else {
        budget_ = nullptr;
    }
}

ScriptBudget::GameWork::~GameWork() {
    if (!budget_) {
        return;
    }
    --budget_->gameWork_;
    const auto spent = std::chrono::steady_clock::now() - began_;
    // Only what is left of gameSeconds is granted. With 2 s left, a 1.5 s load moves the deadline
    // by 1.5 s; another load of 1 s moves it by 0.5 s, and the other half counts against the call.
    const auto granted = std::min(spent, budget_->gameLeft_);
    budget_->deadline_ += granted;
    budget_->gameLeft_ -= granted;
    // Slow game work leaves few instructions between two looks at the clock.
    budget_->hookSoon_ = true;
    lua_sethook(L_, &ScriptBudget::hook, LUA_MASKCOUNT, 1);
}
