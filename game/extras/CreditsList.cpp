/*
 * Supplies the credits entries from a table built on the first call, and the image key of each
 * entry's portrait. The position in the table ties the parts together: it picks the portrait file
 * and is what Credits::jokeEntry refers to, so reordering entries means renumbering both.
 */
#include "game/extras/CreditsList.hpp"

namespace credits_list {

// The demo pack's contributors; a real pack replaces the names, links and portraits.
const std::array<Entry, count>& entries() {
    // The array has exactly `count` slots. Raising `count` without adding an entry leaves an empty
    // one at the end, whose missing roles the credits screen would still read; each entry
    // therefore needs two or three role lines.
    static const std::array<Entry, count> list = {{
        {"ashgrove",
         0xFFF06940,
         {"director", "music, pixel art", "and animation"},
         "https://example.com/credits/ashgrove"},
        {"pell",
         0xFF3144A5,
         {"co director", "main coder", "for the mod"},
         "https://example.com/credits/pell"},
        {"minnow", 0xFFFDFF91, {"animation and", "art"}, "https://example.com/credits/minnow"},
        {"coriander",
         0xFFE0C1FE,
         {"promo art and", "UI assets"},
         "https://example.com/credits/coriander"},
        {"tallis", 0xFF9AE3E4, {"bg and", "UI assets"}, "https://example.com/credits/tallis"},
        {"wren", 0xFFFF7BD7, {"cutscenes and", "trailer"}, "https://example.com/credits/wren"},
        {"ondine",
         0xFF350094,
         {"cutscenes and", "characters"},
         "https://example.com/credits/ondine"},
        {"bracken",
         0xFFDA1D31,
         {"voice actor", "for quorvane"},
         "https://example.com/credits/bracken"},
        {"fennick", 0xFF0000FF, {"voice actor", "for hero"}, "https://example.com/credits/fennick"},
        {"lorimer", 0xFF0BC892, {"voice actor", "for pal"}, "https://example.com/credits/lorimer"},
        {"quill",
         0xFF9293B0,
         {"minor coding", "and charting"},
         "https://example.com/credits/quill"},
        {"sable", 0xFFAB75CE, {"art", "and UI assets"}, "https://example.com/credits/sable"},
    }};
    return list;
}

// The index is zero-based and not checked: 3 gives "credicon/cred3", the fourth entry's portrait.
std::string portraitKey(int index) {
    return "credicon/cred" + std::to_string(index);
}

} // namespace credits_list
