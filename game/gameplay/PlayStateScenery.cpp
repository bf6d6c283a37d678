/*
 * Builds the sprites that belong to particular songs and stores them in the session's own fields
 * for later animation. The order of the add calls is the drawing order, so the crowd is built in
 * two passes with the singers between them. buildSongScenery chooses by song title and relies on
 * hero and rival already existing. Several sprites start with alpha 0 and stay hidden until other
 * code raises it.
 */
#include "game/gameplay/PlayState.hpp"

#include "engine/save/save.hpp"
#include "engine/scene/camera.hpp"
#include "engine/scene/g.hpp"
#include "engine/scene/sprite.hpp"
#include "engine/text/text.hpp"
#include "game/actors/Character.hpp"
#include "game/actors/CharacterAtlas.hpp"
#include "game/actors/Hero.hpp"
#include "game/shell/Paths.hpp"
#include "game/shell/SongData.hpp"

#include <string>

namespace {

// A crowd atlas of the "sidewalk" folder with its one idle animation.
struct Onlooker {
    std::string_view song;
    // A pointer to a PlayState member, so a constant table row can name the field that receives
    // its sprite. It is applied to a live session with session.*row.field.
    PlayState::SpritePtr PlayState::*field;
    double x;
    double y;
    const char* atlas;
    const char* prefix;
    // Drawn behind the singers (built before them).
    bool behindSingers;
};

// In build order, which is the drawing order.
const Onlooker kOnlookers[] = {
    {"volatile", &PlayState::ex1Boppers, -540, -50, "Crowd Less Left Background",
     "Crowd Less People LEFT Background", true},
    {"volatile", &PlayState::ex2Boppers, 1070, 220, "Crowd Less Right Background",
     "Crowd Less People RIGHT Background", true},
    {"volatile", &PlayState::ex4Boppers, 1300, 260, "Crowd Less Right Main Ground",
     "Crowd Less People RIGHT Main Ground", true},
    {"volatile", &PlayState::ex5Boppers, -860, 360, "Crowd Less Left Main Ground",
     "Crowd Less People LEFT Main Ground", true},
    {"volatile", &PlayState::ex3Boppers, -690, 510, "Crowd Less Left Forground",
     "Crowd Less People LEFT Forground", true},
    {"volatile", &PlayState::ex6Boppers, 1230, 540, "Crowd Less Right Forground",
     "Crowd Less People RIGHT Forground", true},
    {"xbeat", &PlayState::xbeat1Boppers, -540, -60, "Crowd Left Background",
     "Crowd LEFT Background", true},
    {"xbeat", &PlayState::xbeat2Boppers, 880, 40, "Crowd Right Background",
     "Crowd RIGHT Background", true},
    {"xbeat", &PlayState::xbeat4Boppers, 1200, 260, "Crowd Right Mainground",
     "Crowd RIGHT Mainground", false},
    {"xbeat", &PlayState::xbeat5Boppers, -860, 360, "Crowd Left Main Ground",
     "Crowd LEFT Main Ground", false},
    {"xbeat", &PlayState::xbeat3Boppers, -780, 580, "Crowd Left Forground", "Crowd LEFT Forground",
     false},
    {"xbeat", &PlayState::xbeat6Boppers, 1180, 540, "Crowd Right Forground",
     "Crowd RIGHT Forground", false},
};

constexpr int kFramesPerSecond = 24;

bool savedAntialiasing() {
    return engine::G::save().data()["antialiasing"].toBool();
}

std::shared_ptr<engine::Sprite> imageSprite(double x, double y, const std::string& key,
                                            Paths::Library library = std::nullopt) {
    auto sprite = std::make_shared<engine::Sprite>(x, y);
    sprite->loadGraphic(Paths::imagePath(key, library));
    return sprite;
}

// The crowd rows of one song on one side of the singers, in table order.
void buildOnlookers(PlayState& session, const std::string& song, bool behindSingers) {
    const bool smooth = savedAntialiasing();
    for (const Onlooker& row : kOnlookers) {
        // Both tests must hold. For "xbeat", passing true builds the two background rows and
        // passing false builds the other four.
        if (row.song != song || row.behindSingers != behindSingers) {
            continue;
        }
        auto sprite = std::make_shared<engine::Sprite>(row.x, row.y);
        sprite->setFrames(Paths::sparrowFrames(std::string("sidewalk/") + row.atlas));
        sprite->animation().addByPrefix("idle", row.prefix, kFramesPerSecond, false);
        sprite->antialiasing = smooth;
        sprite->updateHitbox();
        session.add(sprite);
        // The session field shares ownership with the scene, so the sprite can still be reached by
        // name after it is added.
        session.*row.field = sprite;
    }
}

} // namespace

