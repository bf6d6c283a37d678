// Writes the demo content pack:
// zestrel_content --out <root> [--contact-sheet <png>] [--jobs N] [--labels]
#include "art/painter.hpp"
#include "art/text.hpp"
#include "contact_sheet.hpp"
#include "recipes/recipes.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <string>
#include <thread>

namespace {

struct Options {
    std::string out;
    std::string contactSheet;
    // 0 means no choice was made, and main then uses the hardware thread count.
    unsigned jobs = 0;
};

void usage() {
    std::cerr
        << "usage: zestrel_content --out <root> [--contact-sheet <png>] [--jobs N] [--labels]\n"
           "  --labels  write each frame's prefix and counter over it (for debugging)\n";
}

// False makes main print the usage text and return 2. The labels switch takes effect at once, not
// through Options.
bool parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--labels") {
            content::setDebugLabels(true);
            continue;
        }
        // Every option below takes a value, so a last argument without one is rejected before its
        // name is checked.
        if (i + 1 >= argc) {
            return false;
        }
        if (a == "--out") {
            o.out = argv[++i];
        } else if (a == "--contact-sheet") {
            o.contactSheet = argv[++i];
        } else if (a == "--jobs") {
            // Text that does not start with a number gives 0, the same as leaving the option out.
            o.jobs = static_cast<unsigned>(std::strtoul(argv[++i], nullptr, 10));
        } else {
            return false;
        }
    }
    return !o.out.empty() || !o.contactSheet.empty();
}

// The pack is declared before the job list because jobs may hold references to it until run
// returns.
int generate(const Options& o, unsigned threads) {
    using namespace content;
    Pack pack(o.out);
    TaskList jobs;
    addCharacterJobs(jobs, pack);
    addNoteJobs(jobs, pack);
    addLetterJobs(jobs, pack);
    addMenuJobs(jobs, pack);
    addStageJobs(jobs, pack);
    addHudJobs(jobs, pack);
    addSoundJobs(jobs, pack);
    addMusicJobs(jobs, pack);
    addSongJobs(jobs, pack);
    addTextJobs(jobs, pack);
    addFontJobs(jobs, pack);
    addVideoJobs(jobs, pack);
    // A failed job skips finish, so the old stamp stays and no earlier file is deleted.
    if (int failed = jobs.run(threads); failed > 0) {
        std::cerr << "zestrel_content: " << failed << " recipe(s) failed; the pack is incomplete\n";
        return 1;
    }
    pack.finish();
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    Options o;
    if (!parse(argc, argv, o)) {
        usage();
        return 2;
    }
    // hardware_concurrency may return 0 when the count is unknown, and max turns that into one
    // thread.
    unsigned threads = o.jobs ? o.jobs : std::max(1u, std::thread::hardware_concurrency());
    IMG_Init(IMG_INIT_PNG);
    auto start = std::chrono::steady_clock::now();
    int rc = 0;
    try {
        // The sheet comes first; if it throws, the pack is not generated.
        if (!o.contactSheet.empty()) {
            content::writeContactSheet(o.contactSheet, threads);
        }
        if (rc == 0 && !o.out.empty()) {
            rc = generate(o, threads);
        }
    } catch (const std::exception& e) {
        std::cerr << "zestrel_content: " << e.what() << "\n";
        rc = 1;
    }
    // Runs after the catch, so text and image resources are released on failure as well.
    content::closeText();
    IMG_Quit();
    if (rc == 0) {
        auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::steady_clock::now() - start);
        std::cout << "zestrel_content: done in " << ms.count() << " ms on " << threads
                  << " threads\n";
    }
    return rc;
}
