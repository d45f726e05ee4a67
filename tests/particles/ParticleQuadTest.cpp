/*
 * Checks how a particle system turns its particles into textured quads, and what these quads look
 * like once drawn. One suite reads the quads and the draw command straight from the system, mostly
 * after an update that lets no time pass. The other derives from it, runs a real scene for a few
 * frames and reads pixels back. Both take a bool that chooses the vertex attribute path, which has
 * to be set before the view exists.
 */
#include "kite/particles/ParticleSystemQuad.h"
#include "kite/render/Renderer.h"
#include "kite/render/Texture2D.h"
#include "kite/scene/LayerColor.h"
#include "kite/scene/Scene.h"
#include "kite/scene/SpriteFrame.h"
#include "tests/particles/ParticleTestSupport.h"
#include "tests/support/HeadlessGL.h"
#include "tests/support/LogCapture.h"
#include "tests/support/SoftDisc.h"
#include "tests/support/TemporaryPath.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace kite::test {
namespace {

// Failures are reported at the lines in here, not at the caller's.
void expectTexCoords(const Tex2F& t, float u, float v)
{
    EXPECT_FLOAT_EQ(t.u, u);
    EXPECT_FLOAT_EQ(t.v, v);
}

// Every case on both attribute paths: with vertex array objects and without.
class ParticleQuadTest : public ParticleFixture, public testing::WithParamInterface<bool>
{
protected:
    void SetUp() override
    {
        // Before the view is made, so that the renderer takes the same path.
        Configuration::setVertexArrayObjectsDisabled(!GetParam());
        ParticleFixture::SetUp();
        Configuration::getInstance()->gatherGPUInfo();
    }

    // The switch is static and outlives the test, so it is put back or later tests would run
    // without vertex array objects. The view goes down first, still on the path it was made with.
    void TearDown() override
    {
        ParticleFixture::TearDown();
        Configuration::setVertexArrayObjectsDisabled(false);
    }

