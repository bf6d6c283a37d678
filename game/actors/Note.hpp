#pragma once

#include "engine/scene/sprite.hpp"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// One arrow of a chart on the playfield: a head, or one piece of a sustain (one piece per step
// of its length, the last one showing the tail). Picks its skin and animation when built and
// decides every frame whether the player may hit it.
//
// Links between notes point backwards in chart order (`prevNote`, `parent`) and hold the
// earlier note alive, as the session still reads them after it removed that note; `children`
// only observes the pieces, which the session owns.
class Note : public engine::Sprite {
public:
    static constexpr double swagWidth = 112; // lane width in pixels
    static constexpr int PURP_NOTE = 0;
    static constexpr int BLUE_NOTE = 1;
    static constexpr int GREEN_NOTE = 2;
    static constexpr int RED_NOTE = 3;

    // `preview` builds the note for the difficulty overview: its fixed skin, no offset shift.
    // A null or missing skin counts as "normal".
    Note(double strumTime, int noteData, std::shared_ptr<Note> prevNote = nullptr,
         bool sustainNote = false, bool preview = false, bool isAlt = false, double beat = 0,
         std::optional<std::string> noteSkin = std::nullopt, bool lucky = false);
    ~Note() override;

    double strumTime = 0; // never negative
    double baseStrum = 0;
    double rStrumTime = 0; // as given, negative values included
    bool luckyAnim = false;
    bool mustPress = false;
    int noteData = 0;
    int rawNoteData = 0;
    bool canBeHit = false;
    bool tooLate = false;
    bool wasGoodHit = false;
    bool modifiedByLua = false;
    double sustainLength = 0;
    bool isSustainNote = false;
    int originColor = 0;
    int luaID = 0;
    bool isAlt = false;
    int noteYOff = 0;
    double beat = 0;
    std::string noteSkin = "normal";
    std::string rating = "shit";
    double modAngle = 0;
    double localAngle = 0;
    double originAngle = 0;
    std::array<std::string, 4> dataColor = {"purple", "blue", "green", "red"};
    std::array<int, 8> quantityColor = {RED_NOTE, 2, BLUE_NOTE, 2, PURP_NOTE, 2, GREEN_NOTE, 2};
    std::array<int, 4> arrowAngles = {180, 90, 270, 0};
    bool isParent = false;
    std::shared_ptr<Note> parent;
    int spotInLine = 0;
    bool sustainActive = true;
    std::vector<std::weak_ptr<Note>> children;

    // The note built just before this one; this note itself when there was none.
    Note& prevNote() { return prev_ ? *prev_ : *this; }
    const Note& prevNote() const { return prev_ ? *prev_ : *this; }
    bool hasOwnPrevNote() const { return prev_ != nullptr; }

    // Sprite update, angle, dimming, then the hit window from the song clock.
    void update(double elapsed) override;

    // Pixels a note travels in one step at the current tempo and scroll speed.
    static double stepDistance();
    // The scroll speed in play, rounded to two decimals.
    static double roundedScrollSpeed();
    // Whether a player note is in its hit window with the song at `songPosition`; canBeHit is
    // this at the frame's position.
    bool hittableAt(double songPosition) const;

private:
    void loadSkin(bool preview);
    void loadAtlasSkin(const std::string& key, bool withLibrary, bool withStatusNotes);
    void loadPixelSkin(const std::string& stage);
    void quantise(int lane);
    void shapeSustain(bool preview);
    void playColour(int colour, const char* suffix);
    void updateHitWindow();

    std::shared_ptr<Note> prev_;
};
