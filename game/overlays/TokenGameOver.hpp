#pragma once

#include "game/overlays/FrameCues.hpp"
#include "game/shell/MusicBeatSubstate.hpp"

#include <memory>
#include <string>

namespace engine {
class Sprite;
class TypeText;
} // namespace engine

// What the battle and dialogue game-over screens share: the player's token breaking with two
// cracks, a typed line in the casual font, retrying with a jingle once allowed, and back to the
// menu at any time. Each cue frame of the break runs its cue once, when the animation moves onto
// it; what the broken token leads to is the screen's own.
class TokenGameOver : public MusicBeatSubstate {
public:
    // The frames of the break that carry cues.
    static constexpr int firstCrack = 9;
    static constexpr int secondCrack = 36;
    static constexpr int broken = 74;

    std::shared_ptr<engine::TypeText> lol;
    std::string tauntText;
    // The token and its break animation "lmfao".
    std::shared_ptr<engine::Sprite> hero;
    // Retry is allowed.
    bool startVibin = false;
    // The retry has started.
    bool isEnding = false;

    void update(double elapsed) override;
    void beatHit() override {}
    // The music stops, the jingle plays, then the fade and the same chart again; once.
    void startRetry();

protected:
    // The token at (tokenX, tokenY), mirrored; the song clock at 0 and 100 beats a minute, the
    // game camera still at the origin.
    TokenGameOver(double tokenX, double tokenY);

    // A typed line centred on the screen, then moved by (dx, dy), with its voice. Nothing shows
    // until it is started.
    static std::shared_ptr<engine::TypeText> makeLine(const std::string& text, double dx,
                                                      double dy);
    // The break has reached its last cue frame.
    virtual void onBroken() = 0;

private:
    FrameCues cues_;
};
