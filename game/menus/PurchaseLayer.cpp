/*
 * Runs the shop: one product at a time on show, arrows or swipes to change it, and one button to
 * buy or choose it. currentIndex is the 1-based place on the shelf and ties together kProducts,
 * kImages and productSprites. A step sets moving, starts the slide and refreshes the captions
 * through setBuyBtnState; the end of the slide clears moving. actionChoose spends coins or changes
 * the truck in the profile, then refreshes the same way.
 */
#include "menus/PurchaseLayer.h"

#include "menus/Screen.h"
#include "menus/ShopCaption.h"
#include "menus/ZoomButton.h"
#include "menus/levelLayer.h"
#include "menus/mainMenuLayer.h"
#include "services/HostBridge.h"
#include "state/GameManager.h"
#include "state/GameState.h"
#include "state/Language.h"

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ColorActions.h"
#include "engine/actions/MoveActions.h"
#include "engine/actions/ScaleActions.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Menu.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

// From back to front: products lie between wall and frame, so they slide along behind the frame
// image.
enum Z { kWallZ = 0, kProductZ = 5, kFrameZ = 10, kButtonZ = 20, kPriceZ = 100 };

constexpr const char* kFont = "Moire.ttf";
constexpr engine::Color3B kPriceColor{255, 226, 4};
constexpr engine::Color3B kShortColor{230, 40, 20};
constexpr engine::Color3B kTextRim{24, 32, 56};
constexpr float kNameSize = 20.0f;
constexpr float kDetailSize = 16.0f;
constexpr int kPriceFlashes = 3;
constexpr float kFlashSeconds = 0.12f;
constexpr float kTooDearSeconds = 1.6f;
constexpr const char* kTooDearSound = "drop.mp3";
constexpr float kArrowSpacing = 280.0f;
constexpr float kOutScale = 0.6f;

engine::Size winSize() { return engine::Director::shared().winSize(); }

// Cards are owned but not driven, so they never become the current truck.
bool isCard(int product)
{
    return product == GameManager::kProtectionCard1 || product == GameManager::kProtectionCard2;
}

// The longest value, -2147483648, takes 11 characters and a terminator, well within 16.
std::string number(std::int32_t value)
{
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    return text;
}

} // namespace

// Shelf order, with products 17 and 18 ahead of the trucks. Entry i here and in kImages must be
// the same product: the third place is product 1 with truck_shop.png.
const std::array<int, PurchaseLayer::kCatalogueSize> PurchaseLayer::kProducts = {17, 18, 1,  2,  3,  4,  5,  6,  7,
                                                                                 8,  9,  10, 11, 12, 13, 14, 15, 16};
const std::array<const char*, PurchaseLayer::kCatalogueSize> PurchaseLayer::kImages = {
    "vipcard.png",      "vipcard2.png",     "truck_shop.png",   "truck2_shop.png",  "truck3_shop.png",
    "truck4_shop.png",  "truck5_shop.png",  "truck6_shop.png",  "truck7_shop.png",  "truck8_shop.png",
    "truck9_shop.png",  "truck10_shop.png", "truck11_shop.png", "truck12_shop.png", "truck13_shop.png",
    "truck14_shop.png", "truck15_shop.png", "truck16_shop.png",
};

engine::Scene* PurchaseLayer::scene() { return screen::sceneOf<PurchaseLayer>(); }

PurchaseLayer* PurchaseLayer::node(const ScreenServices& services)
{
    return engine::createAutoreleased<PurchaseLayer>(services);
}

// The services must be in place before init() runs, as it starts the music and reads the coins
// through them.
bool PurchaseLayer::init(const ScreenServices& services)
{
    services_ = services;
    return init();
}

PurchaseLayer::~PurchaseLayer() { engine::logDebug("PurchaseLayer dealloc"); }

bool PurchaseLayer::init()
{
    if (!Layer::init())
        return false;
    services_.game->playBgAudio(true);
    const engine::Size win = winSize();

    engine::Sprite* wall = engine::Sprite::create("background_wall.png");
    wall->setPosition(win.width / 2, 0.38f * win.height);
    addChild(wall, kWallZ);
    engine::Sprite* frame = engine::Sprite::create("background_shop.png");
    frame->setPosition(win.width / 2, win.height / 2);
    addChild(frame, kFrameZ);

    showCoins();
    showButtons();
    showProducts();
    // Brings in the first product with nothing going out. It must come last, since it needs the
    // sprites and also writes to the labels and buttons made above.
    actionNext();

    screen::after(this, screen::kKeypadDelay, [this] { setKeypad(); });
    services_.host->showAD();
    setTouchEnabled(true);
    return true;
}

