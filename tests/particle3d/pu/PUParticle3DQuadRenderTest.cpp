// Billboards: drawn headless through a perspective camera and read back, with their texture grid,
// origins, face culling, depth writing and copies.
#include "kite/particle3d/pu/PUParticle3DQuadRender.h"
#include "kite/platform/Image.h"
#include "kite/render/MeshCommand.h"
#include "kite/scene/Camera.h"
#include "kite/scene/Sprite.h"
#include "tests/particle3d/pu/ParticleDrawing.h"
#include "tests/particle3d/pu/ParticleEffectFixture.h"
#include "tests/support/SoftDisc.h"
#include "tests/support/SceneWithoutDirector.h"

#include <cstdint>
#include <vector>

namespace kite {
namespace {

using test::fixedValue;

// Provides a white texture on disk, a system holding a single motionless particle and a way to
// draw it and read pixels back. Quads drawn with that texture show as pure white on black, so a
// test only has to ask whether chosen pixels are lit.
class PUQuadRenderTest : public test::SceneWithoutDirector
{
protected:
    void SetUp() override
    {
        test::SceneWithoutDirector::SetUp();
        // Eight by eight pixels of four bytes, all 255: opaque white, so neither the sampling
        // position nor the alpha changes a drawn pixel.
        std::vector<unsigned char> white(8 * 8 * 4, 255);
        Image* image = new Image();
        ASSERT_TRUE(image->initWithRawData(white.data(), ssize_t(white.size()), 8, 8, 8, false));
        texturePath = test::temporaryPath("billboard-white.png");
        ASSERT_TRUE(image->saveToFile(texturePath, false));
        // The picture is needed only for writing the file. The renders load the texture from the
        // path.
        image->release();
    }

    // A technique with one particle of size 10 at the origin, drawn by `render`.
    PUParticleSystem3D* oneParticle(PUParticle3DQuadRender* render, bool emit = true)
    {
        PUParticleSystem3D* system = PUParticleSystem3D::create();
        PUPointEmitter* emitter = PUPointEmitter::create();
        // Rate 0 leaves the forced emission as the only source of particles, and velocity 0 keeps
        // the particle at the origin.
        emitter->setDynEmissionRate(fixedValue(0));
        emitter->setDynVelocity(fixedValue(0));
        emitter->setDynParticleAllDimensions(fixedValue(10));
        system->addEmitter(emitter);
        system->setRender(render);
        system->startParticleSystem();
        system->update(0.1f);
        // Emitted after the update, so the particle is drawn as it was born, with no time passed.
        if (emit)
            system->forceEmission(emitter, 1);
        return system;
    }

    // Clears to black and draws the system through a camera 50 units in front of the origin.
    void drawFrame(PUParticleSystem3D* system)
    {
        // The depth buffer is cleared only while depth writing is on, and an earlier draw may have
        // left it off. Old depth values could then hide the new quad.
        gl::DepthMask(GL_TRUE);
        clearToBlack();
        test::drawThroughCamera(renderer.get(), system, kWidth, kHeight);
    }

    // The pixel is packed with red in the top byte and alpha in the lowest. The shift drops alpha,
    // so 0xFFFFFFFF becomes 0xFFFFFF and any tint or mixture fails.
    static bool lit(int x, int y) { return (test::readPixelRGBA(x, y) >> 8) == 0xFFFFFFu; }

