/*
 * Assembles the application's configuration, settles the working directory and runs the main loop.
 * main stores the arguments and hands over to create, which layers the settings: the fixed window
 * defaults, then the fields of the configuration, then the caller's adjust function. Only after
 * that does it change directory and set up the manifests, because adjust may still name the
 * folder. preloadLibraries and start are passed along as callbacks for the application, and start
 * leads on to Main::main.
 */
#include "game/shell/ApplicationMain.hpp"

#include "engine/assets/assets.hpp"
#include "engine/util/log.hpp"
#include "game/shell/Main.hpp"
#include "game/shell/ManifestResources.hpp"

#include <algorithm>
#include <filesystem>
#include <set>
#include <span>

// Filled by main and copied by create; a direct call of create uses whatever is held here, at
// first an empty list.
std::vector<std::string> ApplicationMain::arguments_;

namespace {

// Names of the attribute fields a configuration may set, and of the render context's fields.
constexpr std::array<std::string_view, 14> windowFields = {
    "allowHighDPI", "alwaysOnTop", "borderless", "frameRate", "fullscreen", "height", "hidden",
    "maximized",    "minimized",   "resizable",  "title",     "width",      "x",      "y"};
constexpr std::array<std::string_view, 8> contextFields = {
    "antialiasing", "background", "colorDepth", "depth", "hardware", "stencil", "type", "vsync"};

bool listed(std::span<const std::string_view> names, std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Loads what the preloader was handed, each name once, in order.
void preloadLibraries() {
    std::set<std::string> seen;
    for (const std::string& name : ManifestResources::preloadLibraryNames) {
        // insert reports false for a name already seen. A library that fails to load is logged and
        // the remaining ones are still tried.
        if (!seen.insert(name).second) {
            continue;
        }
        if (!engine::Assets::loadLibraryNow(name)) {
            engine::logError("asset library \"" + name + "\" could not be loaded");
        }
    }
}

// Fonts and manifests are read relative to the working directory, so it is settled first.
void enterBaseDirectory(const std::string& folder) {
    if (folder.empty()) {
        engine::changeToExecutableFolder();
        return;
    }
    // With an error code, a folder that cannot be entered is logged instead of thrown, and the run
    // goes on in the previous working directory.
    std::error_code ec;
    std::filesystem::current_path(folder, ec);
    if (ec) {
        engine::logWarn("could not change to " + folder);
    }
}

} // namespace

int ApplicationMain::main(std::vector<std::string> arguments) {
    arguments_ = std::move(arguments);
    return create(engine::Value());
}

engine::WindowAttributes ApplicationMain::windowAttributes() {
    engine::WindowAttributes a;
    a.allowHighDPI = false;
    a.alwaysOnTop = false;
    a.borderless = false;
    // reset leaves an attribute without a value, which differs from setting 0: for x and y below,
    // 0 would be a real position.
    a.frameRate.reset();
    a.fullscreen = false;
    a.height = 720;
    a.hidden = false;
    a.maximized = false;
    a.minimized = false;
    a.resizable = true;
    a.title = "Zestrel:Vs Quorvane";
    a.width = 1280;
    a.x.reset();
    a.y.reset();
    a.context.antialiasing = 0;
    a.context.background = 0;
    a.context.colorDepth = 32;
    a.context.depth = true;
    a.context.hardware = true;
    a.context.stencil = true;
    a.context.type.reset();
    a.context.vsync = false;
    return a;
}

void ApplicationMain::applyConfig(const engine::Value& config,
                                  engine::WindowAttributes& attributes) {
    for (const auto& [field, value] : config.entries()) {
        // A null leaves the default standing: width 800 with a null title changes the width alone.
        // Names in neither list, such as rootPath, are passed over here.
        if (value.isNull()) {
            continue;
        }
        if (listed(windowFields, field) || listed(contextFields, field)) {
            attributes.set(field, value.toString());
        }
    }
}

int ApplicationMain::create(const engine::Value& config, const Adjust& adjust) {
    engine::AppConfig app;
    for (const auto& [key, value] : metadata) {
        app.metadata.emplace_back(key, value);
    }
    app.window = windowAttributes();
    applyConfig(config, app.window);
    app.arguments = arguments_;
    app.preload = preloadLibraries;
    app.onStart = start;
    // Runs after the configuration so that its changes win. The test is needed because the default
    // argument is an empty std::function, and calling one throws.
    if (adjust) {
        adjust(app);
    }
    enterBaseDirectory(app.baseDirectory);
    ManifestResources::init(config);

    // app is moved from here, so baseDirectory has to be read before this line.
    engine::App application(std::move(app));
    return application.run();
}

void ApplicationMain::start(engine::Stage& /*stage*/) {
    // The application raises "resize" (and "fullScreen" in full screen) on the stage right
    // after this returns.
    Main::main();
}
