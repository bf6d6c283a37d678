/*
 * Runs the loading screen: it binds the save, lists what to preload, loads it on a worker thread
 * and then switches to the title. The worker counts finished items in done, and a second thread
 * turns that count into a text and an alpha stored in progress_. The main thread picks these up in
 * update, so the threads never touch the sprites themselves. One mutex and one condition variable
 * cover the progress, loaded and stop_. Both threads use this object directly and must be joined
 * before it goes, which stopThreads does.
 */
#include "game/menus/Caching.hpp"

#include "engine/app/app.hpp"
#include "engine/assets/assets.hpp"
#include "engine/audio/sound_front_end.hpp"
#include "engine/fx/bar.hpp"
#include "engine/gfx/bitmap_data.hpp"
#include "engine/input/mouse.hpp"
#include "engine/save/save.hpp"
#include "engine/scene/g.hpp"
#include "engine/scene/sprite.hpp"
#include "engine/text/text.hpp"
#include "engine/util/fs.hpp"
#include "engine/util/log.hpp"
#include "engine/util/str.hpp"
#include "game/menus/GameFiles.hpp"
#include "game/menus/SaveFailureAlert.hpp"
#include "game/menus/TitleState.hpp"
#include "game/shell/HelperFunctions.hpp"
#include "game/shell/Paths.hpp"
#include "game/shell/PlayerSettings.hpp"
#include "game/shell/TobrenEngineData.hpp"

std::map<std::string, std::shared_ptr<engine::Graphic>> Caching::bitmapData;

const std::vector<std::string> Caching::imageFolders{
    "assets/shared/images/characters", "assets/shared/images/bullets",
    "assets/shared/images/effecticons", "assets/shared/images/sidewalk"};

namespace {

// A folder that cannot be listed adds nothing to preload.
std::vector<std::string> listing(const std::string& folder) {
    try {
        return engine::fs::readDirectory(gameFile(folder));
    } catch (const engine::fs::Error& e) {
        engine::logWarn(std::string("Nothing preloaded from ") + folder + ": " + e.what());
        return {};
    }
}

} // namespace

Caching::~Caching() {
    stopThreads();
}

void Caching::create() {
    save_failure_alert::install();
    // Without a storage folder the game still runs, on defaults kept in memory.
    if (!engine::G::save().bind(saveSlot)) {
        engine::logError("the save slot could not be bound; settings will not be kept");
    }
    PlayerSettings::init();
    TobrenEngineData::initSave();
    engine::G::mouse().setVisible(false);
    engine::G::worldBounds().set(0, 0, 0, 0);
    // The map is static and outlives the screen, so graphics from an earlier pass are dropped
    // here.
    bitmapData.clear();

    buildScreen();
    engine::GraphicCache::defaultPersist = engine::G::save().data().get("cacheImages").toBool();
    // The lists and their total must be complete before the bar takes its range and the threads
    // start, because the threads read them without a lock.
    listWork();
    toBeDone = int(images.size() + music.size());

    // The bar needs a range of at least one item.
    bar = std::make_shared<engine::Bar>(
        10, engine::G::height() - 50, engine::BarFillDirection::LEFT_TO_RIGHT, engine::G::width(),
        40, [this] { return double(done.load()); }, 0, std::max(1, toBeDone));
    bar->createFilledBar(0xFF202020, 0xFFFFFFFF);
    bar->setColor(0xFF800080);
    add(bar);
    add(tobrenLogo);
    add(text);

    // Set before the worker starts, since cache copies it in its first line.
    self_ = weak_from_this();
    progressThread_ = std::thread([this] { showProgress(); });
    worker_ = std::thread([this] { cache(); });
    MusicBeatState::create();
}

void Caching::buildScreen() {
    const double width = engine::G::width();
    const double height = engine::G::height();
    text = std::make_shared<engine::Text>(width / 2, height / 2 + 300, 0, "Loading...", 34);
    text->setAlignment("center");
    text->setAlpha(0);

    tobrenLogo = std::make_shared<engine::Sprite>(
        width / 2, height / 2,
        Paths::getPath("images/TobrenEngineLogo.png", engine::AssetType::Image));
    // Both sizes are read before the logo is shrunk to 60 %, so the layout rests on the full
    // picture. With a height of 400 the text moves up by 200 - 125 = 75.
    const double logoWidth = tobrenLogo->width;
    const double logoHeight = tobrenLogo->height;
    tobrenLogo->x -= logoWidth / 2;
    tobrenLogo->y -= logoHeight / 2 + 100;
    text->y -= logoHeight / 2 - 125;
    text->x -= 170;
    tobrenLogo->setGraphicSize(int(logoWidth * 0.6));
    const engine::Value& smooth = engine::G::save().data().get("antialiasing");
    // A setting that was never saved counts as on.
    tobrenLogo->antialiasing = smooth.isNull() || smooth.toBool();
    tobrenLogo->setAlpha(0);
}

void Caching::listWork() {
    if (engine::G::save().data().get("cacheImages").toBool()) {
        for (const std::string& folder : imageFolders) {
            for (const std::string& file : listing(folder)) {
                if (file.ends_with(".png")) {
                    images.push_back({folder, file});
                }
            }
        }
    }
    // Songs are listed whatever cacheImages says, and each entry counts as one item however many
    // tracks it has.
    music = listing("assets/songs");
}

