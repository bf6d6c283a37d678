/*
 * Builds the heart's sprite from the shared "orbs" atlas, reading it from its files when the
 * preloaded copy is absent, then registers its two animations and starts the normal one.
 */
#include "game/gameplay/BattleToken.hpp"

#include "engine/anim/atlas_frames.hpp"
#include "engine/save/save.hpp"
#include "engine/util/log.hpp"
#include "game/shell/Paths.hpp"

BattleToken::BattleToken(double x, double y) : engine::Sprite(x, y) {
    auto frames = Paths::sparrowFrames("orbs", "shared", true);
    // This second read happens only with the cacheImages setting on.
    if (!frames && engine::G::save().data().get("cacheImages").toBool()) {
        // Not preloaded: the heart is needed all the same, so read it from its file.
        engine::warnOnce("battle-token-cache", "BattleToken: \"orbs\" was not preloaded; "
                                               "loading it from its file");
        frames = engine::AtlasFrames::fromSparrow(
            Paths::imagePath("characters/orbs", "shared"),
            Paths::getPath("images/characters/orbs.xml", engine::AssetType::Text, "shared"));
    }
    // Frames go in before the animations, because the prefixes select frames by their names in the
    // atlas.
    setFrames(frames);
    animation().addByPrefix("orb volley", "orbs in a row");
    animation().addByPrefix("ouch", "xbeat");
    animation().play("orb volley");
    flipX = true;
}
