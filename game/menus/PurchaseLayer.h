#pragma once

#include "menus/Screen.h"

#include "engine/base/Geometry.h"
#include "engine/scene/Layer.h"

#include <array>
#include <cstdint>

class ZoomButton;

namespace engine {
class Label;
class Scene;
class Sprite;
} // namespace engine

// The truck shop: the two protection cards and the 16 trucks, one at a time in a showroom,
// browsed with arrows or swipes, bought with coins and chosen. Purchases and choices are
// saved at once.
class PurchaseLayer : public engine::Layer {
public:
    static constexpr int kCatalogueSize = 18;
    static constexpr int kMaxProducts = 128;
    static constexpr float kSlideSeconds = 0.5f;
    static constexpr float kSlideDelay = 0.2f;

    // Product number and image of each showroom position (0-based here, 1-based on show).
    static const std::array<int, kCatalogueSize> kProducts;
    static const std::array<const char*, kCatalogueSize> kImages;

    static engine::Scene* scene();
    static PurchaseLayer* node(const ScreenServices& services = screen::services());
    bool init(const ScreenServices& services);
    bool init() override;
    ~PurchaseLayer() override;

    void actionPrev();
    void actionNext();
    void actionChoose();
    void actionMenu();
    void actionGoback();
    void afterMoving();
    void setBuyBtnState();
    void setKeypad();
    void keyBackClicked() override;

    void touchesBegan(const engine::TouchSet& touches) override;
    void touchesEnded(const engine::TouchSet& touches) override;
    void touchesCancelled(const engine::TouchSet& touches) override;

    // The product number on show; 0 before the first one arrives.
    int productOnShow() const;

    std::array<engine::Sprite*, kMaxProducts> productSprites{};
    std::int32_t productCount = 0;
    std::int32_t currentIndex = 0;
    ZoomButton* chooseButton = nullptr;
    ZoomButton* buyButton = nullptr;
    ZoomButton* selectedButton = nullptr;
    float rowY = 0.3f;
    bool moving = false;
    engine::Vec2 touchStart;
    // The followed touch, by id; -1 for none.
    int activeTouch = -1;
    engine::Label* coinsLabel = nullptr;
    engine::Label* priceLabel = nullptr;
    // The product's name and what it changes, and the word that the balance is short.
    engine::Label* nameLabel = nullptr;
    engine::Label* detailLabel = nullptr;
    engine::Label* tooDearLabel = nullptr;

private:
    ScreenServices services_;
    void showCoins();
    void showButtons();
    void showProducts();
    void slide(engine::Sprite* outgoing, float outX, engine::Sprite* incoming, float inX);
    // A buy the balance is short for: the price flashes, the shop says so and a short
    // sound plays.
    void tooDear();
};
