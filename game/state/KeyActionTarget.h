#pragma once

#include "state/KeyBindings.h"

// A node of the running screen that takes actions before the menus do (the driving scene
// takes restart, pause and the level keys). It returns true for an action it used up.
class KeyActionTarget {
public:
    virtual ~KeyActionTarget() = default;
    virtual bool keyAction(KeyAction action) = 0;
};
