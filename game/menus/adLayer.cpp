/*
 * Builds a panel of link buttons at one side of the window and makes it come and go on a timer.
 * start() places everything through showAD() and schedules clockIt(), which reads the layer's own
 * x to decide whether the panel comes in or goes, and has zoomInOut() spread or collapse the
 * column. promoButtons, promoBacks and homePositions share one index, with a null button for an
 * empty slot. A tap reaches actionAd(), which finds the link by the sender's tag.
 */
#include "menus/adLayer.h"

#include "menus/LinkSettings.h"
#include "menus/Screen.h"
#include "menus/ZoomButton.h"
#include "services/HostBridge.h"
#include "state/GameManager.h"
#include "state/Language.h"

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/EaseIn.h"
#include "engine/actions/MoveActions.h"
#include "engine/actions/Sequence.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr float kMoveSeconds = 1.0f;
constexpr float kEaseRate = 1.0f;
constexpr float kButtonPadding = 12.0f;
// How far the collapsed panel slides toward its edge, in window widths.
constexpr float kTuckedOffset = 0.15f;

// Each button shows one game of its group, the groups in this order top to bottom.
constexpr int kGroups[adLayer::kButtonCount - 1][3] = {{1, 2, 11}, {3, 5, 12}, {4, 6, 15}, {8, 7, 14}, {9, 18, 13}};

// Rows 1..18 show adN.png with N = row + 2.
const std::array<std::string, adLayer::kPromoRows>& promoImages()
{
    static const std::array<std::string, adLayer::kPromoRows> images = [] {
        std::array<std::string, adLayer::kPromoRows> out;
        for (int row = 1; row < adLayer::kMoreGamesRow; ++row)
            out[static_cast<std::size_t>(row)] = "ad" + std::to_string(row + 2) + ".png";
        out[adLayer::kMoreGamesRow] = "more_games.png";
        return out;
    }();
    return images;
}

} // namespace

adLayer::PromoRow adLayer::promoTable(int row) { return promoTable(row, LinkSettings::shared()); }

// For a valid row the pointers lead into the static image names, kept for the rest of the run, and
// into the strings of links, so they last only while links lives unchanged.
adLayer::PromoRow adLayer::promoTable(int row, const LinkSettings& links)
{
    if (row < 0 || row >= kPromoRows)
        return {"", "", ""};
    const LinkSettings::PromoLinks& promo = links.promo[static_cast<std::size_t>(row)];
    return {promoImages()[static_cast<std::size_t>(row)].c_str(), promo.store.c_str(), promo.alternative.c_str()};
}

// The groups share no row, so the five picks always differ. std::rand() must be seeded beforehand,
// as mainMenuLayer::scene() does, or each run shows the same games.
std::array<int, adLayer::kButtonCount - 1> adLayer::pickRows()
{
    std::array<int, kButtonCount - 1> rows{};
    for (std::size_t g = 0; g < rows.size(); ++g)
        rows[g] = kGroups[g][std::rand() % 3];
    return rows;
}

adLayer* adLayer::node(const ScreenServices& services) { return engine::createAutoreleased<adLayer>(services); }

bool adLayer::init(const ScreenServices& services)
{
    services_ = services;
    return init();
}

bool adLayer::init() { return Layer::init(); }

void adLayer::start(bool left)
{
    // The side must be known before showAD(), which takes its banner picture and its positions
    // from it.
    leftSide = left;
    showAD();
    schedule(
        "clockIt", [this](float dt) { clockIt(dt); }, kSwitchSeconds);
}

