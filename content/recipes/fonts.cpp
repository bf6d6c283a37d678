// Fonts: free Debian fonts under the file names the game asks for.
#include "recipes/recipes.hpp"

#include "art/fonts.hpp"

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace content {

namespace {

struct FontRecipe {
    std::string file; // under assets/fonts/
    SystemFont source;
};

const std::vector<FontRecipe>& fontTable() {
    static const std::vector<FontRecipe> table = {
        {"aaa.otf", {"LiberationSans-Regular.ttf", "fonts-liberation2"}},
        {"CASUAL.TTF", {"FreeSans.ttf", "fonts-freefont-ttf"}},
        {"CASUALI.TTF", {"FreeSansOblique.ttf", "fonts-freefont-ttf"}},
        {"battle-hp-font.ttf", {"LiberationMono-Bold.ttf", "fonts-liberation2"}},
        {"pixel.otf", {"FreeMonoBold.ttf", "fonts-freefont-ttf"}},
        // Its family name, "DejaVu Sans Mono", is what "Retro Mono" should map to.
        {"retro.ttf", {"DejaVuSansMono-Bold.ttf", "fonts-dejavu-core"}},
    };
    return table;
}

} // namespace

void addFontJobs(TaskList& jobs, Pack& pack) {
    jobs.add([&pack] {
        for (const auto& f : fontTable()) {
            const std::string path = findSystemFont(f.source);
            std::ifstream in(path, std::ios::binary);
            std::string bytes((std::istreambuf_iterator<char>(in)),
                              std::istreambuf_iterator<char>());
            if (!in.good() && !in.eof()) {
                throw std::runtime_error("cannot read " + path);
            }
            pack.write("assets/fonts/" + f.file, bytes);
        }
    });
}

} // namespace content
