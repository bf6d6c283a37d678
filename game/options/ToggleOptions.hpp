#pragma once

#include "game/options/ToggleOption.hpp"

#include <string>

// The toggles of the options menu, one class per entry, each bound to its save key.

// The scroll direction of the notes.
class DownscrollOption : public ToggleOption {
public:
    explicit DownscrollOption(std::string description)
        : ToggleOption(std::move(description), "downscroll",
                       ToggleLabel::texts("Downscroll", "Upscroll")) {}
};

// Whether a press with no note to hit counts as a miss.
class GhostTapOption : public ToggleOption {
public:
    explicit GhostTapOption(std::string description)
        : ToggleOption(std::move(description), "ghost",
                       ToggleLabel::texts("Ghost Tapping", "No Ghost Tapping")) {}
};

// Whether the reset key ends the attempt.
class ResetButtonOption : public ToggleOption {
public:
    explicit ResetButtonOption(std::string description)
        : ToggleOption(std::move(description), "resetButton", ToggleLabel::words("Reset Button ")) {
    }
};

// Whether a game over restarts the song at once.
class InstantRespawn : public ToggleOption {
public:
    explicit InstantRespawn(std::string description)
        : ToggleOption(std::move(description), "InstantRespawn",
                       ToggleLabel::words("Instant Respawn ")) {}
};

// The chart editor's grid.
class EditorRes : public ToggleOption {
public:
    explicit EditorRes(std::string description)
        : ToggleOption(std::move(description), "editorBG",
                       ToggleLabel::texts("Show Editor Grid", "Do not Show Editor Grid")) {}
};

// The camera's zoom on the beat in songs.
class CamZoomOption : public ToggleOption {
public:
    explicit CamZoomOption(std::string description)
        : ToggleOption(std::move(description), "camzoom", ToggleLabel::words("Camera Zoom ")) {}
};

// Accuracy on the score line.
class AccuracyOption : public ToggleOption {
public:
    explicit AccuracyOption(std::string description)
        : ToggleOption(std::move(description), "accuracyDisplay", ToggleLabel::words("Accuracy ")) {
    }
};

// Notes per second on the score line.
class NPSDisplayOption : public ToggleOption {
public:
    explicit NPSDisplayOption(std::string description)
        : ToggleOption(std::move(description), "npsDisplay", ToggleLabel::words("NPS Display ")) {}
};

// Flashing effects of the menus and songs.
class FlashingLightsOption : public ToggleOption {
public:
    explicit FlashingLightsOption(std::string description)
        : ToggleOption(std::move(description), "flashing", ToggleLabel::words("Flashing Lights ")) {
    }
};

// Smoothing of nearly every sprite.
class AntialiasingOption : public ToggleOption {
public:
    explicit AntialiasingOption(std::string description)
        : ToggleOption(std::move(description), "antialiasing",
                       ToggleLabel::words("Antialiasing ")) {}
};

// The sound of a missed note.
class MissSoundsOption : public ToggleOption {
public:
    explicit MissSoundsOption(std::string description)
        : ToggleOption(std::move(description), "missSounds", ToggleLabel::words("Miss Sounds ")) {}
};

// The results screen after a song.
class ScoreScreen : public ToggleOption {
public:
    explicit ScoreScreen(std::string description)
        : ToggleOption(std::move(description), "scoreScreen",
                       ToggleLabel::texts("Show Score Screen", "No Score Screen")) {}
};

// Every input on the results screen's graph.
class ShowInput : public ToggleOption {
public:
    explicit ShowInput(std::string description)
        : ToggleOption(std::move(description), "inputShow",
                       ToggleLabel::texts("Extended Score Info", "Minimalized Info")) {}
};

// Songs without characters or backgrounds.
class Optimization : public ToggleOption {
public:
    explicit Optimization(std::string description)
        : ToggleOption(std::move(description), "optimize",
                       ToggleLabel::words("Optimization ", "ON", "OFF")) {}
};

// Preloading of the character images at start-up.
class GraphicLoading : public ToggleOption {
public:
    explicit GraphicLoading(std::string description)
        : ToggleOption(std::move(description), "cacheImages",
                       ToggleLabel::texts("Preload Characters", "Do not Preload Characters")) {}
};

// The frame counter; shown or hidden at once.
class FPSOption : public ToggleOption {
public:
    explicit FPSOption(std::string description)
        : ToggleOption(std::move(description), "fps", ToggleLabel::words("FPS Counter ")) {}

protected:
    void afterToggle(bool value) override;
};

// The rainbow cycle of the frame counter's colour. Both ways the counter turns white at once;
// while the key is on, the screens' colour cycle takes over a few frames later.
class RainbowFPSOption : public ToggleOption {
public:
    explicit RainbowFPSOption(std::string description)
        : ToggleOption(std::move(description), "fpsRain", ToggleLabel::words("FPS Rainbow ")) {}

protected:
    void afterToggle(bool value) override;
};
