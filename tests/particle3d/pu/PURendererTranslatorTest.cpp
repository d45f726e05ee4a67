// Renderer blocks of particle scripts: the render each type builds, its properties, where its
// texture is looked for, its depth states, and what it draws.
#include "kite/3d/Sprite3D.h"
#include "kite/particle3d/pu/PUBeamRender.h"
#include "kite/particle3d/pu/PUParticle3DBeamVisualData.h"
#include "kite/particle3d/pu/PUParticle3DModelRender.h"
#include "kite/particle3d/pu/PUParticle3DQuadRender.h"
#include "kite/particle3d/pu/PURendererTranslator.h"
#include "kite/particle3d/pu/PURibbonTrail.h"
#include "kite/particle3d/pu/PURibbonTrailRender.h"
#include "kite/platform/Image.h"
#include "kite/render/FrameLight.h"
#include "kite/render/MeshCommand.h"
#include "tests/3d/ModelFixtures.h"
#include "tests/particle3d/pu/ParticleDrawing.h"
#include "tests/particle3d/pu/ParticleEffectFixture.h"
#include "tests/support/SoftDisc.h"
#include "tests/support/LogCapture.h"
#include "tests/support/SceneWithoutDirector.h"

#include <fstream>
#include <functional>
#include <set>
#include <sys/stat.h>
#include <algorithm>
#include <cstdint>
#include <vector>

namespace kite {
namespace {

using Quad = PUParticle3DQuadRender;

// Effects written into fx/scripts, fx/materials and fx/textures of a folder of their own, drawn
// headless through a perspective camera.
class PURendererTranslatorTest : public test::SceneWithoutDirector
{
protected:
    // Both random sources get a fixed seed, so runs repeat. The counter gives each test of the
    // process a folder of its own, and files or cached names of one test do not reach the next.
    // The folders are listed parents first because mkdir makes one level at a time.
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

    // The effects are freed first, while what the base fixture set up for drawing is still there
    // for them to let go of.
    void TearDown() override
    {
        PoolManager::getInstance()->getCurrentPool()->clear();
        test::SceneWithoutDirector::TearDown();
    }

    // The path is relative to fx. The stream is a temporary, so the file is closed at the end of
    // the statement and can be loaded by the next one.
    void writeFile(const std::string& relative, const std::string& text)
    {
        std::ofstream(root + "/fx/" + relative, std::ios::binary) << text;
    }

    // An 8 x 8 picture of one colour in fx/textures.
    void writeTexture(const std::string& name, unsigned char r, unsigned char g, unsigned char b)
    {
        // Four bytes a pixel, 8 * 8 * 4 = 256 in all, with alpha 255, so that a draw shows the
        // colour unchanged by blending with alpha.
        std::vector<unsigned char> pixels;
        for (int i = 0; i < 8 * 8; ++i)
            pixels.insert(pixels.end(), {r, g, b, 255});
        Image* image = new Image();
        // An ASSERT in a helper leaves the helper only, not the test that called it. A failure
        // here therefore shows up again where the test checks that its texture loaded.
        ASSERT_TRUE(image->initWithRawData(pixels.data(), ssize_t(pixels.size()), 8, 8, 8, false));
        ASSERT_TRUE(image->saveToFile(root + "/fx/textures/" + name, false));
        image->release();
    }

    // The first technique of the effect whose technique holds `rendererBlock`, with the material
    // `material` when it is not empty; its emitter gives particles of `size`.
    PUParticleSystem3D* techniqueWith(const std::string& rendererBlock,
                                      const std::string& material = "",
                                      const std::string& size = "all_particle_dimensions 10")
    {
        // Each call writes a script under a new name, so a test can build many techniques and none
        // is answered from an earlier file.
        static int scripts = 0;
        const std::string name = "effect-" + std::to_string(++scripts) + ".pu";
        // Rate 0 and velocity 0 leave the particles to the test: none appears until it is forced,
        // and it stays where it was put. The renderer block goes in after the emitter, at the
        // level of the technique.
        writeFile("scripts/" + name,
                  "system s\n{\ntechnique t\n{\n"
                      + (material.empty() ? std::string() : "material " + material + "\n")
                      + "emitter Point\n{\nemission_rate 0\nvelocity 0\n" + size + "\n}\n"
                      + rendererBlock + "\n}\n}\n");
        PUParticleSystem3D* system = PUParticleSystem3D::create(root + "/fx/scripts/" + name);
        // Null means that the script did not load or held no technique. The technique is owned by
        // its system, which sits in the autorelease pool, so the pointer is good until that pool
        // is cleared.
        if (!system || system->getChildren().empty())
            return nullptr;
        return static_cast<PUParticleSystem3D*>(system->getChildren().at(0));
    }

    // Null both for a technique without a render and for one with a render of another kind, so one
    // check covers the two.
    Quad* quadOf(PUParticleSystem3D* technique)
    {
        return dynamic_cast<Quad*>(technique->getRender());
    }

    // Draws the technique's particles over `clear` through a camera 50 units in front of the origin,
    // in a scene holding `lights`.
    void drawFrame(PUParticleSystem3D* technique, float r, float g, float b)
    {
        // A clear of the depth buffer obeys the depth mask. If an earlier draw left depth writes
        // off, old depths would stay and hide this frame's particles.
        gl::DepthMask(GL_TRUE);
        gl::ClearColor(r, g, b, 1);
        gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        // Works on a copy of the frame state and pops it after the draw, so the lights of one
        // frame do not stay for the next. The state points into the lights vector, which must not
        // change between push and pop.
        FrameState scene = renderer->getFrameState();
        scene.lights = lights.data();
        scene.lightCount = lights.size();
        renderer->pushFrameState(scene);
        test::drawThroughCamera(renderer.get(), technique, kWidth, kHeight);
        renderer->popFrameState();
    }

    // A white sun shining straight at the view, and no ambient light.
    static FrameLight sun()
    {
        FrameLight light;
        light.kind = FrameLight::Kind::DIRECTIONAL;
        light.color = Vec3(1, 1, 1);
        light.direction = Vec3(0, 0, -1);
        return light;
    }

