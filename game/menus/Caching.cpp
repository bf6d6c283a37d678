#include "game/menus/Caching.hpp"

#include "engine/save/save.hpp"
#include "engine/scene/g.hpp"
#include "engine/scene/sprite.hpp"
#include "engine/text/text.hpp"
#include "engine/util/log.hpp"
#include "game/shell/PlayerSettings.hpp"
#include "game/shell/TobrenEngineData.hpp"

std::map<std::string, std::shared_ptr<engine::Graphic>> Caching::bitmapData;

void Caching::create() {
    // Without a storage folder the game still runs, on defaults kept in memory.
    if (!engine::G::save().bind(saveSlot)) {
        engine::logError("the save slot could not be bound; settings will not be kept");
    }
    PlayerSettings::init();
    TobrenEngineData::initSave();

    setBgColor(0xFF000000);
    auto loadingBar = std::make_shared<engine::Sprite>();
    loadingBar->makeGraphic(600, 12, 0xFF4A4A6A);
    loadingBar->screenCenter();
    loadingBar->y = engine::G::height() - 80;
    add(loadingBar);

    auto loading = std::make_shared<engine::Text>(0, 0, 0, "Loading...", 34);
    loading->screenCenter();
    loading->y = loadingBar->y - 60;
    add(loading);
}
