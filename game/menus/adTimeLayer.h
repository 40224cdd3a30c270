#pragma once

#include "engine/scene/LayerColor.h"

#include <cstdint>

// The one-second black notice shown before the host's interstitial advert; it removes
// itself and then asks the host for the advert with adCode. Leaving the screen that holds
// it within that second takes it away, and no advert is asked for.
class adTimeLayer : public engine::LayerColor {
public:
    static constexpr float kNoticeSeconds = 1.0f;
    // Asked of hasGS: may an interstitial run now?
    static constexpr int kInterstitialQuestion = 5;

    static adTimeLayer* node();
    bool init() override;
    void clockIt(float dt);

    std::int32_t adCode = 0;
};
