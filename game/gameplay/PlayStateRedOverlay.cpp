#include "game/gameplay/PlayState.hpp"

#include "engine/scene/sprite.hpp"
#include "game/gameplay/ScriptedTiming.hpp"

namespace {

constexpr double kDimmedAlpha = 0.6;
// Half a pulse: one beat of the song for the overlay, half a beat for the backdrop.
constexpr double kOverlayHalf = 0.5106;
constexpr double kBackdropHalf = 0.2553;

bool pulsesIn(const PlayState& session) {
    return session.songLowercase == "iron-will";
}

// Dims the layer, brightens it again, then starts over; nothing ever stops the chain.
void pulse(const std::shared_ptr<engine::Sprite>& layer, double half) {
    if (!layer) {
        return;
    }
    scripted::tweenField(
        layer, "alpha", kDimmedAlpha, half, engine::Ease::expoInOut, [layer, half](engine::Tween&) {
            scripted::tweenField(layer, "alpha", 1, half, engine::Ease::expoInOut,
                                 [layer, half](engine::Tween&) { pulse(layer, half); });
        });
}

} // namespace

void PlayState::a() {
    if (pulsesIn(*this)) {
        pulse(redeffect, kOverlayHalf);
    }
}

void PlayState::doredthing() {
    if (pulsesIn(*this)) {
        pulse(redthing, kBackdropHalf);
    }
}
