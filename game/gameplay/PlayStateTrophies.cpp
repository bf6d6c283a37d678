#include "game/gameplay/PlayState.hpp"

#include "engine/audio/sound.hpp"
#include "engine/audio/sound_front_end.hpp"
#include "engine/save/save.hpp"
#include "engine/scene/sprite.hpp"
#include "engine/util/log.hpp"
#include "engine/util/str.hpp"
#include "engine/util/value.hpp"
#include "game/actors/Character.hpp"
#include "game/gameplay/ScriptedTiming.hpp"
#include "game/shell/Paths.hpp"

#include <string>

namespace {

// The trophies a finished song can earn: one for finishing it, one for finishing it without a
// miss (for the battle song, also without losing any box health).
struct SongTrophies {
    std::string_view song;
    std::string_view finished; // empty: none
    std::string_view flawless;
    bool needsFullBoxHealth;
};

constexpr SongTrophies kSongTrophies[] = {
    {"iron-will", "iron", "ironfc", false},          {"xbeat", "xbeat", "xbeatfc", false},
    {"volatile", "explosion", "explosionfc", false}, {"skirmish", "", "jester", true},
    {"relinked", "relinked", "relinkedfc", false},
};

constexpr double kFullBoxHealth = 100;
constexpr int32_t kMissMilestone = 1000;
constexpr double kPopupHiddenX = -600;
constexpr double kPopupShownX = 10;
constexpr double kPopupY = 10;
constexpr double kPopupSlideSeconds = 1;
constexpr double kPopupStaySeconds = 1.5;
constexpr double kSongEndDelay = 2;
// Lets the song's last note animation start before the opponent's closing pose replaces it.
constexpr double kClosingPoseDelay = 0.0001;

const SongTrophies* trophiesOf(const std::string& song) {
    for (const auto& row : kSongTrophies) {
        if (row.song == song) {
            return &row;
        }
    }
    return nullptr;
}

// Only a stored false counts: a key never stored is neither false nor true.
bool storedFalse(std::string_view key) {
    const engine::Value& stored = engine::G::save().data()[key];
    return stored.isBool() && !stored.toBool();
}

// Sets a flag that is stored as false. A flag never stored is not awarded: the save defaults
// write every trophy flag false at start-up.
bool setTrophyFlag(std::string_view key) {
    if (!storedFalse(key)) {
        return false;
    }
    engine::G::save().data().set(key, true);
    return true;
}

} // namespace

bool PlayState::awardTrophy(std::string_view key) {
    if (loadRep || key.empty() || !setTrophyFlag(key)) {
        return false;
    }
    trophygot(key);
    return true;
}

void PlayState::checkfortrophy() {
    if (const auto& music = engine::G::sound().music()) {
        music->setVolume(0);
    }
    if (vocals) {
        vocals->setVolume(0);
    }
    canPause = false;

    if (songLowercase == "xbeat") {
        scripted::after(*this, kClosingPoseDelay, [](PlayState&) {
            if (rival) {
                rival->playAnim("bruh", true);
            }
        });
    }
    // A replay being watched earns nothing and adds no misses.
    if (!loadRep) {
        if (const SongTrophies* row = trophiesOf(songLowercase)) {
            awardTrophy(row->finished);
            if (misses == 0 && (!row->needsFullBoxHealth || healthBattle == kFullBoxHealth)) {
                awardTrophy(row->flawless);
            }
        }
        if (storedFalse("ghost")) {
            awardTrophy("tobren");
        }
        addToMissTotal();
    }

    scripted::after(*this, kSongEndDelay, [](PlayState& session) {
        if (isStoryMode && engine::str::toLowerCase(session.curSong) == "iron-will") {
            session.academyOutro(session.doof2);
        } else {
            session.endSong();
        }
    });
}

void PlayState::addToMissTotal() {
    engine::Value& data = engine::G::save().data();
    const int32_t before = data["totalmiss"].toInt();
    const int32_t total = before + misses;
    data.set("totalmiss", total);
    // Shown by the song that reaches the milestone, also when it goes past it.
    if (before < kMissMilestone && total >= kMissMilestone) {
        trophygot("totalmiss");
    }
}

void PlayState::trophygot(std::string_view trophy) {
    engine::logInfo("trophy: " + std::string(trophy.empty() ? "unnamed" : trophy));
    auto popup = std::make_shared<engine::Sprite>(kPopupHiddenX, kPopupY);
    popup->loadGraphic(Paths::imagePath("unlocked"));
    if (camHUD) {
        popup->setCamera(camHUD);
    }
    add(popup);
    scripted::tweenField(popup, "x", kPopupShownX, kPopupSlideSeconds);
    engine::G::sound().play(Paths::sound("levelup"));
    scripted::after(*this, kPopupStaySeconds, [popup](PlayState&) {
        scripted::tweenField(popup, "x", kPopupHiddenX, kPopupSlideSeconds);
    });
}