    std::string root;
    // Read by drawFrame at each call. Tests fill it before they draw; left empty, the scene has no
    // lights.
    std::vector<FrameLight> lights;
};

TEST_F(PURendererTranslatorTest, BillboardPropertiesReachTheRender)
{
    // A script block and the checks for the render it builds. With the checks kept as functions,
    // each row can look at different properties in one loop.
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
         [](Quad* quad) {
             EXPECT_EQ(quad->getType(), Quad::ORIENTED_SHAPE) << "an unknown word changes nothing";
         }},
        {"renderer Billboard\n{\nbillboard_origin bottom_right\nbillboard_rotation_type vertex\n}",
         [](Quad* quad) {
             EXPECT_EQ(quad->getOrigin(), Quad::BOTTOM_RIGHT);
             EXPECT_EQ(quad->getRotateType(), Quad::VERTEX);
         }},
        {"renderer Billboard\n{\ncommon_direction 0 2 0\ncommon_up_vector 1 0 0\ncommon_direction "
         "1 2\n}",
         [](Quad* quad) {
             // The second common_direction has two numbers where three are needed, so the vector
             // read first stays.
             EXPECT_EQ(quad->getCommonDirection(), Vec3(0, 2, 0))
                 << "kept unnormalised; two numbers do not read";
             EXPECT_EQ(quad->getCommonUp(), Vec3(1, 0, 0));
         }},
        {"renderer Billboard\n{\ntexture_coords_rows 3\ntexture_coords_columns 65538\n}",
         [](Quad* quad) {
             EXPECT_EQ(quad->getTextureCoordsRows(), 3);
             // Sizes are kept in 16 bits: 65538 - 65536 = 2.
             EXPECT_EQ(quad->getTextureCoordsColumns(), 2) << "16-bit sizes wrap";
         }},
        {"renderer Billboard\n{\ntexture_coords_rows 65536\ntexture_coords_columns many\n}",
         [](Quad* quad) {
             // 65536 wraps to 0, which would leave the texture without rows, so the default of 1
             // stays. The word "many" is no number and leaves the columns at 1 as well.
             EXPECT_EQ(quad->getTextureCoordsRows(), 1) << "the zero 65536 wraps to is refused";
             EXPECT_EQ(quad->getTextureCoordsColumns(), 1);
         }},
        {"renderer Billboard\n{\nsorting true\nbillboard_type\n}",
         [](Quad* quad) {
             EXPECT_EQ(quad->getType(), Quad::POINT) << "other keywords and empty values skip";
         }},
    };
    for (const Case& c : cases)
    {
        // Names the block in every failure below, since all rows share the same lines of code.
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
    // Type names are matched with their case, so "billboard" is as unknown as "Sprite". A block
    // without a type builds nothing either, yet in all three the technique itself still loads.
    for (const char* block :
         {"renderer billboard\n{\n}", "renderer\n{\n}", "renderer Sprite\n{\n}"})
    {
        SCOPED_TRACE(block);
        PUParticleSystem3D* technique = techniqueWith(block);
        ASSERT_NE(technique, nullptr);
        EXPECT_EQ(technique->getRender(), nullptr);
    }
    // A known type followed by an unknown one: the second block must not take away the render the
    // first one built.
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
    // The first row has no properties and so fixes the defaults. Later rows lean on them: where a
    // value must be skipped, the check asks for the default again. The short property names and
    // those beginning with ribbontrail_ set the same fields.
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
        {"renderer RibbonTrail\n{\nuse_vertex_colours false\nmax_elements 6\nribbontrail_length "
         "120\n"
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
             EXPECT_EQ(ribbon->getMaxChainElements(), 7u)
                 << "later properties override earlier ones";
             EXPECT_FALSE(ribbon->isRandomInitialColour());
         }},
        {"renderer RibbonTrail\n{\ninitial_colour 1 0 0\ncolour_change 0.1 0.2 0.3\n}",
         [](Ribbon* ribbon) {
             // A colour needs all four numbers. With three it is skipped as a whole, not filled up
             // with an alpha.
             EXPECT_EQ(ribbon->getInitialColour(), Vec4(1, 1, 1, 1))
                 << "three numbers set no colour";
             EXPECT_EQ(ribbon->getColourChange(), Vec4(0.5f, 0.5f, 0.5f, 0.5f));
         }},
        {"renderer RibbonTrail\n{\ninitial_colour 1 0 0 0.5\nribbontrail_colour_change 0.1 0.2 0.3 "
         "0.4\n}",
         [](Ribbon* ribbon) {
             EXPECT_EQ(ribbon->getInitialColour(), Vec4(1, 0, 0, 0.5f));
             EXPECT_EQ(ribbon->getColourChange(), Vec4(0.1f, 0.2f, 0.3f, 0.4f));
         }},
        {"renderer RibbonTrail\n{\nribbontrail_initial_colour 0 1 0 1\ncolour_change 0 0 0 0\n"
         "ribbontrail_length long\nmax_elements many\nbillboard_type point\n}",
         [](Ribbon* ribbon) {
             // The two colours of this block read well and are set, while the words given for
             // numbers and the billboard property beside them are passed over: one bad line does
             // not stop the rest.
             EXPECT_EQ(ribbon->getInitialColour(), Vec4(0, 1, 0, 1));
             EXPECT_EQ(ribbon->getColourChange(), Vec4(0, 0, 0, 0));
             EXPECT_FLOAT_EQ(ribbon->getTrailLength(), 400.0f)
                 << "values that do not read are skipped";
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

// Under a sun the trail keeps its colour too: its vertices carry no normals for a light to shade.
TEST_F(PURendererTranslatorTest, ARibbonTrailLeavesItsColourBehindTheParticle)
{
    // The texture and the material are written before the script is loaded, because that is when
    // they are looked up.
    writeTexture("trail.png", 255, 0, 0);
    writeFile("materials/trail.material",
              "material Trail\n{\ntechnique\n{\npass\n{\nscene_blend add\n"
              "texture_unit\n{\ntexture trail.png\n}\n}\n}\n}\n");
    for (bool sunlit : {false, true})
    {
        SCOPED_TRACE(sunlit ? "under a sun" : "without lights");
        // Set before any drawing of this round, as drawFrame takes the lights from the member.
        lights = sunlit ? std::vector<FrameLight>{sun()} : std::vector<FrameLight>{};
        // The script leaves nothing to change the trail's colour: the initial colour is not random
        // and stays white, and colour_change 0 keeps it from fading. What is drawn is then the
        // texture's plain red.
        PUParticleSystem3D* technique = techniqueWith(
            "renderer RibbonTrail\n{\nribbontrail_width 6\nrandom_initial_colour false\n"
            "colour_change 0 0 0 0\n}",
            "Trail");
        ASSERT_NE(technique, nullptr);
        auto* ribbon = dynamic_cast<PURibbonTrailRender*>(technique->getRender());
        ASSERT_NE(ribbon, nullptr);
        EXPECT_EQ(ribbon->getRenderType(), "RibbonTrail");
        // The order matters: the start and one step build the pools, and only then can a particle
        // be forced. The trail is asked for after that.
        technique->startParticleSystem();
        technique->update(0.1f);
        technique->forceEmission(technique->getEmitters().at(0), 1);
        ASSERT_NE(ribbon->getTrail(), nullptr);
        ASSERT_NE(ribbon->getTrail()->getTexture(), nullptr) << "fx/textures/trail.png loads";
        Particle3D* particle = technique->getParticlePool().getActiveList().front();
        // Along x, from the left of the view to right of its middle.
        for (float x = -24.0f; x <= 16.0f; x += 8.0f)
        {
            // The emitter gives no speed, so the test moves the particle itself. It takes six
            // places, from -24 to 16 in steps of 8, and the update after each draw lets the trail
            // follow.
            particle->position = Vec3(x, 0, 0);
            drawFrame(technique, 0, 0, 1);
            technique->update(0.1f);
        }
        drawFrame(technique, 0, 0, 1);
        // About 0.83 pixels a unit: x -16 and 0 are behind the particle, 28 ahead of it.
        EXPECT_EQ(test::readPixelRGBA(kWidth / 2 - 13, kHeight / 2) >> 8, 0xFF00FFu)
            << "blue plus the red trail";
        // The shift drops the alpha byte and leaves red, green and blue. Red FF0000 added to the
        // blue background 0000FF gives FF00FF; a trail that a light had darkened would show less
        // red.
        EXPECT_EQ(test::readPixelRGBA(kWidth / 2, kHeight / 2) >> 8, 0xFF00FFu);
        EXPECT_EQ(test::readPixelRGBA(kWidth / 2 + 23, kHeight / 2) >> 8, 0x0000FFu)
            << "nothing ahead of it";
        EXPECT_EQ(test::readPixelRGBA(2, 2) >> 8, 0x0000FFu) << "the corners keep the background";
        // Ends this round's system before the next round builds its own.
        technique->stopParticleSystem();
    }
}

TEST_F(PURendererTranslatorTest, TexturesAreLookedForBesideTheScriptsFolder)
{
    // The file name and the folder holding it are taken off the script's path and "textures" is
    // put beside that folder. The folder need not be called scripts: from /games/a/b the way leads
    // to /games/a/textures. With no folder to take off, the path stays relative.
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
    // Depthless turns the depth check off and leaves writing on, so that a mix-up of the two flags
    // shows. Plain says nothing about depth, so its row shows what a material gives by itself.
    writeFile("materials/depth.material",
              "material Depthless\n{\ntechnique\n{\npass\n{\ndepth_check off\n"
              "depth_write on\n}\n}\n}\n"
              "material Plain\n{\ntechnique\n{\npass\n{\n}\n}\n}\n");
    // With a material, depth writing is on unless the material says otherwise, and the render type
    // is filled in. Without one, or with a name nobody defined, the render keeps its own start
    // values: tested but not written, and no type.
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
        // The mesh command is what reaches the GPU, so its flag has to agree with the one the
        // render reports.
        EXPECT_EQ(quad->getMeshCommand()->isDepthWriteEnabled(), c.depthWrite);
        EXPECT_EQ(quad->getRenderType(), c.renderType);
    }
}

TEST_F(PURendererTranslatorTest, AdditiveRendersDrawTheirTextureOverTheBackground)
{
    writeTexture("glow.png", 255, 0, 0);
    writeFile("materials/glow.material", "material Glow\n{\ntechnique\n{\npass\n{\nscene_blend "
                                         "add\ntexture_unit\n{\ntexture glow.png\n}\n}\n}\n}\n");
    // The three shapes take the same material and the same checks, as they share the base class
    // PUParticle3DEntityRender.
    for (const char* type : {"Billboard", "Box", "Sphere"})
    {
        SCOPED_TRACE(type);
        PUParticleSystem3D* technique =
            techniqueWith(std::string("renderer ") + type + "\n{\n}", "Glow");
        ASSERT_NE(technique, nullptr);
        auto* render = dynamic_cast<PUParticle3DEntityRender*>(technique->getRender());
        ASSERT_NE(render, nullptr);
        EXPECT_EQ(render->getRenderType(), type);
        // Checked before the draw, so that a texture which was not found is told apart from one
        // that is blended wrongly.
        ASSERT_NE(render->getTexture(), nullptr) << "fx/textures/glow.png loads";

        technique->startParticleSystem();
        technique->update(0.1f);
        technique->forceEmission(technique->getEmitters().at(0), 1);
        drawFrame(technique, 0, 0, 1);
        // The particle is 10 units wide, about 8 pixels, and stands in the middle of the view. It
        // covers this pixel and leaves the corner read below alone.
        EXPECT_EQ(test::readPixelRGBA(kWidth / 2, kHeight / 2) >> 8, 0xFF00FFu)
            << "blue plus the red texture";
        EXPECT_EQ(test::readPixelRGBA(2, 2) >> 8, 0x0000FFu) << "the corners keep the background";
        technique->stopParticleSystem();
    }
}

TEST_F(PURendererTranslatorTest, ASphereIsSizedByItsWidthOnly)
{
    // The width is ten times the height and depth, so a sphere that took either of those would be
    // much smaller than the pixels tested.
    PUParticleSystem3D* technique = techniqueWith(
        "renderer Sphere\n{\n}", "", "particle_width 20\nparticle_height 2\nparticle_depth 2");
    ASSERT_NE(technique, nullptr);
    technique->startParticleSystem();
    technique->update(0.1f);
    technique->forceEmission(technique->getEmitters().at(0), 1);
    drawFrame(technique, 0, 0, 0);
    // A radius of 10 units is about 8 pixels here; a height of 2 would be under 1.
    EXPECT_EQ(test::readPixelRGBA(kWidth / 2, kHeight / 2 + 6) >> 8, 0xFFFFFFu);
    // Six pixels from the middle is about 7 units, inside the radius of 10, and it is read both
    // upward and to the right, so the outline is round. Eleven pixels is about 13 units and must
    // be empty.
    EXPECT_EQ(test::readPixelRGBA(kWidth / 2 + 6, kHeight / 2) >> 8, 0xFFFFFFu);
    EXPECT_EQ(test::readPixelRGBA(kWidth / 2, kHeight / 2 + 11) >> 8, 0u);
}

// Particle meshes carry no normals: a sun with no ambient light beside it must neither darken nor
// tint them.
TEST_F(PURendererTranslatorTest, ShapesKeepTheirColoursUnderASunWithoutAmbientLight)
{
    // The only light of the scene. If it were applied to vertices without normals, the white read
    // below would come out darker.
    lights = {sun()};
    for (const char* type : {"Billboard", "Box", "Sphere"})
    {
        SCOPED_TRACE(type);
        PUParticleSystem3D* technique = techniqueWith(std::string("renderer ") + type + "\n{\n}");
        ASSERT_NE(technique, nullptr);
        technique->startParticleSystem();
        technique->update(0.1f);
        technique->forceEmission(technique->getEmitters().at(0), 1);
        drawFrame(technique, 0, 0, 1);
        // No material is named, so no texture takes part and the particle's white is drawn as it
        // is.
        EXPECT_EQ(test::readPixelRGBA(kWidth / 2, kHeight / 2) >> 8, 0xFFFFFFu)
            << "the particle's own white";
        EXPECT_EQ(test::readPixelRGBA(2, 2) >> 8, 0x0000FFu);
        technique->stopParticleSystem();
    }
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
        // The quota has to be set before the start, since the pools are built to it in the first
        // step.
        technique->setParticleQuota(c.quota);
        technique->startParticleSystem();
        technique->update(0.1f);
        // Forces the whole quota in one call; the size check after it makes sure that no particle
        // was held back.
        technique->forceEmission(technique->getEmitters().at(0), c.quota);
        const auto& live = technique->getParticlePool().getActiveList();
        ASSERT_EQ(live.size(), c.quota);
        // The others lie on top of each other at the origin, so a missing one among them would not
        // be seen. Moved to x 14, about 12 pixels to the right, the last one is seen alone.
        live.back()->position = Vec3(14, 0, 0);
        drawFrame(technique, 0, 0, 0);
        EXPECT_EQ(test::readPixelRGBA(kWidth / 2, kHeight / 2) >> 8, 0xFFFFFFu);
        EXPECT_EQ(test::readPixelRGBA(kWidth / 2 + 12, kHeight / 2) >> 8, 0xFFFFFFu)
            << "the last particle";
        // Ten pixels up is about 12 units, more than the half size of 5, so neither group reaches
        // this point. It would be filled if the shapes were joined by stray triangles.
        EXPECT_EQ(test::readPixelRGBA(kWidth / 2 + 7, kHeight / 2 + 10) >> 8, 0u);
        technique->stopParticleSystem();
    }
}

// Model renders: which file a "mesh_name" loads, what a missing model does, and how a particle's
// colour and size reach its model.
class PURendererTranslatorModelTest : public PURendererTranslatorTest
{
protected:
    // The red cube of the model files, 2 units on a side, copied with its picture beside the scripts; the script
    // names it through an absolute path.
    std::string cubeMeshName()
    {
        // The folder has to exist before the streams below can create files in it.
        mkdir((root + "/fx/models").c_str(), 0755);
        std::ifstream in(test::modelFixture("red-cube.k3b"), std::ios::binary);
        std::ofstream(root + "/fx/models/cube.k3b", std::ios::binary) << in.rdbuf();
        std::ifstream picture(test::modelFixture("red.png"), std::ios::binary);
        std::ofstream(root + "/fx/models/red.png", std::ios::binary) << picture.rdbuf();
        // The name ends in .mesh although the file is cube.k3b: the render swaps the ending when
        // it reads mesh_name.
        return root + "/fx/models/cube.mesh";
    }

