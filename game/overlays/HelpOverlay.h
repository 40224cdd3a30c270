#pragma once

#include "menus/Screen.h"
#include "services/ScreenServices.h"

#include "engine/scene/LayerColor.h"
#include "engine/ui/TouchClaimer.h"

// Every key and pad button the game knows, read from KeyBindings so that it follows the
// player's own choices: the menus' keys on the left, the driving keys on the right. It
// lies over whatever screen is up and takes every touch; a tap, the back key, Enter or F1
// close it.
class HelpOverlay : public engine::LayerColor, public engine::TouchClaimer {
public:
    static constexpr int kTag = 0x4e1f;

    // Opens it over the running scene, or closes it when it is up.
    static void toggle(const ScreenServices& services = screen::services());
    static HelpOverlay* shown();
    static HelpOverlay* node(const ScreenServices& services = screen::services());
    bool init(const ScreenServices& services);
    bool init() override;
    void close();

    void keyBackClicked() override { close(); }
    bool touchBegan(engine::Touch& touch) override;
    void touchEnded(engine::Touch& touch) override;
    void onEnter() override;
    void onExit() override;

private:
    void addColumn(float left, float top, float width, bool driving);
    bool ringWasShown_ = false;
    const Language* language_ = nullptr;
};
