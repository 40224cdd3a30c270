#pragma once

#include "DrivingStage.h"

#include "engine/platform/RandomSeed.h"
#include "simulation/RunSetup.h"

#include <cstdint>
#include <optional>

// Runs of the simulation built from a level and a dressing seed; a test that fixes the
// process's random seed has it freed again afterwards.
class SeededRunStage : public DrivingStage {
protected:
    void TearDown() override
    {
        engine::setFixedRandomSeed(std::nullopt);
        DrivingStage::TearDown();
    }

    static simulation::RunSetup setupOf(int level, std::uint32_t seed)
    {
        simulation::RunSetup setup;
        setup.level = level;
        setup.dressingSeed = seed;
        return setup;
    }
};
