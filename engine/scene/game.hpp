#pragma once

#include "engine/app/display_sprite.hpp"
#include "engine/gfx/bitmap_filter.hpp"
#include "engine/gfx/render_target.hpp"
#include "engine/scene/camera_list.hpp"
#include "engine/scene/state.hpp"

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>

namespace engine {

class NullRenderer;
class Renderer;

// The game object: owns the current state and the cameras, runs the frame, and draws the camera
// images scaled into the stage. Added to a display object on the stage, it starts at once.
class Game : public DisplaySprite {
public:
    using StateFactory = std::function<std::shared_ptr<State>()>;

    Game(int width, int height, StateFactory initialState, double zoom = 1, int updateRate = 60,
         int drawRate = 60, bool skipSplash = true, bool startFullscreen = false);
    ~Game() override;

    // Creates the first state and runs its create. Done by adding the game to the stage; tests
    // without a stage call it directly.
    void start();
    bool started() const { return started_; }

    // One whole frame for headless runs: advance, then render into renderer().
    void step(double elapsedSeconds);
    // The update half of a frame: pending switch, elapsed, services, state, cameras, draw lists.
    void advance(double elapsedSeconds);
    // The draw half: every camera image, composited to the current target; then children.
    void render(Renderer& renderer, const Matrix& parentMatrix, double parentAlpha) override;

    // Headless rendering goes here; a NullRenderer unless replaced.
    Renderer& renderer();
    NullRenderer* nullRenderer() const { return nullRenderer_.get(); }
    void setRenderer(Renderer* renderer) { renderer_ = renderer; }

    int gameWidth() const { return width_; }
    int gameHeight() const { return height_; }
    double zoom() const { return zoom_; }
    int updateRate() const { return updateRate_; }
    int drawRate() const { return drawRate_; }
    // Ms since the game object was created.
    int ticks() const;

    const std::shared_ptr<State>& state() const { return state_; }
    // Stored (last wins) and carried out at the start of the next frame; any thread.
    void requestSwitch(std::shared_ptr<State> next);
    void requestReset();
    CameraList& cameras() { return cameras_; }

    // Game-level filters over the whole game image.
    const FilterList& filters() const { return filters_; }
    void setFilters(FilterList filters) { filters_ = std::move(filters); }
    bool filtersEnabled = true;

    // Stage pixels per game unit, and where the game image starts (letterboxing).
    double stageScale() const;
    Point stageOffset() const;
    int stageWidth() const;
    int stageHeight() const;

private:
    void carryOutSwitch(std::shared_ptr<State> next);
    void trimAfterSwitch();
    void onEnterFrame();

    int width_, height_;
    StateFactory initialState_;
    double zoom_;
    int updateRate_, drawRate_;
    bool startFullscreen_;
    bool started_ = false;
    std::shared_ptr<State> state_;
    CameraList cameras_;
    FilterList filters_;
    RenderTarget gameImage_{"game"};
    RenderTarget gameFilterImages_[2] = {RenderTarget{"game-filter-a"},
                                         RenderTarget{"game-filter-b"}};

    std::mutex switchMutex_;
    std::shared_ptr<State> requested_;
    bool resetRequested_ = false;
    std::shared_ptr<State> waitingForTransition_;
    bool transitionDone_ = false;
    int framesSinceSwitch_ = -1; // counted until the last heap trim after a switch

    std::unique_ptr<NullRenderer> nullRenderer_;
    Renderer* renderer_ = nullptr;
    std::chrono::steady_clock::time_point created_;
    std::chrono::steady_clock::time_point lastFrame_;
    bool haveLastFrame_ = false;
    ListenerId enterFrameListener_ = 0;
};

} // namespace engine
