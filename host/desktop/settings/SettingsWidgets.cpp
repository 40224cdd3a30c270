/*
 * Makes the labels, boards and arrows that the settings pages are put together from. A board is a
 * menu item with two separately built faces, normal and pressed, which differ only in tint. Each
 * face carries its own label under a fixed tag, and a later change of text finds both labels by
 * that tag and fits them to the board again.
 */
#include "SettingsWidgets.h"

#include "SettingsTexts.h"

#include "menus/ZoomButton.h"

#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/MenuItemSprite.h"

namespace settingsWidgets {

namespace {

constexpr const char* kBoardImage = "board2.png";
constexpr float kBoardHeight = 28.0f;
constexpr float kBoardFontSize = 13.0f;
constexpr float kArrowScale = 0.5f;
constexpr float kTextInset = 12.0f;
constexpr int kLabelTag = 1;
constexpr engine::Color3B kPressedTint{150, 220, 255};

// A text longer than its board is drawn smaller rather than over the board's edge.
void fitText(engine::Label* caption, float width)
{
    // A board 150 wide leaves 138 for its text: a label of 184 is scaled to 138 / 184 = 0.75, one
    // of 138 or less stays at 1.
    const float room = width - kTextInset;
    const float needed = caption->contentSize().width;
    caption->setScale(needed > room && needed > 0.0f ? room / needed : 1.0f);
}

engine::Node* boardFace(float width, const std::string& text, engine::Color3B tint)
{
    engine::Node* face = engine::Node::create();
    face->setContentSize({width, kBoardHeight});
    // Without the image the board still works, as bare text of the same size.
    if (engine::Sprite* glass = engine::Sprite::create(kBoardImage)) {
        const engine::Size s = glass->contentSize();
        // The two scales are independent, so the picture is stretched to the board's size whatever
        // its own proportions.
        glass->setScaleX(width / s.width);
        glass->setScaleY(kBoardHeight / s.height);
        glass->setPosition(width / 2, kBoardHeight / 2);
        glass->setColor(tint);
        face->addChild(glass);
    }
    engine::Label* caption = label(text, kBoardFontSize);
    caption->setPosition(width / 2, kBoardHeight / 2);
    fitText(caption, width);
    face->addChild(caption, 1, kLabelTag);
    return face;
}

} // namespace

engine::Label* label(const std::string& text, float size, engine::Color3B color)
{
    engine::Label* made = engine::Label::create(text, settingsTexts::kFont, size);
    made->setColor(color);
    return made;
}

engine::MenuItemSprite* board(float width, const std::string& text, engine::MenuItem::Callback action)
{
    return engine::MenuItemSprite::create(boardFace(width, text, {255, 255, 255}), boardFace(width, text, kPressedTint),
                                          nullptr, std::move(action));
}

void setBoardText(engine::MenuItem* board, const std::string& text)
{
    // The cast is unchecked, so only items made by board() may be passed in.
    auto* item = static_cast<engine::MenuItemSprite*>(board);
    // Both faces are changed, or the old text would come back while the board is pressed.
    for (engine::Node* face : {item->normalImage(), item->selectedImage()})
        if (engine::Node* caption = face ? face->getChildByTag(kLabelTag) : nullptr) {
            static_cast<engine::Label*>(caption)->setString(text);
            fitText(static_cast<engine::Label*>(caption), face->contentSize().width);
        }
}

engine::MenuItem* arrow(bool right, engine::MenuItem::Callback action)
{
    ZoomButton* button =
        ZoomButton::itemFromNormalImage4(right ? "shop_right.png" : "shop_left.png", nullptr, std::move(action));
    if (button) {
        button->setScale(kArrowScale);
        button->baseScale = kArrowScale;
    }
    return button;
}

} // namespace settingsWidgets
