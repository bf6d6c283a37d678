/*
 * Keeps a background video's player and a set of plain flags in step. Player events and the
 * owner's calls both write the flags, so the session can read them whether or not a player exists.
 * The played, restarted, stopped and ended flags are only ever raised here, not lowered, while
 * paused and playing go both ways.
 */
#include "game/video/WebmHandler.hpp"

#include "engine/util/log.hpp"
#include "game/video/webm/WebmEvent.hpp"
#include "game/video/webm/WebmIo.hpp"
#include "game/video/webm/WebmPlayer.hpp"

#include <exception>
#include <iterator>

WebmHandler::WebmHandler() = default;

WebmHandler::~WebmHandler() {
    detachPlayer();
}

// The listeners capture this handler, and the player is shared and may outlive it, so they must be
// removed before the handler goes or takes another player.
void WebmHandler::detachPlayer() {
    if (!webm) {
        return;
    }
    const char* types[] = {webm::WebmEvent::PLAY, webm::WebmEvent::COMPLETE, webm::WebmEvent::STOP,
                           webm::WebmEvent::RESTART, webm::WebmEvent::ERROR};
    // Types and ids are paired by position, so this list and the one in makePlayer must keep the
    // same order.
    for (size_t i = 0; i < listeners_.size() && i < std::size(types); ++i) {
        webm->removeEventListener(types[i], listeners_[i]);
    }
    listeners_.clear();
}

void WebmHandler::source(const std::string& path) {
    if (!path.empty()) {
        vidPath = path;
    }
}

void WebmHandler::makePlayer() {
    openedPath_ = vidPath;
    std::shared_ptr<webm::WebmIoFile> file;
    try {
        file = std::make_shared<webm::WebmIoFile>(vidPath);
    } catch (const std::exception& e) {
        // A file that cannot be opened ends the video instead of passing the exception on to the
        // session.
        engine::logWarn(std::string("background video: ") + e.what());
        onEnd();
        playing = false;
        return;
    }
    io = file;
    // Must come before listeners_ is overwritten, as the old player's ids are needed to remove its
    // listeners.
    detachPlayer();
    auto player = std::make_shared<webm::WebmPlayer>();
    // In the order detachPlayer removes them.
    auto ended = [this](engine::Event&) {
        onEnd();
        playing = false;
    };
    listeners_ = {
        player->addEventListener(webm::WebmEvent::PLAY, [this](engine::Event&) { onPlay(); }),
        player->addEventListener(webm::WebmEvent::COMPLETE, ended),
        player->addEventListener(webm::WebmEvent::STOP, [this](engine::Event&) { onStop(); }),
        player->addEventListener(webm::WebmEvent::RESTART, [this](engine::Event&) { onRestart(); }),
        player->addEventListener(webm::WebmEvent::ERROR, ended),
    };
    webm = player;
    // On failure the player stays in place, but initialized is not set.
    if (!player->openStream(io, false)) {
        return;
    }
    player->visible = false;
    initialized = true;
}

void WebmHandler::pause() {
    if (webm) {
        webm->changePlaying(false);
    } else {
        // The flags move as the player's events would have moved them.
        onRestart();
    }
    // Set after the player call, so these values stand whatever its events did to the flags.
    paused = true;
    playing = false;
}

void WebmHandler::resume() {
    if (webm) {
        webm->changePlaying(true);
        // A player that is unopened, finished or failed cannot run again by resuming, so playing
        // stays false for it even though paused is cleared.
        playing = webm->opened() && !webm->finished() && !webm->failed();
    } else {
        onRestart();
        onPlay();
    }
    paused = false;
}

void WebmHandler::updatePlayer() {
    if (webm && vidPath == openedPath_) {
        webm->update();
        return;
    }
    // Read beforehand because a failed open clears playing. A source changed during playback thus
    // carries on playing, and one changed while paused stays paused.
    const bool wasPlaying = playing;
    makePlayer();
    if (wasPlaying) {
        resume();
    }
}

void WebmHandler::show() {
    if (webm) {
        webm->visible = true;
    }
}

void WebmHandler::restart() {
    if (webm) {
        webm->rewind();
    }
    // Raised here as well so that it is set without a player too. A video that has ended still
    // counts as ended after a restart.
    onRestart();
}

void WebmHandler::stop() {
    if (webm && webm->playing) {
        webm->changePlaying(false);
    }
    // The flags are set even when the player was already idle or absent. The player itself is
    // kept, so bitmapData() still answers.
    onStop();
    playing = false;
    ended = true;
}

std::shared_ptr<engine::BitmapData> WebmHandler::bitmapData() const {
    return webm ? webm->bitmapData() : nullptr;
}
