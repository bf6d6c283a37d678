#pragma once

#include "engine/scene/typed_group.hpp"
#include "game/shell/MusicBeatState.hpp"

#include <memory>

namespace engine {
class Camera;
class Object;
class Sprite;
class Text;
} // namespace engine

class Character;
class Hero;

// Places the rating pop-up of the song screen and chooses the zoom of its HUD, over a preview
// of a song: the default stage, the singers and the pal dancing to the menu music, both rows
// of receptors. The mouse drags the sample rating; Q and E change the HUD zoom, R resets both,
// the back control returns to the options menu.
//
// The position and zoom go into the in-memory save only; the options menu this screen returns
// to flushes them.
class GameplayCustomizeState : public engine::StateOf<GameplayCustomizeState, MusicBeatState> {
public:
    static constexpr double minZoom = 0.8;
    static constexpr double maxZoom = 1.2;
    static constexpr double zoomStep = 0.02;

    explicit GameplayCustomizeState(std::shared_ptr<engine::TransitionData> transIn = nullptr,
                                    std::shared_ptr<engine::TransitionData> transOut = nullptr);

    // Where the rating sits before the player places it.
    double defaultX;
    double defaultY;

    std::shared_ptr<engine::Sprite> background;
    std::shared_ptr<engine::Sprite> curt;
    std::shared_ptr<engine::Sprite> front;
    std::shared_ptr<engine::Sprite> sick;
    std::shared_ptr<engine::Text> text;
    std::shared_ptr<engine::Sprite> blackBorder;
    std::shared_ptr<Hero> hero;
    std::shared_ptr<Character> rival;
    std::shared_ptr<Character> pal;
    std::shared_ptr<engine::Sprite> strumLine;
    std::shared_ptr<engine::TypedGroup<engine::Sprite>> strumLineNotes;
    // The right-hand row, drawn through strumLineNotes.
    std::shared_ptr<engine::TypedGroup<engine::Sprite>> playerStrums;
    std::shared_ptr<engine::Camera> camHUD;

    void create() override;
    // The four receptors of one side: 0 left, 1 right.
    void generateStaticArrows(int player);
    void update(double elapsed) override;
    void beatHit() override;

private:
    void buildStage(bool smooth);
    void buildCharacters();
    void buildHelpLine();
    void easeZooms();
    void dragRating();
    void stepZoom(double by);
    void resetLayout();

    std::shared_ptr<engine::Object> camFollow_;
};
