#pragma once

#include "engine/ui/MenuItemImage.h"

namespace engine {
class Label;
class Sprite;
} // namespace engine

// The game's one tappable button: an image menu item that grows by zoomFactor over 0.1 s
// while a finger rests on it, shrinks back when the finger leaves, and greys out when
// disabled. Variants add a number and caption (1), a number and a row of stars (2: a level
// board), a caption (3), or a separate pressed image (4).
class ZoomButton : public engine::MenuItemImage {
public:
    // The zoom animation's tag, so that a press or a release finds the one in progress.
    static constexpr int zoomActionTag = static_cast<int>(0xC0C06102u);

    static ZoomButton* initFromNormalImage1(const char* image, int number, const char* text, Callback action);
    static ZoomButton* initFromNormalImage2(const char* image, int number, int starCount, const char* text,
                                            Callback action);
    static ZoomButton* initFromNormalImage3(const char* image, const char* text, int fontSize, Callback action);
    static ZoomButton* itemFromNormalImage4(const char* normalImage, const char* selectedImage, Callback action);

    bool initFromNormalImage1_(const char* image, int number, const char* text, Callback action);
    bool initFromNormalImage2_(const char* image, int number, int starCount, const char* text, Callback action);
    bool initFromNormalImage3_(const char* image, const char* text, int fontSize, Callback action);

    void setEnabled(bool enabled) override;
    void selected() override;
    void unselected() override;

    float baseScale = 1.0f;
    engine::Label* mainLabel = nullptr;
    engine::Label* subLabel = nullptr;
    bool noZoom = false;
    bool hideContentWhenDisabled = false;
    engine::Sprite* stars[3] = {nullptr, nullptr, nullptr};
    float zoomFactor = 1.2f;

protected:
    ZoomButton() = default;

private:
    static ZoomButton* finish(ZoomButton* button, bool initialised);
    bool initImage(const char* image, const char* selectedImage, Callback action);
    void addNumber(int number);
    void showContent(bool visible);
    void zoomTo(float scale);
};
