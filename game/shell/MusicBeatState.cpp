#include "game/shell/MusicBeatState.hpp"

#include "engine/app/app.hpp"
#include "engine/save/save.hpp"
#include "engine/util/log.hpp"
#include "engine/util/regex.hpp"
#include "engine/util/url.hpp"
#include "game/actors/Lehandeler.hpp"
#include "game/shell/Conductor.hpp"
#include "game/shell/Main.hpp"
#include "game/shell/MusicBeatProps.hpp"
#include "game/shell/TimingStruct.hpp"

#include <cmath>

int32_t MusicBeatState::currentColor = 0;

namespace {

// The Main sprite as child 0 of the display root. Without a running application (tests, tools)
// there is none and the calls do nothing; something else there is reported once and skipped,
// since a per-frame error would end the program.
class MainSpriteHost : public MusicBeatState::FrameCounterHost {
public:
    void setFPSCap(double cap) override {
        if (auto main = find()) {
            main->setFPSCap(cap);
        }
    }
    double getFPSCap() const override {
        auto main = find();
        return main ? main->getFPSCap() : 0;
    }
    void changeFPSColor(engine::Color color) override {
        if (auto main = find()) {
            main->changeFPSColor(color);
        }
    }
    void toggleFPS(bool shown) override {
        if (auto main = find()) {
            main->toggleFPS(shown);
        }
    }

private:
    static std::shared_ptr<Main> find() {
        engine::App* app = engine::App::current();
        if (!app || app->root().numChildren() == 0) {
            return nullptr;
        }
        auto main = std::dynamic_pointer_cast<Main>(app->root().childAt(0));
        if (!main) {
            engine::warnOnce("beat-state-main",
                             "the first display child is not the main sprite; the frame-rate cap "
                             "and the counter colour are left alone");
        }
        return main;
    }
};

std::shared_ptr<MusicBeatState::FrameCounterHost>& installedHost() {
    static std::shared_ptr<MusicBeatState::FrameCounterHost> host;
    return host;
}

MusicBeatState::FrameCounterHost& host() {
    static MainSpriteHost mainSprite;
    auto& installed = installedHost();
    return installed ? *installed : mainSprite;
}

const engine::Value& setting(std::string_view key) {
    return engine::G::save().data().get(key);
}

} // namespace

MusicBeatState::MusicBeatState(std::shared_ptr<engine::TransitionData> transIn,
                               std::shared_ptr<engine::TransitionData> transOut)
    : engine::State(std::move(transIn), std::move(transOut)), array{0xFF9400D3, 0xFF4B0082,
                                                                    0xFF0000FF, 0xFF00FF00,
                                                                    0xFFFFFF00, 0xFFFF7F00,
                                                                    0xFFFF0000} {
    registerMusicBeatProps();
}

void MusicBeatState::setFrameCounterHost(std::shared_ptr<FrameCounterHost> counterHost) {
    installedHost() = std::move(counterHost);
}

MusicBeatState::FrameCounterHost& MusicBeatState::frameCounterHost() {
    return host();
}

void MusicBeatState::create() {
    TimingStruct::clearTimings();
    // Start-up always stores a cap; without one the stage keeps its rate.
    const engine::Value& saved = setting("fpsCap");
    const double cap = saved.toFloat();
    if (!saved.isNull() && std::isfinite(cap)) {
        host().setFPSCap(cap);
    }
    engine::State::create();
}

void MusicBeatState::update(double elapsed) {
    countSteps(Conductor::songPosition);
    cycleCounterColour();
    reapplyFrameRateCap();
    engine::State::update(elapsed);
}

void MusicBeatState::countSteps(double position) {
    // Not a time at all: nothing can be counted from it.
    if (!std::isfinite(position)) {
        return;
    }
    if (position < 0) {
        curDecimalBeat = 0;
        return;
    }
    auto stepTo = [this](double next) {
        if (std::isfinite(next)) {
            advanceTo(engine::math::floorInt(next), [this] { stepHit(); });
        }
    };
    if (TimingStruct::AllTimings.size() >= 2) {
        // A position no segment covers keeps the counters where they are, so a gap in a tempo
        // map neither reports a step twice nor jumps back; the steps are caught up once a
        // segment covers the song again.
        auto segment = TimingStruct::getTimingAtTimestamp(position);
        if (!segment) {
            return;
        }
        Conductor::crochet = 60 / segment->bpm * 1000;
        curDecimalBeat =
            (position / 1000 - segment->startTime) * (segment->bpm / 60) + segment->startBeat;
        stepTo(
            std::floor((position - segment->startTime * 1000) / (60 / segment->bpm * 1000 * 0.25) +
                       segment->startStep));
        return;
    }
    curDecimalBeat = Conductor::bpm / 60 * (position / 1000);
    stepTo(std::floor(position / Conductor::stepCrochet));
    Conductor::crochet = 60 / Conductor::bpm * 1000;
}

void MusicBeatState::cycleCounterColour() {
    if (setting("fpsRain").toBool() && skippedFrames >= 6) {
        if (currentColor < 0 || currentColor >= int32_t(array.size())) {
            currentColor = 0;
        }
        host().changeFPSColor(array[size_t(currentColor)]);
        ++currentColor;
        skippedFrames = 0;
    } else {
        ++skippedFrames;
    }
}

// Caps above 290 are set by create alone: the song end and the pause exit lower the running cap
// to 290 on purpose, and this must not undo that.
void MusicBeatState::reapplyFrameRateCap() {
    const engine::Value& saved = setting("fpsCap");
    const double cap = saved.toFloat();
    if (!saved.isNull() && cap <= 290 && cap != host().getFPSCap()) {
        host().setFPSCap(cap);
    }
}

engine::Group::Member MusicBeatState::add(Member object) {
    if (object && setting("optimize").toBool()) {
        assets.push_back(object);
    }
    return engine::State::add(std::move(object));
}

void MusicBeatState::stepHit() {
    if (onBeat()) {
        beatHit();
    }
}

int32_t MusicBeatState::updateCurStep() const {
    return stepFromTempoChanges(true);
}

void MusicBeatState::clean() {
    if (!setting("optimize").toBool()) {
        return;
    }
    for (const auto& object : assets) {
        remove(object);
    }
}

const std::shared_ptr<engine::ShaderFilter>& MusicBeatState::coolcromaeffect() const {
    return Lehandeler::coolcromaeffect();
}

void MusicBeatState::setChrome(double offset) {
    Lehandeler::setChrome(offset);
}

bool MusicBeatState::fancyOpenURL(std::string_view url) {
    // Case-sensitive, as the links in the lists are written.
    static engine::Regex scheme("^https?://");
    std::string target(url);
    if (!scheme.match(target)) {
        target = "http://" + target;
    }
    return engine::openURL(target);
}
