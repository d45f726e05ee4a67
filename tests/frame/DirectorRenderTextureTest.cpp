#include "kite/frame/Director.h"
#include "kite/runtime/AutoreleasePool.h"
#include "kite/runtime/PoolManager.h"
#include "kite/scene/RenderTexture.h"
#include "tests/frame/DirectorPixelFixture.h"

#include <gtest/gtest.h>

namespace kite {
namespace {

using DirectorRenderTextureTest = test::DirectorPixelFixture;

// A Director that restarts before the frame renders drops what the old scenes queued: the
// texture its commands kept is given back then, not at a frame that may never come.
TEST_F(DirectorRenderTextureTest, ARestartingDirectorGivesBackAQueuedTexture)
{
    RenderTexture* texture = RenderTexture::create(8, 8);
    ASSERT_NE(texture, nullptr);
    texture->retain();
    PoolManager::getInstance()->getCurrentPool()->clear();
    const unsigned int held = texture->getReferenceCount();
    texture->clear(0, 1, 0, 1);
    EXPECT_GT(texture->getReferenceCount(), held);
    director->restart();
    director->mainLoop();
    EXPECT_EQ(texture->getReferenceCount(), held) << "given back when the Director restarted";
    texture->release();
}

} // namespace
} // namespace kite
