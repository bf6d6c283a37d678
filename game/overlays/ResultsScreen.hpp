#pragma once

#include "engine/scene/state.hpp"

#include <memory>
#include <string>

namespace engine {
class Sound;
class Sprite;
class Text;
} // namespace engine
class HitGraph;
class OFLSprite;

// The overlay after a finished song (or story week): judgement counts, score, accuracy and rank,
// a line of timing statistics and the hit graph slide in over quiet music. Accept returns to the
// menus; F1 plays the same chart again.
class ResultsScreen : public engine::SubState {
public:
    ResultsScreen();

    std::shared_ptr<engine::Sprite> background;
    std::shared_ptr<engine::Text> text;
    std::shared_ptr<engine::Sprite> anotherBackground;
    std::shared_ptr<HitGraph> graph;
    std::shared_ptr<OFLSprite> graphSprite;
    std::shared_ptr<engine::Text> comboText;
    std::shared_ptr<engine::Text> contText;
    std::shared_ptr<engine::Text> settingsText;
    // Null when the screen opened with the results flag already set.
    std::shared_ptr<engine::Sound> music;

    void create() override;
    void update(double elapsed) override;

    // The statistics of the current replay, and the graph's points (drawn once).
    struct Statistics {
        int32_t sickRatio; // rounded for display
        int32_t goodRatio;
        double mean; // ms, 2 decimals; 0 without note entries
    };
    Statistics computeStatistics();

    std::string resultsText() const;
    std::string statisticsText(const Statistics& stats) const;

private:
    static std::shared_ptr<engine::Text> outlinedText(double x, double y, std::string content,
                                                      int size, double border);
    void slideIn();
    void leave(bool replaySong, bool savesScore);
};
