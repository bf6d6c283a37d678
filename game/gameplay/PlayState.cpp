/*
 * Holds the session's static state and the parts of its lifetime that tie it to the outside:
 * construction, teardown, the stage's key listeners and the script host's object access. The
 * statics outlive a session and carry choices and totals between songs, whereas the playfield ones
 * are released by the destructor of the session that is still `instance`. Key events reach the
 * session through two stage listeners that hold a raw pointer to it, so they have to be detached
 * before it goes.
 */
#include "game/gameplay/PlayState.hpp"

#include "engine/app/event.hpp"
#include "engine/app/event_dispatcher.hpp"
#include "engine/app/stage.hpp"
#include "engine/audio/sound.hpp"
#include "engine/fx/bar.hpp"
#include "engine/scene/g.hpp"
#include "engine/scene/game.hpp"
#include "engine/scene/sprite.hpp"
#include "engine/util/str.hpp"
#include "game/actors/Character.hpp"
#include "game/actors/Hero.hpp"
#include "game/actors/Note.hpp"
#include "game/actors/Stage.hpp"
#include "game/actors/StaticArrow.hpp"
#include "game/actors/WiggleEffect.hpp"
#include "game/overlays/Analysis.hpp"
#include "game/overlays/stepmania/SMFile.hpp"
#include "game/shell/SongData.hpp"

// The values below are those of process start; constructing a session does not restore them.
PlayState* PlayState::instance = nullptr;
std::shared_ptr<SongData> PlayState::SONG;
bool PlayState::isStoryMode = false;
int32_t PlayState::storyWeek = 0;
// 0 is easy, 1 normal and 2 hard.
int32_t PlayState::storyDifficulty = 1;
std::vector<std::string> PlayState::storyPlaylist;
int32_t PlayState::weekSong = 0;
int32_t PlayState::weekScore = 0;
bool PlayState::isSM = false;
std::shared_ptr<smTools::SMFile> PlayState::sm;
std::optional<std::string> PlayState::pathToSm;
bool PlayState::loadRep = false;
std::shared_ptr<Replay> PlayState::rep;
bool PlayState::streaming = false;
bool PlayState::dia = true;
bool PlayState::aaaaaaaaaaaaaa = true;
bool PlayState::offsetTesting = false;
bool PlayState::inResults = false;
bool PlayState::theFunne = true;
int32_t PlayState::sicks = 0;
int32_t PlayState::goods = 0;
int32_t PlayState::bads = 0;
int32_t PlayState::shits = 0;
int32_t PlayState::misses = 0;
int32_t PlayState::storydeaths = 0;
int32_t PlayState::highestCombo = 0;
int32_t PlayState::campaignSicks = 0;
int32_t PlayState::campaignGoods = 0;
int32_t PlayState::campaignBads = 0;
int32_t PlayState::campaignShits = 0;
int32_t PlayState::campaignMisses = 0;
int32_t PlayState::campaigndeaths = 0;
int32_t PlayState::campaignScore = 0;
int32_t PlayState::repPresses = 0;
int32_t PlayState::repReleases = 0;
double PlayState::daPixelZoom = 6;
double PlayState::timeCurrently = 0;
double PlayState::timeCurrentlyR = 0;
double PlayState::songOffset = 0;
double PlayState::startTime = 0;
double PlayState::songRate = 1.5;
std::array<bool, 4> PlayState::noteBools = {false, false, false, false};
std::shared_ptr<PlayState::ArrowGroup> PlayState::strumLineNotes;
std::shared_ptr<PlayState::ArrowGroup> PlayState::playerStrums;
std::shared_ptr<PlayState::ArrowGroup> PlayState::cpuStrums;
std::shared_ptr<ModchartState> PlayState::luaModchart;
std::shared_ptr<Character> PlayState::rival;
std::shared_ptr<Character> PlayState::pal;
std::shared_ptr<Hero> PlayState::hero;
std::shared_ptr<::Stage> PlayState::Stage;
// Not among the statics the destructor resets, as it hands the camera target on to the next song
// of a week.
std::shared_ptr<engine::Object> PlayState::prevCamFollow;
std::shared_ptr<WebmHandler> PlayState::webmHandler;
std::shared_ptr<engine::Sound> PlayState::trainSound;
PlayState::SpritePtr PlayState::songPosBG;
std::shared_ptr<engine::Bar> PlayState::songPosBar;

PlayState::PlayState()
    : replayAna(std::make_shared<Analysis>()), wiggle(std::make_shared<WiggleEffect>()) {
    // Callers set the chart first; a missing one is loaded by create, so the key is then empty.
    if (SONG) {
        // Spaces become dashes before lowering the case: "Iron Will" gives "iron-will".
        songLowercase = engine::str::toLowerCase(engine::str::replace(SONG->song, " ", "-"));
    }
}

// Detaching comes first and happens for every session, current or not, because the listeners
// capture `this` and would otherwise be called on a destroyed object.
PlayState::~PlayState() {
    detachKeyListeners();
    // When a newer session has already become `instance`, the statics hold its playfield, and
    // clearing them here would take away the characters and receptors it is using.
    if (instance == this) {
        instance = nullptr;
        // The playfield this session built lives in statics; once the session is gone they
        // would keep its characters, stage and receptors (and their images) alive in the menus.
        strumLineNotes.reset();
        playerStrums.reset();
        cpuStrums.reset();
        rival.reset();
        pal.reset();
        hero.reset();
        Stage.reset();
        songPosBG.reset();
        songPosBar.reset();
        trainSound.reset();
    }
}

// Does nothing without a game or a stage. Calling it again replaces the listeners instead of
// adding a second pair.
void PlayState::attachKeyListeners() {
    if (!engine::G::hasGame()) {
        return;
    }
    engine::EventDispatcher* stage = engine::G::game().stage();
    if (!stage) {
        return;
    }
    // Must run before the ids are overwritten; the old pair could no longer be removed afterwards,
    // and each key press would be handled twice.
    detachKeyListeners();
    // Remembered so that removal goes to the very dispatcher the ids came from, without asking for
    // the game again. The pointer does not own the stage, which has to outlive the attachment.
    keyStage_ = stage;
    keyDownListener_ =
        stage->addEventListener(engine::KeyboardEvent::KEY_DOWN, [this](engine::Event& event) {
            if (auto* key = event.as<engine::KeyboardEvent>()) {
                handleInput(*key);
            }
        });
    keyUpListener_ =
        stage->addEventListener(engine::KeyboardEvent::KEY_UP, [this](engine::Event& event) {
            if (auto* key = event.as<engine::KeyboardEvent>()) {
                releaseInput(*key);
            }
        });
}

// A null keyStage_ means nothing is attached, so this can be called repeatedly, as at song end and
// again on destruction.
void PlayState::detachKeyListeners() {
    if (!keyStage_) {
        return;
    }
    keyStage_->removeEventListener(engine::KeyboardEvent::KEY_DOWN, keyDownListener_);
    keyStage_->removeEventListener(engine::KeyboardEvent::KEY_UP, keyUpListener_);
    keyStage_ = nullptr;
}

// Gives the script host a public way to the group's own add; the object is drawn in the order the
// group holds it.
void PlayState::addObject(std::shared_ptr<engine::Basic> object) {
    add(std::move(object));
}

void PlayState::removeObject(const std::shared_ptr<engine::Basic>& object) {
    // The slot stays empty, so the next object added takes this one's place in the draw order.
    remove(object, false);
}
