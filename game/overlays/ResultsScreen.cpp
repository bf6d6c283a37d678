/*
 * Shows the score screen over a finished song or week and leads on to the next state. create()
 * builds the sprites and texts, feeds the recorded notes into the hit graph while averaging their
 * offsets, and starts the slide-in; update() then waits for a key and hands over to leave(). The
 * numbers come from PlayState's statics, its live instance and the current replay record, so they
 * must be read before leave() cleans the instance.
 */
#include "game/overlays/ResultsScreen.hpp"

#include "engine/audio/sound_front_end.hpp"
#include "engine/fx/ease.hpp"
#include "engine/fx/tween.hpp"
#include "engine/input/keyboard.hpp"
#include "engine/input/keys.hpp"
#include "engine/scene/g.hpp"
#include "engine/text/text.hpp"
#include "engine/util/str.hpp"
#include "game/actors/OFLSprite.hpp"
#include "game/gameplay/PlayState.hpp"
#include "game/gameplay/SessionLinks.hpp"
#include "game/overlays/HitGraph.hpp"
#include "game/overlays/IntermissionMusic.hpp"
#include "game/overlays/Replay.hpp"
#include "game/overlays/SongExits.hpp"
#include "game/shell/Conductor.hpp"
#include "game/shell/Controls.hpp"
#include "game/shell/CoolUtil.hpp"
#include "game/shell/HelperFunctions.hpp"
#include "game/shell/Highscore.hpp"
#include "game/shell/KeyBinds.hpp"
#include "game/shell/MusicBeatCounters.hpp"
#include "game/shell/Paths.hpp"
#include "game/shell/Ratings.hpp"
#include "game/shell/SongData.hpp"

#include <cmath>

using engine::str::toString;

namespace {

// A ratio for display: rounded to one decimal, 0 when it is no finite number, then to a whole.
int32_t displayRatio(int32_t a, int32_t b) {
    // 10 to 4 is 2.5 and shows as 3. A zero divisor gives infinity or NaN, which the next check
    // turns into 0.
    double r = HelperFunctions::truncateFloat(double(a) / double(b), 1);
    if (!std::isfinite(r)) {
        r = 0;
    }
    return engine::math::floorInt(r + 0.5);
}

// Without a session the score reads as 0, both on screen and when it is saved.
int32_t songScore() {
    return PlayState::instance ? PlayState::instance->songScore : 0;
}

double songAccuracy() {
    return PlayState::instance ? PlayState::instance->accuracy : 0;
}

} // namespace

ResultsScreen::ResultsScreen() : engine::SubState() {}

std::shared_ptr<engine::Text> ResultsScreen::outlinedText(double x, double y, std::string content,
                                                          int size, double border) {
    auto t = std::make_shared<engine::Text>(x, y, 0, std::move(content), size);
    // A scroll factor of 0 pins the text to the screen, however far the camera has moved.
    t->scrollFactor = {0, 0};
    t->setColor(engine::Color::WHITE);
    t->setBorderStyle(engine::BorderStyle::Outline, engine::Color(0xFF000000), border, 1);
    return t;
}

std::string ResultsScreen::resultsText() const {
    // A week shows the campaign totals for judgements and misses; combo, score and accuracy come
    // from the same source in both modes.
    const bool story = PlayState::isStoryMode;
    const double accuracy = songAccuracy();
    return "Judgements:\nSicks - " + toString(story ? PlayState::campaignSicks : PlayState::sicks) +
           "\nGoods - " + toString(story ? PlayState::campaignGoods : PlayState::goods) +
           "\nBads - " + toString(story ? PlayState::campaignBads : PlayState::bads) +
           "\n\nCombo Breaks: " + toString(story ? PlayState::campaignMisses : PlayState::misses) +
           "\nHighest Combo: " + toString(PlayState::highestCombo + 1) +
           "\nScore: " + toString(songScore()) +
           "\nAccuracy: " + toString(HelperFunctions::truncateFloat(accuracy, 2)) + "%\n\n" +
           Ratings::GenerateLetterRank(accuracy) + "\nRate: " + toString(1) + "x\n\n" +
           (PlayState::loadRep ? "" : "\nF1 - Replay song") + "\n        ";
}

