/*
 * Connects the song session to the menus, overlays, replay and frame counter through plain
 * functions, so that callers need none of the concrete headers included here. The make functions
 * build a new object on every call and leave showing it to the caller. The replay functions work
 * on the static PlayState::rep and do nothing while it is null. The two frame-rate functions reach
 * Main through one guarded lookup.
 */
#include "game/gameplay/SessionLinks.hpp"

#include "engine/app/app.hpp"
#include "engine/scene/g.hpp"
#include "engine/util/log.hpp"
#include "game/gameplay/PlayState.hpp"
#include "game/menus/FreeplayState.hpp"
#include "game/menus/LoadingState.hpp"
#include "game/menus/MainMenuState.hpp"
#include "game/menus/StoryMenuState.hpp"
#include "game/options/OptionsMenu.hpp"
#include "game/overlays/DialogueBox.hpp"
#include "game/overlays/PauseSubState.hpp"
#include "game/overlays/Replay.hpp"
#include "game/overlays/ResultsScreen.hpp"
#include "game/shell/Main.hpp"
#include "game/shell/PlayStateChangeables.hpp"
#include "game/video/VideoHandlerMP4.hpp"

namespace session_links {

namespace {

// Main is child 0 of the root only while the program runs.
std::shared_ptr<Main> runningMain() {
    // A missing app and a lookup that throws both end as null, so the callers have a single case
    // to handle.
    if (!engine::App::current()) {
        return nullptr;
    }
    try {
        return Main::current();
    } catch (const std::exception&) {
        return nullptr;
    }
}

} // namespace

void setFrameRateCap(double cap) {
    if (auto main = runningMain()) {
        main->setFPSCap(cap);
    }
}

double currentFrameRate() {
    const auto main = runningMain();
    // The result is above zero in every case, so a caller can divide by it: no program, a count of
    // 0 and a negative count all give 60.
    const double fps = main ? main->getFPS() : 0;
    return fps > 0 ? fps : 60;
}

std::shared_ptr<DialogueBox> makeDialogueBox(bool talkingRight, std::vector<std::string> lines,
                                             std::function<void()> onFinish) {
    auto box = std::make_shared<DialogueBox>(talkingRight, std::move(lines));
    box->scrollFactor = {0, 0};
    box->finishThing = std::move(onFinish);
    return box;
}

std::shared_ptr<Replay> makeReplay(const std::string& path) {
    return std::make_shared<Replay>(path);
}

void applyReplaySettings() {
    if (!PlayState::rep) {
        return;
    }
    // These settings are static, so the values stored with the replay replace the ones in force
    // and stay until something writes them again.
    PlayStateChangeables::useDownscroll = PlayState::rep->replay.get("isDownscroll").toBool();
    PlayStateChangeables::safeFrames = PlayState::rep->replay.sf();
}

void saveReplay(PlayState& session) {
    // The holder gets the notes, judgements and analysis from the session at this moment, so the
    // call belongs after the last note is judged.
    if (PlayState::rep) {
        PlayState::rep->SaveReplay(session.saveNotes, session.saveJudge, session.replayAna);
    }
}

std::shared_ptr<engine::SubState> makePauseMenu(double x, double y) {
    return std::make_shared<PauseSubState>(x, y);
}

std::shared_ptr<engine::SubState> makeResultsScreen() {
    return std::make_shared<ResultsScreen>();
}

std::shared_ptr<engine::State> makeFreeplayState() {
    return std::make_shared<FreeplayState>();
}

std::shared_ptr<engine::State> makeStoryMenuState() {
    return std::make_shared<StoryMenuState>();
}

std::shared_ptr<engine::State> makeOptionsMenu() {
    return std::make_shared<OptionsMenu>();
}

void unlockNextWeek(int week) {
    StoryMenuState::unlockNextWeek(week);
}

std::string engineVersion() {
    return MainMenuState::tobrenEngineVer;
}

std::shared_ptr<engine::State> nextState(std::shared_ptr<engine::State> target, bool stopMusic) {
    return LoadingState::getNextState(std::move(target), stopMusic);
}

void playIntroVideo(const std::string& path, std::function<void()> onFinish) {
    VideoHandlerMP4 video;
    video.finishCallback = std::move(onFinish);
    video.playMP4(path);
}

std::shared_ptr<engine::State> makeMainMenuState() {
    return std::make_shared<MainMenuState>();
}

} // namespace session_links
