#pragma once

#include "TempDir.h"
#include "state/GameState.h"
#include "state/ProfileCodec.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// A player well into the game: levels 1..12 finished, 13 open, trucks 1, 4 and the first
// protection card owned, truck 4 driven, 4321 coins.
inline GameState playedProfile()
{
    GameState s("");
    for (int level = 1; level <= 12; ++level)
        s.scores[level] = 150 + 37 * level;
    s.scores[13] = GameState::kUnlocked;
    s.products[4] = 1;
    s.products[17] = 1;
    s.truckIndex = s.wheelIndex = 3;
    s.coins = 4321;
    return s;
}

inline std::vector<std::uint8_t> storedBytes(const GameState& s)
{
    std::uint8_t bytes[ProfileCodec::kStoredSize];
    ProfileCodec::encode(s, bytes);
    return {bytes, bytes + sizeof bytes};
}

inline bool sameProgress(const GameState& a, const GameState& b)
{
    return a.scores == b.scores && a.wheelIndex == b.wheelIndex && a.truckIndex == b.truckIndex &&
           a.products == b.products && a.coins == b.coins;
}

inline std::vector<std::string> filesIn(const std::string& dir)
{
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The name of the one file kept aside in dir, or empty.
inline std::string keptAside(const std::string& dir)
{
    std::string found;
    for (const std::string& name : filesIn(dir))
        if (name.rfind("profiledata.damaged-", 0) == 0) {
            EXPECT_TRUE(found.empty()) << "more than one kept: " << found << ", " << name;
            found = name;
        }
    return found;
}
