/*
 * Checks the two sprites that carry filters. The single-filter sprite switches to the filter's
 * program state as soon as the filter is set, so its tests mostly compare states without drawing.
 * The multi-filter sprite works through its list over several updates and then shows the resulting
 * picture, so its tests count frames and read the middle pixel. Each kind ignores the setter that
 * belongs to the other: a list on the single sprite, a lone filter on the multi one.
 */
#include "kite/scene/filters/BrightnessFilter.h"
#include "kite/scene/filters/ContrastFilter.h"
#include "kite/scene/filters/FilteredSpriteWithMulti.h"
#include "kite/scene/filters/GrayFilter.h"
#include "kite/render/GLProgramCache.h"
#include "kite/scene/SpriteFrame.h"
#include "tests/scene/filters/FilterFixture.h"

#include <functional>

namespace kite::test {
namespace {

using namespace kite::extension;

constexpr std::uint32_t kOpaqueRed = 0xFF0000FFu;

class FilteredSpriteTest : public FilterFixture
{
protected:
    GLProgram* plainProgram() const
    {
        // Lookups by one name give the same cached program, so tests can compare pointers.
        return GLProgramCache::getInstance()->getGLProgram("ShaderPositionTextureColor_noMVP");
    }

    // A multi-filter sprite in the middle of the running scene, which has shown one frame.
    FilteredSpriteWithMulti* multiInScene(FilteredSpriteWithMulti* sprite)
    {
        sprite->setPosition(32, 24);
        // The sprite joins the scene before the frame is stepped, because the frame empties the
        // autorelease pool and a sprite with no parent could be freed there.
        runScene()->addChild(sprite);
        stepFrames(1);
        return sprite;
    }
};

TEST_F(FilteredSpriteTest, SingleFilterSpriteTakesOneFilterAndGoesBackToThePlainProgram)
{
    FilteredSpriteWithOne* sprite = filteredSprite(solidTexture(kOpaqueRed, 8, 8));
    GLProgramState* ownState = sprite->getGLProgramState();

    // A filter without a program leaves the sprite's program.
    ContrastFilter* noProgram = ContrastFilter::create();
    sprite->setFilter(noProgram);
    EXPECT_EQ(sprite->getGLProgramState(), ownState);
    // The filter is remembered although it has no program to draw with. The index 5 is ignored, as
    // this sprite has just one filter to give.
    EXPECT_EQ(sprite->getFilter(5), noProgram);

    GrayFilter* gray = GrayFilter::create();
    sprite->setFilter(gray);
    EXPECT_EQ(sprite->getGLProgramState(), gray->getGLProgramState());
    EXPECT_EQ(sprite->getFilter(5), gray);
    EXPECT_EQ(sprite->getFilters().size(), 1);

    // The list form is the multi-filter sprite's.
    Vector<Filter*> two;
    two.pushBack(ContrastFilter::create(2));
    two.pushBack(BrightnessFilter::create(1));
    sprite->setFilters(two);
    EXPECT_EQ(sprite->getFilter(0), gray);

    // Back to the plain program even when another one was set before the filter.
    sprite->setGLProgram(GLProgramCache::getInstance()->getGLProgram("ShaderPositionColor_noMVP"));
    sprite->setFilter(gray);
    sprite->clearFilter();
    EXPECT_EQ(sprite->getFilter(0), nullptr);
    // Clearing goes to the plain program, not to the ShaderPositionColor_noMVP one that was in use
    // before the filter was set.
    EXPECT_EQ(sprite->getGLProgram(), plainProgram());

    // Set again, a filter that only the sprite holds stays alive and uploads its new value.
    ContrastFilter* heldBySpriteOnly = ContrastFilter::create(1);
    heldBySpriteOnly->retain();
    sprite->setFilter(heldBySpriteOnly);
    heldBySpriteOnly->release();
    heldBySpriteOnly->setParameter(3);
    sprite->setFilter(heldBySpriteOnly);
    EXPECT_EQ(appliedUniform(heldBySpriteOnly, "u_contrast", 1), std::vector<float>{3});

    sprite->setFilter(nullptr);
    // Setting null works like clearing, and with no filter left a refresh reports false.
    EXPECT_TRUE(sprite->getFilters().empty());
    EXPECT_FALSE(sprite->refreshFilters());

    // Without a source the single-filter factories return null, whereas the multi-filter ones
    // still return a sprite.
    EXPECT_EQ(FilteredSpriteWithOne::createWithSpriteFrame(nullptr), nullptr);
    EXPECT_EQ(FilteredSpriteWithOne::create("no-such-picture.png"), nullptr);
}

TEST_F(FilteredSpriteTest, MultiFilterSpriteShowsTheChainAtTheUpdateAfterItsLastFilter)
{
    FilteredSpriteWithMulti* sprite =
        multiInScene(FilteredSpriteWithMulti::createWithTexture(solidTexture(kOpaqueRed, 16, 16)));
    sprite->setFilter(GrayFilter::create());
    EXPECT_TRUE(sprite->getFilters().empty());

    Vector<Filter*> chain;
    chain.pushBack(GrayFilter::create());
    chain.pushBack(BrightnessFilter::create(0.2f));
    sprite->setFilters(chain);
    EXPECT_EQ(sprite->getFilter(1), chain.at(1));
    // Here the index counts, and one past the end of the list gives null.
    EXPECT_EQ(sprite->getFilter(2), nullptr);

    // A list of n filters shows its result at update n + 1: with two filters the sprite still has
    // no size and draws nothing after two frames, and the third frame brings the picture.
    stepFrames(2);
    EXPECT_EQ(sprite->getContentSize(), Size::ZERO);
    EXPECT_EQ(readPixelRGBA(32, 24), kOpaqueBlack);
    stepFrames(1);
    // The brightness step adds 0.2 * 255 = 51 to the grey of 76, which makes 127. The tolerance of
    // 2 leaves room for rounding in both passes.
    EXPECT_EQ(sprite->getContentSize(), Size(16, 16));
    // Red to its grey (76), then 0.2 brighter.
    EXPECT_TRUE(isNearRGB(readPixelRGBA(32, 24), 127, 127, 127, 2))
        << std::hex << readPixelRGBA(32, 24);

    // Cleared, it shows its source again.
    sprite->clearFilter();
    // Clearing takes effect at the next update, not inside the call.
    stepFrames(1);
    EXPECT_TRUE(sprite->getFilters().empty());
    EXPECT_EQ(readPixelRGBA(32, 24), kOpaqueRed);
}

TEST_F(FilteredSpriteTest, MultiFilterChainsPassOnWhatAFilterWithoutProgramGetsAndStartBlank)
{
    FilteredSpriteWithMulti* sprite =
        multiInScene(FilteredSpriteWithMulti::createWithTexture(solidTexture(kOpaqueRed, 16, 8)));
    Vector<Filter*> chain;
    chain.pushBack(ContrastFilter::create());
    sprite->setFilters(chain);
    // One filter needs two updates. A contrast filter created without a value has no program, so
    // the red passes through unchanged.
    stepFrames(2);
    EXPECT_EQ(readPixelRGBA(32, 24), kOpaqueRed);

    // No filters: the blank contents of a new render texture of the source's size.
    sprite->setFilters(Vector<Filter*>());
    stepFrames(1);
    EXPECT_EQ(sprite->getContentSize(), Size(16, 8));
    EXPECT_EQ(readPixelRGBA(32, 24), kOpaqueBlack);
}

TEST_F(FilteredSpriteTest, MultiFilterSpriteWithoutSourceRunsNoChain)
{
    Vector<Filter*> chain;
    chain.pushBack(GrayFilter::create());
    // Made one at a time: each frame empties the autorelease pool.
    const std::function<FilteredSpriteWithMulti*()> makers[] = {
        [] { return FilteredSpriteWithMulti::create(); },
        [] { return FilteredSpriteWithMulti::create("no-such-file.png"); },
        [] { return FilteredSpriteWithMulti::createWithSpriteFrame(nullptr); },
    };
    for (const auto& make : makers)
    {
        FilteredSpriteWithMulti* sprite = make();
        ASSERT_NE(sprite, nullptr);
        // The sprite exists in all three cases but has no source texture, so a refresh fails while
        // the filter list is still stored.
        EXPECT_EQ(sprite->getTSTexture(), nullptr);
        EXPECT_FALSE(sprite->refreshFilters());
        sprite->setFilters(chain);
        EXPECT_EQ(sprite->getFilters().size(), 1);
        multiInScene(sprite);
        // A chain of one filter would be finished after two frames, so a size that is still zero
        // after three means it never ran.
        stepFrames(3);
        EXPECT_EQ(sprite->getContentSize(), Size::ZERO);
    }
}

TEST_F(FilteredSpriteTest, MultiFilterSpriteTakesAFrameAsSourceAndRefusesOneSmallerThanAPoint)
{
    Texture2D* texture = solidTexture(kOpaqueRed, 16, 16);
    FilteredSpriteWithMulti* sprite = multiInScene(FilteredSpriteWithMulti::createWithSpriteFrame(
        SpriteFrame::createWithTexture(texture, Rect(0, 0, 8, 4))));
    // No filters were set, yet the refresh succeeds because there is a source. The result takes
    // the frame's 8 x 4, not the 16 x 16 of the whole texture.
    EXPECT_TRUE(sprite->refreshFilters());
    stepFrames(1);
    EXPECT_EQ(sprite->getContentSize(), Size(8, 4));

    FilteredSpriteWithMulti* tiny = FilteredSpriteWithMulti::createWithSpriteFrame(
        SpriteFrame::createWithTexture(texture, Rect(0, 0, 0.5f, 0.5f)));
    EXPECT_FALSE(tiny->refreshFilters());
}

} // namespace
} // namespace kite::test
