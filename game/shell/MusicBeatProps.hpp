#pragma once

// Registers the by-name fields and methods of MusicBeatState and MusicBeatSubstate once; their
// constructors call it, so the tables exist whenever such a screen does.
void registerMusicBeatProps();
