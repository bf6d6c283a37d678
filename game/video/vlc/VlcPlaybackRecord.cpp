/*
 * Sets up libVLC's instance, media and player, and holds the callbacks through which libVLC's
 * threads fill the record. setUpMedia replaces the player; frame callbacks and events are then
 * installed before playback starts. From there formatCallback sizes two buffers, each lock and
 * unlock pair writes one frame into them in turn, and eventCallback turns events into slot values
 * for the main thread. libVLC holds the record's raw address, so the record must outlive the
 * player, which its destructor ensures by stopping the player first.
 */
#include "game/video/vlc/VlcPlaybackRecord.hpp"

#include "engine/audio/sound_front_end.hpp"
#include "engine/gfx/image_header.hpp"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace vlc {

namespace {

// A format larger than this in either direction is refused rather than allocated.
constexpr unsigned kMaxFrameSide = engine::kMaxImageSide;
// libVLC keeps parsing in the background; the bitmap reads the duration only once playing.
constexpr int kParseTimeoutMs = 2000;

const char* const kMediaOptions[] = {
    ":hwdec=vaapi",      ":ffmpeg-hw",         ":avcodec-hw=dxva2.lo", ":avcodec-hw=any",
    ":avcodec-hw=dxva2", "--avcodec-hw=dxva2", ":avcodec-hw=vaapi",
};

const libvlc_event_type_t kAttachedEvents[] = {
    libvlc_MediaPlayerPlaying,         libvlc_MediaPlayerSnapshotTaken,
    libvlc_MediaPlayerTimeChanged,     libvlc_MediaPlayerPlaying,
    libvlc_MediaPlayerPaused,          libvlc_MediaPlayerStopped,
    libvlc_MediaPlayerEndReached,      libvlc_MediaPlayerPositionChanged,
    libvlc_MediaPlayerLengthChanged,   libvlc_MediaPlayerEncounteredError,
    libvlc_MediaPlayerPausableChanged, libvlc_MediaPlayerSeekableChanged,
};

// Casting NaN or an out-of-range float to an integer is undefined, so infinities and NaN become 0
// and the rest is clamped: 2e9 gives 1000000000.
int32_t truncatedPosition(float position) {
    return std::isfinite(position) ? int32_t(std::clamp(position, -1e9f, 1e9f)) : 0;
}

bool silentAudioDriver() {
    const char* driver = std::getenv("SDL_AUDIODRIVER");
    return driver && (std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "disk") == 0);
}

} // namespace

VlcPlaybackRecord::VlcPlaybackRecord(const std::vector<std::string>& options) {
    std::vector<const char*> argv;
    argv.reserve(options.size());
    // The pointers borrow from options, which outlives the libvlc_new call.
    for (const std::string& option : options) {
        argv.push_back(option.c_str());
    }
    instance = libvlc_new(int(argv.size()), argv.data());
}

VlcPlaybackRecord::~VlcPlaybackRecord() {
    // Order matters: the player uses the instance, and its decoder writes the buffers until it is
    // stopped.
    releasePlayer();
    if (instance) {
        libvlc_release(instance);
        instance = nullptr;
    }
    freeBuffers();
}

void VlcPlaybackRecord::releasePlayer() {
    if (player) {
        libvlc_media_player_stop(player);
        libvlc_media_player_release(player);
        player = nullptr;
    }
    // The player held the only reference left.
    media = nullptr;
    eventManager = nullptr;
}

// The null pointers make render return early until formatCallback allocates again, and they make a
// second call harmless.
void VlcPlaybackRecord::freeBuffers() {
    std::lock_guard<std::mutex> lock(mutex);
    std::free(frameBuffers[0]);
    std::free(frameBuffers[1]);
    frameBuffers[0] = frameBuffers[1] = nullptr;
    bufferWidth = bufferHeight = 0;
}

