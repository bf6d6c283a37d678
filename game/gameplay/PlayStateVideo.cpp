/*
 * Takes the video sprite off the stage once the shared video has ended, and sets removedVideo so
 * that later calls return early.
 */
#include "game/gameplay/PlayState.hpp"

#include "game/video/GlobalVideo.hpp"
#include "game/video/WebmHandler.hpp"

void PlayState::dropFinishedVideo() {
    if (!useVideo || stopUpdate || removedVideo) {
        return;
    }
    const auto video = GlobalVideo::get();
    if (video && video->ended) {
        if (videoSprite) {
            remove(videoSprite);
        }
        removeFocusHandlers();
        removedVideo = true;
    }
}
