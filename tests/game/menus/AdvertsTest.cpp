/*
 * Exercises the panel of promoted games and the notice shown before an interstitial, using a
 * recording host that notes each request instead of carrying it out. Tests open a screen, press
 * buttons or let time pass, then read the host's calls. For an interstitial the game first asks
 * the host, shows the notice for a second and only then requests the advert. Further tests check
 * the default links and the promotion images without any screen.
 */
#include "../flow/ScreenStage.h"

#include "DesktopHostBridge.h"
#include "menus/LinkSettings.h"
#include "menus/ZoomButton.h"
#include "menus/adLayer.h"
#include "menus/adTimeLayer.h"

#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

#include <stb_image.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <set>

namespace {

class AdvertsTest : public ScreenStage {
protected:
    // Hands the panel back so that tests can reach its buttons and positions directly. It is
    // started before it joins the scene, and the scene is shown last.
    adLayer* openPanel()
    {
        engine::Scene* scene = engine::Scene::create();
        adLayer* panel = adLayer::node();
        panel->start(true);
        scene->addChild(panel, 92);
        show(scene);
        return panel;
    }

    // A screen that holds the notice, as the menus and overlays do.
    engine::Node* openHolder()
    {
        engine::Scene* scene = engine::Scene::create();
        engine::LayerColor* holder = engine::LayerColor::create({10, 20, 30, 255});
        scene->addChild(holder);
        show(scene);
        return holder;
    }
};

TEST_F(AdvertsTest, PanelPicksOneGameFromEachGroupAboveMoreGames)
{
    // Entry i lists the table rows that button i may show. The groups share no row, so one visit
    // can't offer the same game twice.
    const std::set<int> groups[] = {{1, 2, 11}, {3, 5, 12}, {4, 6, 15}, {8, 7, 14}, {9, 18, 13}};
    std::set<int> topRows;
    // Thirty visits with fixed seeds for std::rand. The top button has three candidates, and at
    // least two of them must turn up over all visits.
    for (unsigned seed = 1; seed <= 30; ++seed) {
        std::srand(seed);
        adLayer* panel = openPanel();
        for (int i = 0; i < 5; ++i)
            EXPECT_TRUE(groups[i].count(panel->promoButtons[i]->tag())) << i;
        EXPECT_EQ(panel->promoButtons[5]->tag(), adLayer::kMoreGamesRow);
        topRows.insert(panel->promoButtons[0]->tag());
        // y grows upwards, so falling centres mean that the buttons run from top to bottom in
        // index order.
        for (int i = 1; i < 6; ++i)
            EXPECT_GT(centreOf(panel->promoButtons[i - 1]).y, centreOf(panel->promoButtons[i]).y);
    }
    EXPECT_GT(topRows.size(), 1u) << "visits can show different games";
}

TEST_F(AdvertsTest, PromotedGamesOpenTheirLinksByLanguageAndStore)
{
    // One combination of language and the host's answer to hasGS(0), with the expected outcome:
    // whether the alternative link opens, and how often the host is asked. English opens the store
    // link without asking; Chinese asks once and takes the alternative when the answer is 0.
    struct Case {
        const char* language;
        int storeAnswer;
        bool alternative;
        int storeQuestions;
    };
    for (const Case c : {Case{"en", 0, false, 0}, Case{"zh", 1, false, 1}, Case{"zh", 0, true, 1}}) {
        SCOPED_TRACE(testing::Message() << c.language << " hasGS(0)=" << c.storeAnswer);
        setLanguage(c.language);
        host.setHasGSAnswer(0, c.storeAnswer);
        // Cleared after the setup, so the counts below cover only opening the panel and pressing
        // the game.
        host.clear();
        adLayer* panel = openPanel();
        ZoomButton* game = panel->promoButtons[2];
        press(game);
        const adLayer::PromoRow row = adLayer::promoTable(game->tag());
        EXPECT_EQ(host.lastLink(), c.alternative ? row.alternativeLink : row.storeLink);
        // Without this, an empty table entry would match a host that was handed an empty link.
        EXPECT_FALSE(host.lastLink().empty());
        // Read before the next press, which may put the question to the host again.
        EXPECT_EQ(host.count("hasGS"), c.storeQuestions);

        press(panel->promoButtons[5]);
        const LinkSettings& links = LinkSettings::shared();
        EXPECT_EQ(host.lastLink(), c.alternative ? links.homePageCN : links.developerPage);
    }
}

TEST_F(AdvertsTest, PanelTucksAwayAndComesBackEveryTenSeconds)
{
    adLayer* panel = openPanel();
    const engine::Vec2 home = panel->homePositions[0];
    // The collapsed column sits at y = 0, so a home at 0 would make open and collapsed look alike.
    ASSERT_GT(home.y, 0.0f);
    seconds(9.9f);
    EXPECT_FLOAT_EQ(panel->position().x, 0.0f);
    // The clock now stands at 12.1 seconds: the panel starts to leave at ten, and the rest leaves
    // time for the movement to finish. The next step brings it to 22.1, after the return.
    seconds(2.2f);
    EXPECT_FLOAT_EQ(panel->promoButtons[0]->position().y, 0.0f) << "column collapsed";
    EXPECT_FALSE(panel->promoBacks[0]->isVisible());
    EXPECT_NEAR(panel->position().x, -0.15f * kW, 0.01f);
    seconds(10.0f);
    EXPECT_FLOAT_EQ(panel->position().x, 0.0f);
    EXPECT_FLOAT_EQ(panel->promoButtons[0]->position().y, home.y) << "column open again";
    EXPECT_TRUE(panel->promoBacks[0]->isVisible());
}

TEST_F(AdvertsTest, NoticeShowsForASecondThenAsksForTheAdvert)
{
    engine::Node* holder = openHolder();
    game().showITWrapper(7, holder);
    EXPECT_EQ(host.count("hasGS"), 1);
    EXPECT_EQ(host.calls().back().code, adTimeLayer::kInterstitialQuestion);
    auto* notice = find<adTimeLayer>();
    // Has to stop the test on null, as the notice is dereferenced next.
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->opacity(), 255);
    EXPECT_EQ(notice->zOrder(), 100);
    seconds(0.9f);
    EXPECT_EQ(host.count("showIT"), 0);
    // 1.1 seconds in all, just past the notice's one second; at 0.9 the advert must not have been
    // requested yet.
    seconds(0.2f);
    EXPECT_EQ(find<adTimeLayer>(), nullptr);
    ASSERT_EQ(host.count("showIT"), 1);
    // The code given to showITWrapper must reach the host unchanged.
    EXPECT_EQ(host.calls().back().code, 7);
}