std::vector<std::string> defaultInstanceOptions() {
    // The game links its own Lua, whose symbols libVLC's Lua plugins would bind to and crash in.
    std::vector<std::string> options = {"--no-lua", "--no-video-title-show", "--no-xlib", "--quiet",
                                        "--no-osd", "--no-snapshot-preview"};
    auto& sound = engine::G::sound();
    if (silentAudioDriver() || (sound.hasDevice() && sound.device().isNull())) {
        options.emplace_back("--aout=dummy");
    }
    return options;
}

bool setUpMedia(VlcPlaybackRecord& record, const std::string& location) {
    std::printf("settin' path: %s\n", location.c_str());
    std::fflush(stdout);
    // The old player goes first, so a failure below leaves the record without one, and play
    // without a path then reports an error.
    record.releasePlayer();
    if (!record.instance) {
        return false;
    }
    libvlc_media_t* media = libvlc_media_new_location(record.instance, location.c_str());
    if (!media) {
        return false;
    }
    record.player = libvlc_media_player_new_from_media(media);
    libvlc_media_parse_with_options(media, libvlc_media_parse_local, kParseTimeoutMs);
    // The player holds its own reference, so the media lives on through it; if no player was made,
    // this call frees the media.
    libvlc_media_release(media);
    if (!record.player) {
        return false;
    }
    record.media = media;
    for (const char* option : kMediaOptions) {
        libvlc_media_add_option(record.media, option);
    }
    const std::string repeat = "input-repeat=" + std::to_string(record.repeat);
    libvlc_media_add_option(record.media, repeat.c_str());
    return true;
}

void installFrameCallbacks(VlcPlaybackRecord& record) {
    libvlc_video_set_format_callbacks(record.player, formatCallback, nullptr);
    // The record passed here also reaches formatCallback, as the value its opaque argument points
    // to.
    libvlc_video_set_callbacks(record.player, lockCallback, unlockCallback, displayCallback,
                               &record);
}

void attachEvents(VlcPlaybackRecord& record) {
    record.eventManager = libvlc_media_player_event_manager(record.player);
    if (!record.eventManager) {
        return;
    }
    for (libvlc_event_type_t type : kAttachedEvents) {
        libvlc_event_attach(record.eventManager, type, eventCallback, &record);
    }
}

float setVolume(VlcPlaybackRecord& record, float volume) {
    // NaN is tested first because the comparison below would let it through to the integer cast.
    // 150 becomes 100, while negative values pass, limited to INT_MIN / 2 so that the cast stays
    // in range.
    if (std::isnan(volume)) {
        volume = 0;
    }
    if (volume > 100) {
        volume = 100;
    }
    if (record.player) {
        const int code =
            libvlc_audio_set_volume(record.player, int(std::max(volume, float(INT_MIN / 2))));
        // The volume is set every frame: a failure is printed when it first happens, not 60
        // times a second.
        if (code != 0 && record.volumeError.exchange(code) != code) {
            std::printf("there was an error with volume: %d\n", code);
            std::fflush(stdout);
        } else if (code == 0) {
            // Forgetting the code lets the same failure be printed again after a success.
            record.volumeError.store(0);
        }
    }
    return volume;
}

unsigned formatCallback(void** opaque, char* chroma, unsigned* width, unsigned* height,
                        unsigned* pitches, unsigned* lines) {
    auto* record = static_cast<VlcPlaybackRecord*>(*opaque);
    const unsigned w = *width;
    const unsigned h = *height;
    // Returning 0 tells libVLC that the set-up failed; the old buffers are untouched at this
    // point.
    if (!record || w == 0 || h == 0 || w > kMaxFrameSide || h > kMaxFrameSide) {
        return 0;
    }
    std::memcpy(chroma, "RV32", 4);
    // RV32 takes 4 bytes a pixel: 1920 × 1080 has a pitch of 7680 and needs 8294400 bytes per
    // buffer.
    pitches[0] = w * 4;
    lines[0] = h;
    const size_t bytes = size_t(w) * size_t(h) * 4;
    // render may be reading the old buffers, so they are freed only under the mutex.
    std::lock_guard<std::mutex> lock(record->mutex);
    std::free(record->frameBuffers[0]);
    std::free(record->frameBuffers[1]);
    // Zeroed, so a buffer shown before its first frame is black.
    record->frameBuffers[0] = static_cast<uint8_t*>(std::calloc(bytes, 1));
    record->frameBuffers[1] = static_cast<uint8_t*>(std::calloc(bytes, 1));
    if (!record->frameBuffers[0] || !record->frameBuffers[1]) {
        std::free(record->frameBuffers[0]);
        std::free(record->frameBuffers[1]);
        record->frameBuffers[0] = record->frameBuffers[1] = nullptr;
        record->bufferWidth = record->bufferHeight = 0;
        return 0;
    }
    record->bufferWidth = w;
    record->bufferHeight = h;
    // Atomic copies, which videoInitComplete reads without the mutex when the player reports no
    // size yet.
    record->formatWidth.store(w);
    record->formatHeight.store(h);
    return 1;
}

