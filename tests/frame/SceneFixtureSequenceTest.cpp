// The scene fixtures share one process: what one leaves behind meets the next test whatever the order
// (the suite is sharded, so any two fixtures may run back to back). Each half below is a whole fixture
// run, set up and torn down as the test runner would.
#include "kite/scene/Scene.h"
#include "tests/frame/DirectorPixelFixture.h"
#include "tests/scene/SolidSprites.h"
#include "tests/support/HeadlessGL.h"
#include "tests/support/SceneWithoutDirector.h"

#include <gtest/gtest.h>

namespace kite {
namespace {

// A 40 x 30 opaque green square at (12, 9): it covers the middle of the 64 x 48 window.
Sprite* greenSquare()
{
    return test::solidSprite(test::kOpaqueGreen, Rect(12, 9, 40, 30));
}

// Runs a fixture's set-up, the given body and its tear-down, as one test of its own.
template <typename Fixture>
class FixtureRun : public Fixture
{
public:
    template <typename Body>
    void run(Body body)
    {
        Fixture::SetUp();
        if (!::testing::Test::HasFatalFailure())
            body(*this);
        Fixture::TearDown();
    }

private:
    void TestBody() override {}
};

class WithoutDirector : public test::SceneWithoutDirector
{
public:
    void drawSquare()
    {
        Scene* scene = Scene::create();
        scene->addChild(greenSquare());
        scene->onEnter();
        clearToBlack();
        scene->render(renderer.get());
        scene->onExit();
    }
};

class WithDirector : public test::DirectorPixelFixture
{
public:
    void drawSquare() { drawFrame(greenSquare()); }
};

// The programs a renderer without a Director builds on the shared context mean nothing in the
// context of a Director's own view: the Director must draw with programs of its own.
TEST(SceneFixtureSequenceTest, ADirectorDrawsAfterASceneWasDrawnWithoutOne)
{
    auto drawsTheSquare = [](auto& fixture) {
        fixture.drawSquare();
        EXPECT_EQ(test::readPixelRGBA(32, 24), test::kOpaqueGreen);
        EXPECT_EQ(test::readPixelRGBA(4, 4), 0x000000FFu);
    };
    {
        SCOPED_TRACE("without a Director");
        FixtureRun<WithoutDirector>().run(drawsTheSquare);
    }
    {
        SCOPED_TRACE("then with one");
        FixtureRun<WithDirector>().run(drawsTheSquare);
    }
}

} // namespace
} // namespace kite
