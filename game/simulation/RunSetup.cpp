#include "simulation/RunSetup.h"

#include "engine/platform/RandomSeed.h"
#include "state/GameManager.h"
#include "state/GameState.h"

#include <cstdlib>
#include <optional>

namespace simulation {

RunSetup runSetupForLevel(int level, float designWidth)
{
    const GameState* state = GameState::sharedGameState();
    RunSetup setup;
    setup.level = level;
    setup.truck = state->truckIndex;
    setup.wheel = state->wheelIndex;
    setup.steering = GameManager::sharedGameManager()->touchSteering ? SteeringMode::Touch : SteeringMode::Tilt;
    setup.protection = GameManager::getTruckProtect();
    setup.designWidth = designWidth;
    // A host that fixed the seed wants its runs to repeat: each is dressed from that seed.
    const std::optional<std::uint32_t> fixed = engine::fixedRandomSeed();
    setup.dressingSeed = fixed ? *fixed : static_cast<std::uint32_t>(std::rand());
    return setup;
}

} // namespace simulation
