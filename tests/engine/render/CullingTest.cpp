/*
 * Checks that sprites outside a 480 x 320 screen send no vertices while those that reach it send
 * four each. The tests build small node trees, visit them for one frame and read the vertex count
 * from the device's stats. One sweeps a sprite over the screen's edges and compares the count with
 * a separately computed box; the others cover an off-screen parent with a visible child, and
 * changes made after a sprite has joined its parent.
 */
#include "RenderFixture.h"

#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

#include <algorithm>
#include <functional>

using namespace engine;

namespace {

const Rect kScreen(0, 0, 480, 320);

// Whether the sprite's quad, placed exactly, touches the screen.
bool quadTouchesScreen(const Sprite* s)
{
    // The upright box around the four placed corners is what gets tested, so a turned quad counts
    // as touching when its box overlaps a corner of the screen, even if the quad itself passes
    // just outside.
    const AffineTransform t = s->nodeToWorldTransform();
    const float w = s->contentSize().width, h = s->contentSize().height;
    const Vec2 corners[4] = {t.apply({0, 0}), t.apply({w, 0}), t.apply({0, h}), t.apply({w, h})};
    float minX = corners[0].x, maxX = minX, minY = corners[0].y, maxY = minY;
    for (const Vec2& p : corners) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    // Edges are inclusive: a box whose maxX is exactly 0 still touches.
    return maxX >= kScreen.minX() && minX <= kScreen.maxX() && maxY >= kScreen.minY() && minY <= kScreen.maxY();
}

} // namespace

class CullingTest : public RenderTest {
protected:
    // Counts the vertices of a single frame. The reset must come first, as the device's stats
    // would otherwise still hold earlier frames; a plain sprite adds 4.
    unsigned verticesDrawn(Node* root)
    {
        device().resetStats();
        renderer().beginFrame(kScreen, kScreen.size);
        root->visit(renderer(), AffineTransform::identity(), 1.0f);
        renderer().endFrame();
        return device().stats().vertices;
    }
};

// Skipping leaves before their transform is known must never lose one that shows, however
// the parent turns and stretches it and wherever its anchor sits.
TEST_F(CullingTest, ALeafIsSkippedOnlyWhenItsQuadIsWhollyOffTheScreen)
{
    writePng("sd", "log.png", 60, 12);
    struct Case {
        float parentScaleX, parentScaleY, parentRotation;
        Vec2 anchor;
        float rotation, scale;
    };
    // The rows mix uneven stretching, mirroring, turns on both levels and an anchor outside the
    // sprite, where a bound guessed from position and size alone would go wrong.
    const Case cases[] = {
        {1, 1, 0, {0.5f, 0.5f}, 0, 1},   {2, 2, 30, {0.5f, 0.5f}, 45, 1},     {0.5f, 3, -70, {0, 0}, 10, 2},
        {1, 1, 0, {1.5f, -0.5f}, 90, 1}, {-1, 1, 180, {0.2f, 0.9f}, 0, 0.5f}, {3, 0.25f, 5, {0.5f, 0.5f}, 135, 1.5f},
    };
    int shown = 0, hidden = 0;
    for (const Case& c : cases) {
        Node* parent = Node::create();
        parent->setPosition(240, 160);
        parent->setScaleX(c.parentScaleX);
        parent->setScaleY(c.parentScaleY);
        parent->setRotation(c.parentRotation);
        Sprite* log = Sprite::create("log.png");
        log->setAnchorPoint(c.anchor);
        log->setRotation(c.rotation);
        log->setScale(c.scale);
        parent->addChild(log);
        // In the parent's space, a fine grid around the screen's edges.
        for (float x = -400; x <= 400; x += 5) {
            // In the first case the 60 x 12 sprite is centred on 240 + x, so its right edge is at
            // 270 + x: at x = -270 it lies on the screen's edge and counts as shown, at -275 it is
            // hidden.
            for (float y = -300; y <= 300; y += 5) {
                log->setPosition(x, y);
                const bool touches = quadTouchesScreen(log);
                (touches ? shown : hidden) += 1;
                // An assert, not an expect, so a mismatch ends the sweep at once instead of
                // reporting thousands of grid points.
                ASSERT_EQ(touches ? 4u : 0u, verticesDrawn(parent))
                    << "case " << (&c - cases) << " at " << x << ", " << y;
            }
        }
    }
    // Guards against an empty proof: the sweep must have met both outcomes.
    EXPECT_GT(shown, 100);
    EXPECT_GT(hidden, 100);
}

