#include "game/actors/NoteSkin.hpp"

#include "game/actors/Note.hpp"
#include "game/gameplay/PlayState.hpp"

#include "engine/save/save.hpp"
#include "engine/util/math.hpp"

#include <array>
#include <map>

namespace {

struct StatusNote {
    const char* animation;
    const char* prefix;
};

constexpr std::array<StatusNote, 4> kStatusNotes = {{{"luckyp", "lNote Left"},
                                                     {"luckyb", "lNote Down"},
                                                     {"luckyg", "lNote UP"},
                                                     {"luckyr", "lNote Right"}}};

// A chart builds thousands of notes from one or two atlases; while any note holds an atlas's
// frames the next note takes them without reading the description again.
std::shared_ptr<engine::FrameCollection> sparrowAtlas(const std::string& key,
                                                      Paths::Library library) {
    static std::map<std::string, std::weak_ptr<engine::FrameCollection>> held;
    std::string imageId = Paths::imagePath(key, library);
    std::string xmlId = Paths::getPath("images/" + key + ".xml", engine::AssetType::Text, library);
    std::string id = imageId + '\n' + xmlId;
    if (auto frames = held[id].lock()) {
        return frames;
    }
    auto frames = Paths::sparrowFrames(key, library);
    held[id] = frames;
    return frames;
}

} // namespace

namespace NoteSkin {

const char* statusAnimation(int lane) {
    return lane >= 0 && lane < int(kStatusNotes.size()) ? kStatusNotes[size_t(lane)].animation
                                                        : nullptr;
}

void loadAtlas(Note& note, const std::string& key, Paths::Library library, bool statusNotes) {
    note.setFrames(sparrowAtlas(key, library));
    auto& anim = note.animation();
    for (const std::string& c : note.dataColor) {
        anim.addByPrefix(c + "Scroll", c + " alone");
        anim.addByPrefix(c + "hold", c + " hold");
        anim.addByPrefix(c + "holdend", c + " tail");
    }
    if (statusNotes) {
        for (const StatusNote& s : kStatusNotes) {
            anim.addByPrefix(s.animation, s.prefix);
        }
    }
    note.setGraphicSize(engine::math::toInt(note.width * 0.7));
    note.updateHitbox();
    note.antialiasing = engine::G::save().data()["antialiasing"].toBool();
}

void loadPixel(Note& note, bool jesterStage) {
    const char* sheet = jesterStage ? "retro/pixelUI/jester-pixels" : "retro/pixelUI/arrows-pixels";
    note.loadGraphic(Paths::imagePath(sheet, "shared"), true, 17, 17);
    if (note.isSustainNote) {
        const char* ends = jesterStage ? "retro/pixelUI/jesterEnds" : "retro/pixelUI/arrowEnds";
        note.loadGraphic(Paths::imagePath(ends, "shared"), true, 7, 6);
    }
    // Added after the last sheet: new frames drop earlier animations.
    auto& anim = note.animation();
    for (int i = 0; i < int(note.dataColor.size()); ++i) {
        const std::string& c = note.dataColor[size_t(i)];
        anim.add(c + "Scroll", {4 + i});
        anim.add(c + "hold", {i});
        anim.add(c + "holdend", {4 + i});
    }
    note.setGraphicSize(engine::math::toInt(note.width * PlayState::daPixelZoom));
    note.updateHitbox();
}

} // namespace NoteSkin
