/*
 * Answers questions about the loaded replay and keeps the press list that the analysis reads. The
 * lookups go through rep, and findByTime builds on findByTimeIndex, so both agree on which entry
 * matches a time. A missing replay or a list of the wrong shape gives an empty result instead of
 * an error. endReplayPlayback drops rep, after which the lookups find nothing.
 */
#include "game/gameplay/PlayState.hpp"

#include "game/overlays/Analysis.hpp"
#include "game/overlays/Replay.hpp"
#include "game/shell/PlayStateChangeables.hpp"

namespace {

const engine::Value* replayNotes() {
    if (!PlayState::rep) {
        return nullptr;
    }
    // The returned pointer refers to data held by the replay, so it is used at once and must not
    // be kept past a reset of rep.
    const engine::Value& list = PlayState::rep->replay.get("songNotes");
    return list.isList() ? &list : nullptr;
}

} // namespace

void PlayState::endReplayPlayback() {
    loadRep = false;
    rep.reset();
}

int PlayState::findByTimeIndex(double time) const {
    const engine::Value* list = replayNotes();
    if (!list) {
        return -1;
    }
    for (size_t i = 0; i < list->size(); ++i) {
        const engine::Value& entry = (*list)[i];
        // The match is exact, not nearest, so callers must pass the time just as it was stored.
        // With duplicate times the first entry wins.
        if (entry.isList() && !entry.empty() && entry[0].toFloat() == time) {
            return int(i);
        }
    }
    return -1;
}

std::optional<std::array<double, 4>> PlayState::findByTime(double time) const {
    const int index = findByTimeIndex(time);
    if (index < 0) {
        return std::nullopt;
    }
    const engine::Value& entry = (*replayNotes())[size_t(index)];
    std::array<double, 4> values{};
    // A short entry leaves the rest at zero: [1200, 0.5] becomes {1200, 0.5, 0, 0}.
    for (size_t i = 0; i < values.size() && i < entry.size(); ++i) {
        values[i] = entry[i].toFloat();
    }
    return values;
}

std::optional<std::string> PlayState::replayJudgementAt(int index) const {
    if (index < 0 || !rep) {
        return std::nullopt;
    }
    const engine::Value& judgements = rep->replay.get("songJudgements");
    if (!judgements.isList() || size_t(index) >= judgements.size() ||
        !judgements[size_t(index)].isString()) {
        return std::nullopt;
    }
    return judgements[size_t(index)].asString();
}

double PlayState::replaySafeFrames() const {
    return rep ? rep->replay.sf() : PlayStateChangeables::safeFrames;
}

void PlayState::appendAnalysis(const PressRecord& press) {
    if (!replayAna) {
        replayAna = std::make_shared<Analysis>();
    }
    replayAna->anaArray.emplace_back(press.hitTime, press.nearestNote, press.hit, press.judgement,
                                     press.key);
}
