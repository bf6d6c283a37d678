#pragma once

// Registers the by-name fields and methods of Alphabet and AlphaCharacter once; their
// constructors call it, so the tables exist whenever such an object does.
void registerAlphabetProps();
