#pragma once

#include "menus/Screen.h"

#include "engine/scene/LayerColor.h"

#include <functional>
#include <string>
#include <vector>

class KeysPage;
class LiveSettings;

namespace engine {
class Label;
class Menu;
class MenuItem;
class Node;
} // namespace engine

// The desktop's settings, laid over the main menu or the pause overlay: music and sound
// volume, fullscreen, language (the screens change at once), steering, and the key
// bindings page. Every change holds at once and is kept when the screen closes. The screen
// under it hears nothing meanwhile: its menus are switched off and its touches blocked.
class SettingsScreen : public engine::LayerColor {
public:
    static constexpr int kTag = screen::kSettingsTag;

    // The settings the screen works on, and the game's way to open it; null takes it away.
    static void install(LiveSettings* settings);
    // Lays the screen over parent. remake (may be null) builds the screen under it anew,
    // for a change of language.
    static void open(engine::Node* parent, screen::SceneFactory remake);

    static SettingsScreen* node();
    bool init() override;
    void onExit() override;
    void keyBackClicked() override;
    void close();
    // The key bindings page in place of the main one, or back.
    void showKeys(bool shown);

private:
    struct Row {
        engine::MenuItem* value = nullptr;
        std::function<std::string()> text;
    };

    void build();
    void addRow(float y, const char* caption, std::function<std::string()> text, std::function<void(int)> step);
    engine::Menu* addMenu(engine::Node* parent, std::vector<engine::MenuItem*> items, engine::Vec2 at);
    void refresh();
    void changeLanguage(int step);
    void switchOffBelow(engine::Node* parent);
    void restoreBelow();

    LiveSettings* settings_ = nullptr;
    screen::SceneFactory remake_ = nullptr;
    engine::Node* mainPage_ = nullptr;
    KeysPage* keysPage_ = nullptr;
    engine::Label* title_ = nullptr;
    std::vector<engine::Menu*> mainMenus_;
    engine::Label* hint_ = nullptr;
    std::vector<Row> rows_;
    // The menus of the screen below that were on, to switch back on when it closes.
    std::vector<engine::Menu*> switchedOff_;
    // The parent, when this screen paused it (it outlives its child).
    engine::Node* pausedBelow_ = nullptr;
};