// A sprite with children is always visited: its own box says nothing of where they are.
TEST_F(CullingTest, AParentOffTheScreenStillDrawsAChildOnIt)
{
    writePng("sd", "drum.png", 20, 20);
    Sprite* holder = Sprite::create("drum.png");
    holder->setPosition(-500, 100);
    Sprite* child = Sprite::create("drum.png");
    child->setPosition(600, 0);
    holder->addChild(child);
    Node* root = Node::create();
    root->addChild(holder);
    // The child lands near x = 100 (-500 + 600). The holder's own quad is off the screen, so 4
    // means the child was drawn and the holder was not.
    EXPECT_EQ(4u, verticesDrawn(root));
}

// The parent keeps what it needs of each child to pass over it; every way a child can change
// after joining must reach that record, or a sprite would stay hidden or skipped.
TEST_F(CullingTest, ChangesAfterJoiningAreSeenByTheParent)
{
    writePng("sd", "sign.png", 10, 10);
    Node* root = Node::create();
    Sprite* first = Sprite::create("sign.png");
    Sprite* sign = Sprite::create("sign.png");
    const Vec2 away(-200, 100), onScreen(100, 100);
    root->addChild(first);
    root->addChild(sign);
    first->setPosition(away);
    sign->setPosition(away);
    ASSERT_EQ(0u, verticesDrawn(root));

    struct Step {
        const char* name;
        std::function<void()> change;
        unsigned vertices;
    };
    // Shared by reference between two steps: one creates the child, the next removes it.
    Sprite* child = nullptr;
    // Steps build on each other, so their order matters. From x = -200 the 10 point sign shows
    // nothing; scaled by 50, or given a 500 point wide rect, even half its width (250) reaches
    // past x = 0.
    const Step steps[] = {
        {"moved onto the screen", [&] { sign->setPosition(onScreen); }, 4},
        {"hidden", [&] { sign->setVisible(false); }, 0},
        {"shown again", [&] { sign->setVisible(true); }, 4},
        {"moved away", [&] { sign->setPosition(away); }, 0},
        {"grown until it reaches the screen", [&] { sign->setScale(50.0f); }, 4},
        {"shrunk back", [&] { sign->setScale(1.0f); }, 0},
        {"a wider rect reaching the screen", [&] { sign->setTextureRect(Rect(0, 0, 500, 10)); }, 4},
        {"its own rect again", [&] { sign->setTextureRect(Rect(0, 0, 10, 10)); }, 0},
        {"given a child on the screen",
         [&] {
             // Placed at about -200 + 300 = 100 on the screen, so the 4 vertices are the child's
             // while the sign itself stays off.
             child = Sprite::create("sign.png");
             child->setPosition(300, 0);
             sign->addChild(child);
         },
         4},
        {"the child taken away", [&] { sign->removeChild(child, true); }, 0},
        {"an earlier sibling removed, then moved in",
         [&] {
             // The sign was the second child and now becomes the first, so a record kept under its
             // old place would miss the move that follows.
             root->removeChild(first, true);
             sign->setPosition(onScreen);
         },
         4},
        {"put behind the others, then moved away",
         [&] {
             root->reorderChild(sign, -5);
             sign->setPosition(away);
         },
         0},
        {"all children dropped and it joins again on the screen",
         [&] {
             root->removeAllChildren(true);
             root->addChild(sign);
             sign->setPosition(onScreen);
         },
         4},
    };
    // Keeps the sign alive through the step where removeAllChildren lets it go before it is added
    // again; the release below balances it.
    sign->retain();
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.change();
        EXPECT_EQ(step.vertices, verticesDrawn(root));
    }
    sign->release();
}