    // Null when the block built no render or one of another kind.
    PUParticle3DModelRender* modelOf(PUParticleSystem3D* technique)
    {
        return dynamic_cast<PUParticle3DModelRender*>(technique->getRender());
    }

    // Starts the technique and emits one particle, drawn at the origin.
    PUParticle3D* emitOne(PUParticleSystem3D* technique)
    {
        // The first step builds the pools, so the forced particle has a slot to take. Null is
        // returned if none came out, which callers check.
        technique->startParticleSystem();
        technique->update(0.1f);
        technique->forceEmission(technique->getEmitters().at(0), 1);
        const auto& live = technique->getParticlePool().getActiveList();
        return live.empty() ? nullptr : static_cast<PUParticle3D*>(live.front());
    }
};

TEST_F(PURendererTranslatorModelTest, MeshNamesLoadTheirModelFile)
{
    // The ending after the last dot is replaced, so a.b.c becomes a.b.k3b. Of two names the later
    // one counts. Without a value for mesh_name no render is made at all.
    const struct
    {
        const char* block;
        const char* modelFile; // null: no render
    } cases[] = {
        {"mesh_name ship.mesh", "ship.k3b"},
        {"mesh_name a.b.c", "a.b.k3b"},
        {"mesh_name ship", "k3b"},
        {"mesh_name first.mesh\nmesh_name second.mesh", "second.k3b"},
        {"mesh_name\nsorting true", nullptr},
        {"", nullptr},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.block);
        PUParticleSystem3D* technique =
            techniqueWith(std::string("renderer Entity\n{\n") + c.block + "\n}");
        ASSERT_NE(technique, nullptr);
        PUParticle3DModelRender* model = modelOf(technique);
        if (!c.modelFile)
        {
            // For these rows the missing render is the expected result, and there is no model to
            // look at further.
            EXPECT_EQ(technique->getRender(), nullptr);
            continue;
        }
        ASSERT_NE(model, nullptr);
        EXPECT_EQ(model->getModelFile(), c.modelFile);
        EXPECT_TRUE(model->isAutoRotate());
        // The copy must carry the file name with it, or a cloned technique would have no model to
        // load.
        PURender* copy = model->clone();
        EXPECT_EQ(static_cast<PUParticle3DModelRender*>(copy)->getModelFile(), c.modelFile);
    }
}

