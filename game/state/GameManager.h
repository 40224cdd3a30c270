#pragma once

#include "engine/base/Color.h"

#include <cstdint>

namespace engine {
class Node;
}
struct ScreenServices;

// The play state every screen consults, which survives a change of screen but not a
// restart, with the fixed catalogue (prices, star bands, protection; each level's clock
// comes from its table row) and a few small services. Screens read and write the fields
// directly. How a run ended is the run's own (simulation::RunResult), not kept here.
class GameManager {
public:
    // Products 17 and 18 are the protection cards.
    static constexpr int kProtectionCard1 = 17;
    static constexpr int kProtectionCard2 = 18;
    // The protection each card gives (the stronger one counts when both are owned).
    static constexpr std::int32_t kCard1Protection = 200;
    static constexpr std::int32_t kCard2Protection = 500;

    struct LevelParam {
        std::int32_t first = 0;
        std::int32_t timeLimit = 0; // seconds
    };

    // Created on first use, with the sound effects preloaded.
    static GameManager* sharedGameManager();
    GameManager();
    virtual ~GameManager() = default;

    static LevelParam getLevelParam(int level);
    // 0 for a product number outside 1..128.
    static std::int32_t getProductsPrice(int product);
    static std::int32_t GetStarsCount(std::int32_t score);
    // From the protection cards owned (saved progress).
    static std::int32_t getTruckProtect();
    static std::int32_t getSmallFontSize() { return 10; }
    static std::int32_t getBigFontSize() { return 14; }
    static engine::Color3B getMenuFontColor() { return {198, 41, 0}; }
    // Vertical centre of the promotion panel: half the window height in points.
    static float getSelfAdY();
    static bool isCN();
    // Wall-clock seconds; rate-limits sounds that could repeat quickly.
    static std::int32_t getTickCount();

    // name.png becomes name-cn.png on a Chinese-language device. The result lives in one of
    // three rotating buffers: use it at once, it is overwritten two calls later.
    static const char* localeImage(const char* name);
    // The same for a language other than the device's.
    static const char* localeImage(const char* name, bool chinese);
    // Switches between the menu track (menu true) and the driving track, never restarting
    // the one already playing.
    void playBgAudio(bool menu);
    // The interstitial advert: if the host allows one (hasGS(5)), a one-second notice on
    // parent, then the host's advert with code; false when no notice went up. Defined with
    // the notice in menus/.
    bool showITWrapper(int code, engine::Node* parent);
    // The same, asking the host those services name.
    bool showITWrapper(int code, engine::Node* parent, const ScreenServices& services);

    bool paused = false;
    std::int32_t currentLevel = 0;
    bool menuMusicOn = false;
    bool backFromBackground = false;
    bool touchSteering = false;
    bool steerChoicePending = false;
    // The host keeps the player's steering (the desktop's settings): no choice before a level.
    bool steerChoiceFixed = false;
    bool skipForegroundAd = false;

private:
    static constexpr int kNameBufferSize = 64;
    static char localeBuffers_[3][kNameBufferSize];
    static int localeIndex_;
};
