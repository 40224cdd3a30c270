/*
 * Answers the screens' questions about prices, stars, protection and language, and picks image
 * names and music. Prices and stars go through one band lookup over constant tables, while
 * protection depends on the products held in GameState. Only the music flag and the rotating name
 * buffers change here.
 */
#include "state/GameManager.h"

#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "levels/LevelData.h"
#include "state/GameState.h"
#include "state/Language.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <ctime>

namespace {

constexpr std::array<const char*, 8> kEffects{
    "accel.mp3", "beep.mp3", "brake.mp3", "click.mp3", "drop.mp3", "engine.mp3", "expose.mp3", "star.mp3",
};
constexpr const char* kMenuTrack = "menubgaudio.mp3";
constexpr const char* kDrivingTrack = "bgaudio.mp3";

struct Band {
    std::int32_t from, to, value;
};

// Products not listed cost nothing.
constexpr std::array<Band, 5> kPriceBands{{
    {2, 4, 500},
    {5, 8, 1000},
    {9, 12, 1500},
    {13, 17, 2000},
    {18, 18, 3000},
}};

// Scores outside every band, 65535 (a level not yet finished) included, earn no star.
constexpr std::array<Band, 3> kStarBands{{
    {151, 300, 1},
    {301, 500, 2},
    {501, 10000, 3},
}};

// Both ends of a band belong to it, and a key in no band gives 0. Score 300 falls in 151..300 and
// earns 1 star, 301 earns 2; product 1 lies below the first price band and costs 0.
template <std::size_t N>
std::int32_t lookUp(const std::array<Band, N>& bands, std::int32_t key)
{
    for (const Band& band : bands)
        if (key >= band.from && key <= band.to)
            return band.value;
    return 0;
}

constexpr std::int32_t kBaseProtect = 100;

constexpr const char* kChineseSuffix = "-cn.png";
constexpr std::size_t kExtensionLength = 4;

} // namespace

char GameManager::localeBuffers_[3][kNameBufferSize] = {};
int GameManager::localeIndex_ = 0;

GameManager* GameManager::sharedGameManager()
{
    static GameManager* manager = new GameManager();
    return manager;
}

GameManager::GameManager()
{
    for (const char* effect : kEffects)
        engine::AudioEngine::shared().preloadEffect(effect);
}

GameManager::LevelParam GameManager::getLevelParam(int level) { return {0, levels::levelRecord(level).timeLimit}; }

std::int32_t GameManager::getProductsPrice(int product) { return lookUp(kPriceBands, product); }

std::int32_t GameManager::GetStarsCount(std::int32_t score) { return lookUp(kStarBands, score); }

std::int32_t GameManager::getTruckProtect()
{
    const GameState* state = GameState::sharedGameState();
    // The stronger card is tested first, so owning both gives 500, not 200 or their sum.
    if (state->havingProduct(kProtectionCard2))
        return kCard2Protection;
    if (state->havingProduct(kProtectionCard1))
        return kCard1Protection;
    return kBaseProtect;
}

float GameManager::getSelfAdY() { return engine::Director::shared().winSize().height / 2.0f; }

bool GameManager::isCN() { return Language().chinese(); }

std::int32_t GameManager::getTickCount() { return static_cast<std::int32_t>(std::time(nullptr)); }

const char* GameManager::localeImage(const char* name) { return localeImage(name, Language().chinese()); }

const char* GameManager::localeImage(const char* name, bool chinese)
{
    // Every call moves on and clears a slot, even one that returns name itself, so such calls also
    // use up the life of earlier results.
    localeIndex_ = (localeIndex_ + 1) % 3;
    char* out = localeBuffers_[localeIndex_];
    std::memset(out, 0, kNameBufferSize);
    if (!name)
        return "";
    if (!chinese)
        return name;

    // For "star.png" the length is 8 and the stem 4, so "star-cn.png" needs 4 + 7 + 1 = 12 bytes.
    // The longest name that fits has 60 characters. The length is compared with the extension
    // first because the unsigned subtraction would wrap for a shorter name.
    const std::size_t length = std::strlen(name);
    // The name must have an extension to replace, and stem, suffix and terminator must fit
    // the buffer; any other name keeps its own image.
    if (length < kExtensionLength || length - kExtensionLength + std::strlen(kChineseSuffix) + 1 > kNameBufferSize) {
        engine::logLine("no localised variant for image name %s", name);
        return name;
    }
    const std::size_t stem = length - kExtensionLength;
    std::snprintf(out, kNameBufferSize, "%.*s%s", static_cast<int>(stem), name, kChineseSuffix);
    return out;
}

void GameManager::playBgAudio(bool menu)
{
    if (menu == menuMusicOn)
        return;
    engine::AudioEngine::shared().playBackgroundMusic(menu ? kMenuTrack : kDrivingTrack, true);
    menuMusicOn = menu;
}