TEST_F(PURendererTranslatorModelTest, AMissingModelDrawsNothingAndStaysHidden)
{
    PUParticleSystem3D* technique =
        techniqueWith("renderer Entity\n{\nmesh_name " + root + "/fx/missing.mesh\n}");
    ASSERT_NE(technique, nullptr);
    PUParticle3DModelRender* model = modelOf(technique);
    ASSERT_NE(model, nullptr);
    // There has to be a live particle, or an empty frame would prove nothing about the missing
    // model.
    ASSERT_NE(emitOne(technique), nullptr);
    // Opened before the first draw and kept over both frames. The second frame must not try the
    // file again and tell of it a second time.
    test::LogCapture log;
    for (int frame = 0; frame < 2; ++frame)
    {
        drawFrame(technique, 0, 0, 1);
        // The render hides itself after the failed load and is still hidden in the next frame.
        EXPECT_FALSE(model->isVisible()) << "frame " << frame;
        EXPECT_TRUE(model->getSprites().empty());
        EXPECT_EQ(test::readPixelRGBA(kWidth / 2, kHeight / 2) >> 8, 0x0000FFu);
    }
    const std::string text = log.text();
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << "told once: " << text;
    // The line gives the name with its replaced ending, which is the file that was really looked
    // for.
    EXPECT_TRUE(log.contains(root + "/fx/missing.k3b")) << text;
}

