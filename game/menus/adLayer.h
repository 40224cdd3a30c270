#pragma once

#include "menus/LinkSettings.h"
#include "menus/Screen.h"

#include "engine/base/Geometry.h"
#include "engine/scene/Layer.h"

#include <array>

class ZoomButton;

namespace engine {
class MenuItem;
class Sprite;
} // namespace engine

// The cross-promotion panel on one edge of the main menu: a banner and a column of five of
// the maker's other games above a more-games button. Every ten seconds the column collapses
// and the panel slides partly off the screen, and ten seconds later it comes back.
class adLayer : public engine::Layer {
public:
    static constexpr int kButtonCount = 6;
    static constexpr int kPromoRows = LinkSettings::kPromoRows;
    static constexpr int kMoreGamesRow = 19;
    static constexpr int kBannerTag = 21;
    static constexpr float kSwitchSeconds = 10.0f;
    // Of each promotion icon's side, the middle share that is opaque in every icon (only the
    // rounded corners are not), less a texel for filtering: the glow behind is not drawn there.
    static constexpr float kOpaqueMiddle = 0.72f;
    // Asked of hasGS on a Chinese-language device: is the store reachable?
    static constexpr int kStoreQuestion = 0;

    struct PromoRow {
        const char* image;
        const char* storeLink;
        const char* alternativeLink;
    };
    // Row 0 is unused; 1..18 the promoted games; 19 the more-games button.
    static PromoRow promoTable(int row);
    // The same rows with other links.
    static PromoRow promoTable(int row, const LinkSettings& links);
    // The five rows picked, top to bottom, one from each group.
    static std::array<int, kButtonCount - 1> pickRows();

    static adLayer* node(const ScreenServices& services = screen::services());
    bool init(const ScreenServices& services);
    bool init() override;

    void start(bool left);
    void showAD();
    void actionAd(engine::MenuItem* sender);
    void clockIt(float dt);
    void zoomInOut();
    void showAdBg();

    bool leftSide = false;
    std::array<ZoomButton*, kButtonCount> promoButtons{};
    std::array<engine::Sprite*, kButtonCount> promoBacks{};
    std::array<engine::Vec2, kButtonCount> homePositions{};

private:
    ScreenServices services_;
};
