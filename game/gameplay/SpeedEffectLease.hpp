#pragma once

#include "engine/scene/basic.hpp"

#include <memory>

struct SongData;

// The Speed status effect raises the scroll speed of the shared chart record, which outlives the
// session. The lease remembers what is still added, so that a session ending before the effect
// does (a restart, a retry) hands it back instead of leaving it for the next session to add to.
// It sits among the session's members so the state's destroy reaches it.
class SpeedEffectLease : public engine::Basic {
public:
    // Records `amount` just added to the chart's speed.
    void lend(const std::shared_ptr<SongData>& chart, double amount);
    // Records `amount` taken back by the effect's own end.
    void repay(const std::shared_ptr<SongData>& chart, double amount);
    double outstanding() const { return outstanding_; }

    // Takes back what is still added, unless something else has rewritten the speed since
    // (the death path puts some songs' speeds back itself).
    void destroy() override;

private:
    std::weak_ptr<SongData> chart_;
    double outstanding_ = 0;
    // The chart's speed as the effect last left it.
    double expected_ = 0;
};
