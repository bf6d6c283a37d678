/*
 * Defines which fields of the game's own types can be reached by name, on top of the engine's
 * types. The definitions are made once per process, on the first call, and the script wrappers ask
 * for them in their constructors.
 */
#include "game/modcharts/ModchartProps.hpp"

#include "engine/fx/props_registry.hpp"
#include "engine/util/props.hpp"
#include "game/actors/Character.hpp"
#include "game/actors/Note.hpp"
#include "game/actors/StaticArrow.hpp"
#include "game/gameplay/PlayState.hpp"

#include <mutex>

void registerModchartProps() {
    static std::once_flag once;
    // A second thread calling at the same time waits until all definitions are finished. If one
    // throws, the flag stays unset and the next call tries again.
    std::call_once(once, [] {
        // This has to come first, because the types below extend engine::Sprite.
        engine::registerEngineProps();
        engine::props::define<StaticArrow>("StaticArrow")
            .extends<engine::Sprite>()
            .field("modAngle", &StaticArrow::modAngle)
            .field("localAngle", &StaticArrow::localAngle)
            .field("modifiedByLua", &StaticArrow::modifiedByLua);
        engine::props::define<Note>("Note")
            .extends<engine::Sprite>()
            .field("modAngle", &Note::modAngle)
            .field("localAngle", &Note::localAngle)
            .field("modifiedByLua", &Note::modifiedByLua)
            .field("strumTime", &Note::strumTime)
            .field("noteData", &Note::noteData)
            .field("rawNoteData", &Note::rawNoteData)
            // A script writes numbers: the whole part decides.
            .property(
                "mustPress", [](const Note& note) { return engine::Value(note.mustPress); },
                [](Note& note, const engine::Value& value) {
                    // A boolean is taken as it is. For numbers 0.9 gives false and 2 gives true.
                    note.mustPress = value.isBool() ? value.toBool() : value.toInt() != 0;
                })
            .field("beat", &Note::beat)
            .field("isSustainNote", &Note::isSustainNote)
            .field("isParent", &Note::isParent)
            .field("spotInLine", &Note::spotInLine)
            .field("luaID", &Note::luaID)
            .field("sustainActive", &Note::sustainActive);
        // Only these two members of the session can be reached by name through this definition.
        engine::props::define<PlayState>("PlayState")
            .field("health", &PlayState::health)
            .field("accuracy", &PlayState::accuracy);
        engine::props::define<Character>("Character")
            .extends<engine::Sprite>()
            .field("isPlayer", &Character::isPlayer)
            .field("curCharacter", &Character::curCharacter, true);
    });
}