    std::string texturePath;
};

TEST_F(PUQuadRenderTest, DrawsAWhiteSquareItsTextureKeepsAlive)
{
    PUParticle3DQuadRender* render = PUParticle3DQuadRender::create(texturePath);
    ASSERT_NE(render, nullptr);
    ASSERT_NE(render->getTexture(), nullptr);
    PUParticleSystem3D* system = oneParticle(render);
    drawFrame(system);
    // The centre and a point 3 pixels out are covered by the quad, while 8 pixels out lies beyond
    // its edge. The corner check shows that the background stayed black.
    EXPECT_TRUE(lit(kWidth / 2, kHeight / 2));
    EXPECT_TRUE(lit(kWidth / 2 + 3, kHeight / 2 - 3));
    EXPECT_FALSE(lit(kWidth / 2 + 8, kHeight / 2));
    EXPECT_FALSE(lit(2, 2));

    // Keeps the system alive while the pool is emptied, which drops the references that
    // autoreleased objects still have there.
    system->retain();
    PoolManager::getInstance()->getCurrentPool()->clear();
    // Throws out textures nobody but the cache refers to. The second draw stays white only if the
    // render holds a reference of its own.
    textureCache->removeUnusedTextures();
    drawFrame(system);
    EXPECT_TRUE(lit(kWidth / 2, kHeight / 2)) << "the render holds its texture";
    system->release();
}

// Under a flat parent the system draws at its place in the flat scene's order, as a sprite there
// would: over what the scene visits before it, under what it visits after.
TEST_F(PUQuadRenderTest, UnderAFlatParentItDrawsAtItsPlaceInTheFlatOrder)
{
    for (const bool systemLast : {true, false})
    {
        SCOPED_TRACE(systemLast ? "visited after the backdrop" : "visited before the backdrop");
        PUParticleSystem3D* system = oneParticle(PUParticle3DQuadRender::create(texturePath));
        Sprite* backdrop = Sprite::create();
        // Large enough to cover the whole view, so it decides the centre pixel whenever it is
        // drawn last and still shows in the corner when it is drawn first.
        backdrop->setTextureRect(Rect(0, 0, 200, 200));
        backdrop->setColor(Color3B(0, 0, 255));
        Node* flat = Node::create();
        // Both children are added without an order value, so the order of adding is the order of
        // visiting.
        flat->addChild(systemLast ? static_cast<Node*>(backdrop) : system);
        flat->addChild(systemLast ? static_cast<Node*>(system) : backdrop);
        gl::DepthMask(GL_TRUE);
        clearToBlack();
        test::drawWithCamera(renderer.get(), kWidth, kHeight, [flat](Renderer* r, const Mat4&) {
            flat->visit(r, Mat4::IDENTITY, 0);
        });
        // White at the centre when the system comes last. When it comes first the blue backdrop
        // covers it and the pixel is no longer white.
        EXPECT_EQ(lit(kWidth / 2, kHeight / 2), systemLast);
        EXPECT_EQ(test::readPixelRGBA(2, 2), 0x0000FFFFu) << "the backdrop";
    }
}

TEST_F(PUQuadRenderTest, NothingLiveDrawsNothing)
{
    // The system is started and updated as in the other tests but has no particle, so the draw
    // must cope with an empty list.
    PUParticleSystem3D* system = oneParticle(PUParticle3DQuadRender::create(texturePath), false);
    drawFrame(system);
    EXPECT_FALSE(lit(kWidth / 2, kHeight / 2));
}

TEST_F(PUQuadRenderTest, TheTopLeftOriginHangsTheQuadBelowRight)
{
    PUParticle3DQuadRender* render = PUParticle3DQuadRender::create(texturePath);
    render->setOrigin(PUParticle3DQuadRender::TOP_LEFT);
    drawFrame(oneParticle(render));
    // Pixel rows count upwards, so minus 4 is below the centre. The particle's position is the
    // quad's top left corner, which leaves the area up and to the left empty.
    EXPECT_TRUE(lit(kWidth / 2 + 4, kHeight / 2 - 4));
    EXPECT_FALSE(lit(kWidth / 2 - 3, kHeight / 2 + 3));
}

TEST_F(PUQuadRenderTest, TheTextureGridPicksCells)
{
    PUParticle3DQuadRender* render = PUParticle3DQuadRender::create();
    PUParticle3D particle;
    render->determineUVCoords(&particle);
    EXPECT_EQ(particle.uvRightTop, Vec2(1, 1)) << "one cell leaves the corners";
    render->setTextureCoordsRows(2);
    render->setTextureCoordsColumns(2);
    // Refused values leave the earlier 2 by 2 grid in place, and the cases below still rely on it.
    render->setTextureCoordsRows(0);
    render->setTextureCoordsColumns(0);
    EXPECT_EQ(render->getTextureCoordsRows(), 2) << "zero is refused";
    struct Case
    {
        uint16_t index;
        Vec2 leftBottom;
        Vec2 rightTop;
    };
    // In a 2 by 2 grid a cell spans 0.5 each way, and v runs from 1 at the top downwards. Cell 0
    // is the top left one, from (0, 0.5) to (0.5, 1), and cell 3 the bottom right one, from (0.5,
    // 0) to (1, 0.5).
    for (const Case& c :
         {Case{0, Vec2(0, 0.5f), Vec2(0.5f, 1)}, Case{3, Vec2(0.5f, 0), Vec2(1, 0.5f)}})
    {
        particle.textureCoordIndex = c.index;
        render->determineUVCoords(&particle);
        EXPECT_EQ(particle.uvLeftBottom, c.leftBottom) << c.index;
        EXPECT_EQ(particle.uvRightTop, c.rightTop) << c.index;
    }
}

TEST_F(PUQuadRenderTest, CommandStatesFollowTheSettersNotTheCopies)
{
    PUParticle3DQuadRender* render = PUParticle3DQuadRender::create();
    // Perpendicular and other types alternate, so culling has to be switched off and on again, and
    // a setter working in one direction only would fail. Perpendicular quads are drawn without
    // culling and so show from both sides.
    for (auto type :
         {PUParticle3DQuadRender::PERPENDICULAR_COMMON, PUParticle3DQuadRender::POINT,
          PUParticle3DQuadRender::PERPENDICULAR_SELF, PUParticle3DQuadRender::ORIENTED_SHAPE})
    {
        render->setType(type);
        const bool perpendicular = type == PUParticle3DQuadRender::PERPENDICULAR_COMMON
                                   || type == PUParticle3DQuadRender::PERPENDICULAR_SELF;
        EXPECT_EQ(render->getMeshCommand()->isCullFaceEnabled(), !perpendicular) << type;
    }
    EXPECT_FALSE(render->getMeshCommand()->isDepthWriteEnabled());
    render->setDepthWrite(true);
    EXPECT_TRUE(render->getMeshCommand()->isDepthWriteEnabled());

    render->setType(PUParticle3DQuadRender::PERPENDICULAR_SELF);
    // The copy takes over the type and the depth setting as values, but its mesh command begins
    // with its own starting states. Culling is on although the type is perpendicular, and depth
    // writing is off although isDepthWrite gives true, until the setters are called on the copy.
    auto* copy = static_cast<PUParticle3DQuadRender*>(render->clone());
    EXPECT_EQ(copy->getType(), PUParticle3DQuadRender::PERPENDICULAR_SELF);
    EXPECT_TRUE(copy->isDepthWrite());
    EXPECT_TRUE(copy->getMeshCommand()->isCullFaceEnabled()) << "a fresh command";
    EXPECT_FALSE(copy->getMeshCommand()->isDepthWriteEnabled());
}

// A soft disc blended over the sky shows no rim darker than both: every pixel's channels lie between
// the sky's and the disc's. The picture's colours load premultiplied, and the material blends by the
// source's alpha. Drawn at full colour and at half alpha, which must still fade it halfway to the
// sky.
TEST_F(PUQuadRenderTest, ASoftDiscBlendsOverTheSkyWithoutADarkRim)
{
    const std::string discPath = test::temporaryPath("soft-disc.png");
    ASSERT_TRUE(test::writeSoftDisc(discPath));

    // Each channel is a byte over 255, for example 0x92 is 146 and gives about 0.57. None is 0 or
    // 1, so a rim darker than the sky has room to show.
    const float sky[3] = {0x92 / 255.0f, 0xBE / 255.0f, 0xED / 255.0f};
    for (const float alpha : {1.0f, 0.5f})
    {
        SCOPED_TRACE(alpha);
        PUParticleSystem3D* system = PUParticleSystem3D::create();
        system->setBlendFunc({GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA});
        PUPointEmitter* emitter = PUPointEmitter::create();
        emitter->setDynEmissionRate(fixedValue(0));
        emitter->setDynVelocity(fixedValue(0));
        emitter->setDynParticleAllDimensions(fixedValue(40));
        // The particle colour carries the tint and the alpha under test, so the fading comes from
        // the particle and not from the picture.
        emitter->setParticleColor(
            Vec4(test::kDiscTint[0], test::kDiscTint[1], test::kDiscTint[2], alpha));
        system->addEmitter(emitter);
        system->setRender(PUParticle3DQuadRender::create(discPath));
        system->startParticleSystem();
        system->update(0.1f);
        system->forceEmission(emitter, 1);

        gl::DepthMask(GL_TRUE);
        gl::ClearColor(sky[0], sky[1], sky[2], 1);
        gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        test::drawThroughCamera(renderer.get(), system, kWidth, kHeight);
        // The whole frame is compared, and the alpha tells the helper how far towards the sky the
        // disc should have faded.
        test::expectDiscBlendedOverSky(test::readFrameRGBA(kWidth, kHeight), kWidth, kHeight,
                                       alpha);
    }
    // The clear colour is OpenGL state that outlasts this test, so it goes back to opaque black.
    gl::ClearColor(0, 0, 0, 1);
}

} // namespace
} // namespace kite
