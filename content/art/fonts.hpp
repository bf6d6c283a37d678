#pragma once

#include <string>

namespace content {

// A font file from one of Debian's free font packages.
struct SystemFont {
    std::string file;    // file name, e.g. "DejaVuSans-Bold.ttf"
    std::string package; // Debian package that ships it
};

// Finds the font's path; throws a message naming the package when it is not installed.
std::string findSystemFont(const SystemFont& font);

// Fonts the generator itself draws labels with.
const SystemFont& labelFont();
const SystemFont& labelFontRegular();

} // namespace content