void PurchaseLayer::showCoins()
{
    const engine::Size win = winSize();
    const float fontSize = static_cast<float>(GameManager::getBigFontSize());
    coinsLabel = engine::Label::create(number(services_.profile->getCoins()), kFont, fontSize);
    // Label and icon are placed from the width of the coin count as it is now; later changes to
    // the text do not move them.
    const float lw = coinsLabel->contentSize().width;
    coinsLabel->setPosition(0.99f * win.width - 0.6f * lw, 0.948f * win.height);
    addChild(coinsLabel, kButtonZ);
    engine::Sprite* icon = engine::Sprite::create("coins.png");
    icon->setPosition(0.99f * win.width - 1.2f * lw - icon->contentSize().width, 0.948f * win.height);
    addChild(icon, kButtonZ);

    priceLabel = engine::Label::create("", kFont, fontSize);
    priceLabel->setColor(kPriceColor);
    priceLabel->setPosition(0.65f * win.width, 0.5f * win.height);
    addChild(priceLabel, kPriceZ);

    // Makes an empty outlined label and returns it, so that the caller can keep the pointer and
    // fill in the text later.
    auto text = [this](float size, engine::Vec2 at) {
        engine::Label* label = engine::Label::create("", kFont, size);
        label->setOutline(kTextRim, 1.5f);
        label->setPosition(at);
        addChild(label, kPriceZ);
        return label;
    };
    nameLabel = text(kNameSize, {0.5f * win.width, 0.88f * win.height});
    detailLabel = text(kDetailSize, {0.5f * win.width, 0.8f * win.height});
    tooDearLabel = text(kDetailSize, {0.65f * win.width, 0.43f * win.height});
    tooDearLabel->setString(ShopCaption::tooDear(*services_.language));
    tooDearLabel->setColor(kShortColor);
    tooDearLabel->setOutline({255, 255, 255}, 1.5f);
    tooDearLabel->setVisible(false);
}

// Answers a purchase the player cannot pay for. It can be called again while the last answer is
// still running, so each animation is stopped and its start state restored first.
void PurchaseLayer::tooDear()
{
    services_.audio->playEffect(kTooDearSound);
    priceLabel->stopAllActions();
    // A flash stopped halfway would leave a mixed tint behind.
    priceLabel->setColor(kPriceColor);
    std::vector<engine::FiniteTimeAction*> flashes;
    // Each round tints to the warning colour and back, so the price ends in its normal colour
    // after 3 x 2 x 0.12 = 0.72 seconds.
    for (int i = 0; i < kPriceFlashes; ++i) {
        flashes.push_back(engine::TintTo::create(kFlashSeconds, kShortColor));
        flashes.push_back(engine::TintTo::create(kFlashSeconds, kPriceColor));
    }
    priceLabel->runAction(engine::Sequence::createWithActions(flashes));
    tooDearLabel->stopAllActions();
    // An earlier fade leaves the label transparent, and making it visible alone would show
    // nothing.
    tooDearLabel->setOpacity(255);
    tooDearLabel->setVisible(true);
    // Stays for 0.8 seconds, then fades over another 0.8.
    tooDearLabel->runAction(engine::Sequence::create(engine::DelayTime::create(kTooDearSeconds * 0.5f),
                                                     engine::FadeOut::create(kTooDearSeconds * 0.5f)));
}

