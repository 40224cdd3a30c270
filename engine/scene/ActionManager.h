#pragma once

#include <cstddef>
#include <vector>

namespace engine {

class Action;
class Node;

// Steps every running action once per frame, in the order they were added. An action is
// retained while it runs; the node is not (its destructor removes its actions).
//
// Actions may be added or removed from inside a step (a finishing action, a call-back that
// stops other actions or removes its node): a removed action is stopped at once and never
// stepped again, its release waits until the frame's stepping is over, and an added one
// starts stepping with the next frame.
class ActionManager {
public:
    ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    // Starts the action on target; a paused one waits for resumeTarget.
    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    // The first running action of target with that tag.
    void removeActionByTag(int tag, const Node* target);
    void removeAllActionsFromTarget(const Node* target);
    void removeAllActions();
    Action* getActionByTag(int tag, const Node* target) const;
    std::size_t numberOfRunningActionsInTarget(const Node* target) const;
    std::size_t numberOfRunningActions() const;
    // Whether any action steps this frame (paused ones do not).
    bool isStepping() const;

    void pauseTarget(const Node* target);
    void resumeTarget(const Node* target);

    void update(float dt);

private:
    struct Entry {
        Node* target = nullptr;
        Action* action = nullptr; // null once removed
        bool paused = false;
    };

    void removeAt(std::size_t index);

    std::vector<Entry> entries_;
    // Removed while stepping; released when the stepping is over.
    std::vector<Action*> graveyard_;
    bool updating_ = false;
};

} // namespace engine
