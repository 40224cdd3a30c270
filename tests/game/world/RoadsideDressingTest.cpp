/*
 * Tests the rules that dress a hill with pickups, trees, signs, start and finish marks, and
 * obstacles. insertStaticGroundObjects walks the hill's key points, draws for decorations at each
 * step and passes obstacle candidates to an ObstaclePlan; the plan counts stones, logs and drums
 * as candidates arrive and places them later from its shuffled buffer. Since the draws come from
 * one sequence, their order is part of the behaviour: an added or missing draw shifts the meaning
 * of all that follow. Scripted numbers pin that order, and seeded runs check the limits that hold
 * for arbitrary numbers.
 */
#include "world/RoadsideDressing.h"

#include "RoadsideFakes.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using engine::Vec2;
using fixture::levelContext;
using fixture::RecordingBuilder;
using fixture::ScriptedRandom;

// Keeps what one run left behind: the plan, the recorded objects and the returned count. The
// unique_ptr makes it movable but not copyable, and moving it leaves the plan at the same address.
struct Dressing {
    std::unique_ptr<world::ObstaclePlan> plan = std::make_unique<world::ObstaclePlan>();
    RecordingBuilder builder;
    int scount = 0;
};

// Starts from a fresh plan and builder on each call, so counts from one run cannot leak into the
// next; the random source belongs to the caller, who can read its draws afterwards.
Dressing dress(const std::vector<Vec2>& hill, const world::DressingContext& ctx, world::RandomSource& random)
{
    Dressing d;
    d.scount =
        world::insertStaticGroundObjects(hill.data(), static_cast<int>(hill.size()), ctx, *d.plan, random, d.builder);
    return d;
}

TEST(RoadsideDressing, DrawsInTheFixedOrderPerStep)
{
    // One 40-point pair: a single step at its start. Draws: height 2, small pickup, tree,
    // tree number 6 (5 + 1), z -20, sign, sign number 4 (3 + 1); then the level-1 candidate
    // rule draws nothing.
    ScriptedRandom random({2, 1, 1, 5, 1, 1, 3}, 7);
    const auto d = dress({{0, 100}, {40, 120}}, levelContext(1, 40.0f), random);
    // Equal to the length of the script, so the fallback value 7 was never handed out.
    EXPECT_EQ(random.draws(), 7);
    EXPECT_EQ(d.scount, 3);
    // Three objects from the draws, followed by the go, dest and stop marks. The marks are placed
    // without using a draw.
    ASSERT_EQ(d.builder.placed.size(), 3u + 3u);
    EXPECT_EQ(d.builder.placed[0].what, "reward1");
    // The pickup stands 32 points right of the step's start at x 0, and the height draw of 2 lifts
    // it 48 points above the hill's 100.
    EXPECT_EQ(d.builder.placed[0].point, Vec2(32, 100 + 48));
    EXPECT_EQ(d.builder.placed[1].what, "tree6.png");
    EXPECT_EQ(d.builder.placed[1].z, -20);
    EXPECT_EQ(d.builder.placed[1].tag, world::kTreeTag);
    EXPECT_EQ(d.builder.placed[1].anchor, Vec2(0.5f, 0.1f));
    EXPECT_EQ(d.builder.placed[2].what, "sign4.png");
    EXPECT_EQ(d.builder.placed[2].anchor, Vec2(0.5f, 0.2f));
    EXPECT_EQ(d.builder.placed[2].tag, world::kSignTag);
}

TEST(RoadsideDressing, LargePickupOddsGrowWithTheLevel)
{
    // No small pickup (0), then the large draw: 121 % 120 == 1 at level 1; 81 % 80 at 60.
    for (auto [level, draw, placed] : {std::tuple{1, 121, true}, std::tuple{1, 81, false}, std::tuple{60, 81, true}}) {
        // The script covers height, small pickup and large pickup; the zeros after it keep trees
        // and signs away. The draw 81 misses at level 1, where 81 % 120 is 81, but hits at level
        // 60.
        ScriptedRandom random({0, 0, draw}, 0);
        const auto d = dress({{0, 100}, {40, 100}}, levelContext(level, 40.0f), random);
        EXPECT_EQ(d.builder.count("reward2"), placed ? 1 : 0) << level << " " << draw;
    }
}