void* lockCallback(void* opaque, void** planes) {
    auto* record = static_cast<VlcPlaybackRecord*>(opaque);
    // Held until unlockCallback, on the same decoder thread.
    record->mutex.lock();
    // Picks the buffer not shown: with toggle 0 the frame goes to buffer 1 and toggle becomes 1,
    // which is the one render then reads. The mutex keeps render from seeing it half written.
    planes[0] = record->toggle == 0 ? record->frameBuffers[1] : record->frameBuffers[0];
    record->toggle = record->toggle == 0 ? 1 : 0;
    return nullptr;
}

void unlockCallback(void* opaque, void*, void* const*) {
    auto* record = static_cast<VlcPlaybackRecord*>(opaque);
    // Counted before the unlock, so render sees the new count together with the finished frame.
    record->framesWritten.fetch_add(1);
    record->mutex.unlock();
}

void displayCallback(void*, void*) {}

// Runs on a libVLC thread, so it stores atomics and leaves the owner's callbacks to checkFlags on
// the main thread.
void eventCallback(const libvlc_event_t* event, void* opaque) {
    auto* record = static_cast<VlcPlaybackRecord*>(opaque);
    switch (event->type) {
    case libvlc_MediaPlayerOpening:
        record->opening.store(kSlotWaiting);
        break;
    case libvlc_MediaPlayerBuffering:
        record->buffering.store(kSlotWaiting);
        break;
    case libvlc_MediaPlayerPlaying:
        record->playing.store(kSlotWaiting);
        // On the 0..100 scale 1 is close to silence; after the first playing event
        // videoInitComplete applies the bitmap's own volume.
        setVolume(*record, 1);
        break;
    case libvlc_MediaPlayerPaused:
        record->paused.store(kSlotWaiting);
        break;
    case libvlc_MediaPlayerStopped:
        record->stopped.store(kSlotWaiting);
        break;
    case libvlc_MediaPlayerForward:
        record->forward.store(kSlotWaiting);
        break;
    case libvlc_MediaPlayerBackward:
        record->backward.store(kSlotWaiting);
        break;
    case libvlc_MediaPlayerEndReached:
        record->endReached.store(kSlotWaiting);
        break;
    case libvlc_MediaPlayerEncounteredError:
        record->error.store(kSlotWaiting);
        break;
    case libvlc_MediaPlayerTimeChanged:
        // Keeps the low 32 bits of a millisecond count, so times fit up to 2147483647, about 24.8
        // days.
        record->time.store(
            int32_t(uint32_t(uint64_t(event->u.media_player_time_changed.new_time))));
        record->timeChanged.store(1);
        break;
    case libvlc_MediaPlayerPositionChanged:
        record->position.store(
            truncatedPosition(event->u.media_player_position_changed.new_position));
        break;
    case libvlc_MediaPlayerSeekableChanged:
        record->seekableChanged.store(kSlotWaiting);
        break;
    case libvlc_MediaPlayerLengthChanged:
        record->length.store(
            int32_t(uint32_t(uint64_t(event->u.media_player_length_changed.new_length))));
        break;
    default:
        break;
    }
}

} // namespace vlc
