#pragma once

#include "engine/scene/sprite.hpp"

#include <cstdint>
#include <string>
#include <string_view>

// One glyph of the letter-sprite text: a sprite cut from the shared letter atlas and animated
// from the frames of its character's prefix. Also holds the character sets that decide what the
// text can draw.
class AlphaCharacter : public engine::Sprite {
public:
    // Drawn as letters (the text compares a character's lower-case form).
    static constexpr std::string_view alphabet = "abcdefghijklmnopqrstuvwxyz;";
    // Drawn as digits by the typed text.
    static constexpr std::string_view numbers = "1234567890";
    // Drawn as symbols by the typed text; the last one is a space.
    static constexpr std::string_view symbols = "|~#$%()*+-:;<=>@[]^_.,'!? ";

    // The line of typed text the glyph belongs to; only createLetter reads it.
    int32_t row = 0;

    AlphaCharacter(double x = 0, double y = 0);

    // Each builder takes one character and plays its looped animation at 24 frames per second.

    // The upper-case character followed by " bold".
    void createBold(const std::string& letter);
    // "<c> capital" or "<c> lowercase"; then stands the glyph on the baseline 110 below the
    // text's top, one line per 60.
    void createLetter(const std::string& letter);
    void createNumber(const std::string& letter);
    // Symbols without an atlas entry keep the sprite's first frame.
    void createSymbol(const std::string& letter);

    // Whether a one-character string occurs in a character set.
    static bool inSet(std::string_view set, std::string_view character);

private:
    void playPrefix(const std::string& name, const std::string& prefix);
};
