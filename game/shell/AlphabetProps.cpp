/*
 * Describes Alphabet and AlphaCharacter to the engine's property registry so that their fields and
 * methods can be reached by name. registerAlphabetProps builds both tables on its first call. The
 * method entries unpack their arguments through stringArg and floatArg, call the C++ method and
 * return an empty Value. Writing text or _finalText by name lays nothing out by itself; a layout
 * method has to be called afterwards.
 */
#include "game/shell/AlphabetProps.hpp"

#include "engine/fx/props_registry.hpp"
#include "engine/util/props.hpp"
#include "game/shell/Alphabet.hpp"

namespace {

using engine::Value;
using engine::props::Args;

// A missing argument becomes an empty string, so a call with too few arguments still reaches the
// method.
std::string stringArg(Args args, size_t i) {
    return i < args.size() ? args[i].toString() : std::string();
}

double floatArg(Args args, size_t i, double fallback) {
    // Null counts as missing: reType with the arguments "abc", null and 2 gets xScale 1 and yScale
    // 2.
    return i < args.size() && !args[i].isNull() ? args[i].toFloat() : fallback;
}

void defineAlphaCharacter() {
    engine::props::define<AlphaCharacter>("AlphaCharacter")
        .extends<engine::Sprite>()
        .field("row", &AlphaCharacter::row)
        .staticProperty("alphabet", [] { return Value(AlphaCharacter::alphabet); })
        .staticProperty("numbers", [] { return Value(AlphaCharacter::numbers); })
        .staticProperty("symbols", [] { return Value(AlphaCharacter::symbols); })
        .method("createBold",
                [](AlphaCharacter& c, Args args) {
                    c.createBold(stringArg(args, 0));
                    return Value();
                })
        .method("createLetter",
                [](AlphaCharacter& c, Args args) {
                    c.createLetter(stringArg(args, 0));
                    return Value();
                })
        .method("createNumber",
                [](AlphaCharacter& c, Args args) {
                    c.createNumber(stringArg(args, 0));
                    return Value();
                })
        .method("createSymbol", [](AlphaCharacter& c, Args args) {
            c.createSymbol(stringArg(args, 0));
            return Value();
        });
}

// addText lays out _finalText, whereas startTypedText first overwrites _finalText with text. A
// caller working by name must therefore write the field that matches the method it calls next.
void defineAlphabet() {
    engine::props::define<Alphabet>("Alphabet")
        .extends<engine::Sprite>()
        .field("targetY", &Alphabet::targetY)
        .field("isMenuItem", &Alphabet::isMenuItem)
        .field("isextra", &Alphabet::isextra)
        .field("isname", &Alphabet::isname)
        .field("istext1", &Alphabet::istext1)
        .field("istext2", &Alphabet::istext2)
        .field("istext3", &Alphabet::istext3)
        .field("text", &Alphabet::text)
        .field("_finalText", &Alphabet::_finalText)
        .field("yMulti", &Alphabet::yMulti)
        .field("xPosResetted", &Alphabet::xPosResetted)
        .field("lastWasSpace", &Alphabet::lastWasSpace)
        .field("isBold", &Alphabet::isBold)
        .field("pastX", &Alphabet::pastX)
        .field("pastY", &Alphabet::pastY)
        .field("xScale", &Alphabet::xScale)
        .field("yScale", &Alphabet::yScale)
        .property("splitWords",
                  [](const Alphabet& a) {
                      // The list is built anew from the strings on each read. The property has no
                      // setter, so by name the characters change through doSplitWords or a method
                      // that calls it.
                      Value::List words(a.splitWords.begin(), a.splitWords.end());
                      return Value::list(std::move(words));
                  })
        .property("listOAlphabets",
                  [](const Alphabet& a) { return Value(int32_t(a.listOAlphabets.size())); })
        // Group positions move the glyphs along, so they go through the group's setters.
        .property(
            "x", [](const Alphabet& a) { return Value(a.x); },
            [](Alphabet& a, const Value& v) { a.setX(v.toFloat()); })
        .property(
            "y", [](const Alphabet& a) { return Value(a.y); },
            [](Alphabet& a, const Value& v) { a.setY(v.toFloat()); })
        .method("addText",
                [](Alphabet& a, Args) {
                    // Appends to the glyphs already there; reType is the call that clears them
                    // first.
                    a.addText();
                    return Value();
                })
        .method("startTypedText",
                [](Alphabet& a, Args) {
                    a.startTypedText();
                    return Value();
                })
        .method("reType",
                [](Alphabet& a, Args args) {
                    // Scales left out become 1, not the text's present xScale and yScale, so a
                    // caller who wants to keep a scale has to pass it again.
                    a.reType(stringArg(args, 0), floatArg(args, 1, 1), floatArg(args, 2, 1));
                    return Value();
                })
        .method("doSplitWords", [](Alphabet& a, Args) {
            a.doSplitWords();
            return Value();
        });
}

} // namespace

void registerAlphabetProps() {
    // A function-local static runs its initialiser once, on the first call. Later calls cost
    // little more than a check, which matters because each glyph's constructor makes one.
    static const bool registered = [] {
        // The engine's own tables come first because both classes here extend engine::Sprite.
        engine::registerEngineProps();
        defineAlphaCharacter();
        defineAlphabet();
        return true;
    }();
    (void)registered;
}
