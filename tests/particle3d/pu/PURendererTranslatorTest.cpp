// Renderer blocks of particle scripts: the render each type builds, its properties, where its
// texture is looked for, its depth states, and what it draws.
#include "kite/particle3d/pu/PUParticle3DQuadRender.h"
#include "kite/particle3d/pu/PURendererTranslator.h"
#include "kite/particle3d/pu/PURibbonTrail.h"
#include "kite/particle3d/pu/PURibbonTrailRender.h"
#include "kite/platform/Image.h"
#include "kite/render/MeshCommand.h"
#include "tests/particle3d/pu/ParticleDrawing.h"
#include "tests/particle3d/pu/ParticleEffectFixture.h"
#include "tests/support/SceneWithoutDirector.h"

#include <fstream>
#include <functional>
#include <sys/stat.h>
#include <vector>

namespace kite {
namespace {

using Quad = PUParticle3DQuadRender;

// Effects written into fx/scripts, fx/materials and fx/textures of a folder of their own, drawn
// headless through a perspective camera.
class PURendererTranslatorTest : public test::SceneWithoutDirector
{
protected:
    void SetUp() override
    {
        test::SceneWithoutDirector::SetUp();
        std::srand(7);
        randomEngine().seed(7);
        static int folders = 0;
        root = test::temporaryPath("renderer-fx-" + std::to_string(++folders));
        for (const char* folder : {"", "/fx", "/fx/scripts", "/fx/materials", "/fx/textures"})
            mkdir((root + folder).c_str(), 0755);
    }

    void TearDown() override
    {
        PoolManager::getInstance()->getCurrentPool()->clear();
        test::SceneWithoutDirector::TearDown();
    }

    void writeFile(const std::string& relative, const std::string& text)
    {
        std::ofstream(root + "/fx/" + relative, std::ios::binary) << text;
    }

    // An 8 x 8 picture of one colour in fx/textures.
    void writeTexture(const std::string& name, unsigned char r, unsigned char g, unsigned char b)
    {
        std::vector<unsigned char> pixels;
        for (int i = 0; i < 8 * 8; ++i)
            pixels.insert(pixels.end(), {r, g, b, 255});
        Image* image = new Image();
        ASSERT_TRUE(image->initWithRawData(pixels.data(), ssize_t(pixels.size()), 8, 8, 8, false));
        ASSERT_TRUE(image->saveToFile(root + "/fx/textures/" + name, false));
        image->release();
    }

    // The first technique of the effect whose technique holds `rendererBlock`, with the material
    // `material` when it is not empty; its emitter gives particles of `size`.
    PUParticleSystem3D* techniqueWith(const std::string& rendererBlock, const std::string& material = "",
                                      const std::string& size = "all_particle_dimensions 10")
    {
        static int scripts = 0;
        const std::string name = "effect-" + std::to_string(++scripts) + ".pu";
        writeFile("scripts/" + name, "system s\n{\ntechnique t\n{\n" +
                                         (material.empty() ? std::string() : "material " + material + "\n") +
                                         "emitter Point\n{\nemission_rate 0\nvelocity 0\n" + size + "\n}\n" +
                                         rendererBlock + "\n}\n}\n");
        PUParticleSystem3D* system = PUParticleSystem3D::create(root + "/fx/scripts/" + name);
        if (!system || system->getChildren().empty())
            return nullptr;
        return static_cast<PUParticleSystem3D*>(system->getChildren().at(0));
    }

    Quad* quadOf(PUParticleSystem3D* technique) { return dynamic_cast<Quad*>(technique->getRender()); }

    // Draws the technique's particles over `clear` through a camera 50 units in front of the origin.
    void drawFrame(PUParticleSystem3D* technique, float r, float g, float b)
    {
        gl::DepthMask(GL_TRUE);
        gl::ClearColor(r, g, b, 1);
        gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        test::drawThroughCamera(renderer.get(), technique, kWidth, kHeight);
    }

