#pragma once

#include "game/actors/CharacterTable.hpp"

#include "engine/scene/sprite.hpp"

#include <array>
#include <map>
#include <optional>
#include <string>

// An animated singer built from its name alone: the name picks a row of the character table,
// and an offsets file gives each animation its drawing offset. Dances on the beat and drops
// back to dancing by itself after singing for a while.
class Character : public engine::Sprite {
public:
    // No name means "hero". A name outside the table gives a character without frames or
    // animations that still takes every call.
    Character(double x, double y, std::optional<std::string> character = "hero",
              bool isPlayer = false);

    std::map<std::string, std::array<double, 2>> animOffsets;
    // Freezes dancing (and the player's own chaining).
    bool debugMode = false;
    bool isPlayer = false;
    std::string curCharacter = "hero";
    // Seconds spent singing since the last return to dancing.
    double holdTimer = 0;
    std::string noteSkin = "normal";
    // Side of a two-sided dancer: true plays "danceLeft" next, false "danceRight".
    bool danced = false;

    // "…-alt" names fall back to the plain pose when the character has no such alternative.
    void playAnim(std::string name, bool force = false, bool reversed = false, int frame = 0);
    // The beat move; `alt` asks for "idle-alt" where the character has one.
    void dance(bool forced = false, bool alt = false);
    void addOffset(const std::string& name, double x = 0, double y = 0);
    // No library means "shared". A missing file leaves the offsets as they are (logged).
    void loadOffsetFile(const std::string& character,
                        std::optional<std::string> library = std::string("shared"));

    void update(double elapsed) override;

    const CharacterRow& row() const { return *row_; }

protected:
    // The current animation's name, "" when none plays.
    const std::string& currentAnimName() const { return animation().name(); }
    bool currentAnimFinished() const;

private:
    void runRow();
    void addAnimations();
    void runSteps(const std::vector<CharacterStep>& steps);
    void faceThePlayer();
    void swapFrames(const std::string& a, const std::string& b);
    void danceStep(bool unlessHair);

    const CharacterRow* row_;
};
