#pragma once

#include "driving/AutoplayObstacles.h"
#include "driving/AutoplayPits.h"
#include "driving/VirtualControls.h"

#include "engine/scene/Node.h"

#include <cstdint>
#include <cstdio>

class mainSceneLayer;

namespace engine {
class Platform;
}

// The built-in driver: it plays a level through the same inputs a player has (touches and
// tilt, or the HUD's buttons), never moving a body itself, and knows only what the screen
// shows: the hills, the obstacles ahead and the truck's own speed and pitch. It keeps the
// throttle open, takes loose obstacles at a walking pace unless a pit ahead needs the speed,
// pitches the truck to land parallel to the ground, eases it back to the hill's slope when a
// bump tips it, and backs off when stuck. Also the game's attract mode.
class Autoplay : public engine::Node {
public:
    // Joins the level layer's HUD, driving before the layer's own frame.
    static Autoplay* attach(mainSceneLayer* layer);

    void update(float dt) override;
    void onExit() override;

    static constexpr int kTag = 0xA070;

private:
    explicit Autoplay(mainSceneLayer& layer) : layer_(layer), controls_(layer) {}
    driving::Pedal choosePedal(bool onGround);
    float choosePitch(bool onGround) const;
    bool wheelsOnSomething() const;
    // Horizontal distance in metres to the nearest loose obstacle in the truck's way, or a
    // large number.
    float obstacleAhead(bool onGround);

    mainSceneLayer& layer_;
    driving::VirtualControls controls_;
    driving::PitSurvey pits_;
    driving::ObstacleWindow obstacles_;
    float wheelRadius_ = 0.5f;
    int stuckFrames_ = 0;
    int reverseFrames_ = 0;
};

// How a run ended, as the result line reports it.
struct AutoplayResult {
    int level = 0;
    const char* outcome = "timeout";  // "pass", "wreck" or "timeout"
    std::int32_t score = 0;
    std::int32_t stars = 0;
    std::int32_t timeLeft = 0;
    std::int32_t coins = 0;
};

// The outcome once the level layer's run is over.
AutoplayResult autoplayResult(const mainSceneLayer& layer);
// "result level=N outcome=pass|wreck|timeout score=S stars=K time_left=T coins=C"
void printAutoplayResult(const AutoplayResult& result, std::FILE* out);

// Plays level 1..60 from the native start to the end of the run on a headless platform the
// caller has set up (asset root, data directory), with the random generator seeded, and
// prints the result line. frameWidth x frameHeight is the surface in pixels.
AutoplayResult runHeadlessAutoplay(engine::Platform& platform, int frameWidth, int frameHeight, int level,
                                   std::uint32_t seed, std::FILE* out);
