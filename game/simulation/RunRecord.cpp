/*
 * Writes a run's coins and a pass's score into the shared game state.
 */
#include "simulation/RunRecord.h"

#include "levels/data/LevelCount.h"
#include "state/GameState.h"

namespace simulation {

void recordCoins(std::int32_t coins) { GameState::sharedGameState()->incCoins(coins, false); }

void recordPass(int level, std::int32_t score)
{
    GameState* state = GameState::sharedGameState();
    if (score > GameState::scoreOf(state->getScore(level)))
        state->setScore(level, score);
    // Only a stored 0 is replaced, so replaying a level keeps the next one's score.
    if (level < levels::kLevelCount && state->getScore(level + 1) == 0)
        state->setScore(level + 1, GameState::kUnlocked);
}

} // namespace simulation
