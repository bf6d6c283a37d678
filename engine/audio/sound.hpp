#pragma once

#include "engine/audio/fade.hpp"
#include "engine/audio/mix_protocol.hpp"
#include "engine/audio/sound_data.hpp"
#include "engine/audio/sound_source.hpp"

#include <cstdint>
#include <functional>
#include <memory>

namespace engine {

class SoundFrontEnd;
class SoundGroup;

// One playable sound. Controls act at once; `time()` and `playing()` are refreshed by the sound
// update once a frame, so they stay the same within a frame. A sound that has nothing loaded,
// or whose data did not decode, is silent but usable: play() does nothing, length() is 0.
// Main thread only. After destroy() every call is harmless.
class Sound {
public:
    Sound();
    ~Sound();
    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;

    // Replaces what was loaded (stopping it) and sets `onComplete` to the one given.
    Sound& loadEmbedded(const SoundSource& source, bool looped = false, bool autoDestroy = false,
                        std::function<void()> onComplete = {});

    // Forced: restart at `startTimeMs`. Playing: nothing. Paused: resume where it was.
    // Stopped: start at `startTimeMs`.
    Sound& play(bool forceRestart = false, double startTimeMs = 0);
    void pause();
    void resume();
    // Rewinds to 0; destroys an autoDestroy sound.
    void stop();
    void destroy();

    // Starts a stopped sound, then fades its volume from `from` to `to` over `duration` seconds.
    Sound& fadeIn(double duration = 1, double from = 0, double to = 1,
                  std::function<void()> onComplete = {});
    Sound& fadeOut(double duration = 1, double to = 0, std::function<void()> onComplete = {});
    // The running fade, or the last one (null before any): a TweenFade, whose tween() is the
    // tween on the volume, unless another fade driver was installed.
    const std::shared_ptr<Fade>& fadeTween() const { return fade_; }

    bool exists() const { return exists_; }
    bool loaded() const { return voice_ != 0; }
    bool playing() const { return state_ == State::Playing; }
    bool isPaused() const { return state_ == State::Paused; }

    double volume() const { return volume_; }
    void setVolume(double volume); // clamped to 0..1
    bool looped() const { return looped_; }
    void setLooped(bool looped);
    // Where a looped sound starts again, in ms.
    double loopTime() const { return loopTimeMs_; }
    void setLoopTime(double ms);
    // Position in ms as heard, taken once a frame.
    double time() const { return timeMs_; }
    // Position in ms as heard at `moment` (clock::monotonicSeconds()) near now, such as when a
    // key went down between two frames: the frame's reading carried along at the playback rate.
    // Equals time() at the moment of that reading; moments asked in order never get earlier
    // positions, and the next reading is not below an answer for a moment it has passed. A
    // reading is carried a tenth of a second at most.
    double positionAt(double moment);
    // Playing: seeks at once, sample-accurately. Paused: the resume position. Stopped: stored
    // only (play() starts at its own argument).
    void setTime(double ms);
    double length() const;
    // Playback rate, resampled; the time advances by it. 1 plays the samples unchanged.
    double pitch() const { return pitch_; }
    void setPitch(double rate);
    SoundGroup* group() const { return group_; }
    const std::shared_ptr<const SoundData>& data() const { return data_; }

    // Survives state switches while in the sound list.
    bool persist = false;
    // Destroyed at its natural end and by stop().
    bool autoDestroy = false;
    // Runs in the sound update at every natural end, and before each loop of a looped sound.
    std::function<void()> onComplete;

private:
    friend class SoundFrontEnd;
    friend class SoundGroup;

    enum class State { Stopped, Playing, Paused };
    enum class Event { None, Looped, Ended };

    void release();
    void post(mix::CommandKind kind, int64_t frame = 0, double value = 0, bool flag = false);
    int64_t toFrame(double ms) const;
    double toMs(int64_t frame) const;
    void applyGain();
    // Refreshes time and state from the mixer's report of what is heard at `moment`; returns
    // what the listener just heard.
    Event refresh(const mix::VoiceReport& report, int64_t heardFrame, double moment,
                  uint64_t& loops);
    // The time was set as heard at the front end's latest reading.
    void anchorTime();

    SoundFrontEnd& system_;
    uint64_t serial_;
    uint32_t voice_ = 0;
    std::shared_ptr<const SoundData> data_;
    State state_ = State::Stopped;
    bool exists_ = true;
    double volume_ = 1;
    bool looped_ = false;
    double loopTimeMs_ = 0;
    double pitch_ = 1;
    double timeMs_ = 0;
    double timeMoment_ = 0; // when timeMs_ was heard
    bool answered_ = false; // positionAt's latest answer in this run
    double answerMoment_ = 0;
    double answerMs_ = 0;
    double sentGain_ = -1;
    uint64_t lastSeq_ = 0;
    uint64_t lastRun_ = 0;
    uint64_t lastWraps_ = 0;
    bool reportedEarlyEnd_ = false;
    bool autoPaused_ = false;
    SoundGroup* group_ = nullptr;
    std::shared_ptr<Fade> fade_;
};

} // namespace engine