TEST_F(AdvertsTest, HostRefusalShowsNothing)
{
    host.setHasGSAnswer(adTimeLayer::kInterstitialQuestion, 0);
    engine::Node* holder = openHolder();
    game().showITWrapper(1, holder);
    EXPECT_EQ(find<adTimeLayer>(), nullptr);
    // Well beyond the notice's one second, so a delayed request would have shown up by now.
    seconds(2.0f);
    EXPECT_EQ(host.count("showIT"), 0);
}

TEST_F(AdvertsTest, LeavingWithinTheSecondTakesTheNoticeAlong)
{
    engine::Node* holder = openHolder();
    game().showITWrapper(1, holder);
    seconds(0.5f);
    // Replacing the scene halfway removes the holder with its notice, and the pending request has
    // to go with them.
    show(engine::Scene::create());
    seconds(2.0f);
    EXPECT_EQ(host.count("showIT"), 0);
}

TEST_F(AdvertsTest, ThePanelAndTheInterstitialUseTheLinksAndHostTheyAreGiven)
{
    RecordingHostBridge otherHost;
    LinkSettings links = LinkSettings::defaults();
    links.developerPage = "https://example.org/more";
    ScreenServices services = screen::services();
    // The services hold pointers to these locals, so a later change to links is seen through them
    // without handing anything over again.
    services.host = &otherHost;
    services.links = &links;
    // Starts the fixture's own host from zero, so the final check covers this test alone.
    host.clear();

    engine::Scene* scene = engine::Scene::create();
    adLayer* panel = adLayer::node(services);
    panel->start(true);
    scene->addChild(panel, 92);
    show(scene);
    press(panel->promoButtons[5]);
    EXPECT_EQ(otherHost.lastLink(), "https://example.org/more");
    // Changed while the panel is already open: the press must read the link at that moment, not a
    // copy made when the panel was built. The button's tag is the index into the table.
    links.promo[static_cast<std::size_t>(panel->promoButtons[2]->tag())].store = "https://example.org/game";
    press(panel->promoButtons[2]);
    EXPECT_EQ(otherHost.lastLink(), "https://example.org/game");

    game().showITWrapper(4, panel, services);
    seconds(1.1f);
    // This single question belongs to the interstitial; the two presses before it added none.
    EXPECT_EQ(otherHost.count("hasGS"), 1);
    ASSERT_EQ(otherHost.count("showIT"), 1);
    EXPECT_EQ(otherHost.calls().back().code, 4);
    // Counts can't be negative, so a sum of zero means none of the three calls went to the
    // fixture's host.
    EXPECT_EQ(host.count("openURL") + host.count("hasGS") + host.count("showIT"), 0);
}

} // namespace

