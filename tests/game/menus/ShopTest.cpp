/*
 * Walks through the shop as a player would, with arrows, swipes, action buttons and the back key,
 * and checks labels, balance and ownership after each step. A new save starts with 100 coins, so
 * tests add coins before open() when something is to be bought. A product slides in for up to 0.8
 * seconds and browsing is blocked meanwhile, so each step waits that long. Purchases and choices
 * go through the shared state, and one test reads them back from the file.
 */
#include "../flow/ScreenStage.h"

#include "menus/PurchaseLayer.h"
#include "menus/ZoomButton.h"
#include "menus/levelLayer.h"
#include "menus/mainMenuLayer.h"

#include "engine/scene/Label.h"
#include "engine/ui/Menu.h"

namespace {

// Holds the shop and its two arrows for the test body. They are null until open() runs, and each
// further open() replaces them, so next() and shown() need it first.
class ShopTest : public ScreenStage {
protected:
    PurchaseLayer* open()
    {
        show(PurchaseLayer::scene());
        shop = find<PurchaseLayer>();
        // Lets the first product come to rest; an arrow pressed earlier would be ignored.
        seconds(0.8f);
        // The arrows share one menu: left, then right.
        for (engine::Node* n : shop->children())
            if (auto* m = dynamic_cast<engine::Menu*>(n); m && m->children().size() == 2) {
                // The static cast relies on the arrows' menu being the one with exactly two items.
                left = static_cast<ZoomButton*>(m->children()[0]);
                right = static_cast<ZoomButton*>(m->children()[1]);
            }
        return shop;
    }

    // Waits after each press, because a press during a slide is dropped and the count would come
    // out short.
    void next(int times = 1)
    {
        for (int i = 0; i < times; ++i) {
            press(right);
            seconds(0.8f);
        }
    }

    // The one action button on show.
    ZoomButton* shown() const
    {
        // Returns the first visible button of the three, or null when none is visible.
        for (ZoomButton* b : {shop->chooseButton, shop->buyButton, shop->selectedButton})
            if (b->isVisible())
                return b;
        return nullptr;
    }

