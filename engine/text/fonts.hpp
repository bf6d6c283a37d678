#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace engine {

// A registered font file. `bytes` stay alive as long as the library, since SDL_ttf reads the
// file's memory lazily.
struct FontFace {
    std::string path; // the name it was registered under ("assets/fonts/retro.ttf", "smallfont")
    std::string diskPath; // where its bytes were read from
    std::string family;   // the family name stored in the file
    std::string style;
    std::shared_ptr<const std::vector<uint8_t>> bytes;
};

// Font registry and SDL_ttf font cache. Main thread only. SDL_ttf is initialised on first use,
// never during static initialisation.
//
// Lookup of a name, in order: a registered path (exact, then ignoring letter case when only one
// matches), the alias table, the family names of the registered files (exact, then ignoring
// case), the engine fonts "smallfont" and "regularfont" (registered on demand), and finally a
// ".ttf"/".otf" path read from disk and registered on the spot.
class FontLibrary {
public:
    static constexpr int kMaxFontSize = 512;

    FontLibrary();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // A font file path relative to the working directory, or an engine font name. Returns false
    // (and logs) when the file is missing or not a font; registering a name again is a no-op.
    bool registerFont(const std::string& pathOrEngineName);

    // The font a name or path stands for; null when nothing matches.
    const FontFace* find(std::string_view nameOrPath);
    // Like find, but an unknown name gives the default font (warned once per name). Null only
    // when no default font exists on this machine.
    const FontFace* resolve(std::string_view nameOrPath);
    // The engine's "smallfont".
    const FontFace* defaultFont();

    // The SDL_ttf font of a face at a pixel size (clamped to 1..kMaxFontSize), opened once and
    // cached. The pointer stays valid until another size is opened or the library is cleared;
    // do not keep it across calls.
    TTF_Font* sized(const FontFace& face, int sizePx);

    // Family name → font path. Starts with the engine's fixed table; callers may add to it.
    void setAlias(std::string family, std::string path);

    // A folder holding "smallfont.ttf"/"regularfont.ttf" that wins over the system fonts.
    void setEngineFontDir(std::string dir);

    const std::vector<std::unique_ptr<FontFace>>& faces() const { return faces_; }

    // Grows whenever the set of fonts changes, so cached renders can tell a name now means
    // another file.
    uint64_t generation() const { return generation_; }

    // Forgets every font and alias change (tests).
    void clear();

private:
    bool ensureTtf();
    const FontFace* findRegisteredPath(const std::string& path);
    const FontFace* findPathOrFile(const std::string& path);
    const FontFace* findFamily(const std::string& family) const;
    const FontFace* registerEngineFont(const std::string& name);
    const FontFace* addFace(const std::string& name, const std::string& diskPath,
                            std::vector<uint8_t> bytes);
    std::shared_ptr<const std::vector<uint8_t>> sharedBytes(const std::string& diskPath,
                                                            std::vector<uint8_t> bytes) const;
    void warnOncePerLibrary(const std::string& key, const std::string& text);
    void closeSizedFonts();

    std::vector<std::unique_ptr<FontFace>> faces_;
    std::map<std::string, std::string> aliases_;
    std::map<std::pair<const FontFace*, int>, TTF_Font*> sized_;
    std::set<std::string> missing_;
    std::set<std::string> warned_;
    std::string engineFontDir_;
    uint64_t generation_ = 0;
    bool ttfStarted_ = false;
    bool ttfFailed_ = false;
};

// The process-wide font library.
class Fonts {
public:
    static FontLibrary& library();
    static bool registerFont(const std::string& path) { return library().registerFont(path); }
    static const FontFace* resolve(std::string_view nameOrPath) {
        return library().resolve(nameOrPath);
    }
};

} // namespace engine