std::string ResultsScreen::statisticsText(const Statistics& stats) const {
    // A replay record carries the safe frames it was made with, which may differ from the current
    // setting. computeStatistics() makes the same choice, so the figure shown matches the one used
    // for the mean.
    const int32_t sf = PlayState::rep ? PlayState::rep->replay.sf() : Conductor::safeFrames;
    const auto difficulty = CoolUtil::difficultyFromInt(PlayState::storyDifficulty);
    return "SF: " + toString(sf) + " | Ratio (SA/GA): " + toString(stats.sickRatio) + ":1 " +
           toString(stats.goodRatio) + ":1 | Mean: " + toString(stats.mean) + "ms | Played on " +
           (PlayState::SONG ? PlayState::SONG->song : std::string()) + " " +
           engine::str::toUpperCase(difficulty.value_or(""));
}

// Besides returning the figures, this fills `graph`, which must already exist. The two ratios use
// the counts of the current song, in a week as well.
ResultsScreen::Statistics ResultsScreen::computeStatistics() {
    Statistics stats{displayRatio(PlayState::sicks, PlayState::goods),
                     displayRatio(PlayState::goods, PlayState::bads), 0};
    engine::Value notes = engine::Value::list();
    engine::Value judgements = engine::Value::list();
    double sf = Conductor::safeFrames;
    if (PlayState::rep) {
        // The record may come from a file, so the loop checks each entry's length and reads absent
        // numbers as 0.
        notes = PlayState::rep->replay.get("songNotes");
        judgements = PlayState::rep->replay.get("songJudgements");
        sf = PlayState::rep->replay.sf();
    }
    // Negated as a double: the safe zone of a damaged record can be the lowest int.
    const double missMarker = -double(ReplayData::safeZoneMs(sf));
    double sum = 0;
    for (size_t i = 0; i < notes.size(); ++i) {
        const engine::Value& entry = notes[i];
        const double time = entry.size() > 0 ? entry[size_t(0)].toFloat() : 0;
        const double offset = entry.size() > 3 ? entry[size_t(3)].toFloat() : 0;
        const engine::Value& judged = judgements[i];
        std::optional<std::string> judge;
        if (!judged.isNull()) {
            judge = judged.toString();
        }
        // Misses are stored at the negative safe zone, -166 for 10 frames, which is a marker and
        // not a timing. They add nothing to the sum but still count in the divisor: offsets 12,
        // -166 and 30 give 42 / 3 = 14.
        if (offset != missMarker) {
            sum += offset;
        }
        // Sustain pieces are kept off the graph, though their offsets have already gone into the
        // sum.
        const bool sustainPiece = entry.size() > 1 && entry[size_t(1)].toFloat() == -1;
        if (!sustainPiece) {
            graph->addToHistory(offset, judge, time);
        }
    }
    graph->update();
    // Without note entries there is nothing to average: the mean shows 0.
    if (notes.size() > 0) {
        stats.mean = HelperFunctions::truncateFloat(sum / double(notes.size()), 2);
    }
    return stats;
}

void ResultsScreen::create() {
    const int w = engine::G::width();
    const int h = engine::G::height();
    background = std::make_shared<engine::Sprite>(0, 0);
    background->makeGraphic(w, h, engine::Color(0xFF000000));
    background->scrollFactor = {0, 0};
    add(background);

    // When the results are already flagged as showing, no music is started here and `music` is
    // left as it was; leave() allows for null.
    if (!PlayState::inResults) {
        music = intermission_music::start();
    }
    background->setAlpha(0);

    text = outlinedText(20, -55, "Song Cleared!", 34, 4);
    if (PlayState::isStoryMode) {
        text->setText("Week Cleared!");
    }
    add(text);

    comboText = outlinedText(20, -75, resultsText(), 28, 4);
    add(comboText);
    // Starts below the bottom edge, like the settings line further down, so that slideIn() can
    // bring it up into view.
    contText = outlinedText(
        w - 475, h + 50,
        std::string("Press ") + (KeyBinds::gamepad ? "A" : "ENTER") + " to continue.", 28, 4);
    add(contText);

    anotherBackground = std::make_shared<engine::Sprite>(w - 500, 45);
    anotherBackground->makeGraphic(450, 240, engine::Color(0xFF000000));
    anotherBackground->scrollFactor = {0, 0};
    anotherBackground->setAlpha(0);
    add(anotherBackground);

    graph = std::make_shared<HitGraph>(w - 500, 45, 495, 240);
    graph->alpha = 0;
    graphSprite = std::make_shared<OFLSprite>(w - 510, 45, 460, 240, graph);
    graphSprite->scrollFactor = {0, 0};
    graphSprite->setAlpha(0);
    add(graphSprite);

    // Runs after the graph is made, because it adds the notes to it, and before the settings line,
    // which prints its result.
    const Statistics stats = computeStatistics();
    settingsText = outlinedText(20, h + 50, statisticsText(stats), 16, 2);
    add(settingsText);

    slideIn();
    song_exits::onTopCamera(*this);
}

