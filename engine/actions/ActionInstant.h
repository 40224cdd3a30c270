#pragma once

#include "engine/scene/Action.h"

#include <functional>

namespace engine {

// Happens at once: the first step applies it and the action is done.
class ActionInstant : public FiniteTimeAction {
public:
    void step(float dt) override;
    bool isDone() const override { return true; }

protected:
    ActionInstant() : FiniteTimeAction(0.0f) {}
};

// Calls a function; in a sequence, when its turn comes.
class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> function);
    void update(float t) override;

private:
    explicit CallFunc(std::function<void()> function) : function_(std::move(function)) {}
    std::function<void()> function_;
};

// Calls a function with the node that runs the action.
class CallFuncN : public ActionInstant {
public:
    static CallFuncN* create(std::function<void(Node*)> function);
    void update(float t) override;

private:
    explicit CallFuncN(std::function<void(Node*)> function) : function_(std::move(function)) {}
    std::function<void(Node*)> function_;
};

} // namespace engine