void PurchaseLayer::showButtons()
{
    const engine::Size win = winSize();
    const int fontSize = GameManager::getBigFontSize();
    auto button = [this, fontSize](const char* image, void (PurchaseLayer::*action)()) {
        return ZoomButton::initFromNormalImage3(image, "", fontSize,
                                                [this, action](engine::MenuItem*) { (this->*action)(); });
    };
    auto localised = [&](const char* image, void (PurchaseLayer::*action)()) {
        // The local string keeps the name alive while button uses its c_str() pointer.
        const std::string name = services_.language->image(image);
        return button(name.c_str(), action);
    };

    if (ZoomButton* back = localised("shop_back.png", &PurchaseLayer::actionGoback))
        addChild(screen::soloMenu(back, {0.99f * win.width - back->contentSize().width / 2, 0.05f * win.height}),
                 kButtonZ);
    if (ZoomButton* menu = localised("shop_menu.png", &PurchaseLayer::actionMenu))
        addChild(screen::soloMenu(menu, {0.01f * win.width + menu->contentSize().width / 2, 0.05f * win.height}),
                 kButtonZ);

    engine::Menu* arrows = engine::Menu::create(
        {button("shop_left.png", &PurchaseLayer::actionPrev), button("shop_right.png", &PurchaseLayer::actionNext)});
    arrows->alignItemsHorizontally(kArrowSpacing);
    arrows->setPosition(win.width / 2, 0.28f * win.height);
    addChild(arrows, kButtonZ);

    const engine::Vec2 actionAt(win.width / 2, 0.6f * win.height);
    // The three buttons share one spot and one action. setBuyBtnState shows the one that fits, and
    // actionChoose works out from the profile what a tap means.
    chooseButton = localised("shop_choose.png", &PurchaseLayer::actionChoose);
    buyButton = localised("shop_buy.png", &PurchaseLayer::actionChoose);
    selectedButton = localised("shop_selected.png", &PurchaseLayer::actionChoose);
    for (ZoomButton* b : {chooseButton, buyButton, selectedButton})
        if (b)
            addChild(screen::soloMenu(b, actionAt), kButtonZ);
    // The product is already in use, so there is nothing for a tap to do.
    if (selectedButton)
        selectedButton->setEnabled(false);
}

void PurchaseLayer::showProducts()
{
    const engine::Size win = winSize();
    for (const char* image : kImages) {
        engine::Sprite* product = engine::Sprite::create(image);
        // The sprites all wait at the right edge; slide gives each its proper start when its turn
        // comes.
        product->setPosition(win.width, rowY * win.height);
        addChild(product, kProductZ);
        productSprites[static_cast<std::size_t>(productCount++)] = product;
    }
}

// Turns the 1-based shelf place into a product number: place 1 is product 17, place 3 is product
// 1. Gives 0 when nothing is on show.
int PurchaseLayer::productOnShow() const
{
    return currentIndex >= 1 && currentIndex <= kCatalogueSize ? kProducts[static_cast<std::size_t>(currentIndex - 1)]
                                                               : 0;
}

// Sends one sprite from the middle to outX while shrinking it, and brings the other from inX to
// the middle. The last step of the incoming sequence calls afterMoving, so a slide without an
// incoming sprite would leave moving set and block further steps.
void PurchaseLayer::slide(engine::Sprite* outgoing, float outX, engine::Sprite* incoming, float inX)
{
    const float middle = winSize().width / 2;
    if (outgoing) {
        const float y = outgoing->position().y;
        outgoing->setPosition(middle, y);
        outgoing->runAction(engine::Spawn::create(engine::ScaleTo::create(kSlideSeconds, kOutScale),
                                                  engine::MoveTo::create(kSlideSeconds, {outX, y})));
    }
    if (incoming) {
        const float y = incoming->position().y;
        incoming->setPosition(inX, y);
        // Growing to full size undoes the shrinking from an earlier exit; a sprite that has not
        // left before is unaffected.
        incoming->runAction(
            engine::Sequence::create(engine::DelayTime::create(kSlideDelay),
                                     engine::Spawn::create(engine::MoveTo::create(kSlideSeconds, {middle, y}),
                                                           engine::ScaleTo::create(kSlideSeconds, 1.0f)),
                                     engine::CallFunc::create([this] { afterMoving(); })));
    }
}

// Stops at the last product instead of wrapping round, and ignores calls during a slide. The new
// product enters from the right.
void PurchaseLayer::actionNext()
{
    if (currentIndex == productCount || moving)
        return;
    moving = true;
    engine::Sprite* outgoing = currentIndex > 0 ? productSprites[static_cast<std::size_t>(currentIndex - 1)] : nullptr;
    ++currentIndex;
    slide(outgoing, 0.0f, productSprites[static_cast<std::size_t>(currentIndex - 1)], winSize().width);
    // The captions and button change as the slide begins, so a tap during it already applies to
    // the incoming product.
    setBuyBtnState();
}

