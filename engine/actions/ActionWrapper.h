#pragma once

#include "engine/scene/Action.h"

#include <utility>

namespace engine {

// Base of an action that drives one inner action (Base is Action or ActionInterval): the
// inner one is retained for the wrapper's life and started and stopped with it.
template <class Base, class Inner>
class ActionWrapper : public Base {
public:
    ~ActionWrapper() override { inner_->release(); }

    void startWithTarget(Node* target) override
    {
        Base::startWithTarget(target);
        inner_->startWithTarget(target);
    }
    void stop() override
    {
        inner_->stop();
        Base::stop();
    }
    Inner* innerAction() const { return inner_; }

protected:
    template <class... BaseArgs>
    explicit ActionWrapper(Inner* inner, BaseArgs&&... baseArgs)
        : Base(std::forward<BaseArgs>(baseArgs)...), inner_(inner)
    {
        inner_->retain();
    }

    Inner* inner_;
};

} // namespace engine
