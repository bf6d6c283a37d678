/*
 * Registers font files under names, finds them again by path, alias or family, and opens them with
 * SDL_ttf at the sizes asked for. Faces enter faces_ through addFace, after SDL_ttf has opened
 * their bytes once. Lookups can register fonts as a side effect, and names that fail are kept in
 * missing_ until a new face, an alias, a new engine folder or clear() empties it. The fonts in
 * sized_ are keyed by face address and read the face's bytes, so they must be closed before the
 * faces go.
 */
#include "engine/text/fonts.hpp"

#include "engine/text/default_fonts.hpp"
#include "engine/text/font_source.hpp"
#include "engine/util/log.hpp"
#include "engine/util/str.hpp"

#include <SDL_ttf.h>

#include <algorithm>

namespace engine {
namespace {

// Family names the game's texts use that no file carries.
const std::pair<const char*, const char*> kFixedAliases[] = {
    {"Retro Mono", "assets/fonts/retro.ttf"},
};

// Enough for the few sizes a game uses; beyond it the cache starts over.
constexpr size_t kMaxSizedFonts = 64;

// Makes "././a.ttf" and "a.ttf" the same key. A bare "./" is left alone, because the loop needs
// more than two characters.
std::string normalisedName(std::string_view name) {
    while (name.size() > 2 && name.substr(0, 2) == "./") {
        name.remove_prefix(2);
    }
    return std::string(name);
}

bool looksLikeFontFile(const std::string& name) {
    std::string lower = str::toLowerCase(name);
    return str::endsWith(lower, ".ttf") || str::endsWith(lower, ".otf") ||
           str::endsWith(lower, ".ttc");
}

bool sameIgnoringCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && str::toLowerCase(a) == str::toLowerCase(b);
}

// SDL_RWFromConstMem does not copy, so the bytes must outlive the returned font. The argument 1
// hands rw over to SDL_ttf, which closes it even if opening fails.
TTF_Font* openFont(const std::vector<uint8_t>& bytes, int sizePx) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    return rw ? TTF_OpenFontRW(rw, 1, sizePx) : nullptr;
}

} // namespace

FontLibrary::FontLibrary() {
    for (const auto& [family, path] : kFixedAliases) {
        aliases_[family] = path;
    }
}

FontLibrary::~FontLibrary() {
    // TTF_CloseFont must not run after TTF_Quit, so the cache is emptied first.
    closeSizedFonts();
    if (ttfStarted_) {
        TTF_Quit();
    }
}

// A failed start is remembered, so later calls return false without another attempt or log line.
bool FontLibrary::ensureTtf() {
    if (ttfStarted_) {
        return true;
    }
    if (ttfFailed_) {
        return false;
    }
    if (TTF_Init() != 0) {
        ttfFailed_ = true;
        logError(std::string("could not start the font renderer: ") + TTF_GetError());
        return false;
    }
    ttfStarted_ = true;
    return true;
}

void FontLibrary::warnOncePerLibrary(const std::string& key, const std::string& text) {
    if (warned_.insert(key).second) {
        logWarn(text);
    }
}

// Shares the buffer of a face read from the same file, so when both engine fonts fall back to one
// system font its bytes are held once. The contents are compared too, since the file may have
// changed on disk between the two reads.
std::shared_ptr<const std::vector<uint8_t>>
FontLibrary::sharedBytes(const std::string& diskPath, std::vector<uint8_t> bytes) const {
    for (const auto& face : faces_) {
        if (face->diskPath == diskPath && *face->bytes == bytes) {
            return face->bytes;
        }
    }
    return std::make_shared<const std::vector<uint8_t>>(std::move(bytes));
}

