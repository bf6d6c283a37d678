/*
 * Runs everything that happens on a song beat, with beatHit as the entry point. Attacks, song
 * events and note sorting come first, then the script hook, so values a script changes there
 * already count for the dances of the same beat. The rival, the camera and the icons follow; the
 * singers and stage props react only while a section is current and the song is not ending. The
 * helpers share curBeat, and both dance routines use idleBeat and idleToBeat to decide who moves.
 */
#include "game/gameplay/PlayState.hpp"

#include "engine/save/save.hpp"
#include "engine/scene/camera.hpp"
#include "engine/scene/g.hpp"
#include "engine/scene/sort.hpp"
#include "engine/util/math.hpp"
#include "engine/util/str.hpp"
#include "game/actors/Character.hpp"
#include "game/actors/HealthIcon.hpp"
#include "game/actors/Hero.hpp"
#include "game/actors/Note.hpp"
#include "game/actors/WiggleEffect.hpp"
#include "game/modcharts/ModchartState.hpp"
#include "game/shell/Conductor.hpp"
#include "game/shell/PlayStateChangeables.hpp"
#include "game/shell/SectionData.hpp"
#include "game/shell/SongData.hpp"

namespace {

// From this tempo on the camera does not pulse and the icons barely grow.
constexpr double kFastBpm = 340;
// Tested before a pulse is added, so the game zoom can end just under 1.365.
constexpr double kMaxPulsedZoom = 1.35;
constexpr double kGameZoomPulse = 0.015;
constexpr double kHudZoomPulse = 0.03;
constexpr int kIconGrowth = 30;
constexpr int kFastIconGrowth = 4;

bool singing(const Character& character) {
    return engine::str::startsWith(character.animation().name(), "sing");
}

// A modulo that treats a zero divisor (a script can set one) as never matching.
bool every(int32_t beat, int32_t period) {
    // The zero test must come first, because an integer modulo by zero is undefined. Beat 0
    // matches any nonzero period.
    return period != 0 && beat % period == 0;
}

void pulseZoom(engine::Camera* hud) {
    engine::G::camera()->zoom += kGameZoomPulse;
    if (hud) {
        hud->zoom += kHudZoomPulse;
    }
}

// Growth is added to the current width, so beats pile up unless the width is brought back in
// between. A width of 150 asks for 180 at normal tempo and 154 at a fast one.
void growIcon(HealthIcon* icon, int growth) {
    if (icon) {
        icon->setGraphicSize(engine::math::toInt(icon->width + growth));
        icon->updateHitbox();
    }
}

} // namespace

void PlayState::beatHit() {
    MusicBeatState::beatHit();

    spawnArrowAttack();
    runSongBeats();
    bopOnlookers();

    if (generatedMusic && notes) {
        notes->sort(engine::sortByY<Note, Note>, PlayStateChangeables::useDownscroll
                                                     ? engine::SortOrder::ASCENDING
                                                     : engine::SortOrder::DESCENDING);
    }
    if (executeModchart && luaModchart) {
        luaModchart->executeState("beatHit", {engine::Value(curBeat)});
    }

    opponentBeat();
    if (wiggle) {
        wiggle->update(Conductor::crochet);
    }
    zoomOnBeat();
    growIcon(iconP1.get(), Conductor::bpm < kFastBpm ? kIconGrowth : kFastIconGrowth);
    growIcon(iconP2.get(), Conductor::bpm < kFastBpm ? kIconGrowth : kFastIconGrowth);

    // singersBeat reads currentSection without a check, so this return has to stay ahead of it.
    if (endingSong || !currentSection) {
        return;
    }
    singersBeat();
    stagePropsBeat();
}

void PlayState::opponentBeat() {
    if (!rival) {
        return;
    }
    // This branch handles "pal" for this song, and the general rule below leaves that character
    // out, so it is not set dancing twice on one beat.
    if (curSong == "Warmup-remix" && rival->curCharacter == "pal" && currentSection) {
        if (currentSection->mustHitSection) {
            rival->dance();
        } else {
            // Beats 4 and 5 lean left, 6 and 7 lean right.
            const bool left = curBeat == 73 || curBeat % 4 == 0 || curBeat % 4 == 1;
            rival->playAnim(left ? "danceLeft" : "danceRight", true);
        }
    }
    // A singing animation is never cut off here. With idleBeat 2 the rival dances on even beats;
    // with idleToBeat off, or as "imps", on every beat.
    if (currentSection && !singing(*rival) && rival->curCharacter != "pal" &&
        (every(curBeat, idleBeat) || !idleToBeat || rival->curCharacter == "imps")) {
        rival->dance(idleToBeat, currentSection->CPUAltAnim);
    }
}

void PlayState::zoomOnBeat() {
    if (!engine::G::save().data()["camzoom"].toBool() || Conductor::bpm >= kFastBpm) {
        return;
    }
    // This stretch pulses on every beat, in addition to the regular pulse below. Beat 168 divides
    // by 4, so it can get both, adding 0.03 to the game zoom, as long as the limit is not reached
    // in between.
    if (engine::str::toLowerCase(curSong) == "matron" && curBeat >= 168 && curBeat <= 199 &&
        camZooming && engine::G::camera()->zoom < kMaxPulsedZoom) {
        pulseZoom(camHUD.get());
    }
    if (camZooming && engine::G::camera()->zoom < kMaxPulsedZoom && curBeat % 4 == 0) {
        pulseZoom(camHUD.get());
    }
}

void PlayState::singersBeat() {
    if (pal && every(curBeat, palSpeed)) {
        pal->dance();
    }
    if (hero && !singing(*hero) && (every(curBeat, idleBeat) || !idleToBeat)) {
        // The alternate idle needs both the section's flag and an animation of that name;
        // otherwise the plain idle plays.
        const bool alt = currentSection->playerAltAnim && hero->animation().exists("idle-alt");
        hero->playAnim(alt ? "idle-alt" : "idle", idleToBeat);
    }
    // Beats 7, 15, 23 and so on. It comes after the idle above so that the forced "hey" wins when
    // both fall on one beat.
    if (hero && curBeat % 8 == 7 && curSong == "Hopscotch") {
        hero->playAnim("hey", true);
    }
    // Within this range only beats 31 and 47 leave 15 when divided by 16.
    if (hero && rival && curBeat % 16 == 15 && SONG && SONG->song == "Warmup-remix" &&
        rival->curCharacter == "pal" && curBeat >= 17 && curBeat <= 47) {
        hero->playAnim("hey", true);
        rival->playAnim("cheer", true);
    }
}
