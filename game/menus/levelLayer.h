#pragma once

#include "menus/Screen.h"

#include "engine/base/Geometry.h"
#include "engine/scene/Layer.h"
#include "engine/ui/FocusRing.h"

#include <array>
#include <cstdint>

class ZoomButton;

namespace engine {
class MenuItem;
class ParallaxNode;
class Scene;
class Sprite;
} // namespace engine

// Level selection: six chapters of ten level boards, one chapter per screen-wide page on a
// strip the player drags (it snaps to the nearest chapter) or moves with the page dots.
// The layer itself is the strip; what must not scroll sits in fixedLayer.
class levelLayer : public engine::Layer, public engine::FocusScroller {
public:
    static constexpr int kChapters = 6;
    static constexpr int kLevelsPerChapter = 10;
    static constexpr float kSnapSeconds = 0.5f;

    static engine::Scene* scene();
    static levelLayer* node(const ScreenServices& services = screen::services());
    bool init(const ScreenServices& services);
    bool init() override;
    ~levelLayer() override;

    void actionEnterGame(engine::MenuItem* sender);
    void actionChapter(engine::MenuItem* sender);
    void actionMainMenu();
    void actionClear();
    void setKeypad();
    void keyBackClicked() override;
    // The focus running off a page's side turns to the next chapter.
    bool scrollFocus(engine::FocusMove move) override;

    void touchesBegan(const engine::TouchSet& touches) override;
    void touchesMoved(const engine::TouchSet& touches) override;
    void touchesEnded(const engine::TouchSet& touches) override;
    void touchesCancelled(const engine::TouchSet& touches) override;

    // The chapter whose page mark shows.
    int visiblePage() const;

    engine::Vec2 lastTouch{-1.0f, -1.0f};
    std::array<float, kChapters> pageX{};
    engine::ParallaxNode* fixedLayer = nullptr;
    engine::Vec2 layerPos;
    std::array<engine::Sprite*, kChapters> pageMarks{};
    std::array<ZoomButton*, kChapters> pageButtons{};
    // The followed touch, by id; -1 for none.
    int activeTouch = -1;
    engine::Rect dotsArea;
    bool dragOnDots = false;
    std::int32_t hoverPage = 0;
    std::int32_t pageAtTouch = 0;

private:
    ScreenServices services_;
    void showCornerButtons();
    void showPageDots();
    void showLevelBoards();
    void showChapterTotals();
    void jumpToLatestChapter();
    void showPageMark(int page);
    void jumpTo(int page);
    int pageUnderFinger(float x) const;
    const engine::Touch* followed(const engine::TouchSet& touches) const;
};