TEST_F(PURendererTranslatorModelTest, ParticlesTintAndSizeTheirModels)
{
    PUParticleSystem3D* technique =
        techniqueWith("renderer Entity\n{\nmesh_name " + cubeMeshName() + "\n}", "",
                      "particle_width 4\nparticle_height 8\nparticle_depth 2");
    ASSERT_NE(technique, nullptr);
    // Three slots and one live particle: the models are made for the quota, not for the particles
    // alive.
    technique->setParticleQuota(3);
    PUParticle3DModelRender* model = modelOf(technique);
    ASSERT_NE(model, nullptr);
    PUParticle3D* particle = emitOne(technique);
    ASSERT_NE(particle, nullptr);
    // Half of 255 is 127.5, and the conversion cuts it to 127 for the green and for the opacity.
    particle->color = Vec4(1, 0.5f, 0, 0.5f);
    drawFrame(technique, 0, 0, 0);
    ASSERT_EQ(model->getSprites().size(), 3u) << "one model per quota slot";
    Sprite3D* sprite = model->getSprites().front();
    EXPECT_EQ(sprite->getColor(), Color3B(255, 127, 0));
    EXPECT_EQ(sprite->getOpacity(), 127);

    // The 2-unit cube drawn 4 wide and 8 high (about 3 by 7 pixels): red above and below the
    // centre, clear beside it.
    particle->color = Vec4(1, 1, 1, 1);
    // Drawn again in full white, so the pixels show the model's own red without the tint tested
    // before.
    drawFrame(technique, 0, 0, 0);
    // A height of 8 units is about 6.6 pixels, so two pixels up or down still hit the cube. The
    // width of 4 is about 3.3 pixels, so three to the side miss it. Width and height swapped would
    // fail both ways.
    EXPECT_EQ(test::readPixelRGBA(kWidth / 2, kHeight / 2 + 2) >> 8, 0xFF0000u);
    EXPECT_EQ(test::readPixelRGBA(kWidth / 2, kHeight / 2 - 2) >> 8, 0xFF0000u);
    EXPECT_EQ(test::readPixelRGBA(kWidth / 2 + 3, kHeight / 2) >> 8, 0u);
}

TEST_F(PURendererTranslatorModelTest, AnAdditiveModelDrawsItsTextureOverTheBackground)
{
    // Green, while the cube's own picture is red, so the colour drawn tells which texture is in
    // use.
    writeTexture("glow.png", 0, 255, 0);
    writeFile("materials/glow.material", "material Glow\n{\ntechnique\n{\npass\n{\nscene_blend "
                                         "add\ntexture_unit\n{\ntexture glow.png\n}\n}\n}\n}\n");
    PUParticleSystem3D* technique =
        techniqueWith("renderer Entity\n{\nmesh_name " + cubeMeshName() + "\n}", "Glow");
    ASSERT_NE(technique, nullptr);
    PUParticle3DModelRender* model = modelOf(technique);
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->getRenderType(), "Entity");
    ASSERT_NE(emitOne(technique), nullptr);
    drawFrame(technique, 0, 0, 1);
    // Blue plus green with no red in it: the material's texture has taken the place of the model's
    // own.
    EXPECT_EQ(test::readPixelRGBA(kWidth / 2, kHeight / 2) >> 8, 0x00FFFFu)
        << "blue plus the green texture";
    EXPECT_EQ(test::readPixelRGBA(2, 2) >> 8, 0x0000FFu) << "the corners keep the background";
}

// A model textured with a soft disc, under a material that blends by the source's alpha, shows no
// rim darker than the sky behind it: the picture's colours load premultiplied, so each mesh taking
// it draws at source factor one with its tint premultiplied. At half alpha the disc's middle still
// fades halfway to the sky.
TEST_F(PURendererTranslatorModelTest, ASoftDiscModelBlendsOverTheSkyWithoutADarkRim)
{
    // Written before the script loads, because the texture is looked up then.
    ASSERT_TRUE(test::writeSoftDisc(root + "/fx/textures/soft-disc.png"));
    writeFile("materials/disc.material",
              "material Disc\n{\ntechnique\n{\npass\n{\nscene_blend alpha_blend\n"
              "texture_unit\n{\ntexture soft-disc.png\n}\n}\n}\n}\n");
    PUParticleSystem3D* technique =
        techniqueWith("renderer Entity\n{\nmesh_name " + cubeMeshName() + "\n}", "Disc",
                      "all_particle_dimensions 20");
    ASSERT_NE(technique, nullptr);
    PUParticle3D* particle = emitOne(technique);
    ASSERT_NE(particle, nullptr);
    // Full alpha shows the rim, half alpha shows that the tint is faded together with the picture.
    // The same particle is used for both, so the material must take a new alpha from frame to
    // frame.
    for (const float alpha : {1.0f, 0.5f})
    {
        SCOPED_TRACE(alpha);
        // The tint comes from the same constants as the check, so the two cannot drift apart.
        particle->color = Vec4(test::kDiscTint[0], test::kDiscTint[1], test::kDiscTint[2], alpha);
        // The three bytes are the sky colour, given as fractions because a clear colour runs from
        // 0 to 1.
        drawFrame(technique, 0x92 / 255.0f, 0xBE / 255.0f, 0xED / 255.0f);
        // Takes the whole frame and not single pixels, since a dark rim would lie around the disc
        // where one sample could miss it.
        test::expectDiscBlendedOverSky(test::readFrameRGBA(kWidth, kHeight), kWidth, kHeight,
                                       alpha);
    }
}

