#include "kite/render/Texture2D.h"
#include "tests/support/DirectorFixture.h"

namespace kite {
namespace {

// A Director made after the static texture settings were cleared.
class DirectorTextureDefaultsTest : public test::DirectorFixture
{
protected:
    void SetUp() override
    {
        Texture2D::setDefaultAlphaPixelFormat(PixelFormat::AUTO);
        DirectorFixture::SetUp();
    }

    void TearDown() override
    {
        DirectorFixture::TearDown();
        Texture2D::setDefaultAlphaPixelFormat(PixelFormat::AUTO);
    }
};

TEST_F(DirectorTextureDefaultsTest, TheDirectorSetsTheDefaultPixelFormat)
{
    // No pixel format is configured, so the Director applies its default.
    EXPECT_EQ(Texture2D::getDefaultAlphaPixelFormat(), PixelFormat::RGBA8888);
}

} // namespace
} // namespace kite