void PlayState::buildIronWillBackdrop() {
    if (songLowercase != "iron-will") {
        return;
    }
    redthing = imageSprite(-640, -300, "sidewalk/bg2");
    redthing->antialiasing = true;
    // An inactive sprite is still drawn but skips its own update. The tweens that pulse its alpha
    // run apart from that update.
    redthing->active = false;
    redthing->scale = {1.1, 1.1};
    add(redthing);
}

// Positions are read from hero and rival once, here, so both singers should be built first.
// Nothing here makes the two sprites follow a later move. Without a singer the sprite is placed at
// 0, 0.
void PlayState::buildShieldAndTnt() {
    const double heroX = hero ? hero->x : 0;
    const double heroY = hero ? hero->y : 0;
    heroShield = std::make_shared<engine::Sprite>(heroX, heroY);
    heroShield->setFrames(CharacterAtlas::load("heroShield", "HERO", AtlasKind::Sparrow));
    heroShield->animation().addByPrefix("def", "HERO DOWN SHIELD", kFramesPerSecond, false);
    // "def" and "damn" use the same frames under two names, so changing the prefix of one does not
    // change the other.
    heroShield->animation().addByPrefix("damn", "HERO DOWN SHIELD", kFramesPerSecond, false);
    heroShield->animation().addByPrefix("atk", "hero pre attack", kFramesPerSecond, false);
    heroShield->setAlpha(0);
    heroShield->offset = {-45, -28};
    // Gives the hidden sprite a current animation, so a valid frame is ready when its alpha is
    // raised.
    heroShield->animation().play("damn");
    add(heroShield);

    const double rivalX = rival ? rival->x : 0;
    const double rivalY = rival ? rival->y : 0;
    qortnt = std::make_shared<engine::Sprite>(rivalX, rivalY);
    qortnt->setFrames(CharacterAtlas::load("qortnt", "Quorvane", AtlasKind::Sparrow));
    qortnt->animation().addByPrefix("tnt", "quorvane tnt", 27, false);
    qortnt->setAlpha(0);
    qortnt->animation().play("tnt");
    qortnt->offset = {-61, 108};
    add(qortnt);
}

void PlayState::buildSongScenery() {
    // The exact title is compared here, not songLowercase, so letter case matters.
    const std::string title = SONG ? SONG->song : "";
    if (title == "volatile") {
        // The 235 pixel shift stands in for centring, since the position is set before the final
        // font size. On a screen 1280 wide, x becomes 405.
        tntLabel =
            std::make_shared<engine::Text>(engine::G::width() * 0.5 - 235, 50, 0, "SPAM SPACE", 20);
        tntLabel->setFormat(Paths::fontPath("retro.ttf"), 50, engine::Color::WHITE, "center",
                            engine::BorderStyle::Outline, engine::Color::BLACK);
        add(tntLabel);
        tntLabel->setAlpha(0);
        buildOnlookers(*this, title, true);
    } else if (title == "xbeat") {
        // buildStage leaves the emitters, singers, shield and tnt out for this title, so they are
        // added here instead. The order gives back rows, emitters, hero, rival, shield and tnt,
        // then the front rows over them all. Adding the singers in buildStage as well would put
        // them in the scene twice.
        buildOnlookers(*this, title, true);
        buildEffectEmitters();
        add(hero);
        add(rival);
        buildShieldAndTnt();
        buildOnlookers(*this, title, false);
    }
}

void PlayState::buildExplosion() {
    boom = std::make_shared<engine::Sprite>(10, 10);
    boom->setFrames(Paths::sparrowFrames("explosion", "shared"));
    boom->updateHitbox();
    boom->animation().addByPrefix("ka", "explosion", kFramesPerSecond, false);
    boom->animation().play("ka");
    boom->setAlpha(0);
    add(boom);
}

void PlayState::buildHeartSprite() {
    sad = imageSprite(0, 0, "her", "shared");
    if (camHUD) {
        sad->setCamera(camHUD);
    }
    // Centring comes before the shift because screenCenter sets x itself and would wipe out the
    // 300 pixels. The scale is set afterwards, so centring works with the unscaled size.
    sad->screenCenter();
    sad->setAlpha(0);
    sad->scale = {0.2, 0.2};
    sad->x += 300;
    add(sad);
}