void PurchaseLayer::actionPrev()
{
    // Also before the first product has arrived, when there is nothing to go back to.
    if (currentIndex <= 1 || moving)
        return;
    moving = true;
    engine::Sprite* outgoing = productSprites[static_cast<std::size_t>(currentIndex - 1)];
    --currentIndex;
    slide(outgoing, winSize().width, productSprites[static_cast<std::size_t>(currentIndex - 1)], 0.0f);
    setBuyBtnState();
}

void PurchaseLayer::afterMoving() { moving = false; }

// Brings button, price and captions in line with the product on show and the profile. It has to
// run after any change to either.
void PurchaseLayer::setBuyBtnState()
{
    const GameState* state = services_.profile;
    const int product = productOnShow();
    const std::int32_t price = GameManager::getProductsPrice(product);
    for (ZoomButton* b : {chooseButton, buyButton, selectedButton})
        if (b)
            b->setVisible(false);

    ZoomButton* shown = buyButton;
    // Truck numbers start at 0 and products at 1, so product 3 is in use when truckIndex is 2. An
    // owned card counts as selected at once.
    if (state->havingProduct(product))
        shown = isCard(product) || state->truckIndex == product - 1 ? selectedButton : chooseButton;
    if (shown)
        shown->setVisible(true);
    priceLabel->setString(price > 0 ? number(price) : std::string());
    const ShopCaption caption = ShopCaption::of(product, *services_.language);
    nameLabel->setString(caption.name);
    detailLabel->setString(caption.detail);
    // A refusal for the previous product must not linger beside the new price.
    tooDearLabel->stopAllActions();
    tooDearLabel->setVisible(false);
}

// For an owned truck, switches truck and wheels to it and saves; an owned card just saves. For
// anything else, tries to pay and then buys.
void PurchaseLayer::actionChoose()
{
    if (currentIndex == 0)
        return;
    GameState* state = services_.profile;
    const int product = productOnShow();
    if (state->havingProduct(product)) {
        if (!isCard(product)) {
            state->truckIndex = product - 1;
            state->wheelIndex = product - 1;
        }
        state->save();
    } else {
        const std::int32_t price = GameManager::getProductsPrice(product);
        // A negative result means the coins were not enough, so the method leaves before
        // buyProduct and without refreshing the button.
        if (state->decCoins(price) < 0) {
            tooDear();
            return;
        }
        state->buyProduct(product);
    }
    setBuyBtnState();
    coinsLabel->setString(number(state->getCoins()));
}

void PurchaseLayer::actionMenu() { screen::leave(this, &mainMenuLayer::scene); }

void PurchaseLayer::actionGoback() { screen::leave(this, &levelLayer::scene); }

// Goes to the main menu, unlike the on-screen back button, which opens level selection.
void PurchaseLayer::keyBackClicked() { actionMenu(); }

void PurchaseLayer::setKeypad() { setKeypadEnabled(true); }

// Follows one finger at a time; later fingers are ignored until it lifts or is cancelled. If
// several land in one set, the last one is followed.
void PurchaseLayer::touchesBegan(const engine::TouchSet& touches)
{
    if (activeTouch != -1)
        return;
    for (const engine::Touch* t : touches) {
        touchStart = t->location;
        activeTouch = t->id;
    }
}

void PurchaseLayer::touchesEnded(const engine::TouchSet& touches)
{
    for (const engine::Touch* t : touches) {
        if (t->id != activeTouch)
            continue;
        // A swipe must cover more than a quarter of the width, 120 points on a screen 480 wide.
        // From x 300 to 150 is 150 points to the left and calls actionNext.
        const float quarter = winSize().width / 4;
        if (t->location.x - touchStart.x > quarter)
            actionPrev();
        if (touchStart.x - t->location.x > quarter)
            actionNext();
        activeTouch = -1;
    }
}

// Drops the followed finger without changing the product. If its id stayed in activeTouch,
// touchesBegan would turn away the touches that follow.
void PurchaseLayer::touchesCancelled(const engine::TouchSet& touches)
{
    for (const engine::Touch* t : touches)
        if (t->id == activeTouch)
            activeTouch = -1;
}