void adLayer::showAD()
{
    const float y = GameManager::getSelfAdY();
    const float w = engine::Director::shared().winSize().width;
    // The centre x at which an item touches its edge: for a window 480 wide and an item of 100, 50
    // on the left or 430 on the right.
    auto edgeX = [this, w](float itemWidth) { return leftSide ? 0.5f * itemWidth : w - 0.5f * itemWidth; };
    auto tapped = [this](engine::MenuItem* sender) { actionAd(sender); };

    engine::MenuItemImage* banner =
        engine::MenuItemImage::create(leftSide ? "adbannerl.png" : "adbanner.png", {}, {}, tapped);
    if (banner) {
        banner->setTag(kBannerTag);
        addChild(screen::soloMenu(banner, {edgeX(banner->contentSize().width), y}));
    }

    std::array<int, kButtonCount> rows{};
    const auto picked = pickRows();
    std::copy(picked.begin(), picked.end(), rows.begin());
    rows[kButtonCount - 1] = kMoreGamesRow;

    std::vector<engine::MenuItem*> items;
    for (int i = 0; i < kButtonCount; ++i) {
        ZoomButton* button = ZoomButton::initFromNormalImage3(promoTable(rows[i], *services_.links).image, "",
                                                              GameManager::getBigFontSize(), tapped);
        promoButtons[i] = button;
        if (!button)
            continue;
        button->setTag(rows[i]);
        items.push_back(button);
    }
    engine::Menu* column = engine::Menu::createWithItems(items);
    column->alignItemsVertically(kButtonPadding);
    column->setPosition(edgeX(promoButtons[0] ? promoButtons[0]->contentSize().width : 0.0f), y);

    for (int i = 0; i < kButtonCount; ++i) {
        if (!promoButtons[i])
            continue;
        promoBacks[i] = engine::Sprite::create("adbg.png");
        // The button's position counts from the column and the glow's from the layer, so the
        // column's own position is added.
        promoBacks[i]->setPosition(promoButtons[i]->position() + column->position());
        const engine::Size glow = promoBacks[i]->contentSize();
        const engine::Size icon = promoButtons[i]->contentSize() * kOpaqueMiddle;
        // The box is centred in the glow: with both pictures 100 wide, it is 72 wide and starts at
        // 14.
        promoBacks[i]->setCoveredBox(engine::Rect(0.5f * (glow.width - icon.width), 0.5f * (glow.height - icon.height),
                                                  icon.width, icon.height));
        addChild(promoBacks[i]);
        // Taken after the alignment and before any collapse; zoomInOut() sends the button back
        // here.
        homePositions[i] = promoButtons[i]->position();
    }
    addChild(column);
}

void adLayer::actionAd(engine::MenuItem* sender)
{
    const LinkSettings& links = *services_.links;
    const int tag = sender->tag();
    auto chineseWithoutStore = [this] {
        // The host is asked only on a Chinese-language device; an answer of 0 switches to the
        // other links.
        return services_.language->chinese() && services_.host->hasGS(kStoreQuestion) == 0;
    };
    if (tag == kBannerTag)
        services_.host->openURL(links.homePage.c_str());
    else if (tag == kMoreGamesRow)
        services_.host->openURL((chineseWithoutStore() ? links.homePageCN : links.developerPage).c_str());
    else if (tag >= 1 && tag < kMoreGamesRow) {
        const PromoRow row = promoTable(tag, *services_.links);
        services_.host->openURL(chineseWithoutStore() ? row.alternativeLink : row.storeLink);
    }
}

void adLayer::clockIt(float)
{
    // At rest the layer's x is 0 when the panel is in, and 0.15 window widths toward its edge when
    // tucked: -72 on the left of a window 480 wide.
    const float x = position().x;
    const bool out = leftSide ? x < 0.0f : x > 0.0f;
    auto slide = [](engine::Vec2 to) {
        return engine::EaseIn::create(engine::MoveTo::create(kMoveSeconds, to), kEaseRate);
    };
    auto zoom = engine::CallFunc::create([this] { zoomInOut(); });
    if (out) {
        runAction(engine::Sequence::create(slide({0.0f, 0.0f}), zoom));
        return;
    }
    const float w = engine::Director::shared().winSize().width;
    const engine::Vec2 tucked(leftSide ? -kTuckedOffset * w : kTuckedOffset * w, 0.0f);
    // zoomInOut() only starts the buttons' moves, so the delay, as long as those moves, holds the
    // slide back until the column has collapsed. Coming in, the slide ends before the column
    // spreads.
    runAction(engine::Sequence::create(zoom, engine::DelayTime::create(kMoveSeconds), slide(tucked)));
}

void adLayer::zoomInOut()
{
    // Collapsed buttons stand at y 0, the column's centre. The topmost of several aligned buttons
    // does not, so the first button's y tells the state.
    const bool open = promoButtons[0] && promoButtons[0]->position().y != 0.0f;
    for (int i = 0; i < kButtonCount; ++i) {
        ZoomButton* button = promoButtons[i];
        if (!button)
            continue;
        if (open) {
            // The glow does not travel with its button, so it goes at once and returns only when
            // the spreading has ended.
            promoBacks[i]->setVisible(false);
            button->runAction(engine::MoveTo::create(kMoveSeconds, {homePositions[i].x, 0.0f}));
        } else {
            button->runAction(engine::Sequence::create(engine::MoveTo::create(kMoveSeconds, homePositions[i]),
                                                       engine::CallFunc::create([this] { showAdBg(); })));
        }
    }
}

void adLayer::showAdBg()
{
    for (int i = 0; i < kButtonCount; ++i)
        if (promoButtons[i] && promoButtons[i]->position().y != 0.0f)
            promoBacks[i]->setVisible(true);
}
