/*
 * Plays back one stored run for each level and demands the recorded result, step for step. A file
 * is loaded, checked by whyNotPlayable() and only then played. The other two tests alter a loaded
 * run, to show that a foreign content hash is refused before playing and that wrong figures or
 * controls come out as not reproduced.
 */
#include "levels/data/LevelCount.h"
#include "replay/Playback.h"
#include "replay/ReplayCodec.h"
#include "replay/ReplayFile.h"
#include "support/AssetStage.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

class ProofRuns : public fixture::AssetStage {
protected:
    static std::string proof(int level)
    {
        // Two digits with a leading zero: level 5 is read from 05.replay.
        char name[16];
        std::snprintf(name, sizeof name, "%02d.replay", level);
        return std::string(CRAGTREK_ASSET_DIR) + "/proofs/" + name;
    }
};

} // namespace

// Any change to the physics, a level or the truck that breaks a level fails here; after a
// deliberate change, tools/proofs/regenerate.sh makes new proofs.
TEST_F(ProofRuns, EveryLevelIsPassedByItsStoredRunWithTheFirstTruck)
{
    for (int level = 1; level <= levels::kLevelCount; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        replay::Replay run;
        const replay::LoadResult loaded = replay::loadReplayFile(proof(level), run);
        ASSERT_TRUE(loaded.ok()) << loaded.error;
        EXPECT_EQ(run.level, level);
        EXPECT_EQ(run.truck, 0);
        EXPECT_EQ(run.wheel, 0);
        EXPECT_EQ(run.protection, 100);
        EXPECT_EQ(run.outcome, replay::Outcome::Pass);
        ASSERT_EQ(replay::whyNotPlayable(run), "") << "regenerate the proofs if the level was changed on purpose";
        const replay::PlaybackResult played = replay::playBack(run);
        EXPECT_EQ(played.outcome, replay::Outcome::Pass);
        EXPECT_TRUE(played.reproduced) << "score " << played.score << " time left " << played.timeLeft << " coins "
                                       << played.coins << " after " << played.steps << " steps";
    }
}

TEST_F(ProofRuns, ARunRecordedAgainstOtherLevelDataIsRefused)
{
    replay::Replay run;
    ASSERT_TRUE(replay::loadReplayFile(proof(12), run).ok());
    // Flipping one bit is certain to give a different hash, while the rest of the run stays good.
    run.contentHash ^= 1;
    EXPECT_NE(replay::whyNotPlayable(run).find("level 12 or the physics changed"), std::string::npos);
}

TEST_F(ProofRuns, ChangedFiguresOrControlsAreADivergence)
{
    replay::Replay run;
    ASSERT_TRUE(replay::loadReplayFile(proof(5), run).ok());
    // The controls are untouched, so the run still plays as before; only the stored coins no
    // longer match what playback counts.
    replay::Replay moreCoins = run;
    moreCoins.coins += 10;
    EXPECT_FALSE(replay::playBack(moreCoins).reproduced);
    // Without its throttle the truck never reaches the end in the steps recorded.
    replay::Replay idle = run;
    // Clears bit 1, the throttle, and leaves the other controls: a word of 3 becomes 1.
    for (replay::ControlRun& step : idle.runs)
        step.controls &= ~2u;
    const replay::PlaybackResult played = replay::playBack(idle);
    EXPECT_FALSE(played.reproduced);
    EXPECT_NE(played.outcome, replay::Outcome::Pass);
}
