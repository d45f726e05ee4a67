// Billboard chains: their rings of elements, the mesh they build and what they draw headless through
// a perspective camera.
#include "kite/particle3d/pu/PUBillboardChain.h"
#include "kite/platform/Image.h"
#include "kite/render/MeshCommand.h"
#include "kite/scene/Camera.h"
#include "tests/particle3d/pu/ParticleDrawing.h"
#include "tests/support/SceneWithoutDirector.h"
#include "tests/support/TemporaryPath.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace kite {
namespace {

using Element = PUBillboardChain::Element;

Element elementAt(float x, float y = 10.0f, float texCoord = 0.0f)
{
    return Element(Vec3(x, y, 0.0f), 4.0f, texCoord, Vec4(1, 1, 1, 1), Quaternion());
}

class PUBillboardChainTest : public test::SceneWithoutDirector
{
protected:
    // Clears to black and draws the chain through a camera at `eye`, by default 50 units in front of
    // the origin.
    void drawFrame(PUBillboardChain& chain, const Vec3& eye = Vec3(0, 0, 50))
    {
        gl::DepthMask(GL_TRUE);
        clearToBlack();
        test::drawWithCamera(
            renderer.get(), kWidth, kHeight,
            [&chain](Renderer* r, const Mat4& view) { chain.render(r, view, nullptr); }, eye);
    }

    // The pixels of rows [fromRow, toRow) that are not black.
    static int litPixels(int fromRow, int toRow)
    {
        int lit = 0;
        const std::vector<uint32_t> frame = test::readFrameRGBA(kWidth, kHeight);
        for (int y = fromRow; y < toRow; ++y)
            for (int x = 0; x < kWidth; ++x)
                lit += (frame[y * kWidth + x] >> 8) != 0 ? 1 : 0;
        return lit;
    }

