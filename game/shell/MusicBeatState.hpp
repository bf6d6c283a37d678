#pragma once

#include "engine/gfx/bitmap_filter.hpp"
#include "engine/scene/state.hpp"
#include "engine/util/color.hpp"
#include "game/shell/MusicBeatCounters.hpp"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class Controls;

// The base of the game's full screens. Each frame it turns the song clock into step and beat
// counters and calls stepHit on every new step and beatHit on every fourth; around that it cycles
// the frame counter's rainbow colour, keeps the saved frame-rate cap applied, and, with the
// `optimize` setting, records what it adds so that clean() can take it off again.
//
// Subclasses override create (calling this one, usually at its end), update (calling this one
// so the hooks run before the children update), stepHit (calling this one so beatHit still
// runs) and beatHit.
class MusicBeatState : public engine::State, public MusicBeatCounters {
public:
    // The transitions are the engine state's (null: the defaults at construction).
    explicit MusicBeatState(std::shared_ptr<engine::TransitionData> transIn = nullptr,
                            std::shared_ptr<engine::TransitionData> transOut = nullptr);

    // The fractional beat of the song clock.
    double curDecimalBeat = 0;
    // Everything add() received while `optimize` was on.
    std::vector<std::shared_ptr<engine::Basic>> assets;
    // The rainbow of the frame counter, violet to red.
    std::vector<engine::Color> array;
    // Frames since this state last changed the counter's colour.
    int32_t skippedFrames = 0;
    // The next rainbow colour; shared, so the cycle goes on across screens.
    static int32_t currentColor;

    // Clears the tempo segments and applies the saved frame-rate cap.
    void create() override;
    // Counters and hooks, the rainbow, the cap, then the children.
    void update(double elapsed) override;
    Member add(Member object) override;

    // Calls beatHit on every fourth step.
    virtual void stepHit();
    virtual void beatHit() {}

    void updateBeat() { MusicBeatCounters::updateBeat(); }
    // The step of the song position from the tempo-change list, taking changes at or before it.
    // The frame update counts from the tempo segments instead.
    int32_t updateCurStep() const;

    // With `optimize` on, takes what add() recorded off the state again (slots left empty,
    // nothing destroyed). Screens call it before they leave.
    void clean();

    // The program's chromatic-aberration filter and its offset.
    const std::shared_ptr<engine::ShaderFilter>& coolcromaeffect() const;
    void setChrome(double offset);

    Controls& controls() const { return playerControls(); }

    // Opens a web address in the browser, adding "http://" when it does not start with http://
    // or https://. Only http and https addresses reach the browser, never through a shell;
    // false when the address was refused.
    bool fancyOpenURL(std::string_view url);

    // What the screens need of the main sprite: the frame-rate cap and the counter's colour
    // and visibility.
    class FrameCounterHost {
    public:
        virtual ~FrameCounterHost() = default;
        virtual void setFPSCap(double cap) = 0;
        virtual double getFPSCap() const = 0;
        virtual void changeFPSColor(engine::Color color) = 0;
        virtual void toggleFPS(bool /*shown*/) {}
    };
    // Null (the default): the Main found as child 0 of the display root, or nothing while no
    // application runs.
    static void setFrameCounterHost(std::shared_ptr<FrameCounterHost> host);
    // The installed host, or the main sprite's.
    static FrameCounterHost& frameCounterHost();

private:
    void countSteps(double position);
    void cycleCounterColour();
    void reapplyFrameRateCap();
};
