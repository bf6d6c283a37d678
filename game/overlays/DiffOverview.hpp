#pragma once

#include "engine/scene/camera.hpp"
#include "engine/scene/state.hpp"
#include "engine/scene/typed_group.hpp"
#include "engine/util/color.hpp"

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

class Note;
struct SongData;

namespace engine {
class Sound;
class Sprite;
} // namespace engine

// A preview of the selected freeplay chart over the song list: the song's instrumental and
// vocals play while the player's notes of the selected difficulty scroll up to four receptors on
// a dimmed, zoomed-out HUD. Space (or the gamepad's X) fades it out; it closes once faded.
class DiffOverview : public engine::SubState {
public:
    using NoteGroup = engine::TypedGroup<Note>;
    using SpriteGroup = engine::TypedGroup<engine::Sprite>;

    // Notes enter the screen this long before they are due.
    static constexpr double lookaheadMs = 3500;
    // The clock is resynchronised to the music when they drift further apart than this.
    static constexpr double resyncMs = 20;
    // Frames after opening in which only drawing and tweens run.
    static constexpr int32_t openingFrames = 10;

    explicit DiffOverview(engine::Color bgColor = engine::Color::TRANSPARENT);
    ~DiffOverview() override;

    std::shared_ptr<SongData> SONG;
    std::shared_ptr<engine::Camera> camHUD;
    // Never added; its y is the receptor line.
    std::shared_ptr<engine::Sprite> strumLine;
    std::shared_ptr<engine::Sprite> blackBox;
    std::shared_ptr<NoteGroup> notes;
    // Not yet on screen, earliest first.
    std::deque<std::shared_ptr<Note>> unspawnNotes;
    std::shared_ptr<engine::Sound> vocals;
    int32_t currentStep = 0;
    int32_t oldStep = 0;
    int32_t frames = 0;
    bool stopInput = false;
    std::shared_ptr<std::vector<double>> handOne;
    std::shared_ptr<std::vector<double>> handTwo;

    // The four receptors; rebuilt by every create.
    static std::shared_ptr<SpriteGroup> playerStrums;

    void create() override;
    void update(double elapsed) override;
    // Takes the overview's cameras out again and silences its vocals.
    void destroy() override;

    void generateSong();
    void updateCurStep();
    void stepHit();
    void resyncVocals();
    // Starts closing: everything fades out over a second, then the overview closes.
    void quit();
    // The instrumental's end: nothing happens.
    void endSong();
    // Every note's time back to its chart time plus the saved offset.
    void offsetChange();

    // The chart the freeplay list has selected, or null.
    static std::shared_ptr<SongData> selectedChart();

private:
    void buildCameras();
    void buildReceptors();
    void fadeIn();
    void placeNotes();
    void placeNote(Note& note);
    bool closeKeyPressed() const;
    // Builds the notes of one chart entry; none for the opponent's side.
    void addChartNote(double chartTime, double offset, int32_t lane, double sustain,
                      bool playerSide);

    std::shared_ptr<engine::Camera> camGame_;
    engine::CameraVector previousDefaults_;
    bool camerasAdded_ = false;
};
