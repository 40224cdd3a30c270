/*
 * Checks round on-screen buttons that are held down by fingers, with two of them on the stage so
 * that several touches can overlap. Each test sends touches through the UiFixture helpers and
 * reads the state back from the buttons, while layer.seen shows which touches no button claimed. A
 * button remembers the fingers that began on it, and its state follows where those fingers are.
 */
#include "UiFixture.h"

#include "engine/ui/PressButton.h"

using namespace engine;

namespace {

class PressButtonTest : public UiFixture {
protected:
    PressButton* add(float x, float y)
    {
        Sprite* pressed = box(60, 60);
        pressed->setScale(0.8f);
        // The last argument is the radius of the circle that takes touches, so it reaches just to
        // the edge midpoints of the 60 x 60 image.
        PressButton* button = PressButton::create(box(60, 60), pressed, box(60, 60), 30.0f);
        button->setPosition(x, y);
        root_->addChild(button);
        return button;
    }
    void SetUp() override
    {
        UiFixture::SetUp();
        root_ = Node::create();
        root_->retain();
        accel = add(40, 40);
        // The centres are 70 points apart and the radii add up to 60, so no point belongs to both
        // buttons.
        brake = add(40, 110);
        root_->onEnter();
    }
    void TearDown() override
    {
        if (root_->isRunning())
            root_->onExit();
        root_->release();
        UiFixture::TearDown();
    }

    Node* root_ = nullptr;
    PressButton* accel = nullptr;
    PressButton* brake = nullptr;
};

} // namespace

TEST_F(PressButtonTest, EachButtonFollowsItsOwnFinger)
{
    begin(1, 45, 45);
    begin(2, 35, 115);
    EXPECT_TRUE(accel->isActive());
    EXPECT_TRUE(brake->isActive());
    EXPECT_EQ(accel->value(), 1.0f);
    end(1, 45, 45);
    EXPECT_FALSE(accel->isActive());
    EXPECT_TRUE(brake->isActive());
    end(2, 35, 115);
    EXPECT_FALSE(brake->isActive());
    EXPECT_TRUE(layer.seen.empty());
}

TEST_F(PressButtonTest, SlidingOffLetsGoSlidingBackHoldsAgain)
{
    begin(1, 40, 40);
    EXPECT_TRUE(accel->children()[1]->isVisible()); // the pressed look
    // 60 points from the centre, twice the radius.
    move(1, 100, 40);
    EXPECT_FALSE(accel->isActive());
    EXPECT_TRUE(accel->children()[0]->isVisible());
    move(1, 40, 110); // onto the other button: it is not this finger's
    EXPECT_FALSE(brake->isActive());
    move(1, 50, 50);
    EXPECT_TRUE(accel->isActive());
    end(1, 50, 50);
    EXPECT_FALSE(accel->isActive());
}

TEST_F(PressButtonTest, OnlyTheCircleClaims)
{
    // 26 points off on both axes is about 36.8 from the centre, more than the radius of 30.
    begin(1, 66, 66); // inside the 60 x 60 image, outside its circle
    EXPECT_FALSE(accel->isActive());
    end(1, 66, 66);
    EXPECT_EQ(layer.seen, (std::vector<std::string>{"began1", "ended1"}));
}

TEST_F(PressButtonTest, TwoFingersOnOneButtonHoldUntilBothLift)
{
    begin(1, 35, 40);
    begin(2, 45, 40);
    EXPECT_EQ(accel->fingerCount(), 2);
    end(1, 35, 40);
    EXPECT_TRUE(accel->isActive());
    end(2, 45, 40);
    EXPECT_FALSE(accel->isActive());
}

TEST_F(PressButtonTest, ToggleFlipsOnEachPress)
{
    accel->setToggleable(true);
    // In this mode lifting the finger does not let go: the first press leaves the button active
    // and the second one clears it.
    begin(1, 40, 40);
    end(1, 40, 40);
    EXPECT_TRUE(accel->isActive());
    EXPECT_TRUE(accel->children()[2]->isVisible()); // the activated look
    begin(2, 40, 40);
    end(2, 40, 40);
    EXPECT_FALSE(accel->isActive());
}

TEST_F(PressButtonTest, DisabledHiddenOrRemovedButtonsLetGo)
{
    begin(1, 40, 40);
    // Finger 1 is still down here, so the button has to drop a hold it already has, not just
    // refuse new ones.
    accel->setEnabled(false);
    EXPECT_FALSE(accel->isActive());
    begin(2, 40, 40);
    EXPECT_FALSE(accel->isActive());
    accel->setEnabled(true);

    brake->setVisible(false);
    begin(3, 40, 110);
    EXPECT_FALSE(brake->isActive());
    brake->setVisible(true);

    begin(4, 40, 110);
    EXPECT_TRUE(brake->isActive());
    brake->removeFromParent();
    EXPECT_FALSE(brake->isActive());
    end(4, 40, 110);
    // Fingers 2 and 3 met a button that was disabled or hidden and went on to the layer. Finger 4
    // had been claimed, so its lift is not handed to the layer even though the button has gone.
    EXPECT_EQ(layer.seen, (std::vector<std::string>{"began2", "began3"}));
}
