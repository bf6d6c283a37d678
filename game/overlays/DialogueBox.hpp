#pragma once

#include "engine/scene/sprite_group.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Sound;
class Text;
class TypeText;
} // namespace engine

// One dialogue scene over the playfield. Each line is ":speaker:text"; the box types the text,
// shows the speaker's portrait and box, and plays the scene's music. Lines whose speaker is a
// command ("bg", "bgskip", "stv", "lol", "hide") act on the scene; most of them move on by
// themselves. Accepting the last line calls finishThing once and takes the box off the screen.
//
//     auto box = std::make_shared<DialogueBox>(false, lines);
//     box->finishThing = [this] { startCountdown(); };
//     add(box);
class DialogueBox : public engine::SpriteGroup<engine::Sprite> {
public:
    using SpritePtr = std::shared_ptr<engine::Sprite>;

    // The flag has no effect. The music starts at once.
    DialogueBox(bool talkingRight, std::vector<std::string> dialogueList);

    SpritePtr boxpal;
    SpritePtr boxhero;
    SpritePtr boxqor;
    // Speaker key of the current line; none when the line has no second field.
    std::optional<std::string> curCharacter;
    // Speakers whose lines move on by themselves.
    std::vector<std::string> skip = {"stv", "lol", "hide"};
    SpritePtr background;
    // Text of the current line (the picture name of "bg" and "bgskip").
    std::string curBg;
    // Remaining lines; the first is the current one, reduced to its text once started.
    std::vector<std::string> dialogueList;
    std::shared_ptr<engine::TypeText> swagDialogue;
    // The voice clip of the last "stv" line.
    std::shared_ptr<engine::Sound> curSound;
    std::shared_ptr<engine::Text> dropText;
    // Called once, when the last line is accepted.
    std::function<void()> finishThing;
    SpritePtr portraitLeft;
    SpritePtr portraitRight;
    SpritePtr portraitMid;
    SpritePtr bgFade;
    // The scene's music.
    std::shared_ptr<engine::Sound> sound;
    // Portraits of talking lines may show (the two songs that use them).
    bool showstuff = false;
    // The music is held at a quarter volume until a "lol" line changes it.
    bool volume = true;
    bool dialogueStarted = false;
    bool isEnding = false;

    // Splits the current line into its speaker and its text.
    void cleanDialog();
    // Starts the current line: typing, its voice, and the speaker's effect.
    void startDialogue();
    void update(double elapsed) override;

    // The music's volume while `volume` holds it, and after a "lol" line's fade-in.
    static constexpr double musicHoldVolume = 0.25;

private:
    void buildMembers();
    void addPortrait(SpritePtr& portrait, const std::string& atlas, double x, double y,
                     double scale,
                     const std::vector<std::pair<std::string, std::string>>& animations);
    void advance();
    void endScene();
    void stopPortraitsTalking();
    void applySpeaker(const std::string& speaker);
    void showPortrait(engine::Sprite& portrait, const std::string& animation, bool always);
    void setBoxes(double hero, double pal, double qor, double texts);
    void showCutscene(bool stretched);
    void playVoiceClip();
    void changeMusic();
};

namespace dialogue {
// The song the per-song rules look at: the chart's name in lower case ("" without a chart).
std::string songName();
// The two songs that show talking portraits and the tinted overlay.
bool showsPortraits(const std::string& song);
} // namespace dialogue
