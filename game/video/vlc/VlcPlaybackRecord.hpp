#pragma once

#include <vlc/vlc.h>

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace vlc {

// Values of an event slot.
constexpr int32_t kSlotEmpty = 0;
constexpr int32_t kSlotWaiting = 1;
constexpr int32_t kSlotHandled = -1;

// Memory shared with libVLC's threads: its event thread stores events as flags, its decoding
// thread writes frames into two buffers in turn, and the main thread reads both once a frame.
// Frames are handed over under the mutex; the slots are single atomic words.
struct VlcPlaybackRecord {
    // Makes the libVLC instance with `options`; the instance stays null when libVLC refuses.
    explicit VlcPlaybackRecord(const std::vector<std::string>& options);
    // Stops and releases the player, the media and the instance, then frees the buffers.
    ~VlcPlaybackRecord();
    VlcPlaybackRecord(const VlcPlaybackRecord&) = delete;
    VlcPlaybackRecord& operator=(const VlcPlaybackRecord&) = delete;

    std::atomic<int32_t> header{-1};
    std::atomic<int32_t> playing{0};
    std::atomic<int32_t> paused{0};
    std::atomic<int32_t> stopped{0};
    std::atomic<int32_t> endReached{0};
    std::atomic<int32_t> time{0};
    std::atomic<int32_t> position{0};
    std::atomic<int32_t> length{0};
    std::atomic<int32_t> error{0};
    std::atomic<int32_t> seekableChanged{0};
    std::atomic<int32_t> opening{0};
    std::atomic<int32_t> buffering{0};
    std::atomic<int32_t> forward{0};
    std::atomic<int32_t> backward{0};

    // Guarded by the mutex, which the decoder holds from lock to unlock.
    uint8_t* frameBuffers[2] = {nullptr, nullptr};
    std::mutex mutex;
    uint8_t toggle = 0;
    unsigned bufferWidth = 0;
    unsigned bufferHeight = 0;

    libvlc_instance_t* instance = nullptr;
    libvlc_media_t* media = nullptr;
    libvlc_media_player_t* player = nullptr;
    libvlc_event_manager_t* eventManager = nullptr;
    int32_t repeat = 0;

    // Set by the event thread with every new time; cleared by the main thread.
    std::atomic<int32_t> timeChanged{0};
    // The code of the last failed volume call, 0 after one that worked.
    std::atomic<int> volumeError{0};
    // Frames libVLC has finished writing.
    std::atomic<uint32_t> framesWritten{0};
    // The picture size of the last format set-up.
    std::atomic<uint32_t> formatWidth{0};
    std::atomic<uint32_t> formatHeight{0};

    // Stops and releases the current player (its media reference goes with it).
    void releasePlayer();
    // Frees both frame buffers (the decoder must not be running).
    void freeBuffers();
};

// The options the instance is made with: no window title, no Xlib threads, quiet; no sound
// output when the game itself has no sound device.
std::vector<std::string> defaultInstanceOptions();

// Creates the player for `location` on the record's instance, parses it, releases the own media
// reference and adds the media options. False when libVLC cannot make the media or the player.
bool setUpMedia(VlcPlaybackRecord& record, const std::string& location);
// Installs the frame callbacks with the record as their opaque pointer.
void installFrameCallbacks(VlcPlaybackRecord& record);
// Attaches the event callback for the player events the bitmap follows.
void attachEvents(VlcPlaybackRecord& record);
// libVLC's volume (0..100 scale), capped at 100; a failure is printed. Returns the capped value.
float setVolume(VlcPlaybackRecord& record, float volume);

// libVLC's callbacks, public for tests that drive the record as libVLC does.
unsigned formatCallback(void** opaque, char* chroma, unsigned* width, unsigned* height,
                        unsigned* pitches, unsigned* lines);
void* lockCallback(void* opaque, void** planes);
void unlockCallback(void* opaque, void* picture, void* const* planes);
void displayCallback(void* opaque, void* picture);
void eventCallback(const libvlc_event_t* event, void* opaque);

} // namespace vlc
