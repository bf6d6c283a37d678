/*
 * Keeps the camera on whoever sings the current section, rebuilds the list of notes the player can
 * hit, and lets pal cheer on chosen beats. followSection is the entry point and calls cheerOnBeat
 * itself. It reads currentSection without a check, so the caller must have set it. The script is
 * told whose turn it is, and its offsets are read just before the camera target moves.
 */
#include "game/gameplay/PlayState.hpp"

#include "engine/util/math.hpp"
#include "game/actors/Character.hpp"
#include "game/actors/Hero.hpp"
#include "game/actors/Note.hpp"
#include "game/actors/Stage.hpp"
#include "game/shell/SectionData.hpp"

#include <string>

namespace {

// A cheer falls on beats where inRange holds and beat % period equals phase.
struct CheerRule {
    const char* song;
    bool (*inRange)(int beat);
    int period;
    int phase;
};

// Excluded beats are ones that would otherwise match. For "Cider" the cheers fall on 15, 23, 31
// and so on, and 111 would be next in line after 103, since 111 % 8 is 7.
const CheerRule cheerRules[] = {
    {"Blasted", [](int b) { return b > 30 && b < 190 && !(b > 89 && b < 129); }, 4, 2},
    {"Hopscotch", [](int b) { return b > 5 && b < 130; }, 8, 7},
    {"Toffee", [](int b) { return b < 65 || (b > 130 && b < 145); }, 16, 15},
    {"Cider", [](int b) { return b > 10 && b < 220 && b != 111; }, 8, 7},
    {"Metro Nice", [](int b) { return b < 250 && b != 184 && b != 216; }, 16, 8},
};

} // namespace

void PlayState::followSection() {
    closestNotes.clear();
    if (notes) {
        // Read-only, so the members are walked in place rather than through a copy.
        for (const auto& note : notes->members()) {
            // Keeps notes that are alive, belong to the player, are inside the hit window and have
            // not been hit yet.
            if (note && note->exists && note->alive && !note->destroyed() && note->canBeHit &&
                note->mustPress && !note->wasGoodHit) {
                closestNotes.push_back(note);
            }
        }
    }
    sortByStrumDifference(closestNotes);

    cheerOnBeat();
    if (luaModchart) {
        scriptSetVar("mustHit", engine::Value(currentSection->mustHitSection));
    }
    if (!camFollow) {
        return;
    }
    const bool skirmish = songLowercase == "skirmish";
    const std::string stage = ::PlayState::Stage ? ::PlayState::Stage->curStage : std::string();

    // The x test skips the work when the target already stands at the default spot. Script offsets
    // or a stage with its own x keep the test true, so the block then runs again on each call.
    // "skirmish" never moves the target to the default spot but still tells the script about the
    // turn.
    if (!currentSection->mustHitSection && rival &&
        (skirmish || camFollow->x != rival->getMidpoint().x + 150)) {
        const auto [offsetX, offsetY] = scriptFollowOffsets();
        const auto mid = rival->getMidpoint();
        if (!skirmish) {
            camFollow->setPosition(mid.x + 150 + offsetX, mid.y - 100 + offsetY);
        }
        scriptCall("playerTwoTurn", {});
        // Assigns rather than adds, so on these stages the script offsets are replaced.
        if (stage == "sidehell" || stage == "sidewalk") {
            camFollow->y = mid.y + 10;
            camFollow->x = mid.x + 260;
        }
        // This adds to the position set above. On "sidehell" the result is x = 2 * mid.x + 380 and
        // y = 2 * mid.y - 770, so it depends on the assignments having run first.
        if (rival->curCharacter == "qorcrazy") {
            camFollow->y += mid.y - 780;
            camFollow->x += mid.x + 120;
        }
    }

    if (currentSection->mustHitSection && hero &&
        (skirmish || camFollow->x != hero->getMidpoint().x - 100)) {
        const auto [offsetX, offsetY] = scriptFollowOffsets();
        const auto mid = hero->getMidpoint();
        if (!skirmish) {
            camFollow->setPosition(mid.x - 100 + offsetX, mid.y - 100 + offsetY);
        }
        scriptCall("playerOneTurn", {});
        // Some stages replace only one axis. "cruiser" keeps the y set above, and "market" keeps
        // the x.
        if (stage == "cruiser") {
            camFollow->x = mid.x - 300;
        } else if (stage == "market") {
            camFollow->y = mid.y - 200;
        } else if (stage == "academy") {
            camFollow->x = mid.x - 200;
            camFollow->y = mid.y - 200;
        } else if (stage == "sidehell" || stage == "sidewalk") {
            camFollow->x = mid.x - 300;
            camFollow->y = mid.y - 250;
        }
    }
}

void PlayState::cheerOnBeat() {
    if (!allowedToHeadbang || !pal) {
        return;
    }
    // A cheer may interrupt only the idle dances, so other animations of pal play to their end.
    const std::string& dance = pal->animation().name();
    if (dance != "danceLeft" && dance != "danceRight" && dance != "idle") {
        return;
    }
    for (const auto& rule : cheerRules) {
        if (curSong != rule.song || !rule.inRange(curBeat)) {
            continue;
        }
        // This can run many times within one beat. The flag lets the cheer start once, and the
        // next beat that does not match clears it.
        if (curBeat % rule.period == rule.phase) {
            if (!triggeredAlready) {
                pal->playAnim("cheer");
                triggeredAlready = true;
            }
        } else {
            triggeredAlready = false;
        }
    }
}
