#pragma once

class GameState;

// What any progress the game adopts must satisfy, whatever file it came from.
namespace ProfileRules {

// Trucks are products 1..16; truckIndex and wheelIndex count from 0.
constexpr int kTruckCount = 16;
// A score word just short of the open-level marker: no level holds enough pickups to
// score that much.
constexpr int kMaxScore = 65534;

// Brings every field into its range, keeping all that is already sound: level 1 open,
// scores 0, open or 1..kMaxScore, products 0 or 1 with the first truck always owned, truck
// indexes within the catalogue, coins not negative. True when anything had to change.
bool repair(GameState& state);
bool holds(const GameState& state);

} // namespace ProfileRules
