/*
 * Gives a note its frames, animations and size, sharing the first two between notes through caches
 * of weak references. Both loaders find the cache entry for a sheet, reuse or build its frames,
 * then reuse or build an animation book on those same frames, and size the sprite last. The caches
 * keep no sheet alive: once its last holder is gone, the next note builds it again.
 */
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

// The order is the lane order, since statusAnimation uses the lane as the index.
constexpr std::array<StatusNote, 4> kStatusNotes = {{{"luckyp", "lNote Left"},
                                                     {"luckyb", "lNote Down"},
                                                     {"luckyg", "lNote UP"},
                                                     {"luckyr", "lNote Right"}}};

// A chart builds thousands of notes from one or two atlases; while any note holds an atlas's
// frames and animations the next note takes them without reading or searching the description
// again.
struct HeldSkin {
    std::weak_ptr<engine::FrameCollection> frames;
    // The flag is the index, so a book without the status animations is never handed to a note
    // that asked for them.
    std::weak_ptr<const engine::AnimationBook> books[2]; // without, with the status notes
};

std::map<std::string, HeldSkin>& heldSkins() {
    static std::map<std::string, HeldSkin> held;
    return held;
}

HeldSkin& heldSkin(const std::string& key, Paths::Library library) {
    std::string imageId = Paths::imagePath(key, library);
    std::string xmlId = Paths::getPath("images/" + key + ".xml", engine::AssetType::Text, library);
    // The line break keeps the two ids apart in the key. Map references stay valid as other skins
    // are inserted, so the caller can hold this one through the whole load.
    return heldSkins()[imageId + '\n' + xmlId];
}

std::shared_ptr<engine::FrameCollection> sparrowAtlas(HeldSkin& held, const std::string& key,
                                                      Paths::Library library) {
    if (auto frames = held.frames.lock()) {
        return frames;
    }
    auto frames = Paths::sparrowFrames(key, library);
    // A failed load stores an empty reference, so the next note tries again.
    held.frames = frames;
    return frames;
}

// Per colour c: c + "Scroll", "hold", "holdend"; then the status-effect animations.
std::shared_ptr<const engine::AnimationBook>
atlasBook(HeldSkin& held, const std::shared_ptr<engine::FrameCollection>& frames,
          const std::array<std::string, 4>& colours, bool statusNotes) {
    std::weak_ptr<const engine::AnimationBook>& slot = held.books[statusNotes ? 1 : 0];
    // The frames must match as well: a book that survived from an earlier collection would not
    // belong to the frames this note was given.
    if (auto book = slot.lock(); book && book->frames() == frames) {
        return book;
    }
    auto book = std::make_shared<engine::AnimationBook>(frames);
    // Colours are not part of the cache check, so a shared book has the names of the note that
    // built it; notes sharing a skin need the same dataColor when they load.
    for (const std::string& c : colours) {
        book->addByPrefix(c + "Scroll", c + " alone");
        book->addByPrefix(c + "hold", c + " hold");
        book->addByPrefix(c + "holdend", c + " tail");
    }
    if (statusNotes) {
        for (const StatusNote& s : kStatusNotes) {
            book->addByPrefix(s.animation, s.prefix);
        }
    }
    // The slot does not own the book; the returned pointer keeps it alive until the note takes it.
    slot = book;
    return book;
}

// The pixel sheets cut into frames once, with one frame per animation: while notes hold them,
// the next note takes them as they are.
struct HeldPixels {
    std::weak_ptr<engine::FrameCollection> frames;
    std::weak_ptr<const engine::AnimationBook> book;
};

HeldPixels& heldPixels(const char* sheet) {
    static std::map<std::string, HeldPixels> held;
    return held[Paths::imagePath(sheet, "shared")];
}

std::shared_ptr<engine::FrameCollection> pixelFrames(HeldPixels& held, const char* sheet,
                                                     int frameW, int frameH) {
    if (auto frames = held.frames.lock()) {
        return frames;
    }
    auto graphic = engine::graphicFromAsset(Paths::imagePath(sheet, "shared"), false, "");
    // Nothing is cached on failure, and the null lets loadPixel turn from the ends sheet to the
    // arrow sheet.
    if (!graphic || !graphic->bitmap()) {
        return nullptr;
    }
    auto frames = engine::FrameCollection::grid(std::move(graphic), frameW, frameH);
    held.frames = frames;
    return frames;
}

// Per colour c at index i: c + "Scroll" and "holdend" show frame 4 + i, c + "hold" frame i.
std::shared_ptr<const engine::AnimationBook>
pixelBook(HeldPixels& held, const std::shared_ptr<engine::FrameCollection>& frames,
          const std::array<std::string, 4>& colours) {
    if (auto book = held.book.lock(); book && book->frames() == frames) {
        return book;
    }
    auto book = std::make_shared<engine::AnimationBook>(frames);
    // Green, at index 2, gets frame 6 for "greenScroll" and "greenholdend" and frame 2 for
    // "greenhold".
    for (int i = 0; i < int(colours.size()); ++i) {
        const std::string& c = colours[size_t(i)];
        book->add(c + "Scroll", {4 + i});
        book->add(c + "hold", {i});
        book->add(c + "holdend", {4 + i});
    }
    held.book = book;
    return book;
}

} // namespace

namespace NoteSkin {

const char* statusAnimation(int lane) {
    return lane >= 0 && lane < int(kStatusNotes.size()) ? kStatusNotes[size_t(lane)].animation
                                                        : nullptr;
}

void loadAtlas(Note& note, const std::string& key, Paths::Library library, bool statusNotes) {
    HeldSkin& held = heldSkin(key, library);
    auto frames = sparrowAtlas(held, key, library);
    note.setFrames(frames);
    if (frames) {
        note.animation().useBook(atlasBook(held, frames, note.dataColor, statusNotes));
    }
    // Width is read after setFrames, so the scale follows the new atlas rather than the sprite's
    // earlier size.
    note.setGraphicSize(engine::math::toInt(note.width * 0.7));
    note.updateHitbox();
    note.antialiasing = engine::G::save().data()["antialiasing"].toBool();
}

void loadPixel(Note& note, bool jesterStage) {
    const char* sheet = jesterStage ? "retro/pixelUI/jester-pixels" : "retro/pixelUI/arrows-pixels";
    const char* ends = jesterStage ? "retro/pixelUI/jesterEnds" : "retro/pixelUI/arrowEnds";
    std::shared_ptr<engine::FrameCollection> frames;
    HeldPixels* held = nullptr;
    if (note.isSustainNote) {
        held = &heldPixels(ends);
        frames = pixelFrames(*held, ends, 7, 6);
    }
    // A piece whose ends sheet is missing keeps the arrow sheet.
    if (!frames) {
        // The entry is switched along with the frames, so the book built below is stored under the
        // sheet it was cut from.
        held = &heldPixels(sheet);
        frames = pixelFrames(*held, sheet, 17, 17);
    }
    if (frames) {
        // Carried across setFrames so that changing frames leaves the note's offset as it was
        // until updateHitbox.
        const engine::Point keptOffset = note.offset;
        note.setFrames(frames);
        note.offset = keptOffset;
        note.animation().useBook(pixelBook(*held, frames, note.dataColor));
    }
    // Each sheet is scaled from its own frame width: at a zoom of 6, a 17-pixel arrow becomes 102
    // wide and a 7-pixel end 42.
    note.setGraphicSize(engine::math::toInt(note.width * PlayState::daPixelZoom));
    note.updateHitbox();
}

} // namespace NoteSkin
