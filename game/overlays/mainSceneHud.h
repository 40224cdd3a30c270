#pragma once

#include "menus/Screen.h"

#include "engine/scene/Layer.h"

#include <vector>

class ZoomButton;
class RunView;

namespace simulation {
struct RunResult;
}

namespace engine {
class Action;
class Label;
class PressButton;
class ScaleTo;
class Sprite;
} // namespace engine

// The driving scene's heads-up layer: level, score, protection bar and clock along the top
// with the pause button, the progress board with the level's mini profile along the
// bottom, the touch steering buttons, floating coin texts, and the overlays above it all.
// It never moves with the camera.
class mainSceneHud : public engine::Layer {
public:
    // The result overlay, once a run has ended.
    static constexpr int kResultTag = 0x4e51;

    static mainSceneHud* create(const ScreenServices& services = screen::services());
    ~mainSceneHud() override;
    bool init() override;
    // What the HUD was built with, for what joins it later.
    const ScreenServices& services() const { return services_; }

    void showPause();
    void showInfo();
    void showWay();
    void initControlButtons();
    void setInfo(int damage, int protection, int seconds, int score);
    void setWay(float progress);
    void showTimeOut();
    void ChangeCoins(engine::Vec2 position, int n);
    void actionPause();
    void removePause();
    // Puts what the HUD shows in words or localised pictures (the level board, the key hint,
    // the pause overlay) in the language now chosen; returns the pause overlay made anew.
    engine::Node* relabel();
    // Sets the boards of the top row out across the screen's width, as it is now: at start
    // and again when the window changes size, with the key hint.
    void placeTopRow();
    void showPassLayer(const simulation::RunResult& result);
    // The run under the result has come to rest: it stands wholly still from now on, as a
    // paused one does, so the screen draws nothing until something changes.
    void runCameToRest();
    void enableButtons(bool on);
    // The progress board, its mark and the level's profile: put away under the pause and
    // result overlays, whose columns reach down over it.
    void showRouteBar(bool on);
    bool routeBarShown() const { return routeBarShown_; }
    // While the whole level shows, the truck is a speck: a ring around it (at, on the screen)
    // and its picture above say where it is.
    void markTruck(bool shown, engine::Vec2 at);
    bool truckMarked() const { return truckMarked_; }
    engine::Vec2 truckMarkAt() const { return truckMarkAt_; }
    void actionNod() {}

    void draw(engine::Renderer& renderer, const engine::AffineTransform& worldTransform, float opacity) override;

    RunView* gameLayer = nullptr;
    ZoomButton* levelBoard = nullptr;
    ZoomButton* scoreBoard = nullptr;
    ZoomButton* lifeBoard = nullptr;
    ZoomButton* clockBoard = nullptr;
    ZoomButton* pauseButton = nullptr;
    engine::Sprite* progressBoard = nullptr;
    engine::Sprite* progressTruck = nullptr;
    // The pause overlay while it is up.
    engine::Layer* pauseLayer = nullptr;
    engine::PressButton* accelButton = nullptr;
    engine::PressButton* brakeButton = nullptr;
    engine::PressButton* clockwiseButton = nullptr;
    engine::PressButton* counterclockwiseButton = nullptr;
    engine::Sprite* lifeBackground = nullptr;
    engine::Sprite* lifeBar = nullptr;
    engine::Label* lifeLabel = nullptr;
    engine::Sprite* truckMarker = nullptr;
    float lifeFraction = 1.0f;

protected:
    mainSceneHud() = default;

private:
    ScreenServices services_;
    // A floating text made with the HUD and shown again and again: its label and the rise
    // (grow and fade) it runs, kept between showings.
    struct FloatText {
        engine::Label* label = nullptr;
        engine::Action* rise = nullptr;
    };

    ZoomButton* addBoard(const char* image, const char* caption);
    void addLevelBoard();
    void prepareFloatTexts();
    FloatText makeFloatText(const char* text, float growBy, float seconds);
    const char* timeOutWords() const;
    // A coin text whose last rise is over, or a new one when every text is still rising.
    FloatText freeCoinText();
    FloatText addCoinText();
    static void floatText(const FloatText& text, const char* words, engine::Color3B color, engine::Vec2 at);

    // Holds the top row (boards, pause button, protection bar and text), which changes only
    // when a caption or the bar does: between changes it sends its last quads.
    engine::Node* topRow = nullptr;
    std::vector<FloatText> coinTexts;
    FloatText timeOutText;
    // The bar's scale-to, aimed anew at each change.
    engine::ScaleTo* lifeBarScale = nullptr;
    bool routeBarShown_ = true;
    bool resting_ = false;
    bool truckMarked_ = false;
    engine::Vec2 truckMarkAt_;
};