void ResultsScreen::slideIn() {
    const int h = engine::G::height();
    using engine::Tween;
    Tween::tween(background, {{"alpha", 0.5}}, 0.5);
    const engine::TweenOptions expo{.ease = engine::Ease::expoInOut};
    Tween::tween(text, {{"y", 20}}, 0.5, expo);
    Tween::tween(comboText, {{"y", 145}}, 0.5, expo);
    Tween::tween(contText, {{"y", h - 45}}, 0.5, expo);
    Tween::tween(settingsText, {{"y", h - 35}}, 0.5, expo);
    // Weak pointers keep the tween's callback from holding the graph and its sprite alive; once
    // either is gone, its step is skipped.
    std::weak_ptr<HitGraph> weakGraph = graph;
    std::weak_ptr<OFLSprite> weakSprite = graphSprite;
    // The panel stops at 0.6, while the graph and its sprite follow the tween's progress instead
    // of the panel's alpha.
    Tween::tween(anotherBackground, {{"alpha", 0.6}}, 0.5,
                 {.onUpdate = [weakGraph, weakSprite](engine::Tween& t) {
                     if (auto g = weakGraph.lock()) {
                         g->alpha = t.percent();
                     }
                     if (auto s = weakSprite.lock()) {
                         s->setAlpha(t.percent());
                     }
                 }});
}

void ResultsScreen::leave(bool replaySong, bool savesScore) {
    if (music) {
        music->fadeOut(0.3);
    }
    // Ends the playback on every way out, before the next state is requested. update() therefore
    // copies `loadRep` before calling this method.
    PlayState::endReplayPlayback();
    // The key is made from the song's name, so nothing is saved without a chart. Score and rank
    // are read from the live instance and have to be stored before clean() below.
    if (savesScore && PlayState::SONG) {
        const std::string key = PlayState::scoreKey(PlayState::SONG->song);
        Highscore::saveScore(key, songScore(), PlayState::storyDifficulty);
        Highscore::saveCombo(key, Ratings::GenerateLetterRank(songAccuracy()),
                             PlayState::storyDifficulty);
    }
    if (replaySong) {
        // Cleared before the retry is built, so a song replayed from a week is played outside
        // story mode.
        PlayState::isStoryMode = false;
        engine::G::switchState(song_exits::retrySong(false));
    } else if (PlayState::isStoryMode) {
        // Only the return from a week starts the menu theme here, with the conductor's tempo set
        // to go with it.
        engine::G::sound().playMusic(Paths::musicPath("menuTheme"));
        Conductor::changeBPM(102);
        engine::G::switchState(session_links::makeMainMenuState());
    } else {
        engine::G::switchState(session_links::makeFreeplayState());
    }
    // Comes last because songScore() and songAccuracy() above still read the instance.
    if (PlayState::instance) {
        PlayState::instance->clean();
    }
}

void ResultsScreen::update(double elapsed) {
    intermission_music::raise(music.get(), elapsed);
    // A played-back replay is no personal best, whichever way the screen is left.
    const bool playedBack = PlayState::loadRep;
    // Alt+Enter toggles full screen; it does not continue.
    if (MusicBeatCounters::playerControls()._accept->check() &&
        !engine::G::keys().pressed(engine::Key::ALT)) {
        // The score is saved unless a replay was being played back.
        leave(false, !playedBack);
    }
    // Matches resultsText(), which leaves out the F1 line during a playback.
    if (engine::G::keys().justPressed(engine::Key::F1) && !playedBack) {
        leave(true, true);
    }
    engine::SubState::update(elapsed);
}
