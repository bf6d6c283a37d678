/*
 * Builds the whole option tree in one call, as nested lists of freshly made entries. Position has
 * a meaning here: OptionsMenu draws one row per element and uses the row number as the index into
 * these same lists. Moving or adding an element therefore changes the menu directly.
 */
#include "game/options/OptionCatalogue.hpp"

#include "game/options/AccuracyDOption.hpp"
#include "game/options/ActionOptions.hpp"
#include "game/options/ToggleOptions.hpp"
#include "game/options/TwoPressOption.hpp"
#include "game/options/ValueOptions.hpp"

namespace {

// Makes a T from its single argument and returns it as an Option, the element type of OptionList.
// T is named by the caller and Arg is deduced, so a moved pointer stays a move and a literal is
// passed on uncopied.
template <class T, class Arg> std::shared_ptr<Option> entry(Arg&& argument) {
    return std::make_shared<T>(std::forward<Arg>(argument));
}

} // namespace

// `controls` may be null, as when there is no player one; it is handed on without a test.
OptionCategories buildOptionCatalogue(std::shared_ptr<Controls> controls) {
    OptionCategories categories;
    // The first entry is given `controls` by move, so no later entry may rely on it; a second user
    // would need a copy made beforehand.
    categories.push_back(std::make_shared<OptionCategory>(
        "Gameplay",
        OptionList{
            entry<DFJKOption>(std::move(controls)),
            entry<DownscrollOption>("Toggle making the notes scroll down rather than up."),
            entry<GhostTapOption>("Toggle counting pressing a directional input when no arrow "
                                  "is there as a miss."),
            entry<Judgement>("Customize your Hit Timings. (LEFT or RIGHT)"),
            entry<FPSCapOption>("Change your FPS Cap."),
            entry<ScrollSpeedOption>("Change your scroll speed. (1 = Chart dependent)"),
            entry<AccuracyDOption>("Change how accuracy is calculated. (Accurate = Simple, "
                                   "Complex = Milisecond Based)"),
            entry<ResetButtonOption>("Toggle pressing R to gameover."),
            entry<InstantRespawn>("Toggle if you instantly respawn after dying."),
            entry<CustomizeGameplay>("Drag and drop gameplay modules to your prefered "
                                     "positions!"),
        }));
    categories.push_back(std::make_shared<OptionCategory>(
        "Appearance",
        OptionList{
            entry<EditorRes>("Not showing the editor grid will greatly increase editor "
                             "performance"),
            entry<CamZoomOption>("Toggle the camera zoom in-game."),
            entry<AccuracyOption>("Display accuracy information on the info bar."),
            entry<NPSDisplayOption>("Shows your current Notes Per Second on the info bar."),
            entry<RainbowFPSOption>("Make the FPS Counter flicker through rainbow colors."),
        }));
    // These sentences are not the row labels: a row shows the entry's getDisplay(), and the help
    // text appears on the bottom line while the row is selected.
    categories.push_back(std::make_shared<OptionCategory>(
        "Misc",
        OptionList{
            entry<FPSOption>("Toggle the FPS Counter"),
            entry<FlashingLightsOption>("Toggle flashing lights that can cause epileptic "
                                        "seizures and strain."),
            entry<AntialiasingOption>("Toggle antialiasing, improving graphics quality at a "
                                      "slight performance penalty."),
            entry<MissSoundsOption>("Toggle miss sounds playing when you don't hit a note."),
            entry<ScoreScreen>("Show the score screen after the end of a song"),
            entry<ShowInput>("Display every single input on the score screen."),
            entry<Optimization>("No characters or backgrounds. Just a usual rhythm game "
                                "layout."),
            entry<GraphicLoading>("On startup, cache every character. Significantly decrease "
                                  "load times. (HIGH MEMORY)"),
        }));
    // Going up from the first category wraps to this last one: 0 - 1 becomes 3, the index of the
    // fourth element.
    categories.push_back(std::make_shared<OptionCategory>(
        "Saves and Data",
        OptionList{
            entry<ResetScoreOption>("Reset your score on all songs and weeks. This is "
                                    "irreversible!"),
            entry<LockWeeksOption>("Reset your story mode progress. This is irreversible!"),
            entry<ResetSettings>("Reset ALL your settings. This is irreversible!"),
        }));
    return categories;
}
