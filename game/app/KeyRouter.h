#pragma once

#include "engine/input/TouchHandler.h"

// Turns every key and pad press into the game's actions through KeyBindings: first to the
// running screen's KeyActionTarget, then the focus ring (moves and presses) and the back key.
class KeyRouter : public engine::KeyPressHandler {
public:
    // Puts the focus ring over every scene and routes the presses; again after a reset.
    static void install();
    void keyPressed(const engine::KeyPress& press) override;
};
