/*
 * Lists the replay files and lets one be chosen for playback. create reads the folder, registers
 * the built-in weeks and turns file names into row texts, then builds the visible lines from
 * those; changeSelection moves the highlight and loads that record for the details panel.
 * controlsStrings and actualNames run in parallel, so one index names the same replay in both,
 * except for the placeholder row, which has no file name. update passes the accept key on to
 * loadHighlightedReplay.
 */
#include "game/overlays/LoadReplayState.hpp"

#include "engine/audio/sound_front_end.hpp"
#include "engine/save/save.hpp"
#include "engine/scene/g.hpp"
#include "engine/scene/sprite.hpp"
#include "engine/text/text.hpp"
#include "engine/util/fs.hpp"
#include "engine/util/log.hpp"
#include "engine/util/math.hpp"
#include "game/options/OptionsMenu.hpp"
#include "game/overlays/Replay.hpp"
#include "game/shell/Alphabet.hpp"
#include "game/shell/Controls.hpp"
#include "game/shell/Paths.hpp"

#include <algorithm>

namespace {

constexpr const char* helpText =
    "Replay Loader (ESCAPE TO GO BACK)\nNOTICE!!!! Replays are in a beta stage, and they are "
    "probably not 100% correct. expect misses and other stuff that isn't there!\n";

std::shared_ptr<engine::Text> panelText(double x, double y, const std::string& text) {
    auto field = std::make_shared<engine::Text>(x, y, 0, text, 12);
    // A scroll factor of 0 pins the text to the screen whatever the camera does.
    field->scrollFactor = {0, 0};
    field->setFormat("Retro Mono", 16, engine::Color::WHITE, "left", engine::BorderStyle::Outline,
                     engine::Color::BLACK);
    return field;
}

} // namespace

LoadReplayState::LoadReplayState(std::shared_ptr<engine::TransitionData> transIn,
                                 std::shared_ptr<engine::TransitionData> transOut)
    : StateOf(std::move(transIn), std::move(transOut)) {}

LoadReplayState::~LoadReplayState() = default;

void LoadReplayState::create() {
    auto background = std::make_shared<engine::Sprite>();
    background->loadGraphic(Paths::imagePath("menuDesat"));

    readReplayFolder();
    addWeek({"Hopscotch", "Crisp", "Dueltime"}, 1, {"rival"});
    addWeek({"Shivers", "Southpaw", "Ghoul"}, 2, {"imps"});
    addWeek({"Ziggy", "Metro", "Blasted"}, 3, {"ziggy"});
    addWeek({"Silk-Sheets", "Lofty", "Matron"}, 4, {"diva"});
    addWeek({"Toffee", "Cider", "Frost-Hollow"}, 5, {"duo-winter", "duo-winter", "ghoul-winter"});
    addWeek({"Idol", "Thistles", "Brambles"}, 6, {"idol", "idol", "wraith"});
    // Must follow readReplayFolder, whose file names it replaces with row texts, and come before
    // the loop below, which makes a line from each text.
    buildRows();

    background->setColor(engine::Color(0xFFEA71FD));
    background->setGraphicSize(engine::math::toInt(background->width * 1.1));
    background->updateHitbox();
    background->screenCenter();
    background->antialiasing = engine::G::save().data().get("antialiasing").toBool();
    add(background);

    grpControls = std::make_shared<engine::TypedGroup<Alphabet>>();
    add(grpControls);
    for (size_t i = 0; i < controlsStrings.size(); ++i) {
        auto line =
            std::make_shared<Alphabet>(0, 70 * double(i) + 30, controlsStrings[i], true, false);
        line->isMenuItem = true;
        line->targetY = double(i);
        grpControls->add(line);
    }

    versionText = panelText(5, engine::G::height() - 34, helpText);
    add(versionText);
    poggerDetails = panelText(5, 34, "Replay Details - \nnone");
    add(poggerDetails);

    // Moves nothing, but fills the details panel and dims the other rows, so the group and the
    // panel must exist by now.
    changeSelection(0);
    MusicBeatState::create();
}