// Beam renders: their script properties, how their inner points move, and where they draw.
class PURendererTranslatorBeamTest : public PURendererTranslatorTest
{
protected:
    // Null when the technique has no render or one that is not a beam.
    PUBeamRender* beamOf(PUParticleSystem3D* technique)
    {
        return dynamic_cast<PUBeamRender*>(technique->getRender());
    }

    // Starts the technique, emits one particle and moves it to `target`.
    PUParticle3D* emitTo(PUParticleSystem3D* technique, const Vec3& target)
    {
        // The step is kept short at 0.01 s, as it is only there to build the pools before the
        // particle is forced.
        technique->startParticleSystem();
        technique->update(0.01f);
        technique->forceEmission(technique->getEmitters().at(0), 1);
        const auto& live = technique->getParticlePool().getActiveList();
        if (live.empty())
            return nullptr;
        auto* particle = static_cast<PUParticle3D*>(live.front());
        // Placed by hand after the emission. The emitter's velocity is 0, so later steps leave it
        // there and the beam has a known end.
        particle->position = target;
        return particle;
    }

    // The cast holds only for particles of a technique with a beam render, which stores its own
    // kind of record there.
    static PUParticle3DBeamVisualData* recordOf(PUParticle3D* particle)
    {
        return static_cast<PUParticle3DBeamVisualData*>(particle->renderData);
    }
};

