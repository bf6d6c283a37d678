/*
 * Runs the main-thread side of a video's life, from reaching the stage to release. Being added to
 * the stage creates the playback record and registers the frame and resize listeners; play then
 * loads a location into that record and starts its player. Failures met while starting go into the
 * record's error slot, which the frame loop turns into onError. The player and the frame buffers
 * belong to the record, so disposal and destruction both end by dropping it.
 */
#include "game/video/vlc/VlcBitmap.hpp"

#include "engine/app/app.hpp"
#include "engine/app/stage.hpp"
#include "engine/gfx/bitmap_data.hpp"
#include "engine/util/log.hpp"
#include "game/video/vlc/VlcPlaybackRecord.hpp"

namespace vlc {

namespace {

constexpr double kAspect = 1.7777777777777777;

} // namespace

std::function<int()> VlcBitmap::timer = [] { return engine::App::getTimer(); };
std::function<std::vector<std::string>()> VlcBitmap::instanceOptions = defaultInstanceOptions;

VlcBitmap::VlcBitmap() : engine::DisplayBitmap(nullptr, engine::PixelSnapping::AUTO, true) {
    init();
}

// The stage listeners capture a raw this, so they must be gone before the object is.
VlcBitmap::~VlcBitmap() {
    removeStageListeners();
    releaseNative();
}

void VlcBitmap::init() {
    // Listeners hold no reference: the bitmap may be dropped while they are registered.
    addedListener_ = addEventListener(engine::Event::ADDED_TO_STAGE,
                                      [this](engine::Event& e) { onAddedToStage(e); });
}

void VlcBitmap::onAddedToStage(engine::Event& event) {
    removeEventListener(engine::Event::ADDED_TO_STAGE, addedListener_);
    addedListener_ = 0;
    engine::Stage* s = stage();
    if (!s) {
        return;
    }
    if (!libvlc) {
        libvlc = std::make_unique<VlcPlaybackRecord>(instanceOptions ? instanceOptions()
                                                                     : defaultInstanceOptions());
        if (!libvlc->instance) {
            engine::logError("video: libVLC could not start");
        }
    }
    stage_ = s->weak_from_this();
    resizeListener_ =
        s->addEventListener(engine::Event::RESIZE, [this](engine::Event& e) { onResize(e); });
    frameListener_ =
        s->addEventListener(engine::Event::ENTER_FRAME, [this](engine::Event& e) { vLoop(e); });
    (void)event;
}

void VlcBitmap::play(const std::optional<std::string>& path) {
    if (isDisposed) {
        return;
    }
    if (!libvlc) {
        raiseErrorLater("the video bitmap was not on the stage when it was played");
        return;
    }
    VlcPlaybackRecord& record = *libvlc;
    // setUpMedia writes this count into the media options, so it has to be copied first.
    record.repeat = repeat;
    bool ready = true;
    if (path) {
        ready = setUpMedia(record, *path);
    } else if (!record.player) {
        ready = false;
    }
    if (!ready) {
        engine::logError(record.instance ? "video: libVLC cannot open " + path.value_or("")
                                         : std::string("video: libVLC is not available"));
        record.error.store(kSlotWaiting);
    } else if (path) {
        // setUpMedia has stopped the old player, so no decoder is still writing to these buffers.
        record.freeBuffers();
        // Callbacks and events must be in place before the player starts, or early frames and the
        // first playing event could be missed.
        if (!inWindow) {
            installFrameCallbacks(record);
        }
        attachEvents(record);
        startPlayer();
        if (inWindow) {
            libvlc_set_fullscreen(record.player, fullscreen);
        } else {
            vlc::setVolume(record, 0);
        }
    } else {
        startPlayer();
    }
    call(onPlay);
}

void VlcBitmap::startPlayer() {
    if (libvlc_media_player_play(libvlc->player) != 0) {
        engine::logError("video: libVLC cannot start playing");
        libvlc->error.store(kSlotWaiting);
        return;
    }
    // Starts are timed until the video has initialised once: started at 5000 ms, it fails when the
    // timer passes 15000 without a playing event.
    if (!initComplete) {
        startDeadline_ = (timer ? timer() : 0) + kStartTimeoutMs;
    }
}

// With no record there is no error slot to set, so the report is queued; the weak pointer lets a
// bitmap dropped meanwhile be skipped.
void VlcBitmap::raiseErrorLater(const std::string& why) {
    engine::logError("video: " + why);
    // Reported from the next frame, as libVLC's own errors are, so the owner's callbacks are set.
    std::weak_ptr<engine::DisplayObject> weak = weak_from_this();
    engine::App::runOnMainThread([weak] {
        auto self = std::static_pointer_cast<VlcBitmap>(weak.lock());
        if (self && !self->isDisposed) {
            self->call(self->onError);
        }
    });
}

void VlcBitmap::stop() {
    isPlaying = false;
    if (libvlc && libvlc->player) {
        libvlc_media_player_stop(libvlc->player);
    }
    call(onStop);
}

// Takes 0..1 and passes 0..100, so 0.5 becomes 50. Before initialisation nothing is sent, but
// set_volume still keeps the value and videoInitComplete applies it.
void VlcBitmap::setVolume(double v) {
    if (libvlc && initComplete) {
        vlc::setVolume(*libvlc, float(v * 100));
    }
}

double VlcBitmap::set_volume(double v) {
    setVolume(v);
    volume_ = v;
    return v;
}

void VlcBitmap::onResize(engine::Event&) {
    auto s = stage_.lock();
    auto* st = dynamic_cast<engine::Stage*>(s.get());
    if (!st) {
        return;
    }
    fitTo(st->stageWidth(), st->stageHeight());
}

void VlcBitmap::fitTo(double w, double h) {
    // Finds the limiting side: 2560 × 1080 gives 160 > 120, so height limits and the size is 1920
    // × 1080; 1920 × 1200 gives 120 against 133.3, so width limits, again 1920 × 1080.
    if (w / 16 > h / 9) {
        setWidth(h * kAspect);
        setHeight(h);
    } else {
        setWidth(w);
        setHeight(w / kAspect);
    }
}

void VlcBitmap::setWidth(double w) {
    // Remembered so that videoInitComplete keeps a size chosen before the video's own is known.
    _width = w;
    engine::DisplayBitmap::setWidth(w);
}

void VlcBitmap::setHeight(double h) {
    _height = h;
    engine::DisplayBitmap::setHeight(h);
}

void VlcBitmap::dispose() {
    if (libvlc && libvlc->player) {
        libvlc_media_player_stop(libvlc->player);
    }
    if (auto s = stage_.lock(); s && frameListener_) {
        s->removeEventListener(engine::Event::ENTER_FRAME, frameListener_);
        frameListener_ = 0;
    }
    if (texture) {
        texture->dispose();
        texture.reset();
    }
    // This may run inside one of these callbacks; call() invokes a copy, so clearing the fields
    // does not destroy the running function.
    onVideoReady = onComplete = onPause = onPlay = onResume = onSeek = onStop = onBuffer =
        onProgress = onError = nullptr;
    bufferMem = {};
    isDisposed = true;
    releaseNative();
}

void VlcBitmap::removeStageListeners() {
    auto s = stage_.lock();
    if (!s) {
        return;
    }
    if (frameListener_) {
        s->removeEventListener(engine::Event::ENTER_FRAME, frameListener_);
    }
    if (resizeListener_) {
        s->removeEventListener(engine::Event::RESIZE, resizeListener_);
    }
    frameListener_ = resizeListener_ = 0;
}

void VlcBitmap::releaseNative() {
    // Releasing stops libVLC's threads before the buffers they write go.
    libvlc.reset();
    bufferMem = {};
}

} // namespace vlc
