/*
 * Compares the pit survey's answers with a plain probe of the same terrain. Outlines built from a
 * few key points go to both, and the two distances must be exactly equal, first forwards, then
 * backwards, then after jumps, all on one survey object. The other tests pin where a pit begins
 * and ends and which pit lies under a given x. The outlines sit in one table that the tests
 * address by index, so their order matters.
 */
#include "simulation/AutoplayPits.h"

#include "world/HillTerrain.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace {

// Compared for exact equality, so the survey must give this same value when nothing is in reach.
constexpr float kFarAway = 1e9f;

// What the driver used to do every frame: probe the outline one metre apart.
float probed(const world::HillTerrain& terrain, float x, float within)
{
    // A metre is 32 units of x, and the limit itself is not probed: with 35 the last probe is 34
    // metres, or 1088 units, ahead.
    for (float d = 0.0f; d < within; d += 1.0f) {
        if (terrain.heightAt(x + d * 32.0f) <= 0.0f)
            return d;
    }
    return kFarAway;
}

world::HillTerrain outline(std::initializer_list<engine::Vec2> points)
{
    world::HillTerrain t;
    for (const engine::Vec2& p : points)
        t.hillKeyPoints[t.hillKeyPointCount++] = p;
    // The last point sets the level's width, so the list must hold at least one point.
    t.levelWidth = t.hillKeyPoints[t.hillKeyPointCount - 1].x;
    return t;
}

struct Case {
    const char* name;
    world::HillTerrain terrain;
    int pits;
};

class PitSurveyCases : public ::testing::TestWithParam<int> {};

const Case& caseAt(int i)
{
    // Built on the first call and kept, so the returned reference stays valid. The index must lie
    // between 0 and 5.
    static const Case cases[] = {
        {"no pit", outline({{0, 300}, {2000, 320}, {6000, 280}}), 0},
        // A ramp up to the lip, a vertical drop, a flat bottom and a far side lower down.
        {"one pit", outline({{0, 1500}, {1000, 1500}, {1100, 1560}, {1104, 0}, {1300, 0}, {1304, 1510}, {4000, 1500}}),
         1},
        {"two pits, the second right behind the first",
         outline({{0, 900},
                  {800, 900},
                  {802, 0},
                  {900, 0},
                  {902, 900},
                  {1500, 900},
                  {1502, 0},
                  {1700, 0},
                  {1702, 880},
                  {5000, 880}}),
         2},
        // Narrower than the probes' spacing: a probe may step right over it.
        {"narrow pit", outline({{0, 600}, {700, 600}, {701, 0}, {712, 0}, {713, 600}, {3000, 600}}), 1},
        {"pit running off the end", outline({{0, 600}, {900, 600}, {905, 0}, {1600, 0}}), 1},
        {"pit from the start", outline({{0, 0}, {300, 0}, {305, 500}, {3000, 500}}), 1},
    };
    return cases[i];
}

TEST_P(PitSurveyCases, AgreesWithProbingEveryMetre)
{
    const Case& c = caseAt(GetParam());
    SCOPED_TRACE(c.name);
    simulation::PitSurvey survey;
    survey.survey(c.terrain);
    EXPECT_EQ(survey.count(), c.pits);
    // Forwards as a truck drives, then back as one backs up, then a jump ahead.
    for (float x = -100.0f; x < c.terrain.levelWidth + 200.0f; x += 7.3f)
        ASSERT_EQ(survey.metresAhead(x, 35.0f), probed(c.terrain, x, 35.0f)) << "forwards at x=" << x;
    // Both loops begin and end outside the outline, so positions before the start and past the end
    // are compared too.
    for (float x = c.terrain.levelWidth + 200.0f; x > -100.0f; x -= 11.9f)
        ASSERT_EQ(survey.metresAhead(x, 35.0f), probed(c.terrain, x, 35.0f)) << "backwards at x=" << x;
    for (float x : {50.0f, 1450.0f, 20.0f})
        ASSERT_EQ(survey.metresAhead(x, 10.0f), probed(c.terrain, x, 10.0f)) << "short look at x=" << x;
}

// The end of the range is excluded: 0 to 5 covers the six outlines, and a seventh needs the 6
// raised.
INSTANTIATE_TEST_SUITE_P(Outlines, PitSurveyCases, ::testing::Range(0, 6));

TEST(PitSurvey, KeepsTheStretchAtTheBottom)
{
    simulation::PitSurvey survey;
    survey.survey(outline({{0, 1500}, {1100, 1560}, {1104, 0}, {1300, 0}, {1304, 1510}, {4000, 1500}}));
    ASSERT_EQ(survey.count(), 1);
    // The pit is the stretch at height zero, 1104 to 1300, not the wider gap between the lips at
    // 1100 and 1304.
    EXPECT_FLOAT_EQ(survey.pit(0).from, 1104.0f);
    EXPECT_FLOAT_EQ(survey.pit(0).to, 1300.0f);
}

TEST(PitSurvey, TellsWhichPitLiesUnderAPoint)
{
    simulation::PitSurvey survey;
    survey.survey(caseAt(2).terrain);
    ASSERT_EQ(survey.count(), 2);
    struct Under {
        float x;
        // Both ends of a bottom belong to the pit, so 802 and 900 are in it, while 801 and 901 are
        // on its walls.
        int pit; // -1: none
    } const cases[] = {{0, -1}, {801, -1}, {802, 0}, {850, 0}, {900, 0}, {901, -1}, {1600, 1}, {1700, 1}, {4000, -1}};
    for (const Under c : cases) {
        const simulation::Pit* pit = survey.under(c.x);
        // Addresses are compared: the lookup must point at the survey's own entry, not at a copy.
        EXPECT_EQ(pit, c.pit < 0 ? nullptr : &survey.pit(c.pit)) << "at x=" << c.x;
    }
}

} // namespace
