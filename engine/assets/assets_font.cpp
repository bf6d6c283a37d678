#include "engine/assets/assets.hpp"

#include "engine/assets/asset_id.hpp"
#include "engine/text/fonts.hpp"
#include "engine/util/log.hpp"
#include "engine/util/str.hpp"

namespace engine {
namespace {

// Family names ("Retro Mono") are not paths; anything with a folder or a font extension is.
bool looksLikePath(std::string_view name) {
    const std::string lower = str::toLowerCase(name);
    return name.find('/') != std::string_view::npos || name.find('\\') != std::string_view::npos ||
           str::endsWith(lower, ".ttf") || str::endsWith(lower, ".otf") ||
           str::endsWith(lower, ".ttc");
}

} // namespace

const FontFace* Assets::getFont(std::string_view pathOrFamily) {
    FontLibrary& fonts = Fonts::library();
    if (!looksLikePath(pathOrFamily)) {
        return fonts.resolve(pathOrFamily);
    }
    std::string reason;
    std::optional<AssetId> id = parseAssetId(pathOrFamily, &reason);
    if (!id) {
        warnOnce("font-refused:" + std::string(pathOrFamily),
                 "font \"" + std::string(pathOrFamily) + "\" refused (" + reason +
                     "); using the default font instead");
        return fonts.defaultFont();
    }
    // The file of "<lib>:<path>" is <path>, which is also the name fonts are registered under.
    return fonts.resolve(id->path);
}

} // namespace engine
