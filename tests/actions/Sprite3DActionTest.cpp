#include "kite/3d/Animation3D.h"
#include "kite/3d/Animation3DCache.h"
#include "kite/3d/Sprite3D.h"
#include "kite/actions/Animate3D.h"
#include "kite/actions/DelayTime.h"
#include "tests/3d/ModelFixtures.h"
#include "tests/3d/ModelNodeFixture.h"
#include "tests/support/HeadlessGL.h"

#include <gtest/gtest.h>

#include <string>

namespace kite {
namespace {

// Models run by actions.
using ModelNodeTest = test::ModelNodeFixture;

TEST_F(ModelNodeTest, RunningAnActionForcesDepthWrites)
{
    Sprite3D* cube = redCube();
    EXPECT_FALSE(cube->isForceDepthWrite());
    cube->runAction(DelayTime::create(1));
    EXPECT_TRUE(cube->isForceDepthWrite());
}

TEST_F(ModelNodeTest, AnAnimationBendsASkinnedBar)
{
    const std::string path = test::modelFixture("bent-bar.k3b");
    Sprite3D* bar = Sprite3D::create(path);
    ASSERT_NE(bar, nullptr);
    bar->setScale(3);
    Animation3D* bend = Animation3D::create(path, "bend");
    ASSERT_NE(bend, nullptr);
    bar->runAction(Animate3D::create(bend));
    actionManager->resumeTarget(bar);
    // About 4.2 pixels a unit at the origin: the right half ends 4.5 units right of the joint.
    const int rightX = kWidth / 2 + 12, aboveY = kHeight / 2 + 12;
    frame({bar});
    EXPECT_EQ(test::readPixelRGBA(rightX, kHeight / 2), 0xFF0000FFu);
    EXPECT_EQ(test::readPixelRGBA(kWidth / 2, aboveY), 0x000000FFu);
    for (int i = 0; i < 70; ++i)
        actionManager->update(1.0f / 60);
    frame({bar});
    EXPECT_EQ(test::readPixelRGBA(rightX, kHeight / 2), 0x000000FFu);
    EXPECT_EQ(test::readPixelRGBA(kWidth / 2, aboveY), 0xFF0000FFu);
    Animation3DCache::destroyInstance();
}

} // namespace
} // namespace kite
