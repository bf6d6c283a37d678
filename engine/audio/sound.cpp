/*
 * Turns the game's calls into commands for the mixer, and the mixer's reports back into a time, a
 * state and loop or end events. Every command for a loaded sound carries its voice id, and 0 means
 * that nothing is loaded. State and time change at once on the calling side; refresh() then
 * ignores reports until one acknowledges the last command that could move the position. Between
 * readings, positionAt() carries the last time forward, and refresh() takes those answers into
 * account so that the time does not step back.
 */
#include "engine/audio/sound.hpp"

#include "engine/audio/frame_source.hpp"
#include "engine/audio/heard_position.hpp"
#include "engine/audio/sound_front_end.hpp"
#include "engine/audio/voice.hpp"
#include "engine/util/clock.hpp"
#include "engine/util/log.hpp"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Infinity passes through here; toFrame() caps it.
double sanitizeMs(double ms) {
    return std::isnan(ms) || ms < 0 ? 0.0 : ms;
}

// How far positionAt carries a reading: moments are asked for near now, and a device that mixes
// only when frames run (the null device) does not move on through a long stall.
constexpr double kMaxCarrySeconds = 0.1;

} // namespace

Sound::Sound() : system_(G::sound()), serial_(system_.enroll(*this)) {}

// The fade goes first, because its setter holds a bare pointer to this sound.
Sound::~Sound() {
    if (fade_ != nullptr) {
        fade_->cancel();
    }
    release();
    if (group_ != nullptr) {
        group_->forget(*this);
    }
    system_.withdraw(*this);
}

// Without a voice the command is dropped, yet the setters have already stored their values;
// loadEmbedded() hands those to the next voice when it creates it.
void Sound::post(mix::CommandKind kind, int64_t frame, double value, bool flag) {
    if (voice_ == 0) {
        return;
    }
    mix::Command command;
    command.kind = kind;
    command.voice = voice_;
    command.frame = frame;
    command.value = value;
    command.flag = flag;
    const uint64_t seq = system_.post(std::move(command));
    // Reports older than a command that moves the position are stale; a new gain or loop flag
    // leaves the position as it is, so fades do not freeze the time.
    if (kind != mix::CommandKind::SetGain && kind != mix::CommandKind::SetLooped) {
        lastSeq_ = seq;
    }
}

void Sound::release() {
    // Must come before voice_ is cleared, or post() would drop it and the mixer would keep the
    // voice.
    post(mix::CommandKind::Destroy);
    voice_ = 0;
    data_.reset();
    state_ = State::Stopped;
    timeMs_ = 0;
}

int64_t Sound::toFrame(double ms) const {
    if (data_ == nullptr) {
        return 0;
    }
    // Capped before rounding, because llround has no defined result beyond the 64-bit range. At
    // 44100 Hz, 1500 ms gives frame 66150, or the sound's last position if it is shorter.
    double frames = sanitizeMs(ms) * data_->sampleRate() / 1000.0;
    return std::min<int64_t>(std::llround(std::min(frames, 9e15)), data_->lengthFrames());
}

double Sound::toMs(int64_t frame) const {
    return data_ != nullptr ? double(frame) * 1000.0 / data_->sampleRate() : 0.0;
}

double Sound::length() const {
    return data_ != nullptr ? data_->lengthMs() : 0.0;
}

// Volume, pitch and loop time survive a reload, while the loop flag, autoDestroy and onComplete
// are replaced. When nothing can be played, voice_ stays 0 and the sound remains usable but
// silent.
Sound& Sound::loadEmbedded(const SoundSource& source, bool looped, bool autoDestroy,
                           std::function<void()> onComplete) {
    if (!exists_) {
        return *this;
    }
    release();
    looped_ = looped;
    this->autoDestroy = autoDestroy;
    this->onComplete = std::move(onComplete);
    autoPaused_ = false;
    reportedEarlyEnd_ = false;
    lastWraps_ = 0;
    auto data = source.load();
    auto frames = FrameSource::open(data);
    if (frames == nullptr) {
        if (data != nullptr) {
            logError("sound " + source.name() + ": nothing to play");
        }
        return *this;
    }
    // Set before the voice is built: toFrame() below needs the sample rate and length, and would
    // turn any loop time into 0 without them.
    data_ = std::move(data);
    AudioDevice& device = system_.device();
    voice_ = system_.newVoiceId();
    sentGain_ = system_.gainFor(*this);
    mix::Command create;
    create.kind = mix::CommandKind::Create;
    create.voice = voice_;
    create.created =
        std::make_unique<mix::Voice>(voice_, data_, std::move(frames), device.sampleRate(), pitch_,
                                     looped_, toFrame(loopTimeMs_), float(sentGain_));
    // Posted directly, as post() cannot carry a new voice, so the sequence number has to be noted
    // here as well.
    lastSeq_ = system_.post(std::move(create));
    return *this;
}

