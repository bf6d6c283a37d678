/*
 * Makes the two beat-driven screen bases reachable by text name, for reading fields and calling
 * methods. registerMusicBeatProps runs the engine's registration, then one define function per
 * class, and both hand their builder to defineCounters for the members they share. Methods whose
 * C++ counterpart returns nothing answer with a default Value.
 */
#include "game/shell/MusicBeatProps.hpp"

#include "engine/fx/props_registry.hpp"
#include "engine/util/props.hpp"
#include "game/shell/MusicBeatState.hpp"
#include "game/shell/MusicBeatSubstate.hpp"

namespace {

using engine::Value;
using engine::props::Args;

// A template because each builder is tied to its screen class; T must offer the counter fields,
// updateBeat, updateCurStep and beatHit.
template <typename T> void defineCounters(engine::props::Builder<T>& b) {
    b.field("lastBeat", &T::lastBeat)
        .field("lastStep", &T::lastStep)
        .field("curStep", &T::curStep)
        .field("curBeat", &T::curBeat)
        .method("updateBeat",
                [](T& s, Args) {
                    s.updateBeat();
                    return Value();
                })
        .method("updateCurStep", [](T& s, Args) { return Value(s.updateCurStep()); })
        // Virtual: a subclass's override answers.
        .method("beatHit", [](T& s, Args) {
            s.beatHit();
            return Value();
        });
}

void defineState() {
    auto b = engine::props::define<MusicBeatState>("MusicBeatState");
    b.extends<engine::State>();
    defineCounters(b);
    b.field("curDecimalBeat", &MusicBeatState::curDecimalBeat)
        .field("skippedFrames", &MusicBeatState::skippedFrames)
        .property("array",
                  [](const MusicBeatState& s) {
                      // Built anew on each read, so changing the returned list leaves the state's
                      // own colours alone.
                      Value::List colours;
                      for (engine::Color c : s.array) {
                          colours.push_back(engine::colorToValue(c));
                      }
                      return Value::list(std::move(colours));
                  })
        .property("assets", [](const MusicBeatState& s) { return Value(int32_t(s.assets.size())); })
        .staticProperty(
            "currentColor", [] { return Value(MusicBeatState::currentColor); },
            [](const Value& v) { MusicBeatState::currentColor = v.toInt(); })
        .method("stepHit",
                [](MusicBeatState& s, Args) {
                    // The base version goes on to beatHit when curStep divides by 4: step 8 runs
                    // both hooks, step 9 only this one.
                    s.stepHit();
                    return Value();
                })
        .method("clean",
                [](MusicBeatState& s, Args) {
                    s.clean();
                    return Value();
                })
        .method("setChrome",
                [](MusicBeatState& s, Args args) {
                    s.setChrome(args.empty() ? 0.0 : args[0].toFloat());
                    return Value();
                })
        .method("fancyOpenURL", [](MusicBeatState& s, Args args) {
            return Value(s.fancyOpenURL(args.empty() ? "" : args[0].toString()));
        });
}

void defineSubstate() {
    auto b = engine::props::define<MusicBeatSubstate>("MusicBeatSubstate");
    b.extends<engine::SubState>();
    defineCounters(b);
    b.method("stepHit", [](MusicBeatSubstate& s, Args) {
        s.stepHit();
        return Value();
    });
}

} // namespace

void registerMusicBeatProps() {
    // The initialiser of a function static runs on the first call only, so later screens skip the
    // work. Engine tables go first, as both classes extend engine types.
    static const bool registered = [] {
        engine::registerEngineProps();
        defineState();
        defineSubstate();
        return true;
    }();
    (void)registered;
}
