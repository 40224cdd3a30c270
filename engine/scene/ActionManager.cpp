/*
 * Steps the running actions once per update() and holds a reference to each while it is in the
 * list. addAction() appends, and removeAt() is the one way out, behind the public removals as well
 * as behind an action that finishes. While update() walks the list, a removal only empties its
 * slot and parks the action, so that indices stay valid; afterwards the empty slots are closed up
 * and the parked references dropped. Pausing is a flag on the entry, read when its turn comes.
 */
#include "engine/scene/ActionManager.h"

#include "engine/base/Log.h"
#include "engine/scene/Action.h"

#include <algorithm>

namespace engine {

ActionManager::ActionManager()
{
    entries_.reserve(256);
    graveyard_.reserve(64);
}

void ActionManager::addAction(Action* action, Node* target, bool paused)
{
    if (!action || !target)
        return;
    // startWithTarget() sets the target and stop() clears it, so a target marks an action already
    // in use; a second entry would step it twice a frame.
    if (action->target()) {
        logLine("ActionManager: action is already running");
        return;
    }
    action->retain();
    entries_.push_back({target, action, paused});
    action->startWithTarget(target);
}

void ActionManager::removeAt(std::size_t index)
{
    Action* action = entries_[index].action;
    action->stop();
    // The caller may be inside this very action's step(), so its reference is kept until update()
    // has finished walking.
    if (updating_) {
        entries_[index].action = nullptr;
        graveyard_.push_back(action);
        return;
    }
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(index));
    action->release();
}

void ActionManager::removeAction(Action* action)
{
    // A null argument must match nothing: slots emptied during a step hold null too.
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].action == action && action) {
            removeAt(i);
            return;
        }
}

void ActionManager::removeActionByTag(int tag, const Node* target)
{
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const Entry& e = entries_[i];
        if (e.action && e.target == target && e.action->tag() == tag) {
            removeAt(i);
            return;
        }
    }
}

void ActionManager::removeAllActionsFromTarget(const Node* target)
{
    // Backwards, so that erasing (outside a step) keeps the indices still to visit valid.
    for (std::size_t i = entries_.size(); i-- > 0;)
        if (i < entries_.size() && entries_[i].action && entries_[i].target == target)
            removeAt(i);
}

void ActionManager::removeAllActions()
{
    for (std::size_t i = entries_.size(); i-- > 0;)
        if (i < entries_.size() && entries_[i].action)
            removeAt(i);
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const
{
    for (const Entry& e : entries_)
        if (e.action && e.target == target && e.action->tag() == tag)
            return e.action;
    return nullptr;
}

std::size_t ActionManager::numberOfRunningActionsInTarget(const Node* target) const
{
    return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(),
                                                  [target](const Entry& e) { return e.action && e.target == target; }));
}

std::size_t ActionManager::numberOfRunningActions() const
{
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.action != nullptr; }));
}

bool ActionManager::isStepping() const
{
    return std::any_of(entries_.begin(), entries_.end(), [](const Entry& e) { return e.action && !e.paused; });
}

void ActionManager::pauseTarget(const Node* target)
{
    for (Entry& e : entries_)
        if (e.target == target)
            e.paused = true;
}

void ActionManager::resumeTarget(const Node* target)
{
    for (Entry& e : entries_)
        if (e.target == target)
            e.paused = false;
}

void ActionManager::update(float dt)
{
    updating_ = true;
    // Actions added during this loop wait for the next frame.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // A copy, not a reference: step() may add actions, and the vector may then move its
        // entries.
        const Entry e = entries_[i];
        if (!e.action || e.paused)
            continue;
        // A call-back may remove the node from its parent: keep it alive through the step.
        e.target->retain();
        e.action->step(dt);
        // An action removed during its own step has an empty slot by now and was stopped there; it
        // must not be stopped again.
        if (entries_[i].action == e.action && e.action->isDone())
            removeAt(i);
        e.target->release();
    }
    // Cleared before the releases below: a destructor that removes further actions then erases
    // them directly instead of growing the graveyard being walked.
    updating_ = false;
    // Every entry emptied while stepping left its action in the graveyard.
    if (graveyard_.empty())
        return;
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.action; }),
                   entries_.end());
    for (Action* action : graveyard_)
        action->release();
    graveyard_.clear();
}

} // namespace engine
