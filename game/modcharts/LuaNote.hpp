#pragma once

#include "game/modcharts/LuaClass.hpp"

#include <memory>

class Note;

// One spawned note as the script's "note_<index>".
class LuaNote : public LuaClass {
public:
    LuaNote(std::shared_ptr<Note> note, int index);

    std::shared_ptr<Note> note;

    static lua_State* state;

    void Register(lua_State* L) override;

    // The number written by name into the note, which the script then owns.
    static int SetNumProperty(lua_State* L);
    // The first note in play with exactly that strum time and lane.
    static std::shared_ptr<Note> findNote(double time, int data);

protected:
    std::shared_ptr<LuaClass> shared() const override { return std::make_shared<LuaNote>(*this); }

private:
    static std::shared_ptr<Note> noteOf(lua_State* L);
};
