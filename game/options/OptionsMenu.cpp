/*
 * Shows a two-level list, categories and then the entries of one, and edits the save data from it.
 * `isCat` tells which level is shown, and curSelected is both the row in grpControls and the index
 * into the list behind it, so the rows must be rebuilt whenever the level changes. While
 * acceptInput is set, update() handles back, moves, value steps, reset and accept in that order;
 * KeyBindMenu clears the flag through `instance` when it opens. changeSelection() refreshes what
 * depends on the selection.
 */
#include "game/options/OptionsMenu.hpp"

#include "engine/audio/sound_front_end.hpp"
#include "engine/fx/ease.hpp"
#include "engine/fx/tween.hpp"
#include "engine/input/gamepad_manager.hpp"
#include "engine/input/keyboard.hpp"
#include "engine/save/save.hpp"
#include "engine/scene/g.hpp"
#include "engine/scene/sprite.hpp"
#include "engine/text/text.hpp"
#include "engine/util/str.hpp"
#include "game/options/OptionsLinks.hpp"
#include "game/shell/Controls.hpp"
#include "game/shell/HelperFunctions.hpp"
#include "game/shell/Paths.hpp"
#include "game/shell/PlayerSettings.hpp"

#include <cmath>

OptionsMenu* OptionsMenu::instance = nullptr;
std::shared_ptr<engine::Text> OptionsMenu::versionText;

namespace {

using engine::Key;

constexpr const char* separator = " - Description - ";
constexpr double offsetStep = 0.1;

engine::Value& data() {
    return engine::G::save().data();
}

void playScroll(double volume) {
    engine::G::sound().play(Paths::sound("scrollMenu"), volume);
}

std::shared_ptr<Controls> playerOneControls() {
    return PlayerSettings::player1 ? PlayerSettings::player1->controls : nullptr;
}

// A missing or non-numeric offset counts as 0.
double savedOffset() {
    const engine::Value& offset = data().get("offset");
    const double value = offset.isNumber() ? offset.toFloat() : 0;
    // Infinity or NaN would survive each later step, so it counts as 0 too.
    return std::isfinite(value) ? value : 0;
}

engine::TweenOptions elasticInOut() {
    engine::TweenOptions options;
    options.ease = engine::Ease::elasticInOut;
    return options;
}

} // namespace

OptionsMenu::OptionsMenu(std::shared_ptr<engine::TransitionData> transIn,
                         std::shared_ptr<engine::TransitionData> transOut)
    : StateOf(std::move(transIn), std::move(transOut)),
      options(buildOptionCatalogue(playerOneControls())) {}

OptionsMenu::~OptionsMenu() {
    // A newer menu may already have put itself here, and its pointer must survive the end of the
    // older one.
    if (instance == this) {
        instance = nullptr;
    }
}

void OptionsMenu::create() {
    clean();
    instance = this;

    auto background = std::make_shared<engine::Sprite>();
    background->loadGraphic(Paths::getPath("images/menuDesat.png", engine::AssetType::Image));
    background->setColor(0xFFEA71FD);
    background->setGraphicSize(int(background->width * 1.1));
    background->updateHitbox();
    background->screenCenter();
    background->antialiasing = data().get("antialiasing").toBool();
    add(background);

    grpControls = std::make_shared<engine::TypedGroup<Alphabet>>();
    add(grpControls);
    showCategories();

    // Only shapes the first text, whose width sizes the border below; changeSelection(0) replaces
    // it near the end of create().
    currentDescription = "none";

    const double height = engine::G::height();
    versionText = std::make_shared<engine::Text>(5, height + 40, 0, offsetLine(), 12);
    versionText->scrollFactor = {0, 0};
    versionText->setFormat("Retro Mono", 16, engine::Color::WHITE, "left",
                           engine::BorderStyle::Outline, engine::Color::BLACK);

    // The extra width leaves room for longer descriptions, as the border is not resized when the
    // text changes.
    blackBorder = std::make_shared<engine::Sprite>(-30, height + 40);
    blackBorder->makeGraphic(int(versionText->width) + 900, int(versionText->height) + 600,
                             engine::Color::BLACK);
    blackBorder->setAlpha(0.5);
    add(blackBorder);
    add(versionText);

    // Both start 40 below the bottom edge and slide up together: at a height of 720, from 760 to
    // 702.
    engine::Tween::tween(versionText, {{"y", height - 18}}, 2, elasticInOut());
    engine::Tween::tween(blackBorder, {{"y", height - 18}}, 2, elasticInOut());

    // Needs the rows and versionText to exist; sets the first description and dims the unselected
    // rows.
    changeSelection(0);
    MusicBeatState::create();
}

// Rows start 70 apart: index 2 begins at 30 + 140 = 170.
void OptionsMenu::addRow(int index, const std::string& label) {
    auto row = std::make_shared<Alphabet>(0, 30 + 70 * index, label, true, false);
    row->isMenuItem = true;
    row->targetY = index;
    grpControls->add(row);
}

void OptionsMenu::showCategories() {
    grpControls->clear();
    for (size_t i = 0; i < options.size(); ++i) {
        addRow(int(i), options[i]->getName());
    }
}

void OptionsMenu::showEntries(const std::shared_ptr<OptionCategory>& category) {
    grpControls->clear();
    const OptionList& entries = category->getOptions();
    for (size_t i = 0; i < entries.size(); ++i) {
        addRow(int(i), entries[i]->getDisplay());
    }
}

// Null at the category level or for an index outside the list, so callers test the result.
// currentSelectedCat stays set after going back, which is why isCat is tested as well.
std::shared_ptr<Option> OptionsMenu::selectedEntry() const {
    if (!isCat || !currentSelectedCat) {
        return nullptr;
    }
    const OptionList& entries = currentSelectedCat->getOptions();
    if (curSelected < 0 || size_t(curSelected) >= entries.size()) {
        return nullptr;
    }
    return entries[size_t(curSelected)];
}

