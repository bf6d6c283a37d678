#pragma once

#include "engine/app/display_sprite.hpp"
#include "engine/app/fps_counter.hpp"
#include "engine/scene/game.hpp"
#include "engine/util/color.hpp"

#include <cstdint>
#include <memory>

class WebmHandler;

// The root sprite of the program: fits the game to the stage, creates it with its first state,
// starts presence with its shutdown on exit, and shows the frames-per-second counter. Other code
// reaches it as child 0 of the root container (current()).
class Main : public engine::DisplaySprite {
public:
    Main();

    int32_t gameWidth = 1280;
    int32_t gameHeight = 720;
    engine::Game::StateFactory initialState;
    // -1: fit to the stage.
    double zoom = -1;
    int32_t framerate = 120;
    bool skipSplash = true;
    bool startFullscreen = false;
    std::shared_ptr<engine::Game> game;
    std::shared_ptr<engine::FpsCounter> fpsCounter;

    static bool watermarks;
    // No code assigns it.
    static std::shared_ptr<WebmHandler> webmHandler;

    // Creates the main sprite and adds it to the root container; the whole game set-up runs
    // inside that call.
    static void main();
    // Child 0 of the root container; Error("Invalid Cast") when it is something else.
    static std::shared_ptr<Main> current();

    void init();
    void setupGame();

    // The stage's frame-rate cap; the game's own update and draw rates stay.
    void setFPSCap(double cap);
    double getFPSCap() const;
    double getFPS() const;
    void toggleFPS(bool fpsEnabled);
    void changeFPSColor(engine::Color color);

    struct Fit {
        double zoom;
        int32_t width;
        int32_t height;
    };
    // Zoom -1 becomes the smaller of the two stage ratios, and the logical area grows along the
    // longer side so that it fills the stage; any other zoom keeps the size as given.
    static Fit fitToStage(int32_t stageWidth, int32_t stageHeight, int32_t gameWidth,
                          int32_t gameHeight, double zoom);

private:
    engine::Stage& stageForCap() const;

    engine::ListenerId addedToStage_ = 0;
};