    std::string root;
};

TEST_F(PURendererTranslatorTest, BillboardPropertiesReachTheRender)
{
    struct Case
    {
        const char* block;
        std::function<void(Quad*)> check;
    };
    const Case cases[] = {
        {"renderer Billboard\n{\nbillboard_type perpendicular_self\n}",
         [](Quad* quad) {
             EXPECT_EQ(quad->getType(), Quad::PERPENDICULAR_SELF);
             EXPECT_FALSE(quad->getMeshCommand()->isCullFaceEnabled()) << "both faces show";
         }},
        {"renderer Billboard\n{\nbillboard_type oriented_shape\nbillboard_type sideways\n}",
         [](Quad* quad) { EXPECT_EQ(quad->getType(), Quad::ORIENTED_SHAPE) << "an unknown word changes nothing"; }},
        {"renderer Billboard\n{\nbillboard_origin bottom_right\nbillboard_rotation_type vertex\n}",
         [](Quad* quad) {
             EXPECT_EQ(quad->getOrigin(), Quad::BOTTOM_RIGHT);
             EXPECT_EQ(quad->getRotateType(), Quad::VERTEX);
         }},
        {"renderer Billboard\n{\ncommon_direction 0 2 0\ncommon_up_vector 1 0 0\ncommon_direction 1 2\n}",
         [](Quad* quad) {
             EXPECT_EQ(quad->getCommonDirection(), Vec3(0, 2, 0)) << "kept unnormalised; two numbers do not read";
             EXPECT_EQ(quad->getCommonUp(), Vec3(1, 0, 0));
         }},
        {"renderer Billboard\n{\ntexture_coords_rows 3\ntexture_coords_columns 65538\n}",
         [](Quad* quad) {
             EXPECT_EQ(quad->getTextureCoordsRows(), 3);
             EXPECT_EQ(quad->getTextureCoordsColumns(), 2) << "16-bit sizes wrap";
         }},
        {"renderer Billboard\n{\ntexture_coords_rows 65536\ntexture_coords_columns many\n}",
         [](Quad* quad) {
             EXPECT_EQ(quad->getTextureCoordsRows(), 1) << "the zero 65536 wraps to is refused";
             EXPECT_EQ(quad->getTextureCoordsColumns(), 1);
         }},
        {"renderer Billboard\n{\nsorting true\nbillboard_type\n}",
         [](Quad* quad) { EXPECT_EQ(quad->getType(), Quad::POINT) << "other keywords and empty values skip"; }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.block);
        PUParticleSystem3D* technique = techniqueWith(c.block);
        ASSERT_NE(technique, nullptr);
        Quad* quad = quadOf(technique);
        ASSERT_NE(quad, nullptr);
        c.check(quad);
    }
}

TEST_F(PURendererTranslatorTest, OnlyKnownTypesBuildARender)
{
    for (const char* block : {"renderer billboard\n{\n}", "renderer\n{\n}", "renderer Sprite\n{\n}"})
    {
        SCOPED_TRACE(block);
        PUParticleSystem3D* technique = techniqueWith(block);
        ASSERT_NE(technique, nullptr);
        EXPECT_EQ(technique->getRender(), nullptr);
    }
    PUParticleSystem3D* technique = techniqueWith("renderer Billboard\n{\n}\nrenderer Mist\n{\n}");
    ASSERT_NE(technique, nullptr);
    EXPECT_NE(quadOf(technique), nullptr) << "an unknown type keeps the render the technique had";
}

TEST_F(PURendererTranslatorTest, RibbonTrailPropertiesReachTheRender)
{
    using Ribbon = PURibbonTrailRender;
    struct Case
    {
        const char* block;
        std::function<void(Ribbon*)> check;
    };
    const Case cases[] = {
        {"renderer RibbonTrail\n{\n}",
         [](Ribbon* ribbon) {
             EXPECT_TRUE(ribbon->isUseVertexColours());
             EXPECT_EQ(ribbon->getMaxChainElements(), 10u);
             EXPECT_FLOAT_EQ(ribbon->getTrailLength(), 400.0f);
             EXPECT_FLOAT_EQ(ribbon->getTrailWidth(), 5.0f);
             EXPECT_TRUE(ribbon->isRandomInitialColour());
             EXPECT_EQ(ribbon->getInitialColour(), Vec4(1, 1, 1, 1));
             EXPECT_EQ(ribbon->getColourChange(), Vec4(0.5f, 0.5f, 0.5f, 0.5f));
         }},
        {"renderer RibbonTrail\n{\nuse_vertex_colours false\nmax_elements 6\nribbontrail_length 120\n"
         "ribbontrail_width 3\nrandom_initial_colour false\n}",
         [](Ribbon* ribbon) {
             EXPECT_FALSE(ribbon->isUseVertexColours());
             EXPECT_EQ(ribbon->getMaxChainElements(), 6u);
             EXPECT_FLOAT_EQ(ribbon->getTrailLength(), 120.0f);
             EXPECT_FLOAT_EQ(ribbon->getTrailWidth(), 3.0f);
             EXPECT_FALSE(ribbon->isRandomInitialColour());
         }},
        {"renderer RibbonTrail\n{\nribbontrail_vertex_colours false\nribbontrail_max_elements 4\n"
         "ribbontrail_random_initial_colour false\nribbontrail_max_elements 7\n}",
         [](Ribbon* ribbon) {
             EXPECT_FALSE(ribbon->isUseVertexColours());
             EXPECT_EQ(ribbon->getMaxChainElements(), 7u) << "later properties override earlier ones";
             EXPECT_FALSE(ribbon->isRandomInitialColour());
         }},
        {"renderer RibbonTrail\n{\ninitial_colour 1 0 0\ncolour_change 0.1 0.2 0.3\n}",
         [](Ribbon* ribbon) {
             EXPECT_EQ(ribbon->getInitialColour(), Vec4(1, 1, 1, 1)) << "three numbers set no colour";
             EXPECT_EQ(ribbon->getColourChange(), Vec4(0.5f, 0.5f, 0.5f, 0.5f));
         }},
        {"renderer RibbonTrail\n{\ninitial_colour 1 0 0 0.5\nribbontrail_colour_change 0.1 0.2 0.3 0.4\n}",
         [](Ribbon* ribbon) {
             EXPECT_EQ(ribbon->getInitialColour(), Vec4(1, 0, 0, 0.5f));
             EXPECT_EQ(ribbon->getColourChange(), Vec4(0.1f, 0.2f, 0.3f, 0.4f));
         }},
        {"renderer RibbonTrail\n{\nribbontrail_initial_colour 0 1 0 1\ncolour_change 0 0 0 0\n"
         "ribbontrail_length long\nmax_elements many\nbillboard_type point\n}",
         [](Ribbon* ribbon) {
             EXPECT_EQ(ribbon->getInitialColour(), Vec4(0, 1, 0, 1));
             EXPECT_EQ(ribbon->getColourChange(), Vec4(0, 0, 0, 0));
             EXPECT_FLOAT_EQ(ribbon->getTrailLength(), 400.0f) << "values that do not read are skipped";
             EXPECT_EQ(ribbon->getMaxChainElements(), 10u);
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.block);
        PUParticleSystem3D* technique = techniqueWith(c.block);
        ASSERT_NE(technique, nullptr);
        auto* ribbon = dynamic_cast<Ribbon*>(technique->getRender());
        ASSERT_NE(ribbon, nullptr);
        c.check(ribbon);
    }
}

TEST_F(PURendererTranslatorTest, ARibbonTrailLeavesItsColourBehindTheParticle)
{
    writeTexture("trail.png", 255, 0, 0);
    writeFile("materials/trail.material", "material Trail\n{\ntechnique\n{\npass\n{\nscene_blend add\n"
                                          "texture_unit\n{\ntexture trail.png\n}\n}\n}\n}\n");
    PUParticleSystem3D* technique =
        techniqueWith("renderer RibbonTrail\n{\nribbontrail_width 6\nrandom_initial_colour false\n"
                      "colour_change 0 0 0 0\n}",
                      "Trail");
    ASSERT_NE(technique, nullptr);
    auto* ribbon = dynamic_cast<PURibbonTrailRender*>(technique->getRender());
    ASSERT_NE(ribbon, nullptr);
    EXPECT_EQ(ribbon->getRenderType(), "RibbonTrail");
    technique->startParticleSystem();
    technique->update(0.1f);
    technique->forceEmission(technique->getEmitters().at(0), 1);
    ASSERT_NE(ribbon->getTrail(), nullptr);
    ASSERT_NE(ribbon->getTrail()->getTexture(), nullptr) << "fx/textures/trail.png loads";
    Particle3D* particle = technique->getParticlePool().getActiveList().front();
    // Along x, from the left of the view to right of its middle.
    for (float x = -24.0f; x <= 16.0f; x += 8.0f)
    {
        particle->position = Vec3(x, 0, 0);
        drawFrame(technique, 0, 0, 1);
        technique->update(0.1f);
    }
    drawFrame(technique, 0, 0, 1);
    // About 0.83 pixels a unit: x -16 and 0 are behind the particle, 28 ahead of it.
    EXPECT_EQ(test::readPixelRGBA(kWidth / 2 - 13, kHeight / 2) >> 8, 0xFF00FFu) << "blue plus the red trail";
    EXPECT_EQ(test::readPixelRGBA(kWidth / 2, kHeight / 2) >> 8, 0xFF00FFu);
    EXPECT_EQ(test::readPixelRGBA(kWidth / 2 + 23, kHeight / 2) >> 8, 0x0000FFu) << "nothing ahead of it";
    EXPECT_EQ(test::readPixelRGBA(2, 2) >> 8, 0x0000FFu) << "the corners keep the background";
    technique->stopParticleSystem();
}

TEST_F(PURendererTranslatorTest, TexturesAreLookedForBesideTheScriptsFolder)
{
    const struct
    {
        const char* script;
        const char* expected;
    } cases[] = {
        {"media/scripts/fire.pu", "media/textures/fire.png"},
        {"/games/a/b/fire.pu", "/games/a/textures/fire.png"},
        {"scripts/fire.pu", "textures/fire.png"},
        {"fire.pu", "textures/fire.png"},
        {"", "textures/fire.png"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PURendererTranslator::texturePath(c.script, "fire.png"), c.expected) << c.script;
}

TEST_F(PURendererTranslatorTest, DepthStatesComeFromTheMaterialOnly)
{
    writeFile("materials/depth.material", "material Depthless\n{\ntechnique\n{\npass\n{\ndepth_check off\n"
                                          "depth_write on\n}\n}\n}\n"
                                          "material Plain\n{\ntechnique\n{\npass\n{\n}\n}\n}\n");
    const struct
    {
        const char* material;
        bool depthTest;
        bool depthWrite;
        const char* renderType;
    } cases[] = {
        {"Depthless", false, true, "Billboard"},
        {"Plain", true, true, "Billboard"},
        {"", true, false, ""},
        {"Unknown", true, false, ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.material);
        PUParticleSystem3D* technique = techniqueWith("renderer Billboard\n{\n}", c.material);
        ASSERT_NE(technique, nullptr);
        Quad* quad = quadOf(technique);
        ASSERT_NE(quad, nullptr);
        EXPECT_EQ(quad->isDepthTest(), c.depthTest);
        EXPECT_EQ(quad->isDepthWrite(), c.depthWrite);
        EXPECT_EQ(quad->getMeshCommand()->isDepthWriteEnabled(), c.depthWrite);
        EXPECT_EQ(quad->getRenderType(), c.renderType);
    }
}

TEST_F(PURendererTranslatorTest, AdditiveRendersDrawTheirTextureOverTheBackground)
{
    writeTexture("glow.png", 255, 0, 0);
    writeFile("materials/glow.material",
              "material Glow\n{\ntechnique\n{\npass\n{\nscene_blend add\ntexture_unit\n{\ntexture glow.png\n}\n}\n}\n}\n");
    for (const char* type : {"Billboard", "Box", "Sphere"})
    {
        SCOPED_TRACE(type);
        PUParticleSystem3D* technique = techniqueWith(std::string("renderer ") + type + "\n{\n}", "Glow");
        ASSERT_NE(technique, nullptr);
        auto* render = dynamic_cast<PUParticle3DEntityRender*>(technique->getRender());
        ASSERT_NE(render, nullptr);
        EXPECT_EQ(render->getRenderType(), type);
        ASSERT_NE(render->getTexture(), nullptr) << "fx/textures/glow.png loads";

        technique->startParticleSystem();
        technique->update(0.1f);
        technique->forceEmission(technique->getEmitters().at(0), 1);
        drawFrame(technique, 0, 0, 1);
        EXPECT_EQ(test::readPixelRGBA(kWidth / 2, kHeight / 2) >> 8, 0xFF00FFu) << "blue plus the red texture";
        EXPECT_EQ(test::readPixelRGBA(2, 2) >> 8, 0x0000FFu) << "the corners keep the background";
        technique->stopParticleSystem();
    }
}

TEST_F(PURendererTranslatorTest, ASphereIsSizedByItsWidthOnly)
{
    PUParticleSystem3D* technique = techniqueWith("renderer Sphere\n{\n}", "",
                                                  "particle_width 20\nparticle_height 2\nparticle_depth 2");
    ASSERT_NE(technique, nullptr);
    technique->startParticleSystem();
    technique->update(0.1f);
    technique->forceEmission(technique->getEmitters().at(0), 1);
    drawFrame(technique, 0, 0, 0);
    // A radius of 10 units is about 8 pixels here; a height of 2 would be under 1.
    EXPECT_EQ(test::readPixelRGBA(kWidth / 2, kHeight / 2 + 6) >> 8, 0xFFFFFFu);
    EXPECT_EQ(test::readPixelRGBA(kWidth / 2 + 6, kHeight / 2) >> 8, 0xFFFFFFu);
    EXPECT_EQ(test::readPixelRGBA(kWidth / 2, kHeight / 2 + 11) >> 8, 0u);
}

// Past the 16-bit limits of one mesh command the shapes draw in several: the last particle of a
// full quota still shows, alone at the right of the others.
TEST_F(PURendererTranslatorTest, FullQuotasOfShapesDrawToTheLastParticle)
{
    const struct
    {
        const char* type;
        unsigned quota;
    } cases[] = {{"Sphere", 500}, {"Box", 2000}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.type);
        PUParticleSystem3D* technique = techniqueWith(std::string("renderer ") + c.type + "\n{\n}");
        ASSERT_NE(technique, nullptr);
        technique->setParticleQuota(c.quota);
        technique->startParticleSystem();
        technique->update(0.1f);
        technique->forceEmission(technique->getEmitters().at(0), c.quota);
        const auto& live = technique->getParticlePool().getActiveList();
        ASSERT_EQ(live.size(), c.quota);
        live.back()->position = Vec3(14, 0, 0);
        drawFrame(technique, 0, 0, 0);
        EXPECT_EQ(test::readPixelRGBA(kWidth / 2, kHeight / 2) >> 8, 0xFFFFFFu);
        EXPECT_EQ(test::readPixelRGBA(kWidth / 2 + 12, kHeight / 2) >> 8, 0xFFFFFFu) << "the last particle";
        EXPECT_EQ(test::readPixelRGBA(kWidth / 2 + 7, kHeight / 2 + 10) >> 8, 0u);
        technique->stopParticleSystem();
    }
}

} // namespace
} // namespace kite
