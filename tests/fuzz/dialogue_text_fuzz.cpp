// Feeds arbitrary text to a dialogue scene as a song's dialogue file gives it: the lines are split
// into speaker and text, typed out letter by letter with the text wrapped in the box, and
// advanced with the accept key until the scene ends. Nothing may fault, whatever the lines hold.

#include "engine/app/message_box.hpp"
#include "engine/audio/sound_front_end.hpp"
#include "engine/input/gamepad_manager.hpp"
#include "engine/input/input.hpp"
#include "engine/input/keys.hpp"
#include "engine/input/scripted.hpp"
#include "engine/scene/g.hpp"
#include "engine/scene/game.hpp"
#include "engine/scene/state.hpp"
#include "engine/util/log.hpp"
#include "game/overlays/DialogueBox.hpp"
#include "game/shell/CoolUtil.hpp"
#include "game/shell/PlayerSettings.hpp"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace {

// Long frames: several letters are typed in each, so a scene is through in few steps.
constexpr double frame = 0.1;
// Enough lines to cover speakers and commands; a longer file only repeats the same work.
constexpr size_t maxLines = 8;
constexpr int maxFrames = 120;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::setLogSink([](engine::LogLevel, std::string_view) {});
    engine::setMessageBoxHook(
        [](engine::MessageBoxKind, const std::string&, const std::string&) {});
    engine::G::gamepads().setSystemDevices(false);
    engine::Input::install();
    engine::G::setMaxElapsed(frame);
    engine::G::sound().useNullDevice(48000, true);
    PlayerSettings::init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> lines = CoolUtil::splitLines(text);
    if (lines.size() > maxLines) {
        lines.resize(maxLines);
    }

    auto game = std::make_shared<engine::Game>(
        1280, 720, [] { return std::make_shared<engine::State>(); }, 1, 60, 60);
    game->renderer();
    game->start();
    bool finished = false;
    auto box = std::make_shared<DialogueBox>(false, std::move(lines));
    box->finishThing = [&finished] { finished = true; };
    game->state()->add(box);

    for (int i = 0; i < maxFrames && !finished; ++i) {
        const bool press = i % 3 == 2;
        if (press) {
            engine::Input::inject(engine::scripted::keyDown(engine::Key::ENTER));
        }
        engine::Input::feedInjected();
        game->step(frame);
        if (press) {
            engine::Input::inject(engine::scripted::keyUp(engine::Key::ENTER));
        }
    }
    box.reset();
    game.reset();
    engine::G::sound().reset();
    engine::G::sound().useNullDevice(48000, true);
    return 0;
}