void LoadReplayState::readReplayFolder() {
    try {
        controlsStrings = engine::fs::readDirectory(Replay::folder());
    } catch (const engine::fs::Error& e) {
        // The title screen makes the folder; without it the list is empty.
        engine::logWarn(std::string("No replays to list: ") + e.what());
        controlsStrings.clear();
    }
    // A stable sort, so names that compare as equal keep the order in which the folder listed
    // them.
    std::stable_sort(
        controlsStrings.begin(), controlsStrings.end(),
        [](const std::string& a, const std::string& b) { return sortByDate(a, b) < 0; });
}

void LoadReplayState::buildRows() {
    // The file names are saved before the loop overwrites them with row texts; they are needed
    // later to load the records.
    actualNames = controlsStrings;
    for (size_t i = 0; i < controlsStrings.size(); ++i) {
        // Each file is loaded here just for its difficulty, so opening the list takes longer the
        // more replays there are.
        const auto rep = Replay::LoadReplay(actualNames[i]);
        controlsStrings[i] = rowText(actualNames[i], rep->replay.get("songDiff").toInt());
    }
    if (controlsStrings.empty()) {
        // Only the row list gets the placeholder. actualNames stays empty, which is how
        // changeSelection knows that there is no file to load.
        controlsStrings.emplace_back(noReplaysRow);
    }
}

void LoadReplayState::addSong(const std::string& songName, int32_t weekNum,
                              const std::string& songCharacter) {
    songs.push_back(std::make_shared<SongMetadata>(songName, weekNum, songCharacter));
}

void LoadReplayState::addWeek(const std::vector<std::string>& songNames, int32_t weekNum,
                              std::vector<std::string> songCharacters) {
    size_t next = 0;
    for (const std::string& name : songNames) {
        addSong(name, weekNum, next < songCharacters.size() ? songCharacters[next] : "");
        // A single character serves the whole week; several are matched to the songs by position,
        // so "Frost-Hollow" gets "ghoul-winter". A song beyond the end of the list gets an empty
        // name.
        if (songCharacters.size() != 1) {
            ++next;
        }
    }
}

int32_t LoadReplayState::getWeekNumbFromSong(const std::string& songName) const {
    // The weeks registered in create run from 1 to 6, so 0 can stand for not found.
    int32_t week = 0;
    for (const auto& song : songs) {
        if (song->songName == songName) {
            week = song->week;
        }
    }
    return week;
}

void LoadReplayState::changeSelection(int32_t change) {
    engine::G::sound().play(Paths::sound("scrollMenu"), 0.4);
    const auto rows = static_cast<int32_t>(controlsStrings.size());
    curSelected += change;
    // A step past either end wraps round: with five rows, -1 from row 0 gives 4 and +1 from row 4
    // gives 0. buildRows leaves at least one row, so the result is a valid index.
    if (curSelected < 0) {
        curSelected = rows - 1;
    }
    if (curSelected >= rows) {
        curSelected = 0;
    }

    // The "No Replays..." row names no file: its details are those of an empty record.
    const auto rep = curSelected >= 0 && curSelected < int32_t(actualNames.size())
                         ? Replay::LoadReplay(actualNames[size_t(curSelected)])
                         : std::make_shared<Replay>("");
    poggerDetails->setText(detailsText(*rep));

    int32_t i = 0;
    for (const auto& line : grpControls->members()) {
        if (!line) {
            continue;
        }
        // The signed distance from the highlighted row: with row 2 selected, row 0 gets -2 and row
        // 2 gets 0, the one left fully opaque. Empty slots are skipped without being counted.
        line->targetY = i - curSelected;
        line->setAlpha(0.6);
        if (line->targetY == 0) {
            line->setAlpha(1);
        }
        ++i;
    }
}

void LoadReplayState::update(double elapsed) {
    MusicBeatState::update(elapsed);
    Controls& c = controls();
    if (c._back->check()) {
        engine::G::switchState(std::make_shared<OptionsMenu>());
    }
    if (c._upP->check()) {
        changeSelection(-1);
    }
    if (c._downP->check()) {
        changeSelection(1);
    }
    // The range tests come first, so the text is read only at a valid index; the placeholder row
    // is recognised by its text.
    if (c._accept->check() && curSelected >= 0 && curSelected < int32_t(controlsStrings.size()) &&
        controlsStrings[size_t(curSelected)] != noReplaysRow) {
        loadHighlightedReplay();
    }
}