    PurchaseLayer* shop = nullptr;
    ZoomButton* left = nullptr;
    ZoomButton* right = nullptr;
};

TEST_F(ShopTest, FreshSaveBrowsesCardsAndTrucks)
{
    open();
    // The index counts from 1, while productSprites counts from 0. Index and product number differ
    // too: 1 and 2 are the cards 17 and 18, then 3 is truck 1 and 4 is truck 2.
    EXPECT_EQ(shop->currentIndex, 1);
    EXPECT_EQ(shop->productOnShow(), 17);
    EXPECT_FLOAT_EQ(shop->productSprites[0]->position().x, kW / 2);
    EXPECT_EQ(shop->priceLabel->string(), "2000");
    EXPECT_EQ(shown(), shop->buyButton);
    EXPECT_EQ(shop->coinsLabel->string(), "100");
    EXPECT_EQ(shop->nameLabel->string(), "Protection card");
    EXPECT_EQ(shop->detailLabel->string(), "Protection 200");

    next(2);
    EXPECT_EQ(shop->productOnShow(), 1);
    EXPECT_EQ(shown(), shop->selectedButton);
    // An owned truck has no price to show, so the label is empty rather than "0".
    EXPECT_EQ(shop->priceLabel->string(), "");
    EXPECT_EQ(shop->nameLabel->string(), "Red Rover");
    EXPECT_EQ(shop->detailLabel->string(), "Wheels 0.55 m");

    next();
    EXPECT_EQ(shop->productOnShow(), 2);
    EXPECT_EQ(shop->priceLabel->string(), "500");
    EXPECT_EQ(shown(), shop->buyButton);
    EXPECT_EQ(shop->detailLabel->string(), "Wheels 0.58 m") << "bigger wheels than the first truck's";
}

// Too dear: the price flashes, the shop says so and a short sound plays; nothing is bought.
TEST_F(ShopTest, AnItemTooDearSaysSo)
{
    open();
    ASSERT_EQ(shop->priceLabel->string(), "2000");
    EXPECT_FALSE(shop->tooDearLabel->isVisible());
    press(shop->buyButton);
    // Two frames are enough for the flash to have begun, and the later wait of a second sees it
    // finished.
    frames(2);
    EXPECT_EQ(audio->count(engine::RecordingBackend::Op::PlayEffect, "drop.mp3"), 1);
    EXPECT_TRUE(shop->tooDearLabel->isVisible());
    EXPECT_EQ(shop->tooDearLabel->string(), "Not enough coins");
    EXPECT_NE(shop->priceLabel->color(), (engine::Color3B{255, 226, 4})) << "flashing";
    seconds(1.0f);
    EXPECT_EQ(shop->priceLabel->color(), (engine::Color3B{255, 226, 4}));
    EXPECT_EQ(shop->coinsLabel->string(), "100");
    EXPECT_FALSE(state().havingProduct(17));
    EXPECT_EQ(shown(), shop->buyButton);
}

TEST_F(ShopTest, NamesAndDetailsInChinese)
{
    setLanguage("zh");
    open();
    EXPECT_EQ(shop->nameLabel->string(), "保护卡");
    EXPECT_EQ(shop->detailLabel->string(), "防护 200");
    next(2);
    EXPECT_EQ(shop->detailLabel->string(), "车轮 0.55 m");
}

TEST_F(ShopTest, BuyingThenChoosingATruckIsSaved)
{
    // 100 plus 500 makes 600, and the truck costs 500, so 100 remain after buying.
    state().incCoins(500, true);
    open();
    next(3);
    ASSERT_EQ(shop->productOnShow(), 2);
    ASSERT_TRUE(shop->buyButton->isEnabled());
    press(shop->buyButton);
    EXPECT_EQ(state().getCoins(), 100);
    EXPECT_TRUE(state().havingProduct(2));
    EXPECT_EQ(shown(), shop->chooseButton);
    EXPECT_EQ(shop->coinsLabel->string(), "100");
    EXPECT_EQ(state().truckIndex, 0) << "buying does not choose";

    press(shop->chooseButton);
    EXPECT_EQ(shown(), shop->selectedButton);
    // Truck indices start at 0 and product numbers at 1, so product 2 is truck 1. The wheels
    // follow the same choice.
    EXPECT_EQ(state().truckIndex, 1);
    EXPECT_EQ(state().wheelIndex, 1);

    // Read from the file by a separate state, so the purchase and the choice must both have been
    // saved.
    GameState reread(state().path());
    reread.readData();
    EXPECT_EQ(reread.truckIndex, 1);
    EXPECT_EQ(reread.getCoins(), 100);
    EXPECT_TRUE(reread.havingProduct(2));
}

TEST_F(ShopTest, ADisabledBuyButtonBuysNothing)
{
    open();
    press(shop->buyButton);
    // Even reached past the button, a short balance buys nothing.
    shop->actionChoose();
    // The first card costs 2000 against a balance of 100, so neither the press nor the direct call
    // may change anything.
    EXPECT_EQ(state().getCoins(), 100);
    EXPECT_FALSE(state().havingProduct(17));
    EXPECT_EQ(shop->coinsLabel->string(), "100");
}

TEST_F(ShopTest, CardsShowSelectedOnceOwnedAndTheSecondCosts3000)
{
    // Brings the balance to 3000. Owning card 17 through buyProduct costs nothing here, so exactly
    // the price of the second card is left.
    state().incCoins(2900, true);
    state().buyProduct(17);
    open();
    EXPECT_EQ(shown(), shop->selectedButton);
    // An owned card is in use at once, so there is nothing left to press.
    EXPECT_FALSE(shop->selectedButton->isEnabled());
    next();
    EXPECT_EQ(shop->priceLabel->string(), "3000");
    press(shop->buyButton);
    EXPECT_EQ(state().getCoins(), 0);
    EXPECT_TRUE(state().havingProduct(18));
    EXPECT_EQ(shown(), shop->selectedButton);
    EXPECT_EQ(state().truckIndex, 0) << "a card is no truck";
}

TEST_F(ShopTest, BrowsingIsBlockedWhileAProductSlidesAndStopsAtBothEnds)
{
    open();
    press(right);
    // Sent with no wait after the first, so the index ends at 2 and not 3.
    press(right);
    seconds(0.8f);
    EXPECT_EQ(shop->currentIndex, 2) << "the second press came during the slide";

    press(left);
    seconds(0.8f);
    // Already at the first product, so this press leaves the index at 1.
    press(left);
    seconds(0.8f);
    EXPECT_EQ(shop->currentIndex, 1);
    EXPECT_FALSE(shop->moving);

    // Jumps to the last entry directly instead of paging there; the next press must not even begin
    // a slide.
    shop->currentIndex = PurchaseLayer::kCatalogueSize;
    press(right);
    EXPECT_FALSE(shop->moving);
    EXPECT_EQ(shop->currentIndex, PurchaseLayer::kCatalogueSize);
}

TEST_F(ShopTest, SwipesLongerThanAQuarterBrowse)
{
    open();
    const float y = 0.45f * kH;
    // From 0.7 to 0.45 is 0.25 of the width, the limit itself, which does not count. The 0.3 that
    // follows does: leftwards goes on, rightwards goes back.
    drag({0.7f * kW, y}, {0.45f * kW, y});
    seconds(0.8f);
    EXPECT_EQ(shop->currentIndex, 1) << "exactly a quarter does nothing";
    drag({0.7f * kW, y}, {0.4f * kW, y});
    seconds(0.8f);
    EXPECT_EQ(shop->currentIndex, 2);
    drag({0.3f * kW, y}, {0.6f * kW, y});
    seconds(0.8f);
    EXPECT_EQ(shop->currentIndex, 1);

    touchDown({0.5f * kW, y}, 7);
    frames(1);
    touchCancel({0.5f * kW, y}, 7);
    frames(1);
    drag({0.7f * kW, y}, {0.4f * kW, y});
    seconds(0.8f);
    EXPECT_EQ(shop->currentIndex, 2) << "a cancelled finger is let go";
}

TEST_F(ShopTest, BackKeyWaitsThenLeadsToTheMainMenu)
{
    open();
    backKey();
    settle();
    EXPECT_EQ(find<PurchaseLayer>(), shop) << "0.8 s in, the back key is still off";
    // The time spent in open() and settling has by now carried the shop past the wait.
    backKey();
    settle();
    EXPECT_NE(find<mainMenuLayer>(), nullptr);
    EXPECT_TRUE(log.contains("PurchaseLayer dealloc"));
}

TEST_F(ShopTest, CornerButtonsLeadToLevelSelectionAndTheMainMenu)
{
    for (bool backButton : {true, false}) {
        // Opened afresh in each pass, because the previous one has left the shop.
        open();
        // Back stands bottom right, the menu button bottom left.
        ZoomButton* corner = nullptr;
        // Corner buttons sit alone in their menus within the lowest tenth of the screen. Comparing
        // the side with backButton picks the right one in the first pass and the left one in the
        // second.
        for (engine::Node* n : shop->children())
            if (auto* m = dynamic_cast<engine::Menu*>(n); m && m->children().size() == 1)
                if (auto* b = static_cast<ZoomButton*>(m->children()[0]);
                    centreOf(b).y < 0.1f * kH && (centreOf(b).x > kW / 2) == backButton)
                    corner = b;
        press(corner);
        settle();
        EXPECT_EQ(find<levelLayer>() != nullptr, backButton);
        EXPECT_EQ(find<mainMenuLayer>() != nullptr, !backButton);
        EXPECT_FALSE(audio->played("click.mp3"));
    }
}

} // namespace
