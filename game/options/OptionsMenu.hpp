#pragma once

#include "engine/scene/typed_group.hpp"
#include "game/options/OptionCatalogue.hpp"
#include "game/shell/Alphabet.hpp"
#include "game/shell/MusicBeatState.hpp"

#include <cstdint>
#include <memory>
#include <string>

namespace engine {
class Sprite;
class Text;
} // namespace engine

// The settings screen: one scrolling list of letter rows, either the four categories or the
// entries of one of them, over a bottom line that always carries a description and, as the
// selection asks, the global note offset or the selected entry's value. The note offset has no
// entry of its own: LEFT/RIGHT change it whenever the selection is not on a value entry.
//
// The save data is flushed on every frame the menu updates, so the entries (which never
// flush) reach storage within a frame.
class OptionsMenu : public engine::StateOf<OptionsMenu, MusicBeatState> {
public:
    explicit OptionsMenu(std::shared_ptr<engine::TransitionData> transIn = nullptr,
                         std::shared_ptr<engine::TransitionData> transOut = nullptr);
    ~OptionsMenu() override;

    int32_t curSelected = 0;
    OptionCategories options;
    // Off while the key binding menu is open: every key and button is ignored.
    bool acceptInput = true;
    std::string currentDescription;
    std::shared_ptr<engine::TypedGroup<Alphabet>> grpControls;
    // The category shown while isCat; kept after leaving it.
    std::shared_ptr<OptionCategory> currentSelectedCat;
    std::shared_ptr<engine::Sprite> blackBorder;
    // True while the rows are the entries of currentSelectedCat.
    bool isCat = false;

    // The menu most recently created; null once it is gone.
    static OptionsMenu* instance;
    // The bottom line of the newest menu.
    static std::shared_ptr<engine::Text> versionText;

    void create() override;
    void update(double elapsed) override;
    // Moves the selection with wrap-around and refreshes the description, the bottom line and
    // the row highlight.
    void changeSelection(int32_t change = 0);

    // The bottom line as the current selection asks for it.
    std::string bottomLine() const;

private:
    std::string offsetLine() const;
    // The selected entry in entry mode, else null.
    std::shared_ptr<Option> selectedEntry() const;
    bool valueEntrySelected() const;
    void addRow(int index, const std::string& label);
    void showCategories();
    void showEntries(const std::shared_ptr<OptionCategory>& category);

    void handleBack();
    void handleVerticalMoves();
    void stepSelectedValue();
    void stepOffset();
    void handleAccept();
};
