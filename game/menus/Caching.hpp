#pragma once

#include "engine/scene/graphic.hpp"
#include "game/shell/MusicBeatState.hpp"

#include <atomic>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace engine {
class Bar;
class Sprite;
class Text;
} // namespace engine

// The first screen: binds the save slot, creates the players' controls and applies the setting
// defaults, then preloads on a worker thread the character, projectile, effect-icon and
// sidewalk images (with `cacheImages` on) and every song's tracks, while a second thread keeps
// the "Loading..." counter and the fade-in current. The worker asks for the title screen when
// it is done.
//
// The threads never touch scene objects: the worker's graphics reach `bitmapData` and its switch
// request reach the game through the main-thread queue, and the progress thread leaves its text
// and alpha in a slot that the frame applies.
class Caching : public engine::StateOf<Caching, MusicBeatState> {
public:
    static constexpr const char* saveSlot = "zestrel";
    // The folders whose images are preloaded, in order.
    static const std::vector<std::string> imageFolders;

    // Character images preloaded at start-up, by file name without ".png"; filled by the
    // loading work while the `cacheImages` setting is on. Main thread only.
    static std::map<std::string, std::shared_ptr<engine::Graphic>> bitmapData;

    struct ImageEntry {
        std::string folder;
        std::string file;
    };

    ~Caching() override;

    // Items to preload; fixed before the threads start.
    int toBeDone = 0;
    // Items finished; written by the worker only.
    std::atomic<int> done{0};
    // Set by the worker when everything is done; ends the progress thread.
    std::atomic<bool> loaded{false};
    std::shared_ptr<engine::Text> text;
    std::shared_ptr<engine::Sprite> tobrenLogo;
    std::shared_ptr<engine::Bar> bar;
    std::vector<ImageEntry> images;
    std::vector<std::string> music;

    void create() override;
    // Applies the progress thread's latest text and fade, then the base update.
    void update(double elapsed) override;
    void destroy() override;

    // The worker's body: images, then song tracks, then the switch to the title.
    void cache();

    // The song folder of an entry of "assets/songs": spaces to "-", lower case, two old names.
    static std::string trackFolder(const std::string& entry);

    struct ProgressLine {
        double alpha;
        std::string text;
    };
    // What the progress thread shows for `finished` of `total` items; nothing once all are
    // done or when there is nothing to do.
    static std::optional<ProgressLine> progressLine(int finished, int total);

private:
    struct Progress {
        bool fresh = false;
        double alpha = 0;
        std::string text;
    };

    void listWork();
    void buildScreen();
    void showProgress();
    void finishedOne();
    void stopThreads();

    std::mutex progressMutex_;
    std::condition_variable progressChanged_;
    Progress progress_;
    std::atomic<bool> stop_{false};
    // This screen, for the worker's hand-overs to check that it is still there.
    std::weak_ptr<engine::Basic> self_;
    std::thread progressThread_;
    std::thread worker_;
};