    static std::vector<float> xsNewestFirst(const PUBillboardChain& chain, size_t chainIndex)
    {
        std::vector<float> xs;
        for (size_t i = 0; i < chain.getNumChainElements(chainIndex); ++i)
            xs.push_back(chain.getChainElement(chainIndex, i).position.x);
        return xs;
    }
};

struct ChainCase
{
    const char* name;
    size_t maxElements;
    size_t chains;
    std::function<void(PUBillboardChain&)> build;
    // Chain 0's elements, newest first, and the quads drawn for all chains.
    std::vector<float> xs;
    size_t quads;
};

TEST_F(PUBillboardChainTest, RingsOfElementsAndTheQuadsBetweenThem)
{
    const auto addXs = [](size_t chainIndex, std::vector<float> xs) {
        return [chainIndex, xs](PUBillboardChain& chain) {
            for (float x : xs)
                chain.addChainElement(chainIndex, elementAt(x));
        };
    };
    const std::vector<ChainCase> cases = {
        {"one element draws nothing", 4, 1, addXs(0, {1}), {1}, 0},
        {"two elements draw one quad", 4, 1, addXs(0, {1, 2}), {2, 1}, 1},
        {"a full chain drops its oldest", 3, 1, addXs(0, {1, 2, 3, 4}), {4, 3, 2}, 2},
        {"every chain draws its own quads",
         4,
         2,
         [&](PUBillboardChain& chain) {
             addXs(0, {1, 2, 3})(chain);
             addXs(1, {5, 6})(chain);
         },
         {3, 2, 1},
         3},
        {"removing takes the oldest",
         4,
         1,
         [&](PUBillboardChain& chain) {
             addXs(0, {1, 2, 3})(chain);
             chain.removeChainElement(0);
         },
         {3, 2},
         1},
        {"removing the last element empties the chain",
         4,
         1,
         [&](PUBillboardChain& chain) {
             addXs(0, {1})(chain);
             chain.removeChainElement(0);
             chain.removeChainElement(0);
         },
         {},
         0},
        {"changing the number of chains empties every chain",
         4,
         2,
         [&](PUBillboardChain& chain) {
             addXs(0, {1, 2})(chain);
             addXs(1, {1, 2})(chain);
             chain.setNumberOfChains(3);
         },
         {},
         0},
        {"changing the chain length empties every chain",
         4,
         1,
         [&](PUBillboardChain& chain) {
             addXs(0, {1, 2})(chain);
             chain.setMaxChainElements(6);
         },
         {},
         0},
        {"sizes beyond 32768 slots are refused and the chains kept",
         4,
         1,
         [&](PUBillboardChain& chain) {
             addXs(0, {1, 2})(chain);
             chain.setMaxChainElements(40000);
             chain.setNumberOfChains(8193);
             chain.setMaxChainElements(0);
             EXPECT_EQ(chain.getMaxChainElements(), 4u);
             EXPECT_EQ(chain.getNumberOfChains(), 1u);
         },
         {2, 1},
         1},
        {"overwriting an element keeps its place",
         4,
         1,
         [&](PUBillboardChain& chain) {
             addXs(0, {1, 2, 3})(chain);
             chain.updateChainElement(0, 1, elementAt(9));
         },
         {3, 9, 1},
         2},
        {"a cleared chain draws nothing until it grows again",
         4,
         2,
         [&](PUBillboardChain& chain) {
             addXs(0, {1, 2})(chain);
             addXs(1, {1, 2})(chain);
             chain.clearAllChains();
             addXs(0, {7, 8})(chain);
         },
         {8, 7},
         1},
    };
    for (const ChainCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        PUBillboardChain chain("", c.maxElements, c.chains);
        c.build(chain);
        EXPECT_EQ(xsNewestFirst(chain, 0), c.xs);
        drawFrame(chain);
        EXPECT_EQ(chain.getDrawnIndices().size(), c.quads * 6);
    }
}

TEST_F(PUBillboardChainTest, TexCoordsAcrossAndAlongTheChain)
{
    PUBillboardChain chain("", 4, 1);
    chain.setTextureCoordDirection(PUBillboardChain::TCD_V);
    chain.setOtherTextureCoordRange(0.0f, 1.0f);
    chain.addChainElement(0, elementAt(-5, 0, 0.25f));
    chain.addChainElement(0, elementAt(5, 0, 0.75f));
    drawFrame(chain);
    const std::vector<PUVertex>& vertices = chain.getVertices();
    // Added twice to a ring of four: the head sits in slot 2, the tail in slot 3.
    const struct
    {
        size_t slot;
        float texCoord;
    } slots[] = {{2, 0.75f}, {3, 0.25f}};
    for (const auto& s : slots)
    {
        SCOPED_TRACE(s.slot);
        EXPECT_FLOAT_EQ(vertices[2 * s.slot].uv.x, 0.0f);
        EXPECT_FLOAT_EQ(vertices[2 * s.slot + 1].uv.x, 1.0f);
        EXPECT_FLOAT_EQ(vertices[2 * s.slot].uv.y, s.texCoord);
        EXPECT_FLOAT_EQ(vertices[2 * s.slot + 1].uv.y, s.texCoord);
        // Across the chain, the two vertices stand apart by the element's width.
        EXPECT_NEAR(vertices[2 * s.slot].position.distance(vertices[2 * s.slot + 1].position), 4.0f,
                    1e-4f);
    }
}

// The strip turns its width toward the eye: a camera that moves, with nothing else changed, turns it.
TEST_F(PUBillboardChainTest, TheStripFacesTheEyeOfEachDraw)
{
    PUBillboardChain chain("", 4, 1);
    chain.addChainElement(0, elementAt(-10));
    chain.addChainElement(0, elementAt(10));
    // The two vertices of the first element in the mesh, from one to the other.
    const auto widthOfFirstElement = [&chain] {
        const std::vector<PUVertex>& vertices = chain.getVertices();
        for (size_t v = 0; v + 1 < vertices.size(); v += 2)
        {
            const Vec3 across = vertices[v + 1].position - vertices[v].position;
            if (across.length() > 0.0f)
                return across;
        }
        return Vec3();
    };
    drawFrame(chain);
    const Vec3 fromFront = widthOfFirstElement();
    ASSERT_GT(fromFront.length(), 0.0f);
    EXPECT_NEAR(fromFront.z, 0.2f * fromFront.y, 1e-3f) << "square to the eye in front";
    drawFrame(chain, Vec3(0, 50, 50));
    const Vec3 fromAbove = widthOfFirstElement();
    EXPECT_NEAR(fromAbove.z, -0.8f * fromAbove.y, 1e-3f) << "square to the eye above";
}

// An orthographic camera's eye is infinitely far back along its view: a strip faces that way
// wherever the camera node stands. A window-sized camera at the window's corner stands in the
// plane of a flat scene's strips, where turning them toward its position would stand them edge-on.
TEST_F(PUBillboardChainTest, AStripSeenThroughAnOrthographicCameraFacesItsView)
{
    PUBillboardChain chain("", 4, 1);
    chain.addChainElement(0, elementAt(-20, 30));
    chain.addChainElement(0, elementAt(20, 30));
    gl::DepthMask(GL_TRUE);
    clearToBlack();
    // The camera at the origin, looking down -z over a box from (-20, 0) to (44, 48).
    FrameState pass = renderer->getFrameState();
    pass.view = Mat4::IDENTITY;
    Mat4::createOrthographicOffCenter(-20, 44, 0, 48, -100, 100, &pass.viewProjection);
    pass.camera = Camera::create();
    pass.camera->setPosition3D(Vec3(0, 0, 0));
    renderer->pushFrameState(pass);
    chain.render(renderer.get(), Mat4::IDENTITY, nullptr);
    renderer->render();
    renderer->popFrameState();
    // The strip is 4 units wide about y = 30 (rows 28 to 32) and runs from x = -20 to 20 (pixels 0
    // to 40).
    EXPECT_GT(litPixels(28, 33), 4 * 30);
    const std::vector<PUVertex>& vertices = chain.getVertices();
    for (size_t v = 0; v + 1 < vertices.size(); v += 2)
    {
        const Vec3 across = vertices[v + 1].position - vertices[v].position;
        if (across.length() == 0.0f)
            continue;
        EXPECT_NEAR(std::abs(across.y), 4.0f, 1e-4f);
        EXPECT_NEAR(across.z, 0.0f, 1e-4f) << "square to the view";
    }
}

TEST_F(PUBillboardChainTest, AShrunkChainDrawsNothingTowardTheOrigin)
{
    PUBillboardChain chain("", 4, 1);
    for (float x : {-20.0f, -10.0f, 10.0f, 20.0f})
        chain.addChainElement(0, elementAt(x, 20.0f));
    drawFrame(chain);
    // The ribbon stands 20 units up: about 17 pixels above the middle row.
    EXPECT_GT(litPixels(36, 46), 0);
    chain.removeChainElement(0);
    chain.removeChainElement(0);
    drawFrame(chain);
    EXPECT_GT(litPixels(36, 46), 0);
    EXPECT_EQ(litPixels(0, 34), 0) << "no triangle reaches the origin from elements that are gone";
}

TEST_F(PUBillboardChainTest, KeepsItsTextureWhenTheCacheDropsUnusedOnes)
{
    std::vector<unsigned char> red(8 * 8 * 4, 0);
    for (size_t i = 0; i < red.size(); i += 4)
        red[i] = red[i + 3] = 255;
    Image* image = new Image();
    ASSERT_TRUE(image->initWithRawData(red.data(), ssize_t(red.size()), 8, 8, 8, false));
    const std::string path = test::temporaryPath("chain-red.png");
    ASSERT_TRUE(image->saveToFile(path, false));
    image->release();

    PUBillboardChain chain(path, 4, 1);
    ASSERT_NE(chain.getTexture(), nullptr);
    chain.addChainElement(0, elementAt(-20, 0));
    chain.addChainElement(0, elementAt(20, 0));
    PoolManager::getInstance()->getCurrentPool()->clear();
    textureCache->removeUnusedTextures();
    drawFrame(chain);
    EXPECT_EQ(test::readPixelRGBA(kWidth / 2, kHeight / 2) >> 8, 0xFF0000u);
}

TEST_F(PUBillboardChainTest, DepthStatesGoToItsCommand)
{
    PUBillboardChain chain;
    EXPECT_TRUE(chain.getMeshCommand()->isDepthTestEnabled());
    EXPECT_FALSE(chain.getMeshCommand()->isDepthWriteEnabled());
    chain.setDepthTest(false);
    chain.setDepthWrite(true);
    EXPECT_FALSE(chain.getMeshCommand()->isDepthTestEnabled());
    EXPECT_TRUE(chain.getMeshCommand()->isDepthWriteEnabled());
}

} // namespace
} // namespace kite
