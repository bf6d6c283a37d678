// The battle box's fields and operations by name, for the script host and data-driven calls.
#include "game/gameplay/PlayState.hpp"

#include "engine/util/props.hpp"

namespace {

using engine::Value;
using engine::props::Args;

// Fields are bound by member pointer and operations by name. The names are the interface for
// scripts and data, so renaming one here breaks its callers even when the C++ still compiles.
void defineBattleProps() {
    auto b = engine::props::define<PlayState>("PlayState");
    b.extends<MusicBeatState>()
        .field("healthBattle", &PlayState::healthBattle)
        .field("fakemode", &PlayState::fakemode)
        .field("realfakemode", &PlayState::realfakemode)
        .field("canhurt", &PlayState::canhurt)
        .field("speed", &PlayState::speed)
        .field("isx", &PlayState::isx)
        .field("xnumber", &PlayState::xnumber)
        .field("funnynumber", &PlayState::funnynumber)
        .field("getem", &PlayState::getem)
        .field("made", &PlayState::made)
        .field("tnttime", &PlayState::tnttime)
        .field("taps", &PlayState::taps)
        .field("seentnt", &PlayState::seentnt)
        .field("checkqor", &PlayState::checkqor);
    using Operation = void (PlayState::*)();
    // One table serves for all of them because each takes no arguments and returns nothing. An
    // operation with parameters would need its own b.method call.
    const std::pair<const char*, Operation> operations[] = {
        {"getfake", &PlayState::getfake},
        {"moveball", &PlayState::moveball},
        {"hurta", &PlayState::hurta},
        {"bulletTime", &PlayState::bulletTime},
        {"scythetime", &PlayState::scythetime},
        {"bigscythe", &PlayState::bigscythe},
        {"movescythe", &PlayState::movescythe},
        {"battleBombTime", &PlayState::battleBombTime},
        {"finalAttack", &PlayState::finalAttack},
        {"tnt", &PlayState::tnt},
        {"checktaps", &PlayState::checktaps},
        {"checkhero", &PlayState::checkhero},
    };
    for (const auto& entry : operations) {
        // Copied out so that the lambda owns the member pointer; the table is a local array and is
        // gone by the time a script makes a call.
        const auto operation = entry.second;
        b.method(entry.first, [operation](PlayState& state, Args) {
            (state.*operation)();
            // The operations are void, so the caller gets an empty value back.
            return Value();
        });
    }
}

} // namespace

void PlayState::registerBattleProps() {
    // The static initialiser runs once per process, so building the heart again in a later
    // PlayState does not define the names twice. The comma expression only supplies a value to
    // store.
    static const bool registered = (defineBattleProps(), true);
    (void)registered;
}
