/*
 * Turns a chart into the session's note queue. Each entry gives a head note and, for a long enough
 * hold, a chain of sustain pieces linked to it; holds are first cut to a common end, so that is
 * worked out before the pass. The finished queue is put in time order last, because the pieces of
 * one hold can lie later than the heads that follow it in the chart.
 */
#include "game/gameplay/ChartNotes.hpp"

#include "game/actors/Note.hpp"
#include "game/shell/Conductor.hpp"
#include "game/shell/SongData.hpp"
#include "game/shell/TimingStruct.hpp"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace {

// Can be negative for an early note; buildChartNotes clamps the result to 0.
double shifted(double strumTime, const ChartNoteSettings& settings) {
    return strumTime - settings.savedOffsetMs - settings.songOffsetMs;
}

// Where holds end: the music's end, else the latest strum time of the chart.
double holdEnd(const SongData& song, const ChartNoteSettings& settings) {
    if (settings.musicEndMs > 0 && std::isfinite(settings.musicEndMs)) {
        return settings.musicEndMs;
    }
    // Starts at 0, so an empty chart, or one with no finite strum time, ends at 0 and its holds
    // are cut to nothing.
    double last = 0;
    for (const auto& section : song.notes) {
        for (const auto& entry : section.sectionNotes) {
            if (std::isfinite(entry.strumTime)) {
                last = std::max(last, shifted(entry.strumTime, settings));
            }
        }
    }
    return last;
}

} // namespace

ChartNotes buildChartNotes(const SongData& song, const ChartNoteSettings& settings) {
    ChartNotes built;
    auto& queue = built.queue;
    const double end = holdEnd(song, settings);
    for (const auto& section : song.notes) {
        for (const auto& entry : section.sectionNotes) {
            // A NaN strum time also becomes 0 here, since std::max keeps its first argument when
            // the comparison is false.
            const double t = std::max(0.0, shifted(entry.strumTime, settings));
            const int lane = entry.lane % 4;
            // Lanes 0 to 3 belong to the side the section names and 4 and up to the other side.
            // Lane 5 in a must-hit section is the opponent's, in column 5 % 4 = 1.
            const bool gottaHit = !((entry.lane > 3 && section.mustHitSection) ||
                                    (entry.lane < 4 && !section.mustHitSection));
            std::shared_ptr<Note> previous = queue.empty() ? nullptr : queue.back();
            const bool lucky = entry.isStatusEffect() && gottaHit;
            built.lastLucky = lucky;
            const std::string& skin = gottaHit ? settings.playerSkin : settings.opponentSkin;

            auto head = std::make_shared<Note>(t, lane, previous, false, false, false, entry.beat,
                                               skin, lucky);
            built.lastHead = head;
            // Leaves before the push, so a skipped head never becomes the previous note of a later
            // one; lastHead and lastLucky have still been updated.
            if (!gottaHit && settings.optimize) {
                continue;
            }
            double hold =
                TimingStruct::getTimeFromBeat(TimingStruct::getBeatFromTime(entry.sustainLength));
            // Comparisons false for NaN keep a NaN hold as it is: it makes no pieces.
            if (hold > end - t) {
                hold = std::max(0.0, end - t);
            }
            head->sustainLength = hold;
            head->scrollFactor = {0, 0};
            head->shader = settings.shader;
            const double steps = head->sustainLength / Conductor::stepCrochet;
            // Queued before the pieces are made: the first piece takes the head as its previous
            // note through queue.back(), and each later piece takes the one before it.
            queue.push_back(head);
            head->isAlt = entry.altNote;
            head->luckyAnim = entry.isStatusEffect();
            head->isParent = steps > 0;

            // The test for at least 1 also keeps NaN away from the cast to int. With t = 1000, end
            // = 1500 and a step of 150, a hold of 900 is cut to 500, which is 3.33 steps: three
            // pieces, at 1150, 1300 and 1450.
            const int pieces = steps >= 1 ? static_cast<int>(std::floor(steps)) : 0;
            for (int k = 0; k < pieces; ++k) {
                auto piece = std::make_shared<Note>(t + Conductor::stepCrochet * (k + 1), lane,
                                                    queue.back(), true, false, false, 0, skin);
                piece->scrollFactor = {0, 0};
                queue.push_back(piece);
                piece->isAlt = entry.altNote;
                piece->mustPress = gottaHit;
                if (gottaHit) {
                    piece->x += settings.halfWidth;
                }
                piece->parent = head;
                head->children.push_back(piece);
                piece->spotInLine = k;
            }
            head->mustPress = gottaHit;
            if (gottaHit) {
                head->x += settings.halfWidth;
            }
        }
    }
    // Sorted by keys held side by side rather than by reaching into every note, which for a
    // large chart means a cache miss per comparison.
    std::vector<std::pair<double, size_t>> keys;
    keys.reserve(queue.size());
    for (size_t i = 0; i < queue.size(); ++i) {
        keys.emplace_back(queue[i]->strumTime, i);
    }
    const auto earlier = [](const auto& a, const auto& b) { return a.first < b.first; };
    if (!std::is_sorted(keys.begin(), keys.end(), earlier)) {
        std::stable_sort(keys.begin(), keys.end(), earlier);
        std::deque<std::shared_ptr<Note>> sorted;
        for (const auto& key : keys) {
            // Moving empties the old slots, which is harmless as each index occurs once in the
            // keys and the whole queue is replaced next.
            sorted.push_back(std::move(queue[key.second]));
        }
        queue = std::move(sorted);
    }
    return built;
}
