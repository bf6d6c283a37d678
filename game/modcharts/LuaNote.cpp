/*
 * Makes a single note visible to scripts, with three different routes to it. Reads use the note
 * captured when the object was built, numeric writes go through the registry entry for the table's
 * class name, and tweens search the session's notes by strum time and lane. Properties that must
 * not change either raise on assignment or ignore it.
 */
#include "game/modcharts/LuaNote.hpp"

#include "engine/util/math.hpp"
#include "engine/util/str.hpp"
#include "game/actors/Note.hpp"
#include "game/gameplay/PlayState.hpp"
#include "game/modcharts/LuaTweens.hpp"
#include "game/modcharts/LuaValues.hpp"
#include "game/modcharts/ModchartProps.hpp"

#include <lua.hpp>

lua_State* LuaNote::state = nullptr;

namespace {

using NotePtr = std::shared_ptr<Note>;

// An ID of 7 gives "note_7". Parent and child links are reported in this same form, so a script
// can match them with the names note objects are registered under.
std::string noteName(int luaID) {
    return "note_" + std::to_string(luaID);
}

// A read of the note; writes go to `setter`. The stored data only ever matters for `angle`.
LuaProperty reading(NotePtr note, std::function<void(lua_State*, const Note&)> push,
                    engine::Value initial, std::function<int(lua_State*)> setter) {
    // The record shares ownership of the note, so reads keep working after the session lets go of
    // it. Without a note the result is nil, not 0 as for cameras. The push function must leave
    // exactly one value, because the getter reports one.
    return LuaProperty{[note, push](lua_State* L, const engine::Value&) {
                           if (note) {
                               push(L, *note);
                           } else {
                               lua_pushnil(L);
                           }
                           return 1;
                       },
                       std::move(initial), std::move(setter)};
}

void pushNumber(lua_State* L, double value) {
    lua_pushnumber(L, value);
}

} // namespace

LuaNote::LuaNote(std::shared_ptr<Note> wrapped, int index) : note(std::move(wrapped)) {
    registerModchartProps();
    className = noteName(index);
    const engine::Value one(1);
    const auto numeric = &LuaNote::SetNumProperty;

    properties["alpha"] = reading(
        note, [](lua_State* L, const Note& n) { pushNumber(L, n.alpha()); }, one, numeric);
    // Reads come from angle but an assignment goes to modAngle, so the value read back need not be
    // the one just written. DefaultSetter also records the assigned number as the stored data.
    properties["angle"] = reading(
        note, [](lua_State* L, const Note& n) { pushNumber(L, n.angle); }, one,
        [target = note](lua_State* L) {
            const double angle = assignedNumber(L);
            if (target) {
                target->modAngle = angle;
            }
            return DefaultSetter(L);
        });
    // An assignment is dropped without an error, unlike the read-only properties below, which
    // raise.
    properties["strumTime"] = reading(
        note, [](lua_State* L, const Note& n) { pushNumber(L, n.strumTime); }, one,
        &LuaClass::ignoreAssignment);
    properties["data"] = reading(
        note, [](lua_State* L, const Note& n) { pushNumber(L, n.noteData); }, one, numeric);
    properties["mustPress"] = reading(
        note, [](lua_State* L, const Note& n) { lua_pushboolean(L, n.mustPress); }, one, numeric);
    properties["beat"] = reading(
        note, [](lua_State* L, const Note& n) { pushNumber(L, n.beat); }, one, numeric);
    // Given as the number 1 or 0, unlike mustPress and isParent. Lua treats 0 as true, so a script
    // has to compare the value with 1.
    properties["isSustain"] = reading(
        note, [](lua_State* L, const Note& n) { pushNumber(L, n.isSustainNote ? 1 : 0); }, one,
        numeric);
    properties["isParent"] = reading(
        note, [](lua_State* L, const Note& n) { lua_pushboolean(L, n.isParent); }, one,
        readOnly("isParent is read-only."));
    // A property in spite of its name: reading it gives the parent's name, such as "note_3", or
    // nil without a parent, and there is nothing to call.
    properties["getParent"] = reading(
        note,
        [](lua_State* L, const Note& n) {
            if (n.parent) {
                const std::string name = noteName(n.parent->luaID);
                lua_pushlstring(L, name.data(), name.size());
            } else {
                lua_pushnil(L);
            }
        },
        one, readOnly("getParent is read-only."));
    properties["getChildren"] = reading(
        note,
        [](lua_State* L, const Note& n) {
            // Sized as hash entries because position 0 lies outside a Lua table's array part.
            lua_createtable(L, 0, int(n.children.size()));
            int position = 0;
            for (const auto& weakChild : n.children) {
                // Children are held weakly. One that is gone is skipped but its position still
                // counts, so IDs 4, gone and 6 give "note_4" at 0, nothing at 1 and "note_6" at 2.
                // Scripts should expect gaps.
                if (const auto child = weakChild.lock()) {
                    const std::string name = noteName(child->luaID);
                    lua_pushlstring(L, name.data(), name.size());
                    lua_rawseti(L, -2, position);
                }
                ++position;
            }
        },
        one, readOnly("getChildren is read-only."));
    properties["getSpotInline"] = reading(
        note, [](lua_State* L, const Note& n) { pushNumber(L, n.spotInLine); }, one,
        readOnly("spot in line is read-only."));
    properties["x"] = reading(
        note, [](lua_State* L, const Note& n) { pushNumber(L, n.x); },
        engine::Value(note ? note->x : 0.0), numeric);
    // The tween functions use noteOf, so they need the note to be among the session's notes; a
    // wrapper whose note has left that group can still be read but not tweened.
    properties["tweenPos"] = functionProperty("tweenPos", &luaTweenPos<&LuaNote::noteOf>);
    properties["tweenAlpha"] =
        functionProperty("tweenAlpha", &luaTweenField<&LuaNote::noteOf, tweenAlphaField>);
    properties["tweenAngle"] =
        functionProperty("tweenAngle", &luaTweenField<&LuaNote::noteOf, tweenModAngleField>);
    properties["y"] = reading(
        note, [](lua_State* L, const Note& n) { pushNumber(L, n.y); },
        engine::Value(note ? note->y : 0.0), numeric);
}

