/*
 * Holds the trophy rows and judges them against the save data: earned decides one row, and
 * lifeIsDue runs it over the table to decide the final award. Nothing here writes to the save, so
 * the caller has to store the result.
 */
#include "game/extras/TrophyTable.hpp"

#include "engine/util/value.hpp"

#include <string_view>

namespace trophies {

const std::array<Row, 16>& table() {
    static const std::array<Row, 16> rows = {{
        {"relinked", "relinked", "relinked"},
        {"explosion", "explosion", "explosion"},
        {"xbeat", "xbeat", "xbeat"},
        {"iron", "iron", "iron"},
        {"jester", "jester", "jesterart"},
        {"tobren", "tobren", "tobren"},
        {"alleffects", "alleffects", "alleffects"},
        {"bunny", "bunny", "bunny"},
        {"life", "life", "life"},
        {"miss", "totalmiss", "miss", missMark},
        {"death", "death", "100", deathMark},
        {"nodeath", "nodeath", "nodeath"},
        {"relinkedfc", "relinkedfc", "relinkedfc"},
        {"explosionfc", "explosionfc", "explosionfc"},
        {"xbeatfc", "xbeatfc", "xbeatfc"},
        {"ironfc", "ironfc", "ironfc"},
    }};
    return rows;
}

bool earned(const Row& row, const engine::Value& save) {
    const engine::Value& stored = save.get(row.saveKey);
    // The mark picks the rule. With a mark of 100, a stored 99 is not earned while 100 and 250
    // are; without one, only a stored true counts.
    if (row.mark > 0) {
        // Counters keep growing past their mark; the trophy stays earned.
        return stored.isNumber() && stored.toFloat() >= row.mark;
    }
    return stored == engine::Value(true);
}

std::string artKey(const Row& row, bool coloured) {
    return std::string("achivements/") + row.art + (coloured ? "" : "gray");
}

bool lifeIsDue(const engine::Value& save) {
    for (const Row& row : table()) {
        const std::string_view field = row.field;
        // "life" is the trophy being decided, so requiring it would keep the award from ever
        // coming due.
        if (field == "life" || field == "nodeath") {
            continue;
        }
        if (!earned(row, save)) {
            return false;
        }
    }
    // A missing flag is not false: the trophy is only awarded over a stored false.
    return save.get("life") == engine::Value(false);
}

} // namespace trophies