TEST_F(PURendererTranslatorBeamTest, BeamPropertiesReachTheRender)
{
    using Chain = PUBillboardChain;
    struct Case
    {
        const char* block;
        std::function<void(PUBeamRender*)> check;
    };
    // The first row has no properties and gives the defaults the last row falls back on. Several
    // properties can be written with or without beam_, and the rows use both forms.
    const Case cases[] = {
        {"",
         [](PUBeamRender* beam) {
             EXPECT_FLOAT_EQ(beam->getUpdateInterval(), 0.1f);
             EXPECT_FLOAT_EQ(beam->getDeviation(), 300.0f);
             EXPECT_EQ(beam->getNumberOfSegments(), 2u);
             EXPECT_EQ(beam->getMaxChainElements(), 10u);
             EXPECT_FALSE(beam->isJump());
             EXPECT_FALSE(beam->isUseVertexColours());
             EXPECT_EQ(beam->getTexCoordDirection(), Chain::TCD_V);
             EXPECT_TRUE(beam->isAutoRotate());
         }},
        {"update_interval 0.5\nbeam_deviation 7\nnumber_of_segments 4\nmax_elements 12",
         [](PUBeamRender* beam) {
             EXPECT_FLOAT_EQ(beam->getUpdateInterval(), 0.5f);
             EXPECT_FLOAT_EQ(beam->getDeviation(), 7.0f);
             EXPECT_EQ(beam->getNumberOfSegments(), 4u);
             EXPECT_EQ(beam->getMaxChainElements(), 12u);
         }},
        {"beam_update_interval 0.25\nbeam_number_segments 3\nbeam_max_elements "
         "6\nbeam_jump_segments true\n"
         "beam_vertex_colours true\nbeam_texcoord_direction tcd_u",
         [](PUBeamRender* beam) {
             EXPECT_FLOAT_EQ(beam->getUpdateInterval(), 0.25f);
             EXPECT_EQ(beam->getNumberOfSegments(), 3u);
             EXPECT_EQ(beam->getMaxChainElements(), 6u);
             EXPECT_TRUE(beam->isJump());
             EXPECT_TRUE(beam->isUseVertexColours());
             EXPECT_EQ(beam->getTexCoordDirection(), Chain::TCD_U);
         }},
        {"beam_number_segments 150\nbeam_texcoord_direction sideways\nuse_vertex_colours "
         "yes\nbeam_deviation far",
         [](PUBeamRender* beam) {
             // 150 segments are asked and 100 are kept, so the inner points stay within what one
             // beam's record can hold.
             EXPECT_EQ(beam->getNumberOfSegments(), 100u) << "cut to the points a beam holds";
             EXPECT_EQ(beam->getTexCoordDirection(), Chain::TCD_V)
                 << "an unknown word changes nothing";
             EXPECT_FALSE(beam->isUseVertexColours()) << "only \"true\" is true";
             EXPECT_FLOAT_EQ(beam->getDeviation(), 300.0f);
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.block);
        PUParticleSystem3D* technique =
            techniqueWith(std::string("renderer Beam\n{\n") + c.block + "\n}");
        ASSERT_NE(technique, nullptr);
        PUBeamRender* beam = beamOf(technique);
        ASSERT_NE(beam, nullptr);
        c.check(beam);
        // The same checks run on a copy, so a property that clone leaves out fails in its own row.
        auto* copy = static_cast<PUBeamRender*>(beam->clone());
        c.check(copy);
    }
}

TEST_F(PURendererTranslatorBeamTest, InnerPointsJumpOrDriftTowardTheirDestinations)
{
    for (bool jump : {true, false})
    {
        SCOPED_TRACE(jump ? "jump" : "drift");
        // The deviation keeps the destinations off the straight line, and the interval stays at
        // its default of 0.1 s, which the steps below are chosen around.
        PUParticleSystem3D* technique =
            techniqueWith(std::string("renderer Beam\n{\nbeam_deviation 5\nbeam_jump_segments ")
                          + (jump ? "true" : "false") + "\n}");
        ASSERT_NE(technique, nullptr);
        PUBeamRender* beam = beamOf(technique);
        ASSERT_NE(beam, nullptr);
        PUParticle3D* particle = emitTo(technique, Vec3(30, 0, 0));
        ASSERT_NE(particle, nullptr);
        PUParticle3DBeamVisualData* record = recordOf(particle);
        ASSERT_NE(record, nullptr);

        // The first update draws destinations; the second, 0.03 s later, is within the interval.
        beam->updateRender(particle, 0.05f, true);
        const Vec3 destination = record->destinationHalf[0];
        const Vec3 first = record->half[0];
        // A jumping point is at its destination at once. A drifting one starts from zero and
        // covers a share of the way equal to the step: with a destination at 10 it comes to 0.5
        // after 0.05 s.
        EXPECT_EQ(first, jump ? destination : destination * 0.05f);
        // The steps add up to 0.08 s here, under the interval. A drifting point covers 0.03 of the
        // way that is left, in the example 0.5 + 9.5 * 0.03 = 0.785.
        beam->updateRender(particle, 0.03f, true);
        EXPECT_EQ(record->destinationHalf[0], destination) << "no new destination within 0.1 s";
        if (jump)
            EXPECT_EQ(record->half[0], destination);
        else
            EXPECT_EQ(record->half[0], first + (destination - first) * 0.03f);
        // 0.11 s after the first draw, new destinations.
        beam->updateRender(particle, 0.03f, true);
        // With the third step the sum is 0.11 s, past the interval, and new random destinations
        // must differ from the old ones.
        EXPECT_NE(record->destinationHalf[0], destination);
        if (jump)
            EXPECT_EQ(record->half[0], record->destinationHalf[0]);
        technique->stopParticleSystem();
    }
}

TEST_F(PURendererTranslatorBeamTest, DestinationsSplitTheWayAndStrayAtMostTheDeviation)
{
    PUParticleSystem3D* technique = techniqueWith("renderer Beam\n{\nbeam_deviation 4\n}");
    ASSERT_NE(technique, nullptr);
    // The scale and the position are set before the start. The scale widens the stray, and the
    // position must be taken off the particle's place to get the way of the beam.
    technique->setScale(2.0f);
    technique->setPosition3D(Vec3(5, 0, 0));
    PUBeamRender* beam = beamOf(technique);
    ASSERT_NE(beam, nullptr);
    PUParticle3D* particle = emitTo(technique, Vec3(35, 0, 0));
    ASSERT_NE(particle, nullptr);
    // The limit checked below is 4 * 2 = 8, which is right only if the scale has reached the
    // render by now.
    ASSERT_EQ(beam->getRendererScale(), Vec3(2, 2, 2));
    // From the system at 5 to the particle at 35.
    const Vec3 way(30, 0, 0);
    for (int draw = 0; draw < 5; ++draw)
    {
        // A step of 0.2 s is longer than the interval of 0.1 s, so each round draws new
        // destinations.
        beam->updateRender(particle, 0.2f, true);
        for (int k = 0; k < 2; ++k)
        {
            // Two inner points cut the way in three parts and belong at x 10 and 20. What remains
            // after taking that off is the random stray.
            const Vec3 stray = recordOf(particle)->destinationHalf[k] - way * ((k + 1) / 3.0f);
            EXPECT_NEAR(stray.x, 0.0f, 1e-4f) << "sideways only";
            EXPECT_LE(stray.length(), 4.0f * 2.0f + 1e-4f);
            // Without this, a render that ignored the deviation would pass the limit above.
            EXPECT_GT(stray.length(), 0.0f);
        }
    }
}

TEST_F(PURendererTranslatorBeamTest, VertexColoursTurnTextureCoordinatesOff)
{
    PUParticleSystem3D* technique = techniqueWith("renderer Beam\n{\n}");
    ASSERT_NE(technique, nullptr);
    PUBeamRender* beam = beamOf(technique);
    ASSERT_NE(beam, nullptr);
    // The chain is made when the system starts, so a particle is emitted before the chain is asked
    // for.
    ASSERT_NE(emitTo(technique, Vec3(10, 0, 0)), nullptr);
    PUBillboardChain* chain = beam->getBillboardChain();
    ASSERT_NE(chain, nullptr);
    EXPECT_TRUE(chain->getUseTextureCoords());
    EXPECT_FALSE(chain->getUseVertexColours());
    // Goes there, back and there again, so a switch that works in one direction only is caught.
    for (bool colours : {true, false, true})
    {
        beam->setUseVertexColours(colours);
        EXPECT_EQ(chain->getUseVertexColours(), colours);
        // The chain uses one or the other: turning the colours off must bring the texture
        // coordinates back.
        EXPECT_EQ(chain->getUseTextureCoords(), !colours);
    }
}

// A beam's elements stand at the system's place plus the spline's, and each element's two
// vertices span u 0 to 1 at v 0.
TEST_F(PURendererTranslatorBeamTest, ABeamRunsFromTheSystemAcrossItsTexture)
{
    // Straight and with its inner points in place: evenly spaced along the way.
    PUParticleSystem3D* technique =
        techniqueWith("renderer Beam\n{\nbeam_deviation 0\nbeam_jump_segments true\n}");
    ASSERT_NE(technique, nullptr);
    technique->setPosition3D(Vec3(5, 0, 0));
    PUBeamRender* beam = beamOf(technique);
    ASSERT_NE(beam, nullptr);
    PUParticle3D* particle = emitTo(technique, Vec3(25, 0, 0));
    ASSERT_NE(particle, nullptr);
    // Puts the inner points on their destinations before the frame is drawn. With no deviation and
    // with jumping on, they lie exactly on the line.
    beam->updateRender(particle, 0.05f, true);
    drawFrame(technique, 0, 0, 0);
    PUBillboardChain* chain = beam->getBillboardChain();
    ASSERT_NE(chain, nullptr);
    const size_t beamChain = recordOf(particle)->chainIndex;
    EXPECT_EQ(chain->getChainElement(beamChain, 0).position, Vec3(5, 0, 0));
    // The way is 20 units long, and element 5 of 10 lies halfway: 5 + 20 * 5 / 10 = 15.
    EXPECT_NEAR(chain->getChainElement(beamChain, 5).position.x, 15.0f, 1e-3f);
    const auto& vertices = chain->getVertices();
    // All chains share one list of vertices. Each element has two, so chain n begins at 2 * n *
    // 10: chain 3 would take 60 to 79.
    const size_t first = 2 * beamChain * chain->getMaxChainElements();
    for (size_t v = first; v < first + 2 * chain->getMaxChainElements(); ++v)
    {
        EXPECT_EQ(vertices[v].uv.y, 0.0f) << v;
        // The even vertex of a pair is one edge of the beam and the odd one the other, so u runs
        // across the beam and not along it.
        EXPECT_EQ(vertices[v].uv.x, (v - first) % 2 == 0 ? 0.0f : 1.0f) << v;
    }
}

// Every restart deletes the records and makes new ones; the particles kept across it must not draw
// through the old ones (run under AddressSanitizer to see a stale one read).
TEST_F(PURendererTranslatorBeamTest, RestartsLeaveNoParticleWithAnOldRecord)
{
    PUParticleSystem3D* technique = techniqueWith("renderer Beam\n{\nbeam_deviation 1\n}");
    ASSERT_NE(technique, nullptr);
    // One particle, so every start emits the one the last start left behind.
    technique->setParticleQuota(1);
    PUBeamRender* beam = beamOf(technique);
    ASSERT_NE(beam, nullptr);
    for (int start = 0; start < 4; ++start)
    {
        SCOPED_TRACE(start);
        // Starts the system again with no stop in between, so the particle of the round before is
        // still there when the records are replaced.
        PUParticle3D* particle = emitTo(technique, Vec3(10, 0, 0));
        ASSERT_NE(particle, nullptr);
        // The step and the draw after it both go through the particles' records, and this is where
        // one left from an earlier start would be used.
        technique->update(0.05f);
        drawFrame(technique, 0, 0, 0);
        ASSERT_NE(beam->getBillboardChain(), nullptr);
        const auto& live = technique->getParticlePool().getActiveList();
        // A set drops repeats, so its size falls below the number of live particles if two of them
        // share a record.
        std::set<PUParticle3DBeamVisualData*> records;
        for (Particle3D* alive : live)
        {
            PUParticle3DBeamVisualData* record = recordOf(static_cast<PUParticle3D*>(alive));
            ASSERT_NE(record, nullptr);
            // Ties the record to the chain of this start, not to one from an earlier round.
            EXPECT_EQ(record->beamChain, beam->getBillboardChain());
            records.insert(record);
        }
        EXPECT_EQ(records.size(), live.size()) << "one beam each";
        // A beam is either free or held by a live particle. With a quota of 1 and one particle
        // alive, none may be free; a beam lost in the restart would break the sum.
        EXPECT_EQ(beam->getFreeBeamCount(), technique->getParticleQuota() - live.size())
            << "every live particle took its beam from this start's";
    }
}

// A beam per quota slot, each of `max_elements` slots: the chain is made at those sizes whatever
// a default chain would fit, and a quota beyond one chain's vertex numbers gets no beams.
TEST_F(PURendererTranslatorBeamTest, TheQuotaSizesTheChainUpToItsVertexLimit)
{
    // Each beam takes 10 elements of two vertices. 3276 * 20 = 65520 can still be numbered in 16
    // bits, while 3277 * 20 = 65540 cannot.
    const struct
    {
        unsigned quota;
        size_t chains;
    } cases[] = {{1, 1}, {2000, 2000}, {3276, 3276}, {3277, 0}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.quota);
        PUParticleSystem3D* technique = techniqueWith("renderer Beam\n{\nmax_elements 10\n}");
        ASSERT_NE(technique, nullptr);
        technique->setParticleQuota(c.quota);
        PUBeamRender* beam = beamOf(technique);
        ASSERT_NE(beam, nullptr);
        // The particle is emitted even where no beams can be made, so that the system and the draw
        // are seen to cope without a chain.
        ASSERT_NE(emitTo(technique, Vec3(10, 0, 0)), nullptr);
        drawFrame(technique, 0, 0, 0);
        PUBillboardChain* chain = beam->getBillboardChain();
        // A missing chain counts as none, which is what the last row expects.
        EXPECT_EQ(chain ? chain->getNumberOfChains() : 0, c.chains);
        technique->stopParticleSystem();
    }
}

