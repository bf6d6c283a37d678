#pragma once

#include <memory>
#include <string>

namespace engine {
class Sprite;
class TypeText;
} // namespace engine

// What the battle and dialogue game-over screens share: the breaking token, the typed line and
// the retry with its jingle.
namespace game_over_pieces {

// The frames of the token's break that carry cues.
constexpr int firstCrack = 9;
constexpr int secondCrack = 36;
constexpr int broken = 74;

// The token at (x, y), mirrored, with its non-looping break animation "lmfao".
std::shared_ptr<engine::Sprite> makeToken(double x, double y);
// A typed line centred on the screen, then moved by (dx, dy), in the casual font with its voice.
// Nothing shows until it is started.
std::shared_ptr<engine::TypeText> makeLine(const std::string& text, double dx, double dy);
// The song clock at 0 and 100 beats a minute, and the game camera still at the origin.
void stillClockAndCamera();
// The cracking sounds of frames 9 and 36; false for any other frame.
bool playCrack(int frame);
// The music stops, the jingle plays, then the fade and the same chart again.
void retryWithJingle();

} // namespace game_over_pieces