Sound& Sound::play(bool forceRestart, double startTimeMs) {
    if (!exists_ || voice_ == 0) {
        return *this;
    }
    autoPaused_ = false;
    if (state_ == State::Playing && !forceRestart) {
        return *this;
    }
    if (state_ == State::Paused && !forceRestart) {
        resume();
        return *this;
    }
    int64_t start = toFrame(startTimeMs);
    post(mix::CommandKind::Play, start);
    state_ = State::Playing;
    // Converted back from the frame, so a start time past the end shows as the end and not as the
    // value asked for.
    timeMs_ = toMs(start);
    anchorTime();
    return *this;
}

void Sound::pause() {
    autoPaused_ = false;
    if (state_ != State::Playing) {
        return;
    }
    post(mix::CommandKind::Pause);
    state_ = State::Paused;
}

void Sound::resume() {
    autoPaused_ = false;
    if (state_ != State::Paused) {
        return;
    }
    post(mix::CommandKind::Resume);
    state_ = State::Playing;
    anchorTime();
}

// Does not run onComplete. The voice stays loaded unless autoDestroy is set, so play() can start
// it again.
void Sound::stop() {
    autoPaused_ = false;
    if (!exists_) {
        return;
    }
    post(mix::CommandKind::Stop);
    state_ = State::Stopped;
    timeMs_ = 0;
    answered_ = false;
    if (autoDestroy) {
        destroy();
    }
}

void Sound::destroy() {
    if (!exists_) {
        return;
    }
    if (fade_ != nullptr) {
        fade_->cancel();
    }
    release();
    // Cleared before the group is told, so that a nested destroy() returns at the check above.
    exists_ = false;
    onComplete = nullptr;
    if (group_ != nullptr) {
        group_->remove(*this);
    }
}

Sound& Sound::fadeIn(double duration, double from, double to, std::function<void()> onComplete) {
    if (!exists_) {
        return *this;
    }
    if (fade_ != nullptr) {
        fade_->cancel();
    }
    fade_ = system_.fadeDriver().start(
        {from, to, duration, [this](double v) { setVolume(v); }, std::move(onComplete)});
    // A paused sound counts as not playing, so play() resumes it where it was.
    if (!playing()) {
        play();
    }
    return *this;
}

// Starts from the current volume and only lowers or raises the gain: the sound goes on playing,
// even at 0, unless onComplete stops it.
Sound& Sound::fadeOut(double duration, double to, std::function<void()> onComplete) {
    if (!exists_) {
        return *this;
    }
    if (fade_ != nullptr) {
        fade_->cancel();
    }
    fade_ = system_.fadeDriver().start(
        {volume_, to, duration, [this](double v) { setVolume(v); }, std::move(onComplete)});
    return *this;
}

void Sound::setVolume(double volume) {
    if (!exists_) {
        return;
    }
    // NaN is tested separately because clamp would let it through.
    volume_ = std::isnan(volume) ? 0.0 : std::clamp(volume, 0.0, 1.0);
    applyGain();
}

void Sound::applyGain() {
    double gain = system_.gainFor(*this);
    // An unchanged gain sends no command, so this can be called freely. Loading computes sentGain_
    // anew for each voice.
    if (gain == sentGain_) {
        return;
    }
    sentGain_ = gain;
    post(mix::CommandKind::SetGain, 0, gain);
}

void Sound::setLooped(bool looped) {
    if (!exists_ || looped == looped_) {
        return;
    }
    looped_ = looped;
    post(mix::CommandKind::SetLooped, 0, 0, looped);
}

void Sound::setLoopTime(double ms) {
    if (!exists_) {
        return;
    }
    // Kept in ms as well as sent as a frame, since a sound loaded later may have another sample
    // rate.
    loopTimeMs_ = sanitizeMs(ms);
    post(mix::CommandKind::SetLoopStart, toFrame(loopTimeMs_));
}

void Sound::setTime(double ms) {
    if (!exists_) {
        return;
    }
    int64_t frame = toFrame(ms);
    switch (state_) {
    case State::Playing:
    case State::Paused:
        post(mix::CommandKind::Seek, frame);
        timeMs_ = toMs(frame);
        anchorTime();
        break;
    case State::Stopped:
        timeMs_ = data_ != nullptr ? toMs(frame) : 0.0;
        break;
    }
}

