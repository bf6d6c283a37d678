/*
 * Builds one glyph sprite at a time from the letter atlas. The constructor attaches the shared
 * frames; the caller then picks one builder, which plays an atlas prefix for the character through
 * playPrefix and refreshes the hitbox. Alphabet reads the resulting width to place the next glyph,
 * so a builder must run before the glyph is measured. createLetter sets y outright, while
 * createSymbol shifts the y it finds.
 */
#include "game/shell/AlphaCharacter.hpp"

#include "engine/anim/atlas_frames.hpp"
#include "engine/save/save.hpp"
#include "engine/util/str.hpp"
#include "game/shell/AlphabetProps.hpp"
#include "game/shell/Paths.hpp"

#include <memory>

namespace {

struct SymbolGlyph {
    std::string_view character;
    std::string_view prefix;
    double shiftY;
};

// The symbols the atlas has; the rest of the symbol set keeps the first frame.
constexpr SymbolGlyph symbolGlyphs[] = {
    {" ", "space", 0},   {"!", "exclamation point", 0},
    {"\"", "\"", 0},     {"#", "#", 0},
    {"$", "$", 0},       {"%", "%", 0},
    {"&", "&", 0},       {"'", "apostraphie", 0},
    {"(", "(", 0},       {")", ")", 0},
    {"+", "+", 0},       {"-", "-", 0},
    {".", "period", 50}, {"?", "question mark", 0},
    {"@", "@", 0},       {"^", "^", 0},
    {"_", "_", 50},
};

const SymbolGlyph* symbolGlyph(std::string_view c) {
    for (const SymbolGlyph& glyph : symbolGlyphs) {
        if (glyph.character == c) {
            return &glyph;
        }
    }
    return nullptr;
}

// A menu builds dozens of glyphs in one frame and the asset layer reads the atlas description
// from disk on every request, so glyphs share the frames while any of them holds them.
std::shared_ptr<engine::FrameCollection> letterFrames() {
    // The key joins both resolved paths, so a change in either one loads a new atlas. The weak
    // pointer lets the frames go with their last holder, after which the same key loads them
    // again.
    static std::string heldKey;
    static std::weak_ptr<engine::FrameCollection> held;
    const std::string image = Paths::getPath("images/alphabet.png", engine::AssetType::Image);
    const std::string description = Paths::getPath("images/alphabet.xml", engine::AssetType::Text);
    const std::string key = image + '\n' + description;
    if (key == heldKey) {
        if (auto frames = held.lock()) {
            return frames;
        }
    }
    auto frames = engine::AtlasFrames::fromSparrow(image, description);
    heldKey = key;
    held = frames;
    return frames;
}

} // namespace

AlphaCharacter::AlphaCharacter(double x, double y) : engine::Sprite(x, y) {
    registerAlphabetProps();
    setFrames(letterFrames());
    antialiasing = engine::G::save().data().get("antialiasing").toBool();
}

bool AlphaCharacter::inSet(std::string_view set, std::string_view character) {
    // find reports an empty string at position 0, so without the first test an empty character
    // would count as a member of any set.
    return !character.empty() && set.find(character) != std::string_view::npos;
}

void AlphaCharacter::playPrefix(const std::string& name, const std::string& prefix) {
    animation().addByPrefix(name, prefix, 24);
    animation().play(name);
}

void AlphaCharacter::createBold(const std::string& letter) {
    playPrefix(letter, engine::str::toUpperCase(letter) + " bold");
    updateHitbox();
}

void AlphaCharacter::createLetter(const std::string& letter) {
    // "A" differs from its lower-case form and gives "A capital"; ";" does not and gives ";
    // lowercase".
    const char* letterCase = engine::str::toLowerCase(letter) != letter ? "capital" : "lowercase";
    playPrefix(letter, letter + " " + letterCase);
    updateHitbox();
    // The height comes from updateHitbox, so that call has to come first. A glyph 70 high in row 2
    // lands at 110 - 70 + 120 = 160.
    y = 110 - height;
    y += row * 60;
}

void AlphaCharacter::createNumber(const std::string& letter) {
    playPrefix(letter, letter);
    updateHitbox();
}

void AlphaCharacter::createSymbol(const std::string& letter) {
    if (const SymbolGlyph* glyph = symbolGlyph(letter)) {
        playPrefix(letter, std::string(glyph->prefix));
        y += glyph->shiftY;
    }
    updateHitbox();
}
