#include "world/FairPlacement.h"
#include "world/ModuleLayout.h"
#include "world/RoadsideDressing.h"

#include "RoadsideFakes.h"

#include <gtest/gtest.h>

#include <memory>
#include <tuple>
#include <vector>

namespace {

using engine::Vec2;

constexpr float kM = 32.0f; // points per metre

// Flat at 5 m, a 1.8 m kicker to a 6 m pit at 105 m, a climb to a ledge at 13 m and a 10 m
// cliff off it at 200 m.
std::vector<Vec2> hill()
{
    const std::vector<Vec2> metres = {{0, 5},   {100, 5},       {105, 6.8f}, {105.1f, 0}, {110.9f, 0}, {111, 5},
                                      {160, 5}, {161.5f, 13.f}, {162, 13},   {200, 13},   {201, 3},    {300, 3}};
    std::vector<Vec2> points;
    for (Vec2 p : metres)
        points.push_back(p * kM);
    return points;
}

world::ModuleLayout outline(std::vector<Vec2> metres)
{
    world::ModuleLayout layout;
    for (size_t i = 0; i < metres.size(); ++i)
        layout.edges.push_back({metres[i], metres[(i + 1) % metres.size()]});
    return layout;
}

bool clearAt(const world::FairPlacement& fair, float metres) { return fair.keepsClear(metres * kM); }

TEST(FairPlacement, KeepsRunUpsAndLandingsClear)
{
    world::FairPlacement fair;
    const auto h = hill();
    fair.survey(h.data(), static_cast<int>(h.size()), {});
    // Run-up of the pit's kicker and beyond its far side; the climb to the ledge is no
    // take-off; the 10 m fall off the ledge is a landing zone, its approach is not.
    for (auto [x, clear] : {std::pair{60.0f, false},
                            {85.0f, true},
                            {104.0f, true},
                            {108.0f, true},
                            {119.0f, true},
                            {125.0f, false},
                            {170.0f, false},
                            {199.0f, false},
                            {205.0f, true},
                            {225.0f, true},
                            {240.0f, false}})
        EXPECT_EQ(clearAt(fair, x), clear) << "at " << x << " m";
}

TEST(FairPlacement, AGapBetweenModulesNeedsItsRunUp)
{
    // Two ledges on flat ground with a 5 m gap: the first one's edge is a take-off.
    const std::vector<Vec2> flat = {{0, 3 * kM}, {300 * kM, 3 * kM}};
    const std::vector<world::ModuleLayout> modules = {outline({{100, 2.8f}, {110, 7}, {150, 7}, {150, 2.8f}}),
                                                      outline({{155, 2.8f}, {155, 7}, {190, 7}, {200, 2.8f}})};
    world::FairPlacement fair;
    fair.survey(flat.data(), 2, modules);
    EXPECT_TRUE(clearAt(fair, 140));
    EXPECT_TRUE(clearAt(fair, 158));
    EXPECT_FALSE(clearAt(fair, 110));
    EXPECT_FALSE(clearAt(fair, 185));
}

TEST(FairPlacement, PickupsInsideTheHillOrAModuleAreBuried)
{
    const std::vector<Vec2> flat = {{0, 3 * kM}, {300 * kM, 3 * kM}};
    world::FairPlacement fair;
    fair.survey(flat.data(), 2, {outline({{100, 2.8f}, {110, 6}, {120, 2.8f}})});
    EXPECT_TRUE(fair.buried(Vec2(50, 2.9f) * kM));
    EXPECT_FALSE(fair.buried(Vec2(50, 3.2f) * kM));
    EXPECT_TRUE(fair.buried(Vec2(110, 5) * kM));
    EXPECT_FALSE(fair.buried(Vec2(110, 6.3f) * kM));
}

TEST(FairPlacement, DrumsAndLogsGoOnlyWhereTheyLieStillAndNotAtTheFootOfAFall)
{
    // The hill() level, with a 3 m mound 20 m wide on the flat before the climb and a roof
    // 5 m over the ledge.
    const auto h = hill();
    world::FairPlacement fair;
    fair.survey(h.data(), static_cast<int>(h.size()),
                {outline({{130, 4.8f}, {140, 8}, {150, 4.8f}}), outline({{170, 18}, {170, 19}, {190, 19}, {190, 18}})});
    for (auto [x, y, rolls] : {std::tuple{60.0f, 5.0f, false}, // flat
                               {131.0f, 5.3f, false},          // the mound's foot, under a metre up
                               {136.0f, 7.0f, true},           // its flank: rolls 6 m back
                               {136.0f, 6.6f, true},           // put a little into its flank
                               {140.0f, 8.0f, true},           // its top: rolls off
                               {180.0f, 13.0f, false},         // the ledge under the roof
                               {180.0f, 19.0f, false}}) {      // the roof's top
        EXPECT_EQ(fair.keepsRollersOff(Vec2(x, y) * kM), rolls) << "at " << x << " m, " << y << " m up";
    }
    // A gentle fall that ends 1 m into the pit's run-up.
    const std::vector<Vec2> fall = {{0, 5.5f * kM},     {78 * kM, 5.5f * kM},  {81 * kM, 5 * kM},
                                    {100 * kM, 5 * kM}, {105 * kM, 6.8f * kM}, {105.1f * kM, 0},
                                    {111 * kM, 0},      {111 * kM, 5 * kM},    {300 * kM, 5 * kM}};
    fair.survey(fall.data(), static_cast<int>(fall.size()), {});
    EXPECT_TRUE(fair.keepsRollersOff(Vec2(79.5f, 5.5f) * kM));
    EXPECT_FALSE(fair.keepsRollersOff(Vec2(60.0f, 5.5f) * kM));
    // A 2 m fall down a slope, no cliff: its foot, and 8 m past it.
    const std::vector<Vec2> down = {{0, 5 * kM}, {50 * kM, 5 * kM}, {55 * kM, 3 * kM}, {300 * kM, 3 * kM}};
    fair.survey(down.data(), static_cast<int>(down.size()), {});
    EXPECT_TRUE(fair.keepsRollersOff(Vec2(57.0f, 3.0f) * kM));
    EXPECT_FALSE(fair.keepsRollersOff(Vec2(63.0f, 3.0f) * kM));
}

TEST(FairPlacement, ADrumPassesOverTheCandidatesItWouldRollFromAndDrawsAsBefore)
{
    // Candidates on a climb, on the flat before it and on the flat after it.
    const std::vector<Vec2> climb = {{0, 3 * kM}, {100 * kM, 3 * kM}, {200 * kM, 20 * kM}, {300 * kM, 20 * kM}};
    world::FairPlacement fair;
    fair.survey(climb.data(), 4, {});
    auto place = [&](const world::FairPlacement* rules) {
        auto plan = std::make_unique<world::ObstaclePlan>();
        plan->barrierCount = 3;
        plan->barrierBuffer[0] = Vec2(150, 11.5f) * kM;
        plan->barrierBuffer[1] = Vec2(50, 3) * kM;
        plan->barrierBuffer[2] = Vec2(250, 20) * kM;
        plan->woodCount = 1;
        plan->drumCount = 1;
        // One swap that changes nothing, then drum kind 3.
        fixture::ScriptedRandom random({0, 0, 2});
        fixture::RecordingBuilder builder;
        world::DressingContext context;
        context.fair = rules;
        plan->applyBarrierBuffer(context, random, builder);
        EXPECT_EQ(random.draws(), 3);
        return builder.placed;
    };
    const auto fairly = place(&fair);
    ASSERT_EQ(fairly.size(), 2u);
    EXPECT_EQ(fairly[0].what, "wood");
    EXPECT_EQ(fairly[0].point, Vec2(50, 3) * kM);
    EXPECT_EQ(fairly[1].what, "drum3");
    EXPECT_EQ(fairly[1].point, Vec2(250, 20) * kM);
    const auto freely = place(nullptr);
    ASSERT_EQ(freely.size(), 2u);
    EXPECT_EQ(freely[0].point, Vec2(150, 11.5f) * kM);
}

TEST(FairPlacement, DressingSkipsTheKeptPlacesAndDrawsAsBeforeElsewhere)
{
    // Every draw 1: each step gets a small pickup, a tree, a sign and a stone while the
    // counts allow. Steps inside the kept stretch or with the pickup below the hill get no
    // draw of that kind, so the other steps see the numbers they saw before.
    const std::vector<Vec2> slope = {{0, 100}, {6400, 100}, {6500, 400}, {9000, 400}};
    world::FairPlacement fair;
    fair.survey(slope.data(), 4, {});
    world::DressingContext withRules{60, 480.0f, 9000.0f, &fair, 30};
    world::DressingContext without{60, 480.0f, 9000.0f, nullptr, 30};

    auto dress = [&](const world::DressingContext& ctx) {
        auto plan = std::make_unique<world::ObstaclePlan>();
        fixture::ScriptedRandom random({}, 1);
        fixture::RecordingBuilder builder;
        world::insertStaticGroundObjects(slope.data(), 4, ctx, *plan, random, builder);
        return builder;
    };
    const auto fairly = dress(withRules);
    const auto freely = dress(without);
    int obstacles = 0;
    for (const auto& p : fairly.placed) {
        if (fairly.isObstacle(p)) {
            ++obstacles;
            EXPECT_FALSE(fair.keepsClear(p.point.x)) << p.what << " at " << p.point.x / kM << " m";
        }
        if (p.what.rfind("reward", 0) == 0) {
            EXPECT_FALSE(fair.buried(p.point)) << "pickup at " << p.point.x / kM << " m";
        }
    }
    EXPECT_GT(obstacles, 0);
    EXPECT_LT(fairly.count("reward"), freely.count("reward"));
    EXPECT_EQ(fairly.count("tree"), freely.count("tree"));
}

} // namespace