void Sound::setPitch(double rate) {
    if (!exists_) {
        return;
    }
    // Written as a negation so that NaN is refused too.
    if (!(rate > 0) || std::isinf(rate)) {
        warnOnce("sound-pitch", "sound: pitch must be a positive number; ignored");
        return;
    }
    if (rate == pitch_) {
        return;
    }
    pitch_ = rate;
    post(mix::CommandKind::SetPitch, 0, rate);
}

// Ties timeMs_ to the moment it holds for, and forgets the last answer, which would otherwise pull
// the position back up after a seek to an earlier point.
void Sound::anchorTime() {
    const double reference = system_.referenceMoment();
    timeMoment_ = std::isfinite(reference) ? reference : clock::monotonicSeconds();
    answered_ = false;
}

double Sound::positionAt(double moment) {
    if (!exists_ || voice_ == 0 || state_ != State::Playing || data_ == nullptr ||
        !std::isfinite(moment)) {
        return timeMs_;
    }
    const double end = length();
    // With a reading of 1000 ms, a moment 0.01 s later and a pitch of 1.5, the result is 1015 ms.
    // A moment before the reading carries it back in the same way.
    const double carried = std::clamp(moment - timeMoment_, -kMaxCarrySeconds, kMaxCarrySeconds);
    double ms = std::max(0.0, timeMs_ + carried * 1000.0 * pitch_);
    if (ms >= end) {
        // The comparison also keeps the divisor below positive. With an end of 2000 ms and a loop
        // time of 500 ms, 2030 ms becomes 530 ms.
        if (looped_ && end > loopTimeMs_) {
            // Wrapped since the reading; the next reading starts the order afresh.
            return loopTimeMs_ + std::fmod(ms - end, end - loopTimeMs_);
        }
        ms = end;
    }
    // A later moment never gets less than the latest answer. An earlier moment gets its own
    // position and does not replace that answer.
    if (answered_ && moment >= answerMoment_) {
        ms = std::max(ms, answerMs_);
    }
    if (!answered_ || moment >= answerMoment_) {
        answered_ = true;
        answerMoment_ = moment;
        answerMs_ = ms;
    }
    return ms;
}

Sound::Event Sound::refresh(const mix::VoiceReport& report, int64_t heardFrame, double moment,
                            uint64_t& loops) {
    loops = 0;
    // Only a playing sound is refreshed, so a paused one keeps its last time, and a report made
    // before the latest seek or restart cannot undo it.
    if (!exists_ || voice_ == 0 || state_ != State::Playing || report.ackSeq < lastSeq_) {
        return Event::None;
    }
    if (report.endedEarly && !reportedEarlyEnd_) {
        reportedEarlyEnd_ = true;
        logError("sound " + data_->name() + ": " +
                 (report.damaged ? "damaged data" : "data ends early") + " at " +
                 std::to_string(std::llround(toMs(report.length))) + " ms; playback stops there");
    }
    mix::HeardPosition heard = mix::heardPosition(report, heardFrame);
    bool newRun = report.run != lastRun_;
    if (newRun) {
        lastRun_ = report.run;
        lastWraps_ = 0;
    }
    // The mixer's count is cumulative within a run, so several loops can fall into one update:
    // going from 2 to 5 gives 3.
    if (heard.wrapsHeard > lastWraps_) {
        loops = heard.wrapsHeard - lastWraps_;
        lastWraps_ = heard.wrapsHeard;
    }
    if (heard.ended) {
        // The voice is kept, so a finished sound can be played again without loading. Any loops
        // counted above are still passed out along with the end.
        state_ = State::Stopped;
        timeMs_ = 0;
        answered_ = false;
        return Event::Ended;
    }
    // Within one run the heard time only moves forward, apart from loops, and not back past
    // a position already given out for a moment before this one.
    if (newRun || loops > 0) {
        timeMs_ = heard.timeMs;
        answered_ = false;
    } else {
        // A reading of 998 ms after 1000 ms leaves 1000. If positionAt() has already given 1012 ms
        // for a moment now passed, the time rises to 1012.
        timeMs_ = std::max(timeMs_, heard.timeMs);
        if (answered_ && answerMoment_ <= moment) {
            timeMs_ = std::max(timeMs_, answerMs_);
        }
    }
    timeMoment_ = moment;
    return loops > 0 ? Event::Looped : Event::None;
}

} // namespace engine
