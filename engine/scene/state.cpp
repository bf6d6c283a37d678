/*
 * Runs a state and its chain of substates. Opening and closing only record a request, which
 * tryUpdate carries out after this state's own update and before the substate's, so the swap never
 * cuts into either. Transitions are opened as substates and take the same route. A substate goes
 * through the same tryUpdate and tryDraw, which lets substates nest.
 */
#include "engine/scene/state.hpp"

#include "engine/app/hooks.hpp"
#include "engine/fx/transition.hpp"
#include "engine/scene/camera.hpp"
#include "engine/scene/g.hpp"

namespace engine {

State::State(std::shared_ptr<TransitionData> in, std::shared_ptr<TransitionData> out)
    : transIn(in ? std::move(in) : defaultTransIn),
      transOut(out ? std::move(out) : defaultTransOut) {}

State::~State() = default;

// The skip flag is tested last, so a state with no transition leaves it set for a later one.
void State::startInTransition() {
    if (!transIn || transIn->type == TransitionType::NONE) {
        return;
    }
    if (skipNextTransIn) {
        skipNextTransIn = false;
        return;
    }
    openSubState(std::make_shared<Transition>(transIn, Transition::Direction::IN));
}

bool State::startOutTransition(std::function<void()> done) {
    if (!transOut || transOut->type == TransitionType::NONE) {
        return false;
    }
    if (skipNextTransOut) {
        skipNextTransOut = false;
        return false;
    }
    openSubState(
        std::make_shared<Transition>(transOut, Transition::Direction::OUT, std::move(done)));
    return true;
}

void State::runCreate() {
    if (!created_) {
        created_ = true;
        create();
    }
}

// Replaces a request not yet applied: open one substate and then another in the same update, and
// only the second is created.
void State::openSubState(std::shared_ptr<SubState> subState) {
    subStateChangeRequested_ = true;
    requestedSubState_ = std::move(subState);
}

void State::closeSubState() {
    subStateChangeRequested_ = true;
    requestedSubState_ = nullptr;
}

void State::applySubStateChange() {
    // The request is cleared before any destroy or create runs, so one made from inside them
    // survives until the next tryUpdate.
    subStateChangeRequested_ = false;
    auto next = std::move(requestedSubState_);
    requestedSubState_ = nullptr;
    if (subState_ && subState_ != next) {
        auto closing = std::move(subState_);
        // Detached first, so a close() during its destroy asks nothing of this state.
        closing->parent_ = nullptr;
        closing->destroy();
    }
    subState_ = next;
    if (!subState_) {
        return;
    }
    subState_->parent_ = this;
    subState_->runCreate();
    if (!persistentUpdate) {
        // The key that opened the substate must not act inside it.
        runInputResetHooks();
    }
}

void State::tryUpdate(double elapsed) {
    if (persistentUpdate || !subState_) {
        update(elapsed);
    }
    // Done even when the update above was blocked; otherwise a blocking substate could never be
    // closed.
    if (subStateChangeRequested_) {
        applySubStateChange();
    }
    if (subState_) {
        // Held for the call: the substate may close itself while updating.
        auto sub = subState_;
        sub->tryUpdate(elapsed);
    }
}

void State::tryDraw() {
    if (persistentDraw || !subState_) {
        draw();
    }
    if (subState_) {
        auto sub = subState_;
        sub->tryDraw();
    }
}

Color State::bgColor() const {
    return G::hasGame() && G::camera() ? G::camera()->bgColor : Color::BLACK;
}

void State::setBgColor(Color color) {
    if (G::hasGame() && G::camera()) {
        G::camera()->bgColor = color;
    }
}

void State::destroy() {
    if (subState_) {
        auto sub = std::move(subState_);
        sub->parent_ = nullptr;
        sub->destroy();
    }
    requestedSubState_ = nullptr;
    subStateChangeRequested_ = false;
    Group::destroy();
}

// Does nothing once the parent shows another substate, so a stale one cannot close its successor.
void SubState::close() {
    if (parent_ && parent_->subState().get() == this) {
        parent_->closeSubState();
    }
}

void SubState::draw() {
    if (subBgColor.alpha() > 0) {
        for (const auto& camera : drawCameras()) {
            if (camera && camera->exists && camera->visible) {
                camera->fill(subBgColor);
            }
        }
    }
    State::draw();
}

} // namespace engine
