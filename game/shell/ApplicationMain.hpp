#pragma once

#include "engine/app/app.hpp"
#include "engine/app/window_attributes.hpp"
#include "engine/util/value.hpp"

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The application routine: metadata, window and render configuration, the asset libraries and
// their preloading, the main loop and its exit code.
class ApplicationMain {
public:
    ApplicationMain() = delete;

    static constexpr std::string_view projectName = "Zestrel Vs Quorvane";
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 6> metadata = {{
        {"build", "19"},
        {"company", "Zestrel Team"},
        {"file", "Zestrel Vs Quorvane"},
        {"name", "Zestrel:Vs Quorvane"},
        {"packageName", "org.zestrel.vsquorvane"},
        {"version", "1.2.0"},
    }};

    // Last changes to the application's configuration before it runs (tests: frame callbacks,
    // the folder to work in).
    using Adjust = std::function<void(engine::AppConfig&)>;

    // The entry's call: runs the game with no configuration; returns the exit code.
    static int main(std::vector<std::string> arguments);
    // `config` is a record or null. Fields that name a window attribute or a render context
    // field override it; "rootPath" places the manifests. Returns the loop's exit code, or 0
    // when the exit was cancelled. Errors propagate to the entry's fatal path.
    static int create(const engine::Value& config, const Adjust& adjust = {});
    // Runs once the libraries are loaded: the main sprite and the whole game set-up.
    static void start(engine::Stage& stage);

    // The window and render context every run starts from.
    static engine::WindowAttributes windowAttributes();
    // Copies the configuration's fields that the attributes or their context have.
    static void applyConfig(const engine::Value& config, engine::WindowAttributes& attributes);

private:
    static std::vector<std::string> arguments_;
};
