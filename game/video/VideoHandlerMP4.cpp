/*
 * Gives callers a handler they can drop or reuse while the cutscene itself lives in a separate
 * playback object. Each playMP4 call makes a new playback and lets go of the former one, and the
 * event methods just pass on to the current one, doing nothing before the first call.
 */
#include "game/video/VideoHandlerMP4.hpp"

#include "engine/util/fs.hpp"
#include "game/video/CutscenePlayback.hpp"

namespace {

// Percent-encodes what a location cannot hold as it is (spaces, '#', '%', '?', non-ASCII bytes).
std::string encodePath(const std::string& path) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    out.reserve(path.size());
    // The byte must be unsigned, or one above 127 could give a negative index into the digits. A
    // space (0x20) becomes "%20"; a "%" is encoded too, so a name already holding "%20" comes out
    // as "%2520".
    for (unsigned char c : path) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                           (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' || c == '~' ||
                           c == '/' || c == ':' || c == '\\';
        if (plain) {
            out += char(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

} // namespace

VideoHandlerMP4::VideoHandlerMP4() = default;

VideoHandlerMP4::~VideoHandlerMP4() {
    // Members still exist in the destructor body, so the playback can copy the callbacks before
    // they go.
    if (playback_) {
        playback_->detach();
    }
}

void VideoHandlerMP4::playMP4(const std::string& path, bool repeat,
                              std::shared_ptr<engine::Sprite> outputSprite, bool inWindow,
                              bool fullscreen, bool duringSong) {
    if (playback_) {
        // The former playback is not stopped; it runs on to its own hand-over with the callbacks
        // set so far.
        playback_->detach();
    }
    playback_ = std::make_shared<CutscenePlayback>(*this);
    playback_->start(path, repeat, std::move(outputSprite), inWindow, fullscreen, duringSong);
    // Only now, since start() creates the bitmap.
    bitmap = playback_->bitmap();
}

std::string VideoHandlerMP4::checkFile(const std::string& fileName) {
    if (fileName.find(':') == std::string::npos) {
        // An absolute path needs no working directory in front.
        const std::string path =
            fileName.starts_with('/') ? fileName : engine::fs::cwd() + fileName;
        return "file://" + encodePath(path.starts_with('/') ? path : "/" + path);
    }
    if (fileName.find("file://") != std::string::npos ||
        fileName.find("http") != std::string::npos) {
        return fileName;
    }
    return "file:///" + encodePath(fileName);
}

void VideoHandlerMP4::onVLCVideoReady() {
    if (playback_) {
        playback_->videoReady();
    }
}

void VideoHandlerMP4::onVLCComplete() {
    if (playback_) {
        playback_->complete();
    }
}

void VideoHandlerMP4::onVLCError() {
    if (playback_) {
        playback_->error();
    }
}

void VideoHandlerMP4::update(engine::Event&) {
    if (playback_) {
        playback_->update();
    }
}

bool VideoHandlerMP4::handedOver() const {
    return playback_ && playback_->handedOver();
}
