/*
 * Turns a table row into a working sprite and keeps it moving. Construction loads the frames, adds
 * the animations, runs the row's early steps, reads the offsets, runs the closing steps, then
 * dances once and, for a player, mirrors the result. Later pose changes made here go through
 * playAnim, which keeps the drawing offset in step with the animation. The danced flag links
 * singing and dancing, while update() counts singing time and sends a non-hero character back to
 * dance().
 */
#include "game/actors/Character.hpp"

#include "game/actors/CharacterAtlas.hpp"
#include "game/actors/CharacterOffsets.hpp"
#include "game/shell/Conductor.hpp"
#include "game/shell/CoolUtil.hpp"

#include "engine/assets/assets.hpp"
#include "engine/save/save.hpp"
#include "engine/util/log.hpp"
#include "engine/util/str.hpp"

#include <algorithm>
#include <utility>

using engine::str::endsWith;
using engine::str::startsWith;

namespace {

const std::string defaultLibrary = "shared";

} // namespace

Character::Character(double x, double y, std::optional<std::string> character, bool isPlayer)
    : engine::Sprite(x, y), isPlayer(isPlayer), curCharacter(character.value_or("hero")) {
    antialiasing = engine::G::save().data()["antialiasing"].toBool();

    row_ = CharacterTable::find(curCharacter);
    if (row_) {
        runRow();
    } else {
        engine::logWarn("Character \"" + curCharacter +
                        "\" is not in the character table; it has no frames or animations");
        // dance() and update() read row_ without a null check, so an unknown name still needs a
        // row to point at.
        row_ = &CharacterTable::fallback();
    }

    dance();

    if (isPlayer && numFrames() > 0) {
        faceThePlayer();
    }
}

void Character::runRow() {
    if (row_->noteSkin) {
        noteSkin = *row_->noteSkin;
    }
    setFrames(CharacterAtlas::load(curCharacter, row_->atlasKey, row_->atlasKind));
    addAnimations();
    runSteps(row_->beforeOffsets);
    // Closing steps play through playAnim, which looks up animOffsets, so the file has to be read
    // before them.
    loadOffsetFile(curCharacter, defaultLibrary);
    runSteps(row_->closing);
}

void Character::addAnimations() {
    const bool haveFrames = numFrames() > 0;
    for (const CharacterAnim& a : row_->animations) {
        if (!a.addedFor(isPlayer)) {
            continue;
        }
        engine::Animation* added =
            a.byIndices ? animation().addByIndices(a.name, a.prefix, a.indices, "", a.fps, a.looped)
                        : animation().addByPrefix(a.name, a.prefix, a.fps, a.looped);
        // Without frames the atlas loader has already said why.
        if (!added && haveFrames) {
            engine::logWarn("Character \"" + curCharacter + "\": atlas \"" + row_->atlasKey +
                            "\" has no frames for \"" + a.prefix + "\"; no animation \"" + a.name +
                            "\"");
        }
    }
}

void Character::runSteps(const std::vector<CharacterStep>& steps) {
    using Kind = CharacterStep::Kind;
    for (const CharacterStep& step : steps) {
        switch (step.kind) {
        case Kind::Play:
            playAnim(step.anim);
            break;
        case Kind::StartOnController:
            animation().play(step.anim);
            break;
        case Kind::Size:
            // Scales the current width, so the result depends on the steps run earlier; the
            // product is cut to a whole number.
            setGraphicSize(static_cast<int>(step.factor * width));
            break;
        case Kind::Hitbox:
            updateHitbox();
            break;
        case Kind::Flip:
            flipX = true;
            break;
        case Kind::SmoothingOff:
            antialiasing = false;
            break;
        case Kind::ShrinkWidth:
            width -= step.factor;
            break;
        case Kind::ShrinkHeight:
            height -= step.factor;
            break;
        }
    }
}

// The player stands on the other side: mirrored, and (except the hero sheets, drawn facing
// that way) with left and right poses exchanged so a left note still points left.
void Character::faceThePlayer() {
    // Toggled, not set: a row whose closing steps include Flip has flipX true already and ends up
    // unmirrored as the player.
    flipX = !flipX;
    if (startsWith(curCharacter, "hero")) {
        return;
    }
    swapFrames("singRIGHT", "singLEFT");
    if (animation().exists("singRIGHTmiss")) {
        swapFrames("singRIGHTmiss", "singLEFTmiss");
    }
}