    // A still particle of size 10 at (100, 50) in a system at the origin.
    ParticleSystemQuad* stillParticle(float spin = 0)
    {
        // Five is the number of slots; no particle is added here. The tests add theirs with
        // addParticle.
        ParticleSystemQuad* ps = ParticleSystemQuad::createWithTotalParticles(5);
        ps->setLife(10);
        ps->setStartSize(10);
        ps->setEndSize(ParticleSystem::START_SIZE_EQUAL_TO_END_SIZE);
        // Moves the emitter, not the node, so the quads' vertices themselves carry the 100 and 50.
        ps->setSourcePosition(Vec2(100, 50));
        // Equal start and end spin keep the quad from turning during its life.
        ps->setStartSpin(spin);
        ps->setEndSpin(spin);
        return ps;
    }
};

TEST_P(ParticleQuadTest, OnlyLiveParticlesAreSubmittedInOneCommand)
{
    ParticleSystemQuad* ps = stillParticle();
    ps->updateWithNoTime();
    // With no live particle nothing may reach the renderer, not even an empty batch.
    drawFrame(ps);
    EXPECT_EQ(renderer.get()->getDrawnBatches(), 0);

    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(ps->addParticle());
    ps->updateWithNoTime();
    drawFrame(ps);
    EXPECT_EQ(renderer.get()->getDrawnBatches(), 1);
    // Three of the five slots are live, and the command must leave out the other two.
    EXPECT_EQ(ps->getQuadCommand().getQuadCount(), 3);
    // The command points at the system's own array, so that array has to stay in place until the
    // frame is drawn.
    EXPECT_EQ(ps->getQuadCommand().getQuads(), ps->getQuads().data());
}

TEST_P(ParticleQuadTest, CornersSurroundThePositionAndTurnWithTheSpin)
{
    ParticleSystemQuad* ps = stillParticle();
    ASSERT_TRUE(ps->addParticle());
    ps->updateWithNoTime();
    // Half of size 10 is 5, so the corners lie at 100 ± 5 and 50 ± 5.
    const V3F_C4B_T2F_Quad& q = ps->getQuads()[0];
    EXPECT_EQ(q.bl.vertices, Vec3(95, 45, 0));
    EXPECT_EQ(q.br.vertices, Vec3(105, 45, 0));
    EXPECT_EQ(q.tl.vertices, Vec3(95, 55, 0));
    EXPECT_EQ(q.tr.vertices, Vec3(105, 55, 0));

    ParticleSystemQuad* turned = stillParticle(90);
    ASSERT_TRUE(turned->addParticle());
    turned->updateWithNoTime();
    // A spin of 90 turns clockwise: the bottom left offset (-5, -5) becomes (-5, 5), where the top
    // left corner was. Sine and cosine round, hence the tolerance.
    EXPECT_NEAR(turned->getQuads()[0].bl.vertices.x, 95, 1e-4);
    EXPECT_NEAR(turned->getQuads()[0].bl.vertices.y, 55, 1e-4);
}

TEST_P(ParticleQuadTest, ColoursAreTruncatedBytesPremultipliedOnRequest)
{
    for (bool premultiply : {false, true})
    {
        ParticleSystemQuad* ps = stillParticle();
        ps->setStartColor(Color4F(1, 0.5f, 0, 0.5f));
        // The same as the start colour, so age cannot change the result.
        ps->setEndColor(Color4F(1, 0.5f, 0, 0.5f));
        ps->setOpacityModifyRGB(premultiply);
        ASSERT_TRUE(ps->addParticle());
        ps->updateWithNoTime();
        // 0.5 * 255 is 127.5 and becomes 127. Premultiplied green is 0.5 * 0.5 * 255 = 63.75 and
        // becomes 63; rounding would give 128 and 64.
        const Color4B expected = premultiply ? Color4B(127, 63, 0, 127) : Color4B(255, 127, 0, 127);
        for (const V3F_C4B_T2F* v : {&ps->getQuads()[0].tl, &ps->getQuads()[0].br})
            EXPECT_EQ(v->colors, expected);
    }
}

TEST_P(ParticleQuadTest, TextureCoordinatesComeFromTheRectangle)
{
    // Width and height differ, so dividing by the wrong one shows up.
    folder.writeSolidPng("wide.png", 64, 32, kOpaqueRed);
    Texture2D* texture = textureCache->addImage("wide.png");
    ASSERT_NE(texture, nullptr);
    ParticleSystemQuad* ps = stillParticle();
    ps->setTexture(texture);
    // The last slot holds no live particle, which shows that coordinates are written for the whole
    // array. The reference is reused below, so changing the texture must not reallocate the quads.
    const V3F_C4B_T2F_Quad& last = ps->getQuads()[4];
    expectTexCoords(last.tl.texCoords, 0, 0);
    expectTexCoords(last.br.texCoords, 1, 1);

    ps->setTextureWithRect(texture, Rect(16, 8, 32, 16));
    // Left 16 / 64 and top 8 / 32 are both 0.25; right 48 / 64 and bottom 24 / 32 are both 0.75.
    expectTexCoords(last.tl.texCoords, 0.25f, 0.25f);
    expectTexCoords(last.br.texCoords, 0.75f, 0.75f);

    // A frame of the same texture shows nothing new, not even the whole texture.
    ps->setDisplayFrame(SpriteFrame::createWithTexture(texture, Rect(0, 0, 8, 8)));
    // Had the frame's rectangle been applied, this corner would have moved to 0, 0.
    expectTexCoords(last.tl.texCoords, 0.25f, 0.25f);
}

TEST_P(ParticleQuadTest, ASmallerTotalKeepsTheArraysAndEndsEveryParticle)
{
    ParticleSystemQuad* ps = stillParticle();
    // No emission, so the four particles added by hand are the only ones.
    ps->setEmissionRate(0);
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(ps->addParticle());
    ps->setTotalParticles(2);
    EXPECT_EQ(ps->getTotalParticles(), 2);
    EXPECT_EQ(ps->getQuads().size(), 5u);
    // The new total replaces the rate of 0 set above: 2 particles over a life of 10 s.
    EXPECT_FLOAT_EQ(ps->getEmissionRate(), 0.2f);
    // At 0.2 a second this step is worth 0.002 of a particle, so no new one can hide that the old
    // ones ended.
    ps->update(0.01f);
    EXPECT_EQ(ps->getParticleCount(), 0);

    // Growing again past the slots allocated makes room for every particle.
    ps->setTotalParticles(40);
    EXPECT_EQ(ps->getQuads().size(), 40u);
    // Set again because the change of total worked out a new rate.
    ps->setEmissionRate(0);
    for (int i = 0; i < 40; ++i)
        ASSERT_TRUE(ps->addParticle());
    ps->updateWithNoTime();
    EXPECT_EQ(ps->getUpdateIndex(), 40);
}

TEST_P(ParticleQuadTest, DescriptionNamesTagAndTotal)
{
    ParticleSystemQuad* ps = ParticleSystemQuad::createWithTotalParticles(250);
    ps->setTag(7);
    EXPECT_EQ(ps->getDescription(), "<ParticleSystemQuad | Tag = 7, Total Particles = 250>");
}

TEST_P(ParticleQuadTest, NullTexturesAreRefused)
{
    ParticleSystemQuad* ps = stillParticle();
    Texture2D* texture = whiteTexture();
    ps->setTexture(texture);
    // Starts after the valid texture is set, so the log holds just what the refused calls wrote.
    LogCapture log;
    ps->setTexture(nullptr);
    ps->setTextureWithRect(nullptr, Rect(0, 0, 1, 1));
    ps->setDisplayFrame(nullptr);
    // Checked after all three calls: none of them may drop the texture already in use.
    EXPECT_EQ(ps->getTexture(), texture);
    EXPECT_TRUE(log.contains("setTexture: a null texture is refused"));
    EXPECT_TRUE(log.contains("setDisplayFrame: a null frame is refused"));
}

// Frames of the running scene, as a game draws them.
class ParticlePixelTest : public ParticleQuadTest
{
protected:
    // Returns the whole frame; tests that probe single pixels ignore it. Several frames are run
    // because redDot's particle needs an update with a non-zero delta to be born.
    std::vector<std::uint32_t> runFrames(Node* content)
    {
        Scene* scene = Scene::create();
        scene->addChild(content);
        runWithScene(scene);
        stepFrames(3);
        return readFrameRGBA(64, 48);
    }

