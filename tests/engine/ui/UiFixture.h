/*
 * Gives UI tests a stage without a window, a way to send touches and a record of the touches that
 * nothing in front claimed. SetUp connects the shared director to the platform and view held by
 * the fixture and registers the recording layer; TearDown undoes both. A derived fixture calls
 * this SetUp before it builds nodes and this TearDown after it has released them.
 */
#pragma once

#include "engine/input/TouchDispatcher.h"
#include "engine/platform/View.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// A 480 x 320 headless stage and a stand-in layer that records the touches it is given.
class UiFixture : public ::testing::Test {
protected:
    struct LayerTouches : engine::StandardTouchHandler {
        void touchesBegan(const engine::TouchSet& s) override { log("began", s); }
        void touchesMoved(const engine::TouchSet& s) override { log("moved", s); }
        void touchesEnded(const engine::TouchSet& s) override { log("ended", s); }
        void touchesCancelled(const engine::TouchSet& s) override { log("cancelled", s); }
        void log(const char* what, const engine::TouchSet& s)
        {
            // Writes one entry per touch, the event followed by the finger's id, such as "began1".
            for (engine::Touch* t : s)
                seen.push_back(std::string(what) + std::to_string(t->id));
        }
        std::vector<std::string> seen;
    };

    void SetUp() override
    {
        engine::Director& director = engine::Director::shared();
        // The director is shared by the whole process, so what an earlier test left in it is
        // cleared first.
        director.reset();
        director.setPlatform(&platform_);
        // Frame and design size are equal, so one point is one pixel and there are no borders.
        view_.setFrameSize(engine::Size(480, 320));
        view_.setDesignResolutionSize(480, 320);
        director.setView(&view_);
        dispatcher().addStandardHandler(&layer, 0);
    }

    void TearDown() override
    {
        // The dispatcher and the director hold pointers to members of this fixture, which must be
        // gone before it is destroyed.
        dispatcher().removeHandler(&layer);
        engine::Director::shared().reset();
    }

    static engine::TouchDispatcher& dispatcher() { return engine::Director::shared().touchDispatcher(); }

    static void begin(int id, float x, float y) { dispatcher().touchesBegin(1, &id, &x, &y); }
    static void move(int id, float x, float y) { dispatcher().touchesMove(1, &id, &x, &y); }
    static void end(int id, float x, float y) { dispatcher().touchesEnd(1, &id, &x, &y); }

    // A plain image of w x h points.
    static engine::Sprite* box(int w, int h) { return boxImage(w, h); }

public:
    static engine::Sprite* boxImage(int w, int h)
    {
        // Four bytes per pixel, all 255, make opaque white: 100 x 40 takes 16000 bytes.
        std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w * h * 4), 255);
        return engine::Sprite::createWithTexture(engine::Texture2D::createWithData(rgba.data(), w, h));
    }

protected:
    LayerTouches layer;

private:
    engine::HeadlessPlatform platform_{480, 320};
    engine::View view_;
};
