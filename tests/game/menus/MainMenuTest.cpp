/*
 * Plays through the main menu on a recording host and audio backend, and checks the exit question,
 * links, sound switch, advert timing, background drawing, truck physics and seeding. Tests build
 * the menu with open() or by hand with substituted services, then press, wait and compare member
 * state with the recorded calls. Timing matters throughout: the back key is off for the first 1.2
 * seconds, and slides need about 0.6 seconds to finish. One test works without a stage and reads
 * the sign images from disk, because the background leaves out an area that those images must
 * cover.
 */
#include "../flow/ScreenStage.h"

#include "menus/LinkSettings.h"
#include "menus/PurchaseLayer.h"
#include "menus/ZoomButton.h"
#include "menus/adLayer.h"
#include "menus/adTimeLayer.h"
#include "menus/levelLayer.h"
#include "menus/mainMenuLayer.h"
#include "pictures/Truck.h"

#include "engine/platform/RandomSeed.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemToggle.h"

#include <box2d/box2d.h>
#include <stb_image.h>

#include <cstdlib>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

namespace {

class MainMenuTest : public ScreenStage {
protected:
    // Shows a new menu and returns it. Host answers, language and volumes that the menu should
    // start with have to be set before this call.
    mainMenuLayer* open()
    {
        show(mainMenuLayer::scene());
        return find<mainMenuLayer>();
    }
};

TEST_F(MainMenuTest, ExitQuestionCyclesThroughItsStates)
{
    mainMenuLayer* menu = open();
    // Kept so that later steps can tell whether the buttons really slid back to where they began.
    const engine::Vec2 home = menu->mainMenu->position();
    backKey();
    EXPECT_EQ(menu->exitYes, nullptr) << "back key works only after 1.2 s";

    seconds(1.2f);
    backKey();
    ASSERT_NE(menu->exitYes, nullptr);
    // The first accepted press creates the question but keeps it hidden while the interstitial has
    // its turn.
    EXPECT_FALSE(menu->exitYes->isVisible());
    EXPECT_FALSE(menu->exitNotice->isVisible());
    EXPECT_EQ(host.count("hasGS"), 1) << "the first press asks for the interstitial";
    EXPECT_NE(find<adTimeLayer>(), nullptr);

    // The second accepted press brings the question up. The 0.6 seconds after it let the slide
    // finish, so that positions are read at rest.
    backKey();
    seconds(0.6f);
    EXPECT_TRUE(menu->exitYes->isVisible());
    EXPECT_TRUE(menu->exitNo->isVisible());
    EXPECT_TRUE(menu->exitNotice->isVisible());
    EXPECT_GT(menu->mainMenu->position().x, kW) << "buttons slid out to the right";
    EXPECT_GT(menu->title->position().y, kH) << "title slid out at the top";

    // Pressing back while the question is up withdraws it, just as the No button does further
    // down.
    backKey();
    seconds(0.6f);
    EXPECT_FALSE(menu->exitYes->isVisible());
    EXPECT_FLOAT_EQ(menu->mainMenu->position().x, home.x);

    // Raises the question once more, which shows that it can be reused after being withdrawn.
    backKey();
    seconds(0.6f);
    press(menu->exitNo);
    seconds(0.6f);
    EXPECT_FALSE(menu->exitNotice->isVisible());
    EXPECT_FLOAT_EQ(menu->mainMenu->position().x, home.x);
    EXPECT_FALSE(engine::Director::shared().hasEnded());

    backKey();
    seconds(0.6f);
    press(menu->exitYes);
    EXPECT_TRUE(engine::Director::shared().hasEnded());
}

TEST_F(MainMenuTest, WithoutAnInterstitialTheFirstBackKeyAsksAtOnce)
{
    // Zero means that the host has no interstitial to offer. With nothing to wait for, the first
    // accepted press goes straight to the question.
    host.setHasGSAnswer(adTimeLayer::kInterstitialQuestion, 0);
    mainMenuLayer* menu = open();
    seconds(1.2f);
    backKey();
    seconds(0.6f);
    ASSERT_NE(menu->exitYes, nullptr);
    EXPECT_EQ(find<adTimeLayer>(), nullptr);
    EXPECT_TRUE(menu->exitYes->isVisible());
    EXPECT_TRUE(menu->exitNotice->isVisible());
    EXPECT_GT(menu->mainMenu->position().x, kW) << "buttons slid out as for the question";

    backKey();
    seconds(0.6f);
    EXPECT_FALSE(menu->exitYes->isVisible());
}

// The background is not drawn under the play sign, only ever where the sign's opaque
// middle stands in that frame: at rest, zooming under a finger, and sliding out and back.
TEST_F(MainMenuTest, TheBackgroundIsLeftOutOnlyWhereThePlaySignHidesIt)
{
    // Without an interstitial, each later back key slides the menu at once and no advert layer
    // gets in the way.
    host.setHasGSAnswer(adTimeLayer::kInterstitialQuestion, 0);
    mainMenuLayer* menu = open();
    seconds(1.2f);
    // Compares two rectangles in world space: the part the background skips and the opaque middle
    // of the play sign. The skipped part must lie inside the other, with 0.01 allowed for
    // rounding.
    auto check = [&](const char* when) {
        SCOPED_TRACE(when);
        const engine::Rect& box = menu->background->coveredBox();
        // An empty box means the background is drawn whole, which is right at any time. The checks
        // at rest therefore ask for a width above zero, or the test could pass with nothing ever
        // skipped.
        if (box.size.width <= 0 || box.size.height <= 0)
            return;
        const engine::Size s = menu->playItem->contentSize();
        // The opaque area is given as fractions of the sign's size, so it is scaled by the size
        // first. Converting from the sign's own space then brings in its zoom and position.
        const engine::Vec2 signFrom = menu->playItem->convertToWorldSpace(
            {mainMenuLayer::kOpaqueSign.minX() * s.width, mainMenuLayer::kOpaqueSign.minY() * s.height});
        const engine::Vec2 signTo = menu->playItem->convertToWorldSpace(
            {mainMenuLayer::kOpaqueSign.maxX() * s.width, mainMenuLayer::kOpaqueSign.maxY() * s.height});
        const engine::Vec2 from = menu->background->convertToWorldSpace(box.origin);
        const engine::Vec2 to = menu->background->convertToWorldSpace({box.maxX(), box.maxY()});
        EXPECT_GE(from.x, signFrom.x - 0.01f);
        EXPECT_GE(from.y, signFrom.y - 0.01f);
        EXPECT_LE(to.x, signTo.x + 0.01f);
        EXPECT_LE(to.y, signTo.y + 0.01f);
    };
    check("at rest");
    EXPECT_GT(menu->background->coveredBox().size.width, 0.0f) << "the sign at rest hides the background";

    touchDown(centreOf(menu->playItem));
    // Three frames catch the sign partway through its zoom.
    frames(3);
    check("zooming");
    // Cancelled rather than lifted, so the play button is not triggered and the menu stays.
    touchCancel(centreOf(menu->playItem));
    seconds(0.3f);

    backKey();
    // Checks after each frame of the slide, because a skipped area lagging one frame behind the
    // sign would show as a gap.
    for (int i = 0; i < 30; ++i) {
        frames(1);
        check("sliding out");
    }
    backKey();
    for (int i = 0; i < 30; ++i) {
        frames(1);
        check("sliding back");
    }
    check("back at rest");
    EXPECT_GT(menu->background->coveredBox().size.width, 0.0f);
    // A sign seen through would show the hole.
    menu->setOpacity(200);
    frames(1);
    EXPECT_EQ(menu->background->coveredBox().size.width, 0.0f) << "the screen fading";
}

// What the background leaves out, every sign must hide: each image, in each language,
// size and state, is opaque there and a texel around it (for linear filtering).
TEST(MainMenuSignsTest, EverySignIsOpaqueWhereTheBackgroundIsLeftOut)
{
    const engine::Rect& box = mainMenuLayer::kOpaqueSign;
    // Two sizes, three signs, two states and two languages make 24 images.
    for (const char* size : {"sd", "hd"})
        for (const char* sign : {"play", "moregames", "shop"})
            for (const char* state : {"b", "g"})
                for (const char* language : {"", "-cn"}) {
                    const std::string file = std::string(CRAGTREK_ASSET_DIR) + "/" + size + "/main_" + sign + "_" +
                                             state + language + ".png";
                    int w = 0, h = 0, channels = 0;
                    // Asking for four channels gives RGBA whatever the file holds, so alpha is at
                    // offset 3 of each pixel. The deleter releases the pixels with the library's
                    // own function.
                    std::unique_ptr<stbi_uc, void (*)(void*)> rgba(stbi_load(file.c_str(), &w, &h, &channels, 4),
                                                                   stbi_image_free);
                    ASSERT_TRUE(rgba) << file;
                    // Truncation finds the texel at the edge and the extra one widens the range:
                    // with a width of 100, an edge at 0.25 gives 25 and the scan starts at 24. The
                    // box must stay a little inside the image, as the indices are not clamped.
                    const int x0 = static_cast<int>(box.minX() * w) - 1, x1 = static_cast<int>(box.maxX() * w) + 1;
                    // Image rows run down, the box's y up.
                    const int y0 = static_cast<int>((1.0f - box.maxY()) * h) - 1;
                    // The flip turns the box's lower edge into the last row: with a height of 100
                    // and minY of 0.25, the scan ends at row 76.
                    const int y1 = static_cast<int>((1.0f - box.minY()) * h) + 1;
                    int clear = 0;
                    for (int y = y0; y <= y1; ++y)
                        for (int x = x0; x <= x1; ++x)
                            clear += rgba.get()[(y * w + x) * 4 + 3] != 255;
                    EXPECT_EQ(clear, 0) << file;
                }
}

TEST_F(MainMenuTest, PlayAndShopClickAndFadeToTheirScreens)
{
    // The button is held as a pointer to member, because each pass builds a new menu and an object
    // pointer would belong to the previous one.
    struct Case {
        ZoomButton* mainMenuLayer::*button;
        bool (*arrived)();
    };
    for (const Case& c : {Case{&mainMenuLayer::playItem, [] { return find<levelLayer>() != nullptr; }},
                          Case{&mainMenuLayer::shopItem, [] { return find<PurchaseLayer>() != nullptr; }}}) {
        mainMenuLayer* menu = open();
        // Without this, the click from the first pass would satisfy the check in the second.
        audio->clear();
        press(menu->*c.button);
        EXPECT_TRUE(audio->played("click.mp3"));
        // The tick stops with the press, before the fade has had time to run.
        EXPECT_FALSE(menu->isScheduled("tick"));
        settle();
        EXPECT_TRUE(c.arrived());
    }
}

TEST_F(MainMenuTest, LinksOpenTheirSettingsAndOnlyMoreGamesClicks)
{
    const LinkSettings& links = LinkSettings::shared();
    open();
    press(find<mainMenuLayer>()->moreGamesItem);
    EXPECT_EQ(host.lastLink(), links.homePage);
    EXPECT_TRUE(audio->played("click.mp3"));

    // The two social buttons stand right of the sound switch, Facebook first.
    audio->clear();
    std::vector<ZoomButton*> social;
    // Single-item menus are the candidates, and the cast drops those whose item is not a zoom
    // button.
    for (engine::Node* child : find<mainMenuLayer>()->children())
        if (auto* m = dynamic_cast<engine::Menu*>(child); m && m->children().size() == 1)
            if (auto* b = dynamic_cast<ZoomButton*>(m->children()[0]))
                social.push_back(b);
    // Stops the test here if the layout changed, since both entries are indexed below.
    ASSERT_EQ(social.size(), 2u);
    press(social[0]);
    EXPECT_EQ(host.lastLink(), links.facebookPage);
    press(social[1]);
    EXPECT_EQ(host.lastLink(), links.twitterPage);
    // The sounds were cleared after the first link, so this covers the two social buttons alone.
    EXPECT_FALSE(audio->played("click.mp3"));

    setLanguage("zh");
    open();
    press(find<mainMenuLayer>()->moreGamesItem);
    EXPECT_EQ(host.lastLink(), links.homePageCN);
}

TEST_F(MainMenuTest, SoundSwitchStartsOffAtZeroVolumeAndTurnsBothOn)
{
    // The switch takes its starting position from the volumes, so they are set before the menu
    // exists. Index 1 is off and index 0 is on.
    engine::AudioEngine::shared().setBackgroundMusicVolume(0.0f);
    engine::AudioEngine::shared().setEffectsVolume(0.0f);
    open();
    auto* toggle = find<engine::MenuItemToggle>();
    ASSERT_NE(toggle, nullptr);
    EXPECT_EQ(toggle->selectedIndex(), 1);
    press(toggle);
    EXPECT_EQ(toggle->selectedIndex(), 0);
    EXPECT_FLOAT_EQ(engine::AudioEngine::shared().backgroundMusicVolume(), 1.0f);
    EXPECT_FLOAT_EQ(engine::AudioEngine::shared().effectsVolume(), 1.0f);
    press(toggle);
    EXPECT_FLOAT_EQ(engine::AudioEngine::shared().backgroundMusicVolume(), 0.0f);
    EXPECT_FLOAT_EQ(engine::AudioEngine::shared().effectsVolume(), 0.0f);
}

TEST_F(MainMenuTest, TenSecondsOnTheMenuRunTheInterstitialOnce)
{
    open();
    // Stops just short of ten seconds; the next 0.2 seconds cross the mark and bring the question
    // to the host.
    seconds(9.9f);
    EXPECT_EQ(host.count("hasGS"), 0);
    seconds(0.2f);
    EXPECT_EQ(host.count("hasGS"), 1);
    seconds(1.1f);
    // An assertion, because the next line reads the last recorded call and there has to be one.
    ASSERT_EQ(host.count("showIT"), 1);
    EXPECT_EQ(host.calls().back().code, 0);
    seconds(10.0f);
    EXPECT_EQ(host.count("showIT"), 1);
}

TEST_F(MainMenuTest, TruckDrivesInAndTurnsBackOffScreen)
{
    mainMenuLayer* menu = open();
    ASSERT_NE(menu->truck, nullptr);
    const float startX = menu->truck->position().x;
    EXPECT_LT(startX, 0.0f);
    seconds(2.0f);
    EXPECT_TRUE(menu->truck->isVisible());
    EXPECT_GT(menu->truck->position().x, startX) << "drives to the right";

    // Put the truck past the right turning point.
    for (b2Body* body : {menu->truck->body, menu->truck->leftWheelBody, menu->truck->rightWheelBody})
        body->SetTransform(body->GetPosition() + b2Vec2(1.4f * kW / 32.0f, 0.0f), body->GetAngle());
    // The body and both wheels were moved by the same distance, so the truck keeps its shape. The
    // division by 32 turned screen units into Box2D metres, and one frame lets the menu notice the
    // new place.
    frames(1);
    EXPECT_TRUE(menu->truck->isFlipX());
    EXPECT_FLOAT_EQ(menu->truck->getMotorSpeed(), std::numbers::pi_v<float>);
}

TEST_F(MainMenuTest, LongFrameStepsTheWorldOnce)
{
    mainMenuLayer* menu = open();
    // Gets the world going first, so that the velocity taken next is that of a running truck.
    frames(1);
    const b2Vec2 before = menu->truck->body->GetLinearVelocity();
    engine::Director::shared().mainLoop(0.5f);
    // The time beyond the single step is dropped, not stored, so the following frames do not race
    // to catch up.
    EXPECT_DOUBLE_EQ(mainMenuLayer::accumulator, 0.0);
    // Thirty steps of free fall would add about 5 m/s; one adds a sixth of a metre per second.
    EXPECT_LT(std::abs(menu->truck->body->GetLinearVelocity().y - before.y), 0.5f);
}

// A seed fixed by the host (the desktop's --seed) must reach the generator through the
// menu's own seeding, so a seeded game repeats.
TEST_F(MainMenuTest, AFixedSeedSurvivesTheMainMenu)
{
    constexpr std::uint32_t kSeed = 4242;
    // The promoted games and the generator's next values after the menu is built.
    auto dressing = [](engine::Scene* scene) {
        show(scene);
        std::vector<int> out;
        for (ZoomButton* b : find<adLayer>()->promoButtons)
            out.push_back(b->tag());
        for (int i = 0; i < 4; ++i)
            out.push_back(std::rand());
        return out;
    };
    // Has to come before the scene is built, because the menu seeds the generator on its way up.
    engine::setFixedRandomSeed(kSeed);
    const std::vector<int> seeded = dressing(mainMenuLayer::scene());
    // Lifts the fixed seed, so it does not reach the second half of this test or later ones.
    engine::setFixedRandomSeed(std::nullopt);

    std::srand(kSeed);
    // Built by hand from node(), so that the seed set just before is still in force when the menu
    // draws its numbers.
    engine::Scene* unseeded = engine::Scene::create();
    unseeded->addChild(mainMenuLayer::node(), 5);
    EXPECT_EQ(seeded, dressing(unseeded));
}

TEST_F(MainMenuTest, LeavingLogsAndRebuildsAFreshScene)
{
    open();
    EXPECT_FALSE(log.contains("mainMenuLayer dealloc"));
    show(mainMenuLayer::scene());
    frames(1);
    EXPECT_TRUE(log.contains("mainMenuLayer dealloc"));
    mainMenuLayer* second = find<mainMenuLayer>();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second->world, nullptr);
    EXPECT_NE(second->snow, nullptr);
    // The count covers both menus. It is one because the first was left before its ten seconds
    // were up.
    seconds(10.1f);
    EXPECT_EQ(host.count("hasGS"), 1) << "the advert timer starts again";
}

// The menu opens the links it is given, through the host it is given.
TEST_F(MainMenuTest, OpensItsOwnLinksThroughItsOwnHost)
{
    LinkSettings links = LinkSettings::defaults();
    links.homePage = "https://example.org/home";
    RecordingHostBridge otherHost;
    // The fixture's host stays the installed one, so the other can be reached only through the
    // services handed to the menu.
    HostBridge::install(&host);
    ScreenServices services = screen::services();
    services.links = &links;
    services.host = &otherHost;

    engine::Scene* scene = engine::Scene::create();
    scene->addChild(mainMenuLayer::node(services));
    show(scene);
    // Forgets what was recorded while the screen was built, so the count at the end concerns the
    // press.
    host.clear();
    press(find<mainMenuLayer>()->moreGamesItem);
    EXPECT_EQ(otherHost.lastLink(), links.homePage);
    EXPECT_EQ(host.count("openURL"), 0);
}

} // namespace