bool OptionsMenu::valueEntrySelected() const {
    auto entry = selectedEntry();
    return entry && entry->getAccept();
}

// The offset is shortened for display only; the save keeps it in full.
std::string OptionsMenu::offsetLine() const {
    return "Offset (Left, Right, Shift for slow): " +
           engine::str::toString(HelperFunctions::truncateFloat(savedOffset(), 2)) + separator +
           currentDescription;
}

std::string OptionsMenu::bottomLine() const {
    if (valueEntrySelected()) {
        return selectedEntry()->getValue() + separator + currentDescription;
    }
    return offsetLine();
}

void OptionsMenu::changeSelection(int32_t change) {
    playScroll(0.4);

    // Wraps at both ends: with four rows, -1 becomes 3 and 4 becomes 0. A change of 0 moves
    // nothing and serves as a refresh.
    curSelected += change;
    const int32_t rows = grpControls->length();
    if (curSelected < 0) {
        curSelected = rows - 1;
    }
    if (curSelected >= rows) {
        curSelected = 0;
    }

    if (isCat) {
        auto entry = selectedEntry();
        currentDescription = entry ? entry->getDescription() : "";
    } else {
        currentDescription = "Please select a category";
    }
    versionText->setText(bottomLine());

    const auto& rowsShown = grpControls->members();
    for (size_t i = 0; i < rowsShown.size(); ++i) {
        const auto& row = rowsShown[i];
        if (!row) {
            continue;
        }
        // Distance from the selection: with row 2 of four selected, the rows get -2, -1, 0 and 1.
        // These are whole numbers, so the test for 0 is exact.
        row->targetY = double(int32_t(i) - curSelected);
        row->setAlpha(row->targetY == 0 ? 1 : 0.6);
    }
}

void OptionsMenu::update(double elapsed) {
    MusicBeatState::update(elapsed);

    if (acceptInput) {
        handleBack();
        handleVerticalMoves();
        // Asked after back and the moves, which can change the level or the row.
        if (valueEntrySelected()) {
            stepSelectedValue();
        } else {
            stepOffset();
        }
        versionText->setText(bottomLine());
        if (controls()._reset->check()) {
            data().set("offset", int32_t(0));
        }
        // Last, so a category opened by this press gets its first moves and steps in the next
        // frame.
        handleAccept();
    }

    // Runs each frame, also while input is off: entries change only the in-memory data and rely on
    // this to have it written out.
    engine::G::save().flush();
}

void OptionsMenu::handleBack() {
    if (!controls()._back->check()) {
        return;
    }
    if (!isCat) {
        engine::G::switchState(options_links::makeMainMenu());
        return;
    }
    isCat = false;
    showCategories();
    // Going back lands on the first category, not on the one just left.
    curSelected = 0;
    changeSelection(0);
}

void OptionsMenu::handleVerticalMoves() {
    if (auto gamepad = engine::G::gamepads().lastActive()) {
        if (gamepad->justPressed(engine::GamepadButton::DPAD_UP)) {
            playScroll(1);
            changeSelection(-1);
        }
        if (gamepad->justPressed(engine::GamepadButton::DPAD_DOWN)) {
            playScroll(1);
            changeSelection(1);
        }
    }
    auto& keys = engine::G::keys();
    if (keys.justPressed(Key::UP)) {
        changeSelection(-1);
    }
    if (keys.justPressed(Key::DOWN)) {
        changeSelection(1);
    }
}

// Called only with a value entry selected, so the pointer is not tested. Shift works the other way
// round from stepOffset(): held, it steps every frame; without it, once per press.
void OptionsMenu::stepSelectedValue() {
    auto entry = selectedEntry();
    auto& keys = engine::G::keys();
    if (keys.pressed(Key::SHIFT)) {
        if (keys.pressed(Key::RIGHT)) {
            entry->right();
        }
        if (keys.pressed(Key::LEFT)) {
            entry->left();
        }
    } else {
        if (keys.justPressed(Key::RIGHT)) {
            entry->right();
        }
        if (keys.justPressed(Key::LEFT)) {
            entry->left();
        }
    }
}

// Shift makes the offset step once per press instead of once per frame.
void OptionsMenu::stepOffset() {
    auto& keys = engine::G::keys();
    const bool shift = keys.pressed(Key::SHIFT);
    auto active = [&](int key) { return shift ? keys.justPressed(key) : keys.pressed(key); };
    // RIGHT wins when both are held. Held for 60 frames without Shift, it adds 60 * 0.1 = 6.
    if (active(Key::RIGHT)) {
        data().set("offset", savedOffset() + offsetStep);
    } else if (active(Key::LEFT)) {
        data().set("offset", savedOffset() - offsetStep);
    }
}

void OptionsMenu::handleAccept() {
    if (!controls()._accept->check()) {
        return;
    }
    if (isCat) {
        auto entry = selectedEntry();
        if (entry && entry->press()) {
            const auto& rows = grpControls->members();
            if (size_t(curSelected) < rows.size() && rows[size_t(curSelected)]) {
                rows[size_t(curSelected)]->reType(entry->getDisplay());
            }
        }
    } else {
        // In range without a check, because changeSelection() keeps the index within the rows and
        // there is one row per category.
        currentSelectedCat = options[size_t(curSelected)];
        isCat = true;
        showEntries(currentSelectedCat);
        curSelected = 0;
    }
    // Needed after both branches: fresh rows are not dimmed yet, and a press may have changed what
    // the bottom line shows.
    changeSelection(0);
}
