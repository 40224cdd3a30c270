#pragma once

#include "driving/VirtualControls.h"
#include "simulation/AutoDriver.h"

#include "engine/scene/Node.h"

class mainSceneLayer;

// The built-in driver on screen (also the game's attract mode): each frame it hands the
// simulation::AutoDriver's choice to the same inputs a player has (touches and tilt, or the
// HUD's buttons), never moving a body itself.
class Autoplay : public engine::Node {
public:
    // Joins the level layer's HUD, driving before the layer's own frame, by the plan given
    // (none: the everyday driver); null when the layer's truck cannot be driven.
    static Autoplay* attach(mainSceneLayer* layer, const simulation::DriverPlan& plan = {});
    // Learns the level from the layer's own run setup first (runs of its own, headless, before
    // the first step), so that the run on screen is the headless run of that setup.
    static Autoplay* attachPlanned(mainSceneLayer* layer);

    void update(float dt) override;
    void onExit() override;

    static constexpr int kTag = 0xA070;

private:
    Autoplay(mainSceneLayer& layer, const simulation::DriverPlan& plan);

    mainSceneLayer& layer_;
    driving::VirtualControls controls_;
    simulation::AutoDriver driver_;
};
