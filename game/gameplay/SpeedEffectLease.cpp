/*
 * Keeps a running sum of the speed added to one chart and takes the rest back on destroy; callers
 * change chart->speed before they call lend or repay.
 */
#include "game/gameplay/SpeedEffectLease.hpp"

#include "game/shell/SongData.hpp"

void SpeedEffectLease::lend(const std::shared_ptr<SongData>& chart, double amount) {
    if (!chart) {
        return;
    }
    if (chart_.lock() != chart) {
        chart_ = chart;
        outstanding_ = 0;
    }
    outstanding_ += amount;
    expected_ = chart->speed;
}

void SpeedEffectLease::repay(const std::shared_ptr<SongData>& chart, double amount) {
    if (!chart || chart_.lock() != chart) {
        return;
    }
    outstanding_ -= amount;
    expected_ = chart->speed;
}

void SpeedEffectLease::destroy() {
    if (!destroyed()) {
        auto chart = chart_.lock();
        // With speed 2 raised by 0.5, destroy turns 2.5 back into 2, but leaves a speed since set
        // to 3.
        if (chart && outstanding_ != 0 && chart->speed == expected_) {
            chart->speed -= outstanding_;
        }
        outstanding_ = 0;
    }
    engine::Basic::destroy();
}