TEST(RoadsideDressing, StepsAlongAPair)
{
    // 100 points: three steps at 0, 33.3 and 66.7; 31 points: none; leftwards or below the
    // floor: none.
    ScriptedRandom random({}, 0);
    auto d = dress({{0, 100}, {100, 100}, {131, 100}, {120, 0}, {200, 0}, {300, 0}}, levelContext(1, 300.0f), random);
    // With zeros a step uses five draws: height, small pickup, large pickup, tree and sign. The
    // total of 15 therefore proves that the other four pairs added no step.
    EXPECT_EQ(random.draws(), 3 * 5);
    // A fixed 1 grants a tree at each step, which makes the step positions visible as tree
    // positions.
    ScriptedRandom trees({}, 1);
    d = dress({{0, 100}, {100, 100}}, levelContext(1, 100.0f), trees);
    std::vector<float> xs;
    for (const auto& p : d.builder.placed)
        if (p.tag == world::kTreeTag)
            xs.push_back(p.point.x);
    ASSERT_EQ(xs.size(), 3u);
    EXPECT_NEAR(xs[1], 33.333f, 1e-3f);
    EXPECT_NEAR(xs[2], 66.667f, 1e-3f);
}

TEST(RoadsideDressing, StartAndFinishMarks)
{
    ScriptedRandom random({}, 0);
    const auto d = dress({{0, 300}, {10020, 200}}, levelContext(1), random);
    const auto* go = d.builder.find("go.png");
    const auto* dest = d.builder.find("dest.png");
    const auto* stop = d.builder.find("stop.png");
    // find returns null for a missing object, so the test has to stop here before the pointers are
    // used.
    ASSERT_TRUE(go && dest && stop);
    EXPECT_FLOAT_EQ(go->point.x, 206.4f);
    // The go mark takes the height of the hill's first point, not the height at its own x, where
    // this falling hill is already about 2 points lower.
    EXPECT_FLOAT_EQ(go->point.y, 300.0f);
    EXPECT_EQ(go->z, -20);
    // A 40 x 60 finish image: a quarter of it past the end, dipped by 4 % of its height.
    EXPECT_FLOAT_EQ(dest->point.x, 10030.0f);
    EXPECT_FLOAT_EQ(dest->point.y, 197.6f);
    EXPECT_EQ(dest->anchor, Vec2(1, 0));
    EXPECT_EQ(dest->z, -6);
    EXPECT_EQ(stop->point, Vec2(9990, 200));
    EXPECT_EQ(stop->z, -5);
}

// A long rolling hill of 32-point steps, for the obstacle rules.
std::vector<Vec2> longHill(float width)
{
    // Key points lie 64 apart and heights stay between 260 and 340, well above the floor, so no
    // pair is skipped for its height. For a width of 10020 the last point is at 9984.
    std::vector<Vec2> hill;
    for (float x = 0; x <= width; x += 64.0f)
        hill.emplace_back(x, 300.0f + 40.0f * std::sin(x * 0.01f));
    return hill;
}

// Bands change at levels 4, 10 and 20, so both sides of each border are listed. Comparing the
// builder with the plan shows that each counted stone also found a place.
TEST(RoadsideDressing, ObstacleCountsPerLevelBand)
{
    // With every draw 1, each candidate raises the stone count until the cap.
    const struct {
        int level;
        int obstacles;
    } bands[] = {{1, 0}, {3, 0}, {4, 1}, {9, 1}, {10, 6}, {19, 6}, {20, 11}, {60, 31}};
    for (const auto& band : bands) {
        ScriptedRandom random({}, 1);
        const auto d = dress(longHill(10020.0f), levelContext(band.level), random);
        EXPECT_EQ(d.builder.count("stone"), band.obstacles) << "level " << band.level;
        EXPECT_EQ(d.plan->stoneCount, band.obstacles) << "level " << band.level;
    }
}

TEST(RoadsideDressing, SeededRunsKeepObstaclesAwayFromTheEnds)
{
    for (int level : {4, 15, 30, 45, 60}) {
        // Seeded anew for each level, so a level's result does not depend on the ones before it.
        // The C library's sequence differs between platforms, which is why bounds are checked here
        // and not exact counts.
        fixture::SeededRandom random(1234u + level);
        const auto d = dress(longHill(10020.0f), levelContext(level), random);
        int obstacles = 0;
        for (const auto& p : d.builder.placed) {
            if (!d.builder.isObstacle(p))
                continue;
            ++obstacles;
            // Placed 32 points right of and above its candidate.
            EXPECT_GE(p.point.x - 32.0f, 240.0f) << level;
            EXPECT_LE(p.point.x - 32.0f, 10020.0f - 240.0f) << level;
        }
        // One more than the table's limit is allowed: level 4, for example, still gets its single
        // stone.
        EXPECT_LE(obstacles, levels::levelRecord(level).obstacleLimit + 1) << level;
        EXPECT_EQ(obstacles, d.plan->stoneCount + d.plan->woodCount + d.plan->drumCount);
        EXPECT_GT(d.scount, 0);
    }
}

