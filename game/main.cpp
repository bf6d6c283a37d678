// Start-up until the game shell lands: the window and a placeholder first screen.
#include "engine/app/app.hpp"
#include "engine/app/fatal.hpp"
#include "engine/app/fps_counter.hpp"
#include "engine/scene/g.hpp"
#include "engine/scene/game.hpp"
#include "engine/scene/sprite.hpp"
#include "engine/scene/state.hpp"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

// Four coloured lanes with a bar sweeping down each, so a running window is easy to recognise.
class PlaceholderState : public engine::State {
public:
    void create() override {
        setBgColor(0xFF1E1B2E);
        const engine::Color colours[] = {0xFFC24B99, 0xFF00FFFF, 0xFF12FA05, 0xFFF9393F};
        for (int lane = 0; lane < 4; ++lane) {
            double x = engine::G::width() / 2.0 - 230 + lane * 120;
            auto receptor = std::make_shared<engine::Sprite>(x, 60);
            receptor->makeGraphic(100, 100, colours[lane]);
            receptor->setAlpha(0.5);
            add(receptor);
            auto bar = std::make_shared<engine::Sprite>(x + 10, 720);
            bar->makeGraphic(80, 24, colours[lane]);
            bar->velocity.y = -(220 + lane * 40);
            add(bar);
            bars_.push_back(bar);
        }
    }
    void update(double elapsed) override {
        State::update(elapsed);
        for (auto& bar : bars_) {
            if (bar->y < -40) {
                bar->y = engine::G::height();
            }
        }
    }

private:
    std::vector<std::shared_ptr<engine::Sprite>> bars_;
};

} // namespace

int main(int argc, char** argv) {
    return engine::runGuarded([&] {
        engine::AppConfig config;
        config.window.width = 1280;
        config.window.height = 720;
        config.window.resizable = true;
        config.window.title = "Zestrel:Vs Quorvane";
        config.arguments.assign(argv + 1, argv + argc);
        config.onStart = [](engine::Stage& stage) {
            auto main = std::make_shared<engine::DisplaySprite>();
            engine::App::current()->root().addChild(main);
            // The logical area grows along the longer side of the stage at the common zoom.
            double zoom = std::min(stage.stageWidth() / 1280.0, stage.stageHeight() / 720.0);
            int w = int(std::ceil(stage.stageWidth() / zoom));
            int h = int(std::ceil(stage.stageHeight() / zoom));
            main->addChild(std::make_shared<engine::Game>(
                w, h, [] { return std::make_shared<PlaceholderState>(); }, zoom, 120, 120));
            auto fps = std::make_shared<engine::FpsCounter>(10, 3, 0xFFFFFF);
            main->addChild(fps);
        };
        engine::App app(std::move(config));
        return app.run();
    });
}
