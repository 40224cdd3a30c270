#include "engine/actions/Speed.h"

namespace engine {

Speed* Speed::create(Action* action, float speed) { return action ? autoreleased(new Speed(action, speed)) : nullptr; }

Speed::Speed(Action* action, float speed) : inner_(action), speed_(speed) { inner_->retain(); }

Speed::~Speed() { inner_->release(); }

void Speed::startWithTarget(Node* target)
{
    Action::startWithTarget(target);
    inner_->startWithTarget(target);
}

void Speed::stop()
{
    inner_->stop();
    Action::stop();
}

void Speed::step(float dt) { inner_->step(dt * speed_); }

} // namespace engine
