/*
 * Compares the obstacle window, which answers range queries along the level, with a plain walk
 * over the layer's children. The window gathers its bodies once and is then asked for one range
 * after another, also after bodies have been moved behind its back. Both sides read the live
 * positions with no simulation step in between, so their answers must match exactly, order
 * included.
 */
#include "../driving/DrivingStage.h"

#include "pictures/Box2DSprite.h"
#include "simulation/AutoplayObstacles.h"
#include "simulation/ObjectTypes.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <vector>

namespace {

using ObstacleWindowTest = DrivingStage;

// Every obstacle of the layer with x in [from, to), nearest first.
std::vector<b2Body*> inRange(const engine::Node& layer, float from, float to)
{
    std::vector<b2Body*> found;
    for (const engine::Node* child : layer.children()) {
        if (!simulation::isObstacle(child->tag()))
            continue;
        // The cast holds only for obstacles, which is why the tag is checked first.
        b2Body* body = static_cast<const Box2DSprite*>(child)->body;
        if (body->GetPosition().x >= from && body->GetPosition().x < to)
            found.push_back(body);
    }
    std::sort(found.begin(), found.end(),
              [](const b2Body* a, const b2Body* b) { return a->GetPosition().x < b->GetPosition().x; });
    return found;
}

std::vector<b2Body*> windowed(simulation::ObstacleWindow& window, float from, float to)
{
    const simulation::ObstacleWindow::Range r = window.between(from, to);
    // Copies the range into a vector, so that == compares it with inRange body by body.
    return {r.begin, r.end};
}

TEST_F(ObstacleWindowTest, FindsWhatAWalkOverEveryChildFinds)
{
    mainSceneLayer* layer = show(35);
    ASSERT_NE(layer, nullptr);
    frames(120);
    simulation::ObstacleWindow window;
    window.gather(layer->simulation());
    // More than five also makes the indices used further down valid and distinct: with six bodies
    // the swapped ones are 3 and 4, and the last is 5.
    ASSERT_GT(window.count(), 5);
    const std::vector<b2Body*> all = inRange(*layer, -1e9f, 1e9f);
    ASSERT_EQ(static_cast<int>(all.size()), window.count());

    const float end = all.back()->GetPosition().x + 20.0f;
    // Each range is 12.5 m long and moves on by 3.7 m, so neighbours overlap. The run ends 20 m
    // past the last obstacle, where the answer is empty.
    for (float x = 0.0f; x < end; x += 3.7f)
        ASSERT_EQ(windowed(window, x - 2.5f, x + 10.0f), inRange(*layer, x - 2.5f, x + 10.0f)) << "at x=" << x;

    // Knocked about: the last one rolls back to the start, two swap places mid-level, and the
    // window, having passed them all, is asked about the start again.
    all.back()->SetTransform(b2Vec2(all.front()->GetPosition().x + 1.0f, all.back()->GetPosition().y), 0.0f);
    b2Body* a = all[all.size() / 2];
    b2Body* b = all[all.size() / 2 + 1];
    // Copied by value, because GetPosition returns a reference into the body and the next line
    // overwrites that position.
    const b2Vec2 at = a->GetPosition();
    a->SetTransform(b->GetPosition(), 0.0f);
    b->SetTransform(at, 0.0f);
    // The window is not gathered again, so it has to notice the new order itself. The end was
    // worked out before the move and still covers the whole level.
    for (float x = 0.0f; x < end; x += 5.1f)
        ASSERT_EQ(windowed(window, x - 2.5f, x + 10.0f), inRange(*layer, x - 2.5f, x + 10.0f)) << "after at x=" << x;
}

TEST_F(ObstacleWindowTest, TakesNoPickupsOrDecorations)
{
    mainSceneLayer* layer = show(60);
    ASSERT_NE(layer, nullptr);
    simulation::ObstacleWindow window;
    window.gather(layer->simulation());
    const simulation::ObstacleWindow::Range r = window.between(-1e9f, 1e9f);
    // Asks the body for its type, independently of the node tags that inRange relies on.
    for (b2Body* const* it = r.begin; it != r.end; ++it)
        EXPECT_TRUE(simulation::isObstacle(simulation::Simulation::objectTypeOf(*it)));
}

} // namespace
