/*
 * Resolves a StepMania song's music to a file in its own folder and plays it as the menu's
 * preview. When that fails, the music already running is stopped, so the previous song's preview
 * does not go on under this one's title.
 */
#include "game/menus/SongPreview.hpp"

#include "engine/audio/sound_front_end.hpp"
#include "engine/util/fs.hpp"
#include "engine/util/log.hpp"
#include "game/menus/GameFiles.hpp"
#include "game/overlays/stepmania/SMFile.hpp"

#include <exception>

namespace {

void silence() {
    if (const auto& music = engine::G::sound().music()) {
        music->stop();
    }
}

} // namespace

std::optional<std::string> stepManiaMusicFile(const SongEntry& song) {
    // MUSIC comes from the .sm file: it may only name a file beside it.
    if (!song.sm || !file_names::isPlain(song.sm->header.MUSIC)) {
        return std::nullopt;
    }
    return gameFile(song.path + "/" + song.sm->header.MUSIC);
}

void playStepManiaPreview(const SongEntry& song) {
    const auto file = stepManiaMusicFile(song);
    if (!file) {
        engine::logWarn("No preview for \"" + song.songName + "\": its music is not a file name " +
                        "in the song's folder");
        silence();
        return;
    }
    std::shared_ptr<const engine::SoundData> data;
    try {
        data = engine::SoundSource::fromBytes(engine::fs::getBytes(*file), *file).load();
    } catch (const std::exception& e) {
        engine::logWarn("No preview for \"" + song.songName + "\": " + e.what());
    }
    // Null when reading or decoding threw, which is logged above, and also when load() returned
    // nothing without throwing; both end in silence.
    if (!data) {
        silence();
        return;
    }
    engine::G::sound().playMusic(engine::SoundSource::fromData(data));
}
