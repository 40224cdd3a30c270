#include "state/ProfileRules.h"

#include "levels/data/LevelCount.h"
#include "state/GameState.h"

namespace {

bool isScoreWord(std::int32_t word)
{
    return word == 0 || word == GameState::kUnlocked || (word >= 1 && word <= ProfileRules::kMaxScore);
}

bool isTruck(std::int32_t index) { return index >= 0 && index < ProfileRules::kTruckCount; }

template <typename T>
bool set(T& field, T value)
{
    if (field == value)
        return false;
    field = value;
    return true;
}

} // namespace

bool ProfileRules::repair(GameState& s)
{
    bool changed = false;
    // A word out of range says nothing trustworthy about the level: it stays playable, and
    // its score is earned again.
    for (int level = 1; level <= levels::kLevelCount; ++level)
        if (!isScoreWord(s.scores[level]))
            changed |= set(s.scores[level], GameState::kUnlocked);
    if (s.scores[1] == 0)
        changed |= set(s.scores[1], GameState::kUnlocked);

    // Any other value already meant "not owned".
    for (int product = 1; product <= GameState::kProductCount; ++product)
        if (s.products[product] != 0 && s.products[product] != 1)
            changed |= set(s.products[product], 0);
    changed |= set(s.products[1], 1);

    if (!isTruck(s.truckIndex))
        changed |= set(s.truckIndex, 0);
    if (!isTruck(s.wheelIndex))
        changed |= set(s.wheelIndex, 0);
    if (s.coins < 0)
        changed |= set(s.coins, 0);
    return changed;
}

bool ProfileRules::holds(const GameState& state)
{
    GameState copy = state;
    return !repair(copy);
}
