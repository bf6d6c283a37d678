// Text lists and dialogue files.
#include "recipes/recipes.hpp"

namespace content {

namespace {

// Pairs a pack path with the text stored under it. textTable() fills the rows and addTextJobs()
// passes both strings on unchanged, so line ends have to be right in the table itself.
struct TextRecipe {
    std::string rel;
    std::string text;
};

// Both statics are built on the first call and live until the program ends, so callers may keep
// the reference.
const std::vector<TextRecipe>& textTable() {
    // Two song lists use this text as it is, and juke.txt appends one more line to it. The final
    // newline must stay, or juke.txt would run "skirmish:drevonna:1" and "warmup-remix:pal:0"
    // together.
    static const std::string freeplay = "relinked:quorvane:1\n"
                                        "volatile:quorvane:1\n"
                                        "xbeat:quorvane:1\n"
                                        "iron-will:qorcrazy:1\n"
                                        "skirmish:drevonna:1\n";
    static const std::vector<TextRecipe> table = {
        {"assets/data/freeplaySonglist.txt", freeplay},
        {"assets/data/freeplaySonglist2.txt", freeplay},
        {"assets/data/weekNames.txt", "Warm Up\nVs Quorvane\n"},
        // Read raw and split at "--": LF only and no newline at the end.
        {"assets/data/introText.txt", "demo content--made by a generator\n"
                                      "shapes and tones--all synthesized\n"
                                      "hit the notes--feel the beat"},
        {"assets/data/juke.txt", freeplay + "warmup-remix:pal:0\n"},
        {"assets/data/extraoptions.txt", "jukebox:hero:0\n"},
        {"assets/data/relinked/dialouge.txt", ":qor-talk:so you made it\n:hero:beep\n"
                                              ":pal:good luck you two\n:qor-christ:let us begin\n"},
        {"assets/data/relinked/lol.txt", ":qor-wah:oh you brought an audience\n:hero:beep bop\n"},
        {"assets/data/volatile/dialouge.txt", ":qor-devilish:ready for a blast\n:hero:beep\n"
                                              ":lol:music\n:qor-tired:fine then\n"},
        // Pictures stay drawn over later lines, so the picture comes last.
        {"assets/data/xbeat/dialouge.txt",
         ":qor-talk:look at this crowd\n:stv:voicelines/line1\n:hide:\n"
         ":pal:they came for you\n:hero:beep\n:bg:scene1\n"},
        {"assets/data/iron-will/dialougeend.txt", ":qor-tired:you won this time\n:hero:beep bop\n"
                                                  ":bgskip:scene2\n:pal:the end\n"},
    };
    return table;
}

} // namespace

void addTextJobs(TaskList& jobs, Pack& pack) {
    // One job writes the whole table in row order. It captures the pack by reference, so the pack
    // has to be alive whenever the job runs.
    jobs.add([&pack] {
        for (const auto& t : textTable()) {
            pack.write(t.rel, t.text);
        }
    });
}

} // namespace content
