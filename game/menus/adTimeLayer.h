#pragma once

#include "menus/Screen.h"
#include "services/ScreenServices.h"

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

    static adTimeLayer* node(const ScreenServices& services = screen::services());
    bool init(const ScreenServices& services);
    bool init() override;
    void clockIt(float dt);

    std::int32_t adCode = 0;

private:
    ScreenServices services_;
};
