#pragma once

#include "engine/scene/typed_group.hpp"
#include "engine/util/color.hpp"

#include <functional>
#include <memory>

namespace engine {

class SubState;
struct TransitionData;

// A screen of the game: a group with a lifecycle and a stack of substates.
class State : public Group {
public:
    // Null transitions take the defaults current at construction.
    explicit State(std::shared_ptr<TransitionData> transIn = nullptr,
                   std::shared_ptr<TransitionData> transOut = nullptr);
    ~State() override;

    // Played when the state becomes current (opened as a substate once create has run) and
    // before a switch away (the switch follows its end). Null or NONE: no transition.
    std::shared_ptr<TransitionData> transIn;
    std::shared_ptr<TransitionData> transOut;
    // Taken by states constructed later; null when the program starts.
    static inline std::shared_ptr<TransitionData> defaultTransIn;
    static inline std::shared_ptr<TransitionData> defaultTransOut;
    // Skip the next transition that would play; cleared when used.
    static inline bool skipNextTransIn = false;
    static inline bool skipNextTransOut = false;

    // Keep updating / drawing while a substate is open.
    bool persistentUpdate = false;
    bool persistentDraw = true;

    // Runs once when the state becomes current, before its first update.
    virtual void create() {}

    // Called when asked; the change happens after this state's update in the same frame.
    virtual void openSubState(std::shared_ptr<SubState> subState);
    virtual void closeSubState();
    const std::shared_ptr<SubState>& subState() const { return subState_; }

    // Own update unless a substate blocks it, then any pending substate change, then the
    // substate's own tryUpdate.
    void tryUpdate(double elapsed);
    // Own draw unless a substate hides it, then the substate's.
    void tryDraw();

    // The main camera's background.
    Color bgColor() const;
    void setBgColor(Color color);

    // Members, then substates.
    void destroy() override;

    // A fresh instance of the same class (resetState); see StateOf.
    virtual std::shared_ptr<State> recreate() const { return nullptr; }

    // Transitions: return true to play an out transition before a switch away, and call `done`
    // when it ends; the switch then happens at the start of the next frame.
    virtual bool startOutTransition(std::function<void()> done);
    // Called right after create when the state becomes current.
    virtual void startInTransition();

    bool created() const { return created_; }
    // Runs create once (the game calls it when the state becomes current).
    void runCreate();

private:
    void applySubStateChange();

    std::shared_ptr<SubState> subState_;
    std::shared_ptr<SubState> requestedSubState_;
    bool subStateChangeRequested_ = false;
    bool created_ = false;
};

// CRTP helper giving a state its recreate(): class TitleState : public StateOf<TitleState> {}.
template <typename T, typename Base = State> class StateOf : public Base {
public:
    using Base::Base;
    std::shared_ptr<State> recreate() const override { return std::make_shared<T>(); }
};

// A state drawn over its parent state.
class SubState : public State {
public:
    explicit SubState(Color bgColor = Color::TRANSPARENT) : subBgColor(bgColor) {}

    // Fills the substate's cameras before its members are drawn.
    Color subBgColor;

    // Asks the parent to close this substate.
    void close();
    State* parentState() const { return parent_; }

    void draw() override;

private:
    friend class State;
    State* parent_ = nullptr;
};

} // namespace engine