TEST_F(PURendererTranslatorBeamTest, AnAdditiveBeamColoursTheWayToItsParticle)
{
    writeTexture("bolt.png", 255, 255, 0);
    writeFile("materials/bolt.material", "material Bolt\n{\ntechnique\n{\npass\n{\nscene_blend "
                                         "add\ntexture_unit\n{\ntexture bolt.png\n}\n}\n}\n}\n");
    PUParticleSystem3D* technique =
        techniqueWith("renderer Beam\n{\nbeam_deviation 0\nbeam_jump_segments true\n}", "Bolt");
    ASSERT_NE(technique, nullptr);
    // The beam runs from -20 to 20, about 33 pixels across the middle of the view, so the three
    // places read below lie well inside it.
    technique->setPosition3D(Vec3(-20, 0, 0));
    PUBeamRender* beam = beamOf(technique);
    ASSERT_NE(beam, nullptr);
    EXPECT_EQ(beam->getRenderType(), "Beam");
    PUParticle3D* particle = emitTo(technique, Vec3(20, 0, 0));
    ASSERT_NE(particle, nullptr);
    // Sets the inner points before the draw. Without deviation they lie on the middle row, where
    // the pixels are read.
    beam->updateRender(particle, 0.05f, true);
    drawFrame(technique, 0, 0, 1);
    for (int x : {kWidth / 2 - 8, kWidth / 2, kWidth / 2 + 8})
        EXPECT_EQ(test::readPixelRGBA(x, kHeight / 2) >> 8, 0xFFFFFFu)
            << "blue plus the yellow texture at " << x;
    EXPECT_EQ(test::readPixelRGBA(kWidth / 2, kHeight - 3) >> 8, 0x0000FFu) << "below the beam";
    EXPECT_EQ(test::readPixelRGBA(2, 2) >> 8, 0x0000FFu) << "the corners keep the background";
}

} // namespace
} // namespace kite
