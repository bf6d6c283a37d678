#pragma once

#include "engine/scene/typed_group.hpp"
#include "game/shell/MusicBeatState.hpp"

#include <cstdint>
#include <memory>
#include <string>

class Alphabet;
namespace engine {
class Object;
class Sprite;
class Tween;
} // namespace engine

// The credits: one contributor per screen (portrait, name in their colour, role lines, the
// background tinted to match), stepped through with the arrow keys and wrapping at both ends.
// Accept opens the contributor's link. A picture that sometimes fades in earns the `bunny`
// trophy when clicked, and on one entry accept rarely opens the joke screen instead.
class Credits : public MusicBeatState {
public:
    explicit Credits(std::shared_ptr<engine::TransitionData> transIn = nullptr,
                     std::shared_ptr<engine::TransitionData> transOut = nullptr);

    // Between two portraits, one screen height.
    static constexpr double iconSpacing = 720;
    static constexpr double iconX = 840;
    static constexpr double iconY = 221;
    // The entry whose accept may open the joke screen, one time in a hundred.
    static constexpr int32_t jokeEntry = 10;

    // The entry shown; 12 or -1 for one frame after a step past an end.
    int32_t curSelected = 0;
    // False while the portraits move.
    bool canmove = true;
    // The link of the entry last shown, which lags a step by the name's fade.
    std::string link;
    std::shared_ptr<engine::TypedGroup<engine::Sprite>> creditgroup;
    std::shared_ptr<Alphabet> nametxt, roletxt1, roletxt2, roletxt3;
    std::shared_ptr<engine::Tween> colorTween;
    std::shared_ptr<engine::Sprite> bg;
    // The hidden picture.
    std::shared_ptr<engine::Sprite> bun;
    std::shared_ptr<engine::Object> camFollow;

    void create() override;
    void update(double elapsed) override;
    // Shows the entry at curSelected: its lines, the background tint and its link; rolls for
    // the hidden picture.
    void changename();

private:
    void clickHiddenPicture();
    // Fades the name out, then shows the entry at curSelected; the portraits move by `dy`.
    void step(double dy);
    void accept();
    std::shared_ptr<Alphabet> replaceLine(const std::shared_ptr<Alphabet>& old,
                                          const std::string& text);
};
