/*
 * Stages the dialogue scenes around a song and the video that plays behind it. Both dialogue entry
 * points go through showDialogueScene, which mutes the song, puts up a backdrop and adds the box,
 * or moves straight on to the countdown or the song's end when there is no box. backgroundVideo
 * sets up the player, places its picture behind the singers and registers window focus callbacks,
 * which removeFocusHandlers takes off again.
 */
#include "game/gameplay/PlayState.hpp"

#include "engine/app/app.hpp"
#include "engine/audio/sound.hpp"
#include "engine/audio/sound_front_end.hpp"
#include "engine/scene/camera.hpp"
#include "engine/scene/g.hpp"
#include "engine/scene/sprite.hpp"
#include "engine/util/math.hpp"
#include "game/actors/Character.hpp"
#include "game/actors/Hero.hpp"
#include "game/overlays/DialogueBox.hpp"
#include "game/shell/Paths.hpp"
#include "game/video/GlobalVideo.hpp"
#include "game/video/WebmHandler.hpp"

namespace {

constexpr double kBackdropScale = 3;
// Every background video first opens this file, then takes the requested one as its source.
constexpr const char* kPlaceholderVideo = "assets/videos/daWeirdVid/dontDelete.webm";
constexpr double kVideoX = -470;
constexpr double kVideoY = -30;
constexpr double kVideoWidthFactor = 1.2;

// Mutes without pausing, so play positions are untouched; the last countdown tick sets both
// volumes back to 1.
void silenceSong(const std::shared_ptr<engine::Sound>& vocals) {
    if (const auto& music = engine::G::sound().music()) {
        music->setVolume(0);
    }
    if (vocals) {
        vocals->setVolume(0);
    }
}

} // namespace

void PlayState::academyIntro(std::shared_ptr<DialogueBox> dialogueBox) {
    // The intro backdrop starts invisible at alpha 0, while the outro passes 1 and covers the
    // scene at once.
    showDialogueScene(std::move(dialogueBox), 0, aaasss, [](PlayState& s) { s.startCountdown(); });
}

void PlayState::academyOutro(std::shared_ptr<DialogueBox> dialogueBox) {
    showDialogueScene(std::move(dialogueBox), 1, camHUD, [](PlayState& s) { s.endSong(); });
}

void PlayState::showDialogueScene(std::shared_ptr<DialogueBox> dialogueBox, double backdropAlpha,
                                  const CameraPtr& camera, void (*withoutDialogue)(PlayState&)) {
    silenceSong(vocals);
    cutsceneBackdrop = std::make_shared<engine::Sprite>(0, 0);
    cutsceneBackdrop->loadGraphic(Paths::imagePath("bbb"));
    cutsceneBackdrop->antialiasing = false;
    cutsceneBackdrop->scale = {kBackdropScale, kBackdropScale};
    cutsceneBackdrop->setAlpha(backdropAlpha);
    if (camera) {
        cutsceneBackdrop->setCamera(camera);
    }
    add(cutsceneBackdrop);
    if (!dialogueBox) {
        // No box would ever call back, so the song would wait for good.
        withoutDialogue(*this);
        return;
    }
    add(dialogueBox);
}

void PlayState::backgroundVideo(const std::string& source) {
    useVideo = true;
    watchWindowFocus();

    webmHandler = std::make_shared<WebmHandler>();
    webmHandler->source(kPlaceholderVideo);
    webmHandler->makePlayer();
    webmHandler->name = "WEBM SHIT";
    // Registered before GlobalVideo::get() is asked for the player that receives the requested
    // source.
    GlobalVideo::setWebm(webmHandler);

    if (const auto video = GlobalVideo::get()) {
        video->source(source);
        video->clearPause();
        if (GlobalVideo::isWebm) {
            video->updatePlayer();
        }
        video->show();
        if (GlobalVideo::isWebm) {
            video->restart();
        } else {
            video->play();
        }
    }

    videoSprite = std::make_shared<engine::Sprite>(kVideoX, kVideoY);
    if (auto frame = webmHandler->bitmapData()) {
        videoSprite->loadGraphic(frame);
    }
    // Uses the width of the loaded frame, so it follows loadGraphic: a frame 1000 wide becomes
    // 1200.
    videoSprite->setGraphicSize(engine::math::toInt(videoSprite->width * kVideoWidthFactor));

    // The video goes behind the characters.
    const std::shared_ptr<engine::Basic> singers[] = {pal, hero, rival};
    // Later additions are drawn on top, so the singers are taken out and added again after the
    // video, with rival frontmost.
    for (const auto& singer : singers) {
        remove(singer);
    }
    add(videoSprite);
    for (const auto& singer : singers) {
        add(singer);
    }

    // Before the song starts the video waits paused; startSong resumes it because useVideo is set.
    if (songStarted) {
        webmHandler->resume();
    } else {
        webmHandler->pause();
    }
}

void PlayState::watchWindowFocus() {
    auto* app = engine::App::current();
    // A nonzero hook means the callbacks are already registered, so repeated videos do not add
    // them twice.
    if (!app || focusOutHook_ || focusInHook_) {
        return;
    }
    // The callbacks may outlive this state, so they use it only while the weak pointer still
    // locks. The state must be owned by a shared_ptr, or the lock fails and they do nothing.
    std::weak_ptr<engine::Basic> alive = weak_from_this();
    focusOutHook_ = app->onFocusOut().add([alive, this] {
        if (alive.lock()) {
            focusOut();
        }
    });
    focusInHook_ = app->onFocusIn().add([alive, this] {
        if (alive.lock()) {
            focusIn();
        }
    });
}

void PlayState::removeFocusHandlers() {
    if (auto* app = engine::App::current()) {
        app->onFocusOut().remove(focusOutHook_);
        app->onFocusIn().remove(focusInHook_);
    }
    // Zero marks the hooks as free, so watchWindowFocus can register them again.
    focusOutHook_ = 0;
    focusInHook_ = 0;
}
