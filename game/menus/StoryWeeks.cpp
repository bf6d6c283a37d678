// The week table and the unlock list kept between visits of the story menu.
#include "engine/save/save.hpp"
#include "engine/scene/g.hpp"
#include "engine/util/log.hpp"
#include "engine/util/str.hpp"
#include "game/menus/StoryMenuState.hpp"

#include <algorithm>

std::vector<bool> StoryMenuState::weekUnlocked{true, true};

namespace {

// Far more weeks than any progress reaches (each finished week adds two); a damaged count
// above it would only fill memory.
constexpr int32_t maxSavedWeeks = 100000;

const char* const savedWeeksKey = "weekUnlocked";

} // namespace

StoryMenuState::Playlists StoryMenuState::weekData() {
    return {{"Warmup-remix"}, {"relinked", "volatile", "xbeat", "iron-will"}};
}

StoryMenuState::Playlists StoryMenuState::weekName() {
    return {{"Warmup-remix"}, {"relinked", "volatile", "xbeat"}};
}

bool StoryMenuState::weekIsUnlocked(int32_t week) const {
    return week >= 0 && size_t(week) < weekUnlocked.size() && weekUnlocked[size_t(week)];
}

std::vector<bool> StoryMenuState::unlockWeeks() const {
    std::vector<bool> weeks{true, true, true};
    const engine::Value& saved = engine::G::save().data().get(savedWeeksKey);
    if (saved.isNull() || saved.isString()) {
        return weeks;
    }
    int32_t count = saved.toInt();
    if (count > maxSavedWeeks) {
        engine::logWarn("the saved count of unlocked weeks (" + saved.toString() +
                        ") is out of range; taken as " + engine::str::toString(maxSavedWeeks));
        count = maxSavedWeeks;
    }
    weeks.insert(weeks.end(), size_t(std::max(0, count)), true);
    return weeks;
}

void StoryMenuState::unlockNextWeek(int32_t week) {
    auto& save = engine::G::save();
    const engine::Value& saved = save.data().get(savedWeeksKey);
    if (week <= weekCount() - 1 && saved.isNumber() && saved.toFloat() == double(week)) {
        weekUnlocked.push_back(true);
    }
    save.data().set(savedWeeksKey, int32_t(weekUnlocked.size()) - 1);
    save.flush();
}