    // Takes the lower left pixel of a 10 x 10 square. The probes outside it lie left and right at
    // mid-height, a few pixels clear of the edges.
    void expectRedSquareAt(int left, int bottom)
    {
        for (int y = bottom; y < bottom + 10; ++y)
            for (int x = left; x < left + 10; ++x)
                ASSERT_TRUE(isNearRGB(readPixelRGBA(x, y), 255, 0, 0, 2)) << x << ", " << y;
        EXPECT_EQ(readPixelRGBA(left - 3, bottom + 5), kClearColour);
        EXPECT_EQ(readPixelRGBA(left + 13, bottom + 5), kClearColour);
    }
};

TEST_P(ParticlePixelTest, AParticleShowsAsASquareWithOrWithoutTexture)
{
    for (bool textured : {true, false})
    {
        SCOPED_TRACE(textured ? "textured" : "no texture");
        runFrames(redDot(Vec2(32, 24), textured ? whiteTexture() : nullptr));
        // The centre (32, 24) less half the size: 27 and 19.
        expectRedSquareAt(27, 19);
    }
}

TEST_P(ParticlePixelTest, EmbeddedPicturesWithoutANameKeepTheirOwnColours)
{
    Node* both = Node::create();
    // Red, green, blue, alpha from the high byte down: opaque green, then opaque blue. Were the
    // two unnamed pictures taken for one, both squares would share a colour.
    const std::uint32_t colours[] = {0x00FF00FFu, 0x0000FFFFu};
    for (int i = 0; i < 2; ++i)
    {
        ParticleSystemQuad* ps = ParticleSystemQuad::create(
            ValueMap{{"maxParticles", Value(1)},
                     {"blendFuncSource", Value(GL_ONE)},
                     {"blendFuncDestination", Value(GL_ONE_MINUS_SRC_ALPHA)},
                     {"particleLifespan", Value(10)},
                     {"startParticleSize", Value(10)},
                     {"finishParticleSize", Value(-1)},
                     {"startColorRed", Value(1)},
                     {"startColorGreen", Value(1)},
                     {"startColorBlue", Value(1)},
                     {"startColorAlpha", Value(1)},
                     {"finishColorRed", Value(1)},
                     {"finishColorGreen", Value(1)},
                     {"finishColorBlue", Value(1)},
                     {"finishColorAlpha", Value(1)},
                     {"sourcePositionx", Value(16 + 32 * i)},
                     {"sourcePositiony", Value(24)},
                     {"textureImageData", Value(embeddedImage(solidPng(4, 4, colours[i])))}});
        ASSERT_NE(ps, nullptr);
        // One particle in a 10 s life would mean 0.1 a second, far too slow for three frames.
        ps->setEmissionRate(1000);
        both->addChild(ps);
    }
    runFrames(both);
    EXPECT_TRUE(isNearRGB(readPixelRGBA(16, 24), 0, 255, 0, 2));
    EXPECT_TRUE(isNearRGB(readPixelRGBA(48, 24), 0, 0, 255, 2));
}

// A particle drawn with a soft disc, loaded premultiplied, over a sky shows no rim darker than both
// under the blend the system takes for it: every pixel's channels lie between the sky's and the
// disc's middle, at full and at half alpha.
TEST_P(ParticlePixelTest, ASoftDiscParticleBlendsOverTheSkyWithoutADarkRim)
{
    const std::string disc = temporaryPath("soft-disc-particle.png");
    ASSERT_TRUE(writeSoftDisc(disc));
    for (const float alpha : {1.0f, 0.5f})
    {
        SCOPED_TRACE(alpha);
        Node* content = Node::create();
        // Added before the particle, so it is drawn underneath.
        content->addChild(LayerColor::create(Color4B(0x92, 0xBE, 0xED, 255)));
        // The fractional centre keeps the disc's texels from lining up with the pixels.
        ParticleSystemQuad* particle = redDot(Vec2(32.3f, 24.6f), textureCache->addImage(disc));
        particle->setStartSize(25);
        // Used for start and end alike, so the alpha handed to the check below holds for the whole
        // life.
        const Color4F tint(kDiscTint[0], kDiscTint[1], kDiscTint[2], alpha);
        particle->setStartColor(tint);
        particle->setEndColor(tint);
        content->addChild(particle);
        expectDiscBlendedOverSky(runFrames(content), 64, 48, alpha);
    }
}

// Bool() runs each test with false and with true. The derived suite needs its own line, since
// instantiating the base does not cover it.
INSTANTIATE_TEST_SUITE_P(AttributePaths, ParticleQuadTest, testing::Bool());
INSTANTIATE_TEST_SUITE_P(AttributePaths, ParticlePixelTest, testing::Bool());

} // namespace
} // namespace kite::test