// Opens the bytes once at 16 pixels to prove them usable and to read the family and style names.
// On failure it returns null and leaves faces_ unchanged. Duplicate names are not checked here;
// the callers look for the exact name first.
const FontFace* FontLibrary::addFace(const std::string& name, const std::string& diskPath,
                                     std::vector<uint8_t> bytes) {
    if (!ensureTtf()) {
        return nullptr;
    }
    auto face = std::make_unique<FontFace>();
    face->path = name;
    face->diskPath = diskPath;
    face->bytes = sharedBytes(diskPath, std::move(bytes));
    TTF_Font* probe = openFont(*face->bytes, 16);
    if (!probe) {
        logWarn("font \"" + name + "\" (" + diskPath + ") is not a usable font: " + TTF_GetError());
        return nullptr;
    }
    if (const char* family = TTF_FontFaceFamilyName(probe)) {
        face->family = family;
    }
    if (const char* style = TTF_FontFaceStyleName(probe)) {
        face->style = style;
    }
    TTF_CloseFont(probe);
    // Each face sits behind a unique_ptr, so growing the vector does not move it and pointers
    // handed out earlier hold until clear().
    faces_.push_back(std::move(face));
    missing_.clear();
    ++generation_;
    return faces_.back().get();
}

// Tries the candidates in order, and a file that can be read but not opened as a font only moves
// the search on to the next. The face keeps the engine name as its path; the file really used is
// in diskPath.
const FontFace* FontLibrary::registerEngineFont(const std::string& name) {
    for (const std::string& candidate : text::engineFontCandidates(name, engineFontDir_)) {
        auto data = text::readFontFile(candidate);
        if (!data) {
            continue;
        }
        if (const FontFace* face = addFace(name, data->resolvedPath, std::move(data->bytes))) {
            return face;
        }
    }
    warnOncePerLibrary("engine-font:" + name,
                       "no file found for the engine font \"" + name +
                           "\" (install fonts-dejavu-core or set an engine font folder)");
    return nullptr;
}

bool FontLibrary::registerFont(const std::string& pathOrEngineName) {
    std::string name = normalisedName(pathOrEngineName);
    if (name.empty()) {
        logWarn("cannot register a font without a name");
        return false;
    }
    // Only the exact name counts as registered. The same path in another letter case is read again
    // and becomes a second face.
    for (const auto& face : faces_) {
        if (face->path == name) {
            return true;
        }
    }
    if (text::isEngineFontName(name)) {
        return registerEngineFont(name) != nullptr;
    }
    auto data = text::readFontFile(name);
    if (!data) {
        logWarn("cannot register font \"" + name + "\": file missing or unreadable");
        return false;
    }
    return addFace(name, data->resolvedPath, std::move(data->bytes)) != nullptr;
}

const FontFace* FontLibrary::findRegisteredPath(const std::string& path) {
    for (const auto& face : faces_) {
        if (face->path == path) {
            return face.get();
        }
    }
    // With "A.ttf" and "a.ttf" registered, "A.TTF" fits both and gives null, while either exact
    // name was already found above.
    const FontFace* match = nullptr;
    for (const auto& face : faces_) {
        if (sameIgnoringCase(face->path, path)) {
            if (match) {
                return nullptr; // ambiguous: only the exact name counts
            }
            match = face.get();
        }
    }
    if (match) {
        warnOncePerLibrary("case:" + path, "font \"" + path + "\" matched \"" + match->path +
                                               "\" ignoring letter case");
    }
    return match;
}

// Several files can share a family, such as a regular and a bold one; the first registered wins.
// All faces are tried for an exact match before case is ignored.
const FontFace* FontLibrary::findFamily(const std::string& family) const {
    for (const auto& face : faces_) {
        if (!face->family.empty() && face->family == family) {
            return face.get();
        }
    }
    for (const auto& face : faces_) {
        if (!face->family.empty() && sameIgnoringCase(face->family, family)) {
            return face.get();
        }
    }
    return nullptr;
}

const FontFace* FontLibrary::findPathOrFile(const std::string& path) {
    if (const FontFace* face = findRegisteredPath(path)) {
        return face;
    }
    // A name that failed before is not searched for on disk again, which matters because lookups
    // may be frequent.
    if (missing_.count(path)) {
        return nullptr;
    }
    const FontFace* loaded = nullptr;
    if (text::isEngineFontName(path)) {
        loaded = registerEngineFont(path);
    } else if (looksLikeFontFile(path)) {
        if (auto data = text::readFontFile(path)) {
            loaded = addFace(path, data->resolvedPath, std::move(data->bytes));
        }
    }
    if (!loaded) {
        missing_.insert(path);
    }
    return loaded;
}

