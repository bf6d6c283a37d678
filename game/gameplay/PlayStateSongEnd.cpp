// Song end: stops input and sound, writes the replay, saves the scores of valid charts and moves
// on to the next story song, the week's end, the results screen or the song list.
#include "game/gameplay/PlayState.hpp"

#include "engine/audio/sound.hpp"
#include "engine/audio/sound_front_end.hpp"
#include "engine/fx/timer.hpp"
#include "engine/save/save.hpp"
#include "engine/scene/g.hpp"
#include "engine/util/log.hpp"
#include "engine/util/math.hpp"
#include "engine/util/str.hpp"
#include "game/gameplay/SessionLinks.hpp"
#include "game/modcharts/ModchartState.hpp"
#include "game/shell/Conductor.hpp"
#include "game/shell/Highscore.hpp"
#include "game/shell/Paths.hpp"
#include "game/shell/PlayStateChangeables.hpp"
#include "game/shell/Ratings.hpp"
#include "game/shell/Song.hpp"
#include "game/shell/SongData.hpp"
#include "game/video/GlobalVideo.hpp"
#include "game/video/WebmHandler.hpp"

#include <cmath>

namespace {

int32_t roundedScore(int32_t score) {
    return static_cast<int32_t>(std::floor(static_cast<double>(score) + 0.5));
}

void stopMusicAndVocals(const std::shared_ptr<engine::Sound>& vocals) {
    if (const auto& music = engine::G::sound().music()) {
        music->stop();
    }
    if (vocals) {
        vocals->stop();
    }
}

void switchTo(std::shared_ptr<engine::State> next, MusicBeatState& from) {
    engine::G::switchState(std::move(next));
    from.clean();
}

} // namespace

std::string PlayState::scoreKey(const std::string& song) {
    std::string key = engine::str::replace(song, " ", "-");
    if (key == "Duel-Time") {
        return "Dueltime";
    }
    if (key == "Metro-Nice") {
        return "Metro";
    }
    return key;
}

void PlayState::endSong() {
    // 1-2. No more input; the background video goes.
    endingSong = true;
    detachKeyListeners();
    if (useVideo) {
        if (const auto video = GlobalVideo::get()) {
            video->stop();
        }
        removeFocusHandlers();
        GlobalVideo::setWebm(nullptr);
        if (videoSprite && instance) {
            instance->remove(std::static_pointer_cast<engine::Basic>(videoSprite));
        }
    }

    // 3. The replay: a played-back one restores the session settings, a played song is written.
    const bool playedBack = loadRep;
    if (loadRep) {
        PlayStateChangeables::scrollSpeed = 1;
        PlayStateChangeables::botPlay = false;
        PlayStateChangeables::useDownscroll = false;
    } else {
        session_links::saveReplay(*this);
    }

    // 4-6. Frame-rate cap, script, sound.
    const auto& save = engine::G::save().data();
    if (save["fpsCap"].isNumber() && save["fpsCap"].toFloat() > 290) {
        session_links::setFrameRateCap(290);
    }
    if (luaModchart) {
        luaModchart->die();
        luaModchart = nullptr;
    }
    canPause = false;
    const auto& music = engine::G::sound().music();
    if (music) {
        music->setVolume(0);
        music->pause();
    }
    if (vocals) {
        vocals->setVolume(0);
        vocals->pause();
    }

    // 7. Personal bests; a watched replay is no personal best.
    const std::string key = scoreKey(SONG->song);
    if (SONG->validScore && !playedBack) {
        Highscore::saveScore(key, roundedScore(songScore), storyDifficulty);
        Highscore::saveCombo(key, Ratings::GenerateLetterRank(accuracy), storyDifficulty);
    }

    // 8. The offset test goes back to the options.
    if (offsetTesting) {
        engine::G::sound().playMusic(Paths::musicPath("menuTheme"));
        offsetTesting = false;
        switchTo(session_links::nextState(session_links::makeOptionsMenu(), false), *this);
        engine::G::save().data().set("offset", offsetTest);
        return;
    }

    if (isStoryMode) {
        endStorySong();
    } else {
        endFreeplaySong();
    }
}

void PlayState::endStorySong() {
    campaignScore += roundedScore(songScore);
    campaignMisses += misses;
    campaignSicks += sicks;
    campaignGoods += goods;
    campaigndeaths += storydeaths;
    campaignBads += bads;
    campaignShits += shits;

    const bool weekEnds = songLowercase == "iron-will" || songLowercase == "warmup-remix";
    if (!weekEnds && storyPlaylist.size() > 1) {
        if (alreadyskip) {
            return;
        }
        alreadyskip = true;
        storyPlaylist.erase(storyPlaylist.begin());
        const std::string& next = storyPlaylist.front();
        const std::string chart = Highscore::formatSong(scoreKey(next), storyDifficulty);
        engine::State::skipNextTransIn = false;
        engine::State::skipNextTransOut = false;
        try {
            SONG =
                Song::conversionChecks(Song::loadFromJson(engine::str::toLowerCase(chart), next));
        } catch (const std::exception& e) {
            // The week cannot go on without its next chart; leave it as finished.
            engine::logError("the next song of the week could not be loaded: " +
                             std::string(e.what()));
            storyPlaylist.clear();
            endStorySong();
            return;
        }
        // Only a next song that will be built takes the camera over; a week that ends here
        // must not leave it for whatever song is played next.
        prevCamFollow = camFollow;
        if (const auto& music = engine::G::sound().music()) {
            music->stop();
        }
        dia = true;
        switchTo(session_links::nextState(std::make_shared<PlayState>(), false), *this);
        return;
    }

    // The week ends here (also when its playlist ran out early).
    transIn = engine::State::defaultTransIn;
    transOut = engine::State::defaultTransOut;
    paused = true;
    stopMusicAndVocals(vocals);
    engine::G::sound().playMusic(Paths::musicPath("menuTheme"));
    auto& save = engine::G::save().data();
    if (campaigndeaths == 0 && !save["nodeath"].toBool() &&
        engine::str::toLowerCase(curSong) != "warmup-remix") {
        save.set("nodeath", true);
    }
    if (save["scoreScreen"].toBool()) {
        openResults();
    } else {
        engine::G::sound().playMusic(Paths::musicPath("menuTheme"));
        Conductor::changeBPM(102);
        switchTo(session_links::makeStoryMenuState(), *this);
    }
    if (luaModchart) {
        luaModchart->die();
        luaModchart = nullptr;
    }
    if (SONG->validScore && !loadRep) {
        Highscore::saveWeekScore(storyWeek, campaignScore, storyDifficulty);
    }
    session_links::unlockNextWeek(storyWeek);
}

void PlayState::endFreeplaySong() {
    paused = true;
    stopMusicAndVocals(vocals);
    if (engine::G::save().data()["scoreScreen"].toBool()) {
        openResults();
    } else {
        // The results screen ends a watched replay on its way out; without it the song's end
        // does, or the next song started from any menu would be that replay played back again.
        endReplayPlayback();
        switchTo(session_links::makeFreeplayState(), *this);
    }
}

void PlayState::openResults() {
    openSubState(session_links::makeResultsScreen());
    engine::Timer::create()->start(1, [](engine::Timer&) { inResults = true; });
}
