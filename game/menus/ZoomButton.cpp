/*
 * Builds menu buttons from an image with an optional number, caption or row of stars, and makes
 * them grow while pressed. Each static creator allocates a button, runs the matching initialiser
 * and lets finish() settle ownership. The initialisers load the image first, because labels and
 * stars are placed by fractions of its size. Presses and releases share one tagged scale action
 * and the resting scale in baseScale, while setEnabled() tints the image and its labels.
 */
#include "menus/ZoomButton.h"

#include "engine/actions/ScaleActions.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

#include <cstdio>

namespace {

constexpr const char* kFont = "Moire.ttf";
constexpr float kNumberFontSize = 20.0f;
constexpr float kCaptionFontSize = 10.0f;
constexpr int kLabelZ = 100;
constexpr float kZoomSeconds = 0.1f;
constexpr engine::Color3B kWhite{255, 255, 255};
constexpr engine::Color3B kGreyImage{200, 200, 200};
constexpr engine::Color3B kGreyText{192, 192, 192};

// A null text becomes an empty label, so the caller always gets one it can recolour or hide.
engine::Label* centredLabel(engine::Node* parent, const char* text, float fontSize, engine::Vec2 at)
{
    engine::Label* label = engine::Label::create(text ? text : "", kFont, fontSize);
    label->setColor(kWhite);
    label->setPosition(at);
    parent->addChild(label, kLabelZ);
    return label;
}

// Which of the three stars are lit for a star count; anything but 1 to 3 lights none.
int litStars(int starCount) { return starCount >= 1 && starCount <= 3 ? starCount : 0; }

} // namespace

// A failed button is deleted here and the caller gets null. A good one is autoreleased, so it
// lasts only if something, such as a menu, retains it.
ZoomButton* ZoomButton::finish(ZoomButton* button, bool initialised)
{
    if (!initialised) {
        delete button;
        return nullptr;
    }
    button->autorelease();
    return button;
}

bool ZoomButton::initImage(const char* image, const char* selectedImage, Callback action)
{
    return initWithNormalImage(image ? image : "", selectedImage ? selectedImage : "", "", std::move(action));
}

// Call only after initImage() has succeeded, since the label is placed by the content size.
void ZoomButton::addNumber(int number)
{
    // Room for the longest 32-bit value: "-2147483648" is 11 characters and the terminator.
    char text[16];
    std::snprintf(text, sizeof text, "%d", number);
    const engine::Size s = contentSize();
    mainLabel = centredLabel(this, text, kNumberFontSize, {0.5f * s.width, 0.6f * s.height});
}

bool ZoomButton::initFromNormalImage1_(const char* image, int number, const char* text, Callback action)
{
    if (!initImage(image, nullptr, std::move(action)))
        return false;
    addNumber(number);
    const engine::Size s = contentSize();
    subLabel = centredLabel(this, text, kCaptionFontSize, {0.5f * s.width, 0.2f * s.height});
    return true;
}

bool ZoomButton::initFromNormalImage2_(const char* image, int number, int starCount, const char* text, Callback action)
{
    (void)text;
    if (!initImage(image, nullptr, std::move(action)))
        return false;
    addNumber(number);
    const engine::Size s = contentSize();
    const int lit = litStars(starCount);
    for (int i = 0; i < 3; ++i) {
        stars[i] = engine::Sprite::create(i < lit ? "yellowstar.png" : "greystar.png");
        // The centres stand at 0.25, 0.5 and 0.75 of the width. With a star count of 2, the first
        // two are yellow and the third is grey.
        stars[i]->setPosition(0.25f * static_cast<float>(i + 1) * s.width, 0.2f * s.height);
        addChild(stars[i], 0);
    }
    return true;
}

bool ZoomButton::initFromNormalImage3_(const char* image, const char* text, int fontSize, Callback action)
{
    if (!initImage(image, nullptr, std::move(action)))
        return false;
    const engine::Size s = contentSize();
    mainLabel = centredLabel(this, text, static_cast<float>(fontSize), {0.5f * s.width, 0.5f * s.height});
    return true;
}

ZoomButton* ZoomButton::initFromNormalImage1(const char* image, int number, const char* text, Callback action)
{
    auto* button = new ZoomButton();
    return finish(button, button->initFromNormalImage1_(image, number, text, std::move(action)));
}

ZoomButton* ZoomButton::initFromNormalImage2(const char* image, int number, int starCount, const char* text,
                                             Callback action)
{
    auto* button = new ZoomButton();
    return finish(button, button->initFromNormalImage2_(image, number, starCount, text, std::move(action)));
}

ZoomButton* ZoomButton::initFromNormalImage3(const char* image, const char* text, int fontSize, Callback action)
{
    auto* button = new ZoomButton();
    return finish(button, button->initFromNormalImage3_(image, text, fontSize, std::move(action)));
}

ZoomButton* ZoomButton::itemFromNormalImage4(const char* normalImage, const char* selectedImage, Callback action)
{
    auto* button = new ZoomButton();
    return finish(button, button->initImage(normalImage, selectedImage, std::move(action)));
}

void ZoomButton::zoomTo(float target)
{
    engine::Action* zoom = engine::ScaleTo::create(kZoomSeconds, target);
    // The tag lets the next press or release find this action and stop it.
    zoom->setTag(zoomActionTag);
    runAction(zoom);
}

void ZoomButton::selected()
{
    MenuItemImage::selected();
    // A button with a selected image shows the press by that picture instead of by growing.
    if (noZoom || selectedImage())
        return;
    // A press during the shrink grows from where it is towards the scale before the press.
    if (getActionByTag(zoomActionTag))
        stopActionByTag(zoomActionTag);
    else
        baseScale = scale();
    // Growth is measured from baseScale, not from the current scale. With a base of 1 and a factor
    // of 1.2, a press caught at 1.1 during the shrink still ends at 1.2, not 1.32, so quick taps
    // do not add up.
    zoomTo(baseScale * zoomFactor);
}

void ZoomButton::unselected()
{
    MenuItemImage::unselected();
    if (noZoom)
        return;
    // A short tap can end while the button is still growing; without the stop, two actions would
    // pull the scale in different directions.
    stopActionByTag(zoomActionTag);
    zoomTo(baseScale);
}

// Covers the main label and the stars; subLabel and the button's own image stay as they are.
void ZoomButton::showContent(bool visible)
{
    if (mainLabel)
        mainLabel->setVisible(visible);
    for (engine::Sprite* star : stars) {
        if (star)
            star->setVisible(visible);
    }
}

void ZoomButton::setEnabled(bool enabled)
{
    MenuItemImage::setEnabled(enabled);
    // A button with its own disabled picture needs no tint, and its labels keep their colour and
    // visibility too.
    if (disabledImage())
        return;
    setColor(enabled ? kWhite : kGreyImage);
    const engine::Color3B text = enabled ? kWhite : kGreyText;
    if (mainLabel) {
        mainLabel->setColor(text);
        // Passing enabled on brings the content back when the button is enabled again. The stars
        // are hidden only along with a main label, which the initialiser that makes them always
        // adds.
        if (hideContentWhenDisabled)
            showContent(enabled);
    }
    if (subLabel)
        subLabel->setColor(text);
}
