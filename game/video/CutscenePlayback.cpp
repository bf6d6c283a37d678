/*
 * Runs one cutscene from the first frame to the hand-over. start() builds the bitmap and hooks a
 * per-frame update to the stage; a skip or the video's end goes through complete() and a short
 * timer, an error goes straight on, and both paths meet in handOver(). The flags completing_ and
 * handedOver_ make late or repeated signals harmless, whichever path comes first.
 */
#include "game/video/CutscenePlayback.hpp"

#include "engine/app/app.hpp"
#include "engine/app/stage.hpp"
#include "engine/audio/sound.hpp"
#include "engine/audio/sound_front_end.hpp"
#include "engine/fx/timer.hpp"
#include "engine/gfx/bitmap_data.hpp"
#include "engine/input/input.hpp"
#include "engine/input/keyboard.hpp"
#include "engine/input/keys.hpp"
#include "engine/scene/camera.hpp"
#include "engine/scene/g.hpp"
#include "engine/scene/game.hpp"
#include "engine/scene/sprite.hpp"
#include "engine/util/log.hpp"
#include "game/menus/LoadingState.hpp"
#include "game/video/VideoHandlerMP4.hpp"
#include "game/video/vlc/VlcBitmap.hpp"

namespace {

// Game volume up to this plays the video silent.
constexpr double kSilentBelow = 0.1;
constexpr double kVolumeLift = 0.3;

engine::Stage* currentStage() {
    return engine::G::hasGame() ? engine::G::game().stage() : nullptr;
}

} // namespace

// Called while the owner is still whole, so its callbacks can be copied. Until then they are read
// from the owner at hand-over, so changes made during the video count; afterwards the copies are
// final. A second call does nothing.
void CutscenePlayback::detach() {
    if (!owner_) {
        return;
    }
    finishCallback_ = owner_->finishCallback;
    stateCallback_ = owner_->stateCallback;
    sprite_ = owner_->sprite;
    owner_ = nullptr;
}

void CutscenePlayback::start(const std::string& path, bool repeat,
                             std::shared_ptr<engine::Sprite> outputSprite, bool inWindow,
                             bool fullscreen, bool duringSong) {
    path_ = path;
    if (!duringSong) {
        if (const auto& music = engine::G::sound().music()) {
            music->stop();
        }
    }
    bitmap_ = std::make_shared<vlc::VlcBitmap>();
    engine::Stage* stage = currentStage();
    if (stage) {
        bitmap_->fitTo(stage->stageWidth(), stage->stageHeight());
    }
    // The bitmap belongs to this object, so strong references in its callbacks would form a cycle
    // and neither would be freed.
    std::weak_ptr<CutscenePlayback> weak = weak_from_this();
    bitmap_->onVideoReady = [weak] {
        if (auto self = weak.lock()) {
            self->videoReady();
        }
    };
    bitmap_->onComplete = [weak] {
        if (auto self = weak.lock()) {
            self->complete();
        }
    };
    bitmap_->onError = [weak] {
        if (auto self = weak.lock()) {
            self->error();
        }
    };
    // Needs an object already owned by a shared_ptr, as playMP4 makes it; it could not be called
    // from the constructor.
    auto self = shared_from_this();
    if (!stage) {
        // Nothing would ever draw or drive the video: hand over from the next frame.
        engine::logWarn("video: no stage to play " + path + " on");
        // The queued call holds the playback alive, as there is no frame listener on this path.
        engine::App::runOnMainThread([self] { self->error(); });
        return;
    }
    stage_ = stage->weak_from_this();
    // The listener keeps the playback alive until it hands over.
    frameListener_ = stage->addEventListener(engine::Event::ENTER_FRAME,
                                             [self](engine::Event&) { self->update(); });
    bitmap_->repeat = repeat ? -1 : 0;
    bitmap_->inWindow = inWindow;
    bitmap_->fullscreen = fullscreen;
    engine::G::addChildBelowMouse(bitmap_);
    bitmap_->play(VideoHandlerMP4::checkFile(path));
    if (outputSprite) {
        // The bitmap goes on decoding but is invisible; the sprite shows its picture once
        // videoReady() has loaded it. The sprite is stored in both places because videoReady()
        // asks the owner first and falls back to the own copy after detach().
        bitmap_->alpha = 0;
        if (owner_) {
            owner_->sprite = outputSprite;
        }
        sprite_ = std::move(outputSprite);
    }
}

void CutscenePlayback::videoReady() {
    const auto& sprite = owner_ ? owner_->sprite : sprite_;
    if (sprite && bitmap_->bitmapData()) {
        sprite->loadGraphic(bitmap_->bitmapData());
    }
}

void CutscenePlayback::update() {
    if (handedOver_) {
        return;
    }
    const auto& keys = engine::G::keys();
    // Keys count only while the video plays, so a press before it starts does not skip it.
    if ((keys.justPressed(engine::Key::ENTER) || keys.justPressed(engine::Key::SPACE)) &&
        bitmap_->isPlaying) {
        complete();
    }
    auto& sound = engine::G::sound();
    const bool silent = sound.volume() <= kSilentBelow || sound.muted();
    // Set anew each frame so that volume changes during the video take effect. A game volume of
    // 0.5 plays at 0.8, while 0.1 or less, or mute, plays at 0.
    bitmap_->set_volume(silent ? 0 : sound.volume() + kVolumeLift);
}

void CutscenePlayback::complete() {
    if (completing_ || handedOver_) {
        return;
    }
    // Set before stop(), so that an end signal raised by stopping, or another key press during the
    // delay, cannot start a second timer.
    completing_ = true;
    if (!bitmap_->initComplete) {
        // libVLC ends a file it cannot read without an error of its own.
        engine::logError("video: " + path_ + " ended before showing a picture; it may be damaged");
    }
    bitmap_->stop();
    if (engine::G::hasGame() && engine::G::camera()) {
        engine::G::camera()->fade(engine::Color(0xFF000000), 0, false, nullptr, false);
    }
    auto self = shared_from_this();
    // The timer holds a reference of its own, so the playback lasts through the delay. If an error
    // hands over in the meantime, the timer's call returns at once.
    engine::Timer::create()->start(kFinishDelay, [self](engine::Timer&) { self->handOver(); });
}

void CutscenePlayback::error() {
    if (!handedOver_) {
        engine::logError("video: " + path_ + " cannot be played; the cutscene is skipped");
    }
    handOver();
}

void CutscenePlayback::handOver() {
    if (handedOver_) {
        return;
    }
    // Set before the callbacks run, because they may lead back here, for example through another
    // update.
    handedOver_ = true;
    // Dropping the listener may drop the last other reference.
    auto self = shared_from_this();
    // Copies, not references: the callback may destroy the handler that owns it, and must stay
    // alive while it runs. With neither callback set, only the clean-up below happens.
    const auto finish = owner_ ? owner_->finishCallback : finishCallback_;
    const auto state = owner_ ? owner_->stateCallback : stateCallback_;
    if (finish) {
        finish();
    } else if (state) {
        engine::G::switchState(LoadingState::getNextState(state, false));
    }
    bitmap_->dispose();
    if (engine::G::hasGame() && engine::G::game().contains(bitmap_.get())) {
        engine::G::game().removeChild(bitmap_.get());
    }
    // The stage may be gone by now, hence the weak reference. Without a stage at the start no
    // listener was added and this is skipped.
    if (auto stage = stage_.lock(); stage && frameListener_) {
        stage->removeEventListener(engine::Event::ENTER_FRAME, frameListener_);
        frameListener_ = 0;
    }
}