namespace {

// Every address the screens open must be one the desktop host agrees to open.
TEST(LinkSettingsTest, EveryDefaultLinkIsAnOpenableWebLink)
{
    const LinkSettings links = LinkSettings::defaults();
    for (const std::string* link : {&links.privacyPolicy, &links.homePage, &links.homePageCN, &links.facebookPage,
                                    &links.twitterPage, &links.developerPage})
        EXPECT_TRUE(DesktopHostBridge::isOpenableLink(link->c_str())) << *link;
    for (int row = 1; row < adLayer::kMoreGamesRow; ++row) {
        const adLayer::PromoRow r = adLayer::promoTable(row);
        EXPECT_TRUE(DesktopHostBridge::isOpenableLink(r.storeLink)) << row;
        EXPECT_TRUE(DesktopHostBridge::isOpenableLink(r.alternativeLink)) << row;
        // row % 18 + 1 is the following row, with row 18 going round to row 1, so neighbouring
        // rows are compared.
        EXPECT_NE(std::string(r.storeLink), adLayer::promoTable(row % 18 + 1).storeLink) << "one game per row";
    }
}

TEST(PromoTableTest, EveryPromotedGameHasItsImage)
{
    engine::FileUtils::shared().setAssetRoot(CRAGTREK_ASSET_DIR);
    for (int row = 1; row <= adLayer::kMoreGamesRow; ++row)
        EXPECT_TRUE(engine::FileUtils::shared().exists(adLayer::promoTable(row).image)) << row;
    // The file utilities are shared by the whole process, so the root must not leak into later
    // tests. The loop uses EXPECT, which lets a missing image still reach this line.
    engine::FileUtils::shared().clearAssetRoot();
}

// The glow behind each icon is left out where the icon hides it: every icon, at either
// image size, must be opaque there and a texel around it (for linear filtering).
TEST(PromoTableTest, EveryIconIsOpaqueWhereItsGlowIsLeftOut)
{
    for (const char* size : {"sd", "hd"})
        for (int row = 1; row <= adLayer::kMoreGamesRow; ++row) {
            const std::string file =
                std::string(CRAGTREK_ASSET_DIR) + "/" + size + "/" + adLayer::promoTable(row).image;
            int w = 0, h = 0, channels = 0;
            // Asking for 4 channels gives RGBA whatever the file holds. The result is null when
            // loading fails, and otherwise has to be released with stbi_image_free, hence the
            // custom deleter.
            std::unique_ptr<stbi_uc, void (*)(void*)> rgba(stbi_load(file.c_str(), &w, &h, &channels, 4),
                                                           stbi_image_free);
            ASSERT_TRUE(rgba) << file;
            // The margin left of the opaque middle, less one texel. For a width of 100 and a
            // middle of 0.5 it would be 25 - 1 = 24, so columns 24 to 75 are checked.
            const int x0 = static_cast<int>(std::floor(0.5f * w * (1.0f - adLayer::kOpaqueMiddle))) - 1;
            const int y0 = static_cast<int>(std::floor(0.5f * h * (1.0f - adLayer::kOpaqueMiddle))) - 1;
            int clear = 0;
            // Counts the pixels that aren't fully opaque: four bytes a pixel, the last of them
            // alpha, and each comparison adds 0 or 1.
            for (int y = y0; y < h - y0; ++y)
                for (int x = x0; x < w - x0; ++x)
                    clear += rgba.get()[(y * w + x) * 4 + 3] != 255;
            EXPECT_EQ(clear, 0) << file;
        }
}

} // namespace