// Only the frame lists move; names, rates, loop flags and offsets stay. A pair with a missing
// side is left alone (several dancers have no sing poses at all).
void Character::swapFrames(const std::string& a, const std::string& b) {
    engine::Animation* first = animation().getByName(a);
    engine::Animation* second = animation().getByName(b);
    if (first && second) {
        std::swap(first->frames, second->frames);
    }
}

void Character::playAnim(std::string name, bool force, bool reversed, int frame) {
    if (endsWith(name, "alt") && !animation().exists(name)) {
        // "singUP-alt" becomes "singUP": everything from the first hyphen on is dropped, and the
        // offset lookup below uses the shortened name too.
        name = name.substr(0, name.find('-'));
    }
    animation().play(name, force, reversed, frame);

    auto it = animOffsets.find(name);
    if (it != animOffsets.end()) {
        offset.set(it->second[0], it->second[1]);
    } else {
        // Clears the previous pose's offset, which would otherwise shift this one.
        offset.set(0, 0);
    }

    if (row_->singSteersDance) {
        if (name == "singLEFT") {
            // danceStep flips the flag before choosing, so true here makes the next step
            // "danceLeft".
            danced = true;
        } else if (name == "singRIGHT") {
            danced = false;
        } else if (name == "singUP" || name == "singDOWN") {
            danced = !danced;
        }
    }
}

void Character::dance(bool forced, bool alt) {
    if (debugMode) {
        return;
    }
    switch (row_->dance) {
    case DanceStyle::TwoSidedUnlessHair:
        danceStep(true);
        return;
    case DanceStyle::TwoSided:
        danceStep(false);
        return;
    case DanceStyle::Idle:
        break;
    }
    // A special pose plays out unless the caller insists; other poses (sing poses included)
    // give way to the idle.
    const std::vector<std::string>& poses = row_->uninterruptedPoses;
    // Nothing playing counts as unfinished, but its name "" is not among the listed poses, so the
    // idle still starts.
    if (!forced && !currentAnimFinished() &&
        std::find(poses.begin(), poses.end(), currentAnimName()) != poses.end()) {
        return;
    }
    playAnim(alt && animation().exists("idle-alt") ? "idle-alt" : "idle", forced);
}

void Character::danceStep(bool unlessHair) {
    // Returns before the flip, so the sway resumes on the side it was due.
    if (unlessHair && startsWith(currentAnimName(), "hair")) {
        return;
    }
    danced = !danced;
    playAnim(danced ? "danceRight" : "danceLeft");
}

void Character::addOffset(const std::string& name, double x, double y) {
    animOffsets[name] = {x, y};
}

void Character::loadOffsetFile(const std::string& character, std::optional<std::string> library) {
    const std::string id = CharacterOffsets::path(character, library.value_or(defaultLibrary));
    if (!engine::Assets::exists(id, engine::AssetType::Text)) {
        engine::logWarn("Character \"" + character + "\": no offsets file " + id +
                        "; its animations are drawn without offsets");
        return;
    }
    for (const CharacterOffset& o : CharacterOffsets::parse(CoolUtil::coolTextFile(id))) {
        addOffset(o.name, o.x, o.y);
    }
}

bool Character::currentAnimFinished() const {
    const engine::Animation* current = animation().curAnim();
    return current && current->finished;
}

void Character::update(double elapsed) {
    // Names starting with "hero" are left out: this class neither advances their holdTimer nor
    // returns them to dance() by itself.
    if (!startsWith(curCharacter, "hero")) {
        if (startsWith(currentAnimName(), "sing")) {
            holdTimer += elapsed;
        }
        // holdTimer is in seconds and the 0.001 converts from milliseconds: at a stepCrochet of
        // 150 and holdSteps of 6.1 the limit is 150 * 6.1 * 0.001 = 0.915 seconds.
        if (holdTimer >= Conductor::stepCrochet * row_->holdSteps * 0.001) {
            dance();
            holdTimer = 0;
        }
    }
    // danceStep leaves hair poses alone, so the end of "hairFall" is picked up here; without this,
    // dance() could not move on from it.
    if (row_->singSteersDance && currentAnimName() == "hairFall" && currentAnimFinished()) {
        playAnim("danceRight");
    }
    engine::Sprite::update(elapsed);
}