std::string Caching::trackFolder(const std::string& entry) {
    return Paths::songFolder(entry);
}

std::optional<Caching::ProgressLine> Caching::progressLine(int finished, int total) {
    // Leaves out the division by zero and the finished state, so the last line shown stays up
    // until the switch. For 1 of 3 the result is alpha 0.3333 and "Loading... (1/3)".
    if (total == 0 || finished == total) {
        return std::nullopt;
    }
    const double percent = HelperFunctions::truncateFloat(double(finished) / total * 100, 2);
    return ProgressLine{percent / 100, "Loading... (" + std::to_string(finished) + "/" +
                                           std::to_string(total) + ")"};
}

void Caching::finishedOne() {
    {
        // The count is atomic, but it still changes under the lock: otherwise it could rise
        // between the waiting thread's check and its sleep, and that wake-up would be lost.
        std::lock_guard lock(progressMutex_);
        done.fetch_add(1);
    }
    progressChanged_.notify_all();
}

void Caching::cache() {
    const std::weak_ptr<engine::Basic> self = self_;
    for (const ImageEntry& entry : images) {
        // Stopping takes effect between items, so a join waits for the item in hand at most.
        if (stop_) {
            return;
        }
        const std::string path = entry.folder + "/" + entry.file;
        // Decoded here; the texture is made on the main thread at the first draw.
        if (auto image = engine::Image::load(gameFile(path))) {
            auto graphic =
                engine::G::bitmap().add(std::make_shared<engine::BitmapData>(std::move(*image)));
            // Together these keep the graphic in the cache while no sprite uses it yet.
            graphic->persist = true;
            graphic->destroyOnNoUse = false;
            // The key drops folder and extension, so of two files with the same name in different
            // folders the later one replaces the earlier in the map.
            std::string key = engine::str::replace(entry.file, ".png", "");
            // The map has no lock, so it is written on the main thread only. The weak pointer
            // skips the store once the screen is gone.
            engine::App::runOnMainThread([self, key = std::move(key), graphic] {
                if (!self.expired()) {
                    bitmapData[key] = graphic;
                }
            });
        } else {
            engine::logWarn("Caching: " + path + " could not be decoded and is not preloaded");
        }
        // An image that failed to decode counts as well, or the total would never be reached.
        finishedOne();
    }
    for (const std::string& entry : music) {
        if (stop_) {
            return;
        }
        const std::string folder = trackFolder(entry);
        for (const char* track : {"/Inst.", "/Voices.", "/juke."}) {
            // The track names carry the dot, giving for example "/Inst.ogg" after the folder. A
            // song need not have all three; absent ones are passed over.
            const std::string id = "songs:assets/songs/" + folder + track + "ogg";
            if (engine::Assets::exists(id, engine::AssetType::Sound)) {
                engine::G::sound().cache(id);
            }
        }
        finishedOne();
    }
    {
        std::lock_guard lock(progressMutex_);
        loaded = true;
    }
    progressChanged_.notify_all();
    // The switch is made on the main thread, after every graphic above has been stored.
    engine::App::runOnMainThread([self] {
        auto screen = self.lock();
        // If another state has taken over in the meantime, the late switch is dropped instead of
        // pulling the player back to the title.
        if (screen && engine::G::hasGame() && engine::G::state() == screen) {
            engine::G::switchState(std::make_shared<TitleState>());
        }
    });
}

void Caching::showProgress() {
    std::unique_lock lock(progressMutex_);
    // No count equals -1, so the first pass publishes the line for 0 items at once.
    int shown = -1;
    while (!loaded && !stop_) {
        const int finished = done.load();
        if (finished != shown) {
            shown = finished;
            if (auto line = progressLine(finished, toBeDone)) {
                progress_ = Progress{true, line->alpha, std::move(line->text)};
            }
        }
        // Woken by every finished item; no pass would change anything in between.
        progressChanged_.wait(lock, [&] { return loaded || stop_ || done.load() != shown; });
    }
}

void Caching::update(double elapsed) {
    Progress latest;
    {
        // The lock covers just the copy, so the worker is not held up while the text is laid out.
        // Clearing fresh keeps the same line from being set again every frame.
        std::lock_guard lock(progressMutex_);
        latest = progress_;
        progress_.fresh = false;
    }
    if (latest.fresh) {
        text->setText(latest.text);
        text->setAlpha(latest.alpha);
        tobrenLogo->setAlpha(latest.alpha);
    }
    MusicBeatState::update(elapsed);
}

void Caching::stopThreads() {
    {
        // Set under the lock for the same reason as the count: a thread about to wait must not
        // miss it.
        std::lock_guard lock(progressMutex_);
        stop_ = true;
    }
    progressChanged_.notify_all();
    for (std::thread* thread : {&worker_, &progressThread_}) {
        // Joined threads are no longer joinable, so the second call, from the destructor after
        // destroy, does nothing here. Destroying a std::thread that is still joinable would end
        // the program.
        if (thread->joinable()) {
            thread->join();
        }
    }
}

void Caching::destroy() {
    // The threads end before the objects they report on go.
    stopThreads();
    MusicBeatState::destroy();
}
