/*
 * Draws a grid with one row per character atlas and one cell per animation, then saves it as a
 * PNG. Atlases are built in parallel into slots that match the recipe order, and drawing starts
 * only after run has returned. The sheet is as wide as the atlas with the most animations, so
 * shorter rows end in empty cells.
 */
#include "contact_sheet.hpp"

#include "art/png.hpp"
#include "art/text.hpp"
#include "core/tasks.hpp"
#include "recipes/recipes.hpp"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace content {

namespace {
constexpr int kCellW = 120;
constexpr int kCellH = 144;
constexpr int kLabelW = 200;
} // namespace

void writeContactSheet(const std::string& path, unsigned threads) {
    const auto& atlases = characterAtlases();
    std::vector<PackedAtlas> packed(atlases.size());
    TaskList jobs;
    for (std::size_t i = 0; i < atlases.size(); ++i) {
        // The index is captured by value because the loop moves on before the job runs. Each job
        // fills its own element of a vector that is already full size, so no lock is needed.
        jobs.add([&, i] { packed[i] = buildAtlas(atlases[i]); });
    }
    if (jobs.run(threads) != 0) {
        throw std::runtime_error("contact sheet: an atlas failed to build");
    }
    std::size_t columns = 1;
    for (const auto& a : atlases) {
        columns = std::max(columns, a.anims.size());
    }
    Canvas sheet(kLabelW + static_cast<int>(columns) * kCellW,
                 static_cast<int>(atlases.size()) * kCellH, {48, 48, 56, 255});
    TextStyle style;
    style.size = 16;
    for (std::size_t row = 0; row < atlases.size(); ++row) {
        const int y = static_cast<int>(row) * kCellH;
        sheet.fillRect(0, y, sheet.width(), 1, {90, 90, 100, 255});
        drawWrapped(sheet, atlases[row].key, kLabelW / 2, y + kCellH / 2 - 12, kLabelW - 8, 2,
                    style);
        // First frame of each animation: the frames come in animation order.
        std::size_t frame = 0;
        for (std::size_t a = 0; a < atlases[row].anims.size(); ++a) {
            const FrameRect& r = packed[row].frames[frame];
            // Skips the rest of this animation. With counts 12, 1 and 1, the cells show frames 0,
            // 12 and 13.
            frame += static_cast<std::size_t>(atlases[row].anims[a].frames);
            // The smaller ratio keeps the proportions, and small frames are enlarged. A 100x276
            // frame gets min(1.14, 0.5), so it is drawn 50x138, inset by 35 and 3 pixels.
            double scale = std::min(static_cast<double>(kCellW - 6) / r.w,
                                    static_cast<double>(kCellH - 6) / r.h);
            int dw = static_cast<int>(r.w * scale), dh = static_cast<int>(r.h * scale);
            int x = kLabelW + static_cast<int>(a) * kCellW;
            sheet.drawScaled(packed[row].sheet, r.x, r.y, r.w, r.h, x + (kCellW - dw) / 2,
                             y + (kCellH - dh) / 2, dw, dh);
        }
    }
    auto bytes = encodePng(sheet);
    std::filesystem::path out(path);
    // A bare file name has no parent, and there is then no directory to create.
    if (out.has_parent_path()) {
        std::filesystem::create_directories(out.parent_path());
    }
    std::ofstream file(out, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    if (!file) {
        throw std::runtime_error("cannot write " + path);
    }
}

} // namespace content
