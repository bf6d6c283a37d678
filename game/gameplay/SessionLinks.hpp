#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

class DialogueBox;
class Replay;
class PlayState;

namespace engine {
class State;
class SubState;
} // namespace engine

// What the session needs of the overlays, the menus and the program's frame counter, in one
// place.
namespace session_links {

// The running program's frame-rate cap; nothing without a program (headless games).
void setFrameRateCap(double cap);
// Frames per second as measured, 60 while nothing is measured yet.
double currentFrameRate();

// A dialogue overlay fixed to the screen whose finish runs `onFinish`.
std::shared_ptr<DialogueBox> makeDialogueBox(bool talkingRight, std::vector<std::string> lines,
                                             std::function<void()> onFinish);

// The replay holder of a normal session.
std::shared_ptr<Replay> makeReplay(const std::string& path);
// Down-scroll and safe frames of the replay being played back.
void applyReplaySettings();
// Writes the finished song's replay.
void saveReplay(PlayState& session);

std::shared_ptr<engine::SubState> makePauseMenu(double x, double y);
std::shared_ptr<engine::SubState> makeResultsScreen();
std::shared_ptr<engine::State> makeFreeplayState();
std::shared_ptr<engine::State> makeStoryMenuState();
std::shared_ptr<engine::State> makeOptionsMenu();
void unlockNextWeek(int week);
// The engine version the main menu shows (and the session's watermark).
std::string engineVersion();
// The level switch before a song.
std::shared_ptr<engine::State> nextState(std::shared_ptr<engine::State> target, bool stopMusic);

// The story intro video, full screen; `onFinish` runs when it ends.
void playIntroVideo(const std::string& path, std::function<void()> onFinish);

// ---- Added for the overlays: the main menu the results and alternative pause screens leave to.
std::shared_ptr<engine::State> makeMainMenuState();

} // namespace session_links
