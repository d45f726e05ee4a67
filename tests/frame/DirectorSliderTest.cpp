#include "kite/frame/Director.h"
#include "kite/platform/GLView.h"
#include "kite/scene/Scene.h"
#include "kite/ui/Slider.h"
#include "tests/frame/DirectorPixelFixture.h"
#include "tests/scene/DrawnSceneSupport.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace kite {
namespace {

// A slider on a running scene of a Director whose view lays out a design resolution.
class DirectorSliderTest : public test::DirectorPixelFixture
{
protected:
    void SetUp() override
    {
        DirectorPixelFixture::SetUp();
        pictures.writeSolidPng("bar.png", 200, 8, 0x808080FFu);
        pictures.writeSolidPng("ball.png", 40, 40, 0xFFFFFFFFu);
        scene = Scene::create();
        director->runWithScene(scene);
        stepFrames(1);
    }

    // A press and its end at a view pixel; the view counts y from the top.
    void tap(float x, float y)
    {
        GLView* view = director->getOpenGLView();
        const float viewY = 48 - y;
        view->handleTouchesBegin(1, &touchId, &x, &viewY);
        view->handleTouchesEnd(1, &touchId, &x, &viewY);
    }

    test::PictureFolder pictures;
    Scene* scene = nullptr;
    intptr_t touchId = 1;
};

// The view's 64 x 48 pixels show a 320 x 240 design: one view pixel is 5 design points, and view
// pixel 42 is design x 210, three quarters along a 200-wide bar from x 60.
TEST_F(DirectorSliderTest, APressAtAWholeViewPixelReadsTheWholePercentThere)
{
    director->getOpenGLView()->setDesignResolutionSize(320, 240, ResolutionPolicy::SHOW_ALL);
    ui::Slider* slider = ui::Slider::create("bar.png", "ball.png");
    slider->setPosition(Vec2(160, 120));
    scene->addChild(slider);
    director->setProjection(Director::ProjectionMode::TWO_D);
    slider->setPercent(70);
    stepFrames(1);
    tap(42, 24);
    EXPECT_EQ(slider->getPercent(), 75);
}

} // namespace
} // namespace kite
