#pragma once

#include "engine/scene/typed_group.hpp"
#include "game/shell/MusicBeatState.hpp"

#include <memory>
#include <string>
#include <vector>

class Alphabet;

namespace engine {
class Sprite;
}

// The title screen. The first visit of a run starts the menu music and plays the intro: lines of
// letters over a black cover on the steps of the music, up to the title at step 57 or the first
// accept. Accept on the title flashes, plays the confirm sound and opens the main menu.
class TitleState : public engine::StateOf<TitleState, MusicBeatState> {
public:
    // Set once the first visit has started its intro; the intro plays once per run.
    static bool initialized;

    std::shared_ptr<engine::Sprite> blackScreen;
    // The intro layer: the black cover and the intro lines.
    std::shared_ptr<engine::Group> credGroup;
    // The intro lines shown now, oldest first; never drawn itself.
    std::shared_ptr<engine::TypedGroup<Alphabet>> textGroup;
    std::shared_ptr<engine::Sprite> partnerSpr;
    // The intro pair of this visit.
    std::vector<std::string> curWacky;
    std::shared_ptr<engine::Sprite> logoBl;
    std::shared_ptr<engine::Sprite> palDance;
    std::shared_ptr<engine::Sprite> titleText;
    bool transitioning = false;
    bool skippedIntro = false;

    void update(double elapsed) override;
    void create() override;
    void stepHit() override;
    void beatHit() override;

    void startIntro();
    void skipIntro();
    // The lines of the intro text file, each split at "--".
    static std::vector<std::vector<std::string>> getIntroTexts();
    void createCoolText(const std::vector<std::string>& lines);
    void addMoreText(const std::string& text);
    void deleteCoolText();

    // The first visit keeps its intro uncovered: the screen's own transitions are chosen only
    // once the intro starts, after the in transition would have been decided.
    void startInTransition() override;

private:
    void buildScreen();
    void useDiamondTransitions();
    void confirm();
    std::shared_ptr<Alphabet> introLine(const std::string& text, int row);

    bool skipThisInTransition_ = false;
};