void LuaNote::Register(lua_State* L) {
    state = L;
    LuaClass::Register(L);
}

int LuaNote::SetNumProperty(lua_State* L) {
    const double value = assignedNumber(L);
    std::string key = assignedKey(L);
    const auto object = registeredAs<LuaNote>(L);
    // A separate reference keeps the note alive for the rest of the write, even if the registry
    // entry is replaced.
    const auto target = object ? object->note : nullptr;
    if (!target) {
        return 0;
    }
    target->modifiedByLua = true;
    // The script's names for the note's lane and sustain flag are not the note's own.
    if (key == "data" || key == "isSustain") {
        // Both names have the numeric setter, so a value that is not a number raises the type
        // error first and a number raises this one.
        lua_values::raise(L, key + " cannot be written");
    }
    return writeByName(L, *target, key, value);
}

std::shared_ptr<Note> LuaNote::findNote(double time, int data) {
    const PlayState* session = PlayState::instance;
    if (!session || !session->notes) {
        return nullptr;
    }
    for (const auto& member : session->notes->members()) {
        // The exact comparison of times works because a note's strumTime reaches the script as the
        // same double and comes back unchanged; a time the script has recomputed may miss. If two
        // notes share time and lane, the first in the group is returned. Empty slots are skipped.
        if (member && member->strumTime == time && member->noteData == data) {
            return member;
        }
    }
    return nullptr;
}

std::shared_ptr<Note> LuaNote::noteOf(lua_State* L) {
    // Both fields are read through the table's index handler if it has one, so a note object and a
    // plain table such as {strumTime = 1200, data = 2} work alike. A missing or non-numeric field
    // counts as 0, so an empty table asks for the note at time 0 in lane 0.
    lua_getfield(L, 1, "strumTime");
    const double time = lua_tonumber(L, -1);
    lua_pop(L, 1);
    lua_getfield(L, 1, "data");
    // A plain table may hold any number here; past the int range it names no lane.
    const int data = engine::math::floorInt(lua_tonumber(L, -1));
    lua_pop(L, 1);
    auto found = findNote(time, data);
    // The tween functions receive a note or are never reached, since a failed search ends the
    // script call here.
    if (!found) {
        lua_values::raise(L, "Failure to tween (couldn't find note " + engine::str::toString(time) +
                                 ")");
    }
    return found;
}
