#include "simulation/RunRecord.h"

#include "levels/LevelData.h"
#include "state/GameManager.h"
#include "state/GameState.h"

namespace simulation {

void recordCoins(std::int32_t coins)
{
    GameState::sharedGameState()->incCoins(coins, false);
    GameManager::sharedGameManager()->runCoins += coins;
}

void recordPass(int level, std::int32_t score)
{
    GameState* state = GameState::sharedGameState();
    GameManager* game = GameManager::sharedGameManager();
    if (score > GameState::scoreOf(state->getScore(level)))
        state->setScore(level, score);
    if (level < levels::kLevelCount && state->getScore(level + 1) == 0)
        state->setScore(level + 1, GameState::kUnlocked);
    game->levelResult = level == levels::kLevelCount ? GameManager::kLastLevelPassed : GameManager::kLevelPassed;
    game->lastScore = score;
}

void recordFailure(Outcome outcome)
{
    GameManager* game = GameManager::sharedGameManager();
    game->levelResult = GameManager::kLevelFailed;
    game->failReason = outcome == Outcome::Wrecked ? GameManager::kFailWrecked : GameManager::kFailTimeOut;
}

} // namespace simulation