// An alias whose target cannot be loaded does not end the search: the name is still tried as a
// family and then as a path. The target is looked up as a path and not as another alias, so
// aliases do not chain.
const FontFace* FontLibrary::find(std::string_view nameOrPath) {
    std::string name = normalisedName(nameOrPath);
    if (name.empty()) {
        return nullptr;
    }
    if (const FontFace* face = findRegisteredPath(name)) {
        return face;
    }
    auto alias = aliases_.find(name);
    // This scan follows the map's order, so among keys that differ only in case the one sorting
    // first wins.
    if (alias == aliases_.end()) {
        alias = std::find_if(aliases_.begin(), aliases_.end(), [&](const auto& entry) {
            return sameIgnoringCase(entry.first, name);
        });
    }
    if (alias != aliases_.end()) {
        if (const FontFace* face = findPathOrFile(alias->second)) {
            return face;
        }
    }
    if (const FontFace* face = findFamily(name)) {
        return face;
    }
    return findPathOrFile(name);
}

const FontFace* FontLibrary::defaultFont() {
    return find(text::kSmallFontName);
}

const FontFace* FontLibrary::resolve(std::string_view nameOrPath) {
    if (const FontFace* face = find(nameOrPath)) {
        return face;
    }
    std::string name(nameOrPath);
    warnOncePerLibrary("unknown:" + name,
                       "font \"" + name + "\" not found; using the default font instead");
    return defaultFont();
}

TTF_Font* FontLibrary::sized(const FontFace& face, int sizePx) {
    if (!ensureTtf() || !face.bytes) {
        return nullptr;
    }
    sizePx = std::clamp(sizePx, 1, kMaxFontSize);
    // The size is clamped before the key is made, so requests for 512 and 600 share one entry.
    auto key = std::make_pair(&face, sizePx);
    if (auto it = sized_.find(key); it != sized_.end()) {
        return it->second;
    }
    // The whole cache is dropped at once: opening a 65th pair of face and size closes each font
    // handed out before it.
    if (sized_.size() >= kMaxSizedFonts) {
        closeSizedFonts();
    }
    TTF_Font* font = openFont(*face.bytes, sizePx);
    if (!font) {
        warnOncePerLibrary("open:" + face.path + ":" + std::to_string(sizePx),
                           "could not open font \"" + face.path + "\" at size " +
                               std::to_string(sizePx) + ": " + TTF_GetError());
        return nullptr;
    }
    sized_[key] = font;
    return font;
}

void FontLibrary::setAlias(std::string family, std::string path) {
    aliases_[std::move(family)] = normalisedName(path);
    missing_.clear();
    ++generation_;
}

// Call this before an engine font is first used. One that is already registered is found in faces_
// and keeps its file.
void FontLibrary::setEngineFontDir(std::string dir) {
    engineFontDir_ = std::move(dir);
    missing_.clear();
}

void FontLibrary::closeSizedFonts() {
    for (auto& [key, font] : sized_) {
        TTF_CloseFont(font);
    }
    sized_.clear();
}

// Sized fonts go first, as they read memory the faces own. Pointers to faces held by callers end
// here. The engine folder and SDL_ttf's started or failed state are kept, and generation_ counts
// on instead of restarting, so an older number is not reused.
void FontLibrary::clear() {
    closeSizedFonts();
    faces_.clear();
    aliases_.clear();
    for (const auto& [family, path] : kFixedAliases) {
        aliases_[family] = path;
    }
    missing_.clear();
    warned_.clear();
    ++generation_;
}

FontLibrary& Fonts::library() {
    // Never destroyed: fonts may still be in use while other statics shut down.
    static FontLibrary* instance = new FontLibrary();
    return *instance;
}

} // namespace engine
