#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The characters the game knows, as data: which atlas each loads, which animations it adds and
// what it does once they are added. `Character` runs one row per construction.

enum class AtlasKind { Sparrow, Packer };

// Which builds of a character add an animation (one row faces the other way as the player).
enum class AnimSide { Both, PlayerOnly, OpponentOnly };

struct CharacterAnim {
    std::string name;
    std::string prefix;
    // Frame numbers after the prefix, in order; used when `byIndices`.
    std::vector<int> indices;
    bool byIndices = false;
    double fps = 24;
    bool looped = false;
    AnimSide side = AnimSide::Both;

    bool addedFor(bool isPlayer) const {
        return side == AnimSide::Both || (side == AnimSide::PlayerOnly) == isPlayer;
    }
};

// One closing step of a row, run after the animations (and the offsets file) are in place.
struct CharacterStep {
    enum class Kind {
        Play,              // playAnim(anim) with its offset
        StartOnController, // the controller plays `anim` directly, no offset
        Size,              // setGraphicSize(whole part of factor × width)
        Hitbox,            // updateHitbox()
        Flip,              // flipX = true
        SmoothingOff,      // antialiasing = false
        ShrinkWidth,       // width −= factor
        ShrinkHeight,      // height −= factor
    };
    Kind kind;
    std::string anim;
    double factor = 0;
};

// How `dance` moves a character on the beat.
enum class DanceStyle {
    Idle,               // "idle", or "idle-alt" when asked for and present
    TwoSided,           // alternates "danceLeft" and "danceRight"
    TwoSidedUnlessHair, // the same, but a running "hair…" pose is left alone
};

struct CharacterRow {
    std::string name;
    std::optional<std::string> noteSkin;
    std::string atlasKey;
    AtlasKind atlasKind = AtlasKind::Sparrow;
    std::vector<CharacterAnim> animations;
    // Run before the offsets file is read.
    std::vector<CharacterStep> beforeOffsets;
    std::vector<CharacterStep> closing;
    DanceStyle dance = DanceStyle::Idle;
    // Steps of singing after which the hold rule sends the character back to dancing.
    double holdSteps = 4;
    // Its sing poses choose the side of the next dance step, and a finished "hairFall" goes
    // back to "danceRight".
    bool singSteersDance = false;
    // Special poses that an idle dance step does not cut short while they run.
    std::vector<std::string> uninterruptedPoses;
};

class CharacterTable {
public:
    CharacterTable() = delete;

    // Every row, in table order.
    static const std::vector<CharacterRow>& rows();
    // The row of exactly that name (case-sensitive), or null.
    static const CharacterRow* find(std::string_view name);
    // What a name outside the table gets: no atlas, no animations, the default rules.
    static const CharacterRow& fallback();
};