TEST(ObstaclePlan, CandidateBufferIsBounded)
{
    auto plan = std::make_unique<world::ObstaclePlan>();
    // Zeros never grant an obstacle, so the buffer's own size is what stops the 600 candidates.
    ScriptedRandom random({}, 0);
    for (int i = 0; i < 600; ++i)
        plan->intertToBarrierBuffer({1000.0f, 100.0f}, levelContext(60), random);
    EXPECT_EQ(plan->barrierCount, world::kMaxBarrierCandidates);
    plan->intertToBarrierBuffer({100.0f, 100.0f}, levelContext(60), random);
    EXPECT_EQ(plan->barrierCount, world::kMaxBarrierCandidates);
}

TEST(ObstaclePlan, EachCandidateTriesStoneThenLogThenDrum)
{
    // The hits 33, 65 and 129 leave 1 when divided by 32, 64 and 128, while 32, 64 and 64 miss.
    // The used column shows that a hit ends the attempt: a stone costs one draw, a drum three.
    const struct {
        std::vector<int> draws;
        int stones, logs, drums, used;
    } cases[] = {
        {{33}, 1, 0, 0, 1},
        {{0, 65}, 0, 1, 0, 2},
        {{0, 0, 129}, 0, 0, 1, 3},
        {{32, 64, 64}, 0, 0, 0, 3},
    };
    for (const auto& c : cases) {
        auto plan = std::make_unique<world::ObstaclePlan>();
        ScriptedRandom random(c.draws, 0);
        plan->intertToBarrierBuffer({1000.0f, 100.0f}, levelContext(60), random);
        EXPECT_EQ(plan->stoneCount, c.stones) << c.draws[0];
        EXPECT_EQ(plan->woodCount, c.logs) << c.draws[0];
        EXPECT_EQ(plan->drumCount, c.drums) << c.draws[0];
        EXPECT_EQ(random.draws(), c.used) << c.draws[0];
    }
    // Past the level's cap a candidate is still recorded but draws nothing.
    auto plan = std::make_unique<world::ObstaclePlan>();
    ScriptedRandom random({}, 1);
    plan->intertToBarrierBuffer({1000.0f, 100.0f}, levelContext(4), random);
    plan->intertToBarrierBuffer({1100.0f, 100.0f}, levelContext(4), random);
    // Recording continues past the cap so that the later shuffle can choose among places along the
    // whole stretch, not just the first few.
    EXPECT_EQ(plan->barrierCount, 2);
    EXPECT_EQ(plan->stoneCount, 1);
    EXPECT_EQ(random.draws(), 1);
}

TEST(ObstaclePlan, ShuffleThenStonesLogsDrumsInBufferOrder)
{
    auto plan = std::make_unique<world::ObstaclePlan>();
    plan->barrierOffset = 32;
    plan->barrierCount = 4;
    for (int i = 0; i < 4; ++i)
        plan->barrierBuffer[i] = Vec2(100.0f * i, 0.0f);
    plan->stoneCount = 1;
    plan->woodCount = 1;
    plan->drumCount = 1;
    // Two swaps: (0, 3), then (1, 1) which changes nothing; stone kind 5, drum kind 8.
    ScriptedRandom random({0, 3, 1, 1, 4, 7});
    RecordingBuilder builder;
    plan->applyBarrierBuffer(world::DressingContext{}, random, builder);
    ASSERT_EQ(builder.placed.size(), 3u);
    EXPECT_EQ(builder.placed[0].what, "stone5");
    EXPECT_EQ(builder.placed[0].point, Vec2(332, 32));
    EXPECT_EQ(builder.placed[1].what, "wood");
    EXPECT_EQ(builder.placed[1].point, Vec2(132, 32));
    EXPECT_EQ(builder.placed[2].what, "drum8");
    EXPECT_EQ(builder.placed[2].point, Vec2(232, 32));
    // Four draws for the swaps and one each for the stone and drum kinds; a log has no kind to
    // draw.
    EXPECT_EQ(random.draws(), 6);
}

} // namespace
