#pragma once

#include "state/KeyBindings.h"

#include "engine/input/TouchHandler.h"
#include "engine/scene/Node.h"

#include <array>
#include <functional>

class LiveSettings;

namespace engine {
class Label;
class Menu;
class MenuItem;
} // namespace engine

// The key bindings page of the settings: every action the player may move, with what does
// it now. A click (or Enter on the focused board) waits for the next key or pad button and
// gives it to that action in place of its keys (or its pad buttons); Escape gives up, Delete
// leaves the action without any. An input that another action of the same place already
// uses is bound all the same and the page says which; reset brings back the defaults.
class KeysPage : public engine::Node, public engine::KeyPressHandler {
public:
    static KeysPage* create(LiveSettings& settings, std::function<void()> back);
    ~KeysPage() override;

    // The waiting is over: true when there was something to give up (the back key's job).
    bool cancelCapture();
    bool capturing() const { return capturing_ >= 0; }
    void startCapture(KeyAction action);
    void keyPressed(const engine::KeyPress& press) override;
    void setMenusEnabled(bool on);
    void onExit() override;

private:
    KeysPage(LiveSettings& settings, std::function<void()> back) : settings_(settings), back_(std::move(back)) {}
    bool build();
    void bindCaptured(engine::InputCode input);
    void clearCaptured();
    void resetAll();
    void keep();
    void refresh();
    void stopCapturing();

    LiveSettings& settings_;
    std::function<void()> back_;
    std::array<engine::MenuItem*, KeyBindings::kActionCount> boards_{};
    std::vector<engine::Menu*> menus_;
    engine::Label* prompt_ = nullptr;
    engine::Label* warning_ = nullptr;
    int capturing_ = -1;
};
