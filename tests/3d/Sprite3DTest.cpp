/*
 * Tests model nodes from file to pixel: how records become nodes, meshes and bones, which shader
 * program and queue order a mesh gets, and what colour reaches the screen under given lights. Most
 * tests load a fixture model, pass it to the fixture's frame call with the lights of that pass,
 * and then read the queued commands, the GL state or the centre pixel. Programs, culling and
 * billboard directions are settled while a frame runs, so the checks on them follow a frame call.
 * The later tests load in the background: results arrive when the scheduler is ticked, and the
 * shared model cache decides whether a load is needed at all.
 */
#include "kite/3d/Animation3D.h"
#include "kite/3d/Animation3DCache.h"
#include "kite/3d/AttachNode.h"
#include "kite/3d/BillBoard.h"
#include "kite/3d/Sprite3D.h"
#include "kite/3d/Sprite3DCache.h"
#include "kite/render/FrameLight.h"
#include "kite/render/GLProgramCache.h"
#include "kite/render/GLProgram.h"
#include "kite/render/GLProgramState.h"
#include "kite/render/LightCounts.h"
#include "kite/render/Texture2D.h"
#include "kite/events/AsyncTaskPool.h"
#include "kite/scene/Camera.h"
#include "kite/platform/GLCallCounter.h"
#include "tests/3d/ModelFixtures.h"
#include "tests/3d/ModelNodeFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/SceneWithoutDirector.h"
#include "tests/support/Waiting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <cstdio>
#include <filesystem>
#include <vector>

namespace kite {
namespace {

// Four equal opaque pixels, so neither texture coordinates nor filtering can change the colour
// that is sampled. The texture is autoreleased: whoever needs it beyond the current pool must
// retain it.
Texture2D* solidColour(unsigned char r, unsigned char g, unsigned char b)
{
    const unsigned char pixels[16] = {r, g, b, 255, r, g, b, 255, r, g, b, 255, r, g, b, 255};
    auto* texture = new Texture2D();
    EXPECT_TRUE(texture->initWithData(pixels, 16, PixelFormat::RGBA8888, 2, 2, Size(2, 2)));
    texture->autorelease();
    return texture;
}

// Looks a program up by its key alone. Lit programs also depend on the numbers of lights, so the
// tests ask the cache for those with a LightCounts.
GLProgram* program(const char* key)
{
    return GLProgramCache::getInstance()->getGLProgram(key);
}

// Pixels are packed with red in the top byte: shift 24 is red, 16 green, 8 blue and 0 alpha, so
// 0xFF0000FF is opaque red.
int channel(std::uint32_t rgba, int shift)
{
    return static_cast<int>((rgba >> shift) & 0xFF);
}

// Exposes the billboard's orientation for the checks.
class ProbedBillBoard : public BillBoard
{
public:
    // The object is initialised before its mode is set, and is handed to the pool last, so the
    // caller owns nothing.
    static ProbedBillBoard* make(Texture2D* texture, Mode mode)
    {
        auto* billboard = new ProbedBillBoard();
        EXPECT_TRUE(billboard->initWithTexture(texture));
        billboard->setMode(mode);
        billboard->autorelease();
        return billboard;
    }
    // Holds what the last visit worked out, so a test runs a frame before it reads this.
    const Mat4& modelView() const { return _modelViewTransform; }
    QuadCommand& command() { return _quadCommand; }
};

using ModelNodeTest = test::ModelNodeFixture;

// Builds a light that a node takes when its light mask shares a bit with flag. Position, range and
// cone keep the record's defaults, and tests that need them set them afterwards.
FrameLight light(FrameLight::Kind kind, Vec3 color, Vec3 direction = Vec3(), std::uint32_t flag = 1)
{
    FrameLight record;
    record.kind = kind;
    record.color = color;
    record.direction = direction;
    record.flag = flag;
    return record;
}

TEST_F(ModelNodeTest, TheNodeTreeFollowsTheRecords)
{
    // One root: its part, skinned, is a mesh of the node itself; the record's move is not applied.
    Sprite3D* single = Sprite3D::create(test::modelFixture("quad-0.6.k3b"));
    ASSERT_NE(single, nullptr);
    ASSERT_EQ(single->getMeshCount(), 1);
    EXPECT_NE(single->getMesh()->getSkin(), nullptr);
    EXPECT_EQ(single->getChildrenCount(), 0);
    // The three bones are bone0, bone1 and tip, which later tests use by name.
    EXPECT_EQ(single->getSkeleton()->getBoneCount(), 3);

    // Several roots: the skinned part stays a mesh, the plain part becomes a child model where its
    // record puts it, and a record without parts a named node holding its children.
    Sprite3D* tree = Sprite3D::create(test::modelFixture("model-tree.k3b"));
    ASSERT_NE(tree, nullptr);
    ASSERT_EQ(tree->getMeshCount(), 1);
    EXPECT_NE(tree->getMesh()->getSkin(), nullptr);
    // The cast tells a child model from a plain node: "prop" must be a Sprite3D, while "group"
    // below must not be one.
    auto* prop = dynamic_cast<Sprite3D*>(tree->getChildByName("prop"));
    ASSERT_NE(prop, nullptr);
    EXPECT_EQ(prop->getMeshCount(), 1);
    EXPECT_EQ(prop->getPosition3D(), Vec3(3, 0, 0));
    Node* group = tree->getChildByName("group");
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(dynamic_cast<Sprite3D*>(group), nullptr);
    EXPECT_EQ(group->getPosition3D(), Vec3(0, 2, 0));
    EXPECT_NE(group->getChildByName("leaf"), nullptr);
}

// The failing names cover different steps: one has no dot and so no extension, one is a picture,
// one does not exist, and one has the right extension but cannot be loaded as a model.
TEST_F(ModelNodeTest, TheExtensionChoosesTheReader)
{
    EXPECT_NE(Sprite3D::create(test::modelFixture("red-cube.K3B")), nullptr)
        << "compared lower-cased";
    for (const std::string& bad :
         {std::string("k3b"), test::modelFixture("red.png"), test::modelFixture("none.k3b"),
          test::modelFixture("cut-part-count.k3b")})
        EXPECT_EQ(Sprite3D::create(bad), nullptr) << bad;
    EXPECT_EQ(Sprite3DCache::getInstance()->getSpriteData("k3b"), nullptr)
        << "a failure caches nothing";
}

// A model or animation file that cannot be found is told in one line, by the name the game asked
// for it by: never an empty name.
TEST_F(ModelNodeTest, AMissingFileIsToldOnceByItsName)
{
    const std::string absent = test::modelFixture("absent.k3b");
    const struct
    {
        // The loaders return different pointer types. Converting them to bool lets model and
        // animation loads share one table, with null as false.
        std::string path;
        std::function<bool(const std::string&)> load;
    } cases[] = {
        {"missing/model.k3b", [](const std::string& path) { return Sprite3D::create(path); }},
        {"missing/model.k3t", [](const std::string& path) { return Sprite3D::create(path); }},
        {"missing/model.obj", [](const std::string& path) { return Sprite3D::create(path); }},
        {absent, [](const std::string& path) { return Sprite3D::create(path); }},
        {"missing/walk.k3b", [](const std::string& path) { return Animation3D::create(path); }},
    };
    for (const auto& c : cases)
    {
        // Starts empty for each case, so the line count below belongs to this load alone.
        test::LogCapture log;
        EXPECT_FALSE(c.load(c.path)) << c.path;
        const std::string text = log.text();
        // One newline means one message, so a caller may not repeat what the code it calls has
        // already reported.
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << c.path << ": " << text;
        // The quotes are part of the search text, so a message with an empty or shortened name
        // does not match.
        EXPECT_NE(text.find("\"" + c.path + "\""), std::string::npos) << text;
    }
}

// A file that reads but whose model cannot be built (a skin of more bones than the skinning
// programs hold) is told with its path and why, and caches nothing.
TEST_F(ModelNodeTest, AModelThatCannotBeBuiltIsToldByItsPath)
{
    const std::string path = test::modelFixture("chain-61.k3b");
    test::LogCapture log;
    EXPECT_EQ(Sprite3D::create(path), nullptr);
    // Two messages are expected: the skin gives the reason, and the node then adds the path, which
    // the skin does not know.
    EXPECT_TRUE(log.contains("MeshSkin: 61 bones")) << log.text();
    EXPECT_TRUE(
        log.contains("Sprite3D: the model \"" + path + "\" cannot be built: the skin of node"))
        << log.text();
    EXPECT_EQ(Sprite3DCache::getInstance()->getSpriteData(path), nullptr);
}

// Only the commands that the frame filled in are checked here, not pixels. Both models ask for
// global order 5, but a transparent mesh is queued at 0 whatever its node asks for, while the
// opaque one keeps 5.
TEST_F(ModelNodeTest, TransparentMeshesQueueAtZeroAs3D)
{
    Sprite3D* glass = Sprite3D::create(test::modelFixture("glass-cube.k3b"));
    ASSERT_NE(glass, nullptr);
    Sprite3D* solid = redCube();
    glass->setGlobalZOrder(5);
    solid->setGlobalZOrder(5);
    frame({glass, solid}, {}, false);
    EXPECT_TRUE(glass->getMesh()->isTransparent());
    EXPECT_EQ(glass->getMesh()->getMeshCommand().getGlobalOrder(), 0.0f);
    EXPECT_TRUE(glass->getMesh()->getMeshCommand().isTransparent());
    EXPECT_TRUE(glass->getMesh()->getMeshCommand().is3D());
    EXPECT_EQ(solid->getMesh()->getMeshCommand().getGlobalOrder(), 5.0f);
    EXPECT_FALSE(solid->getMesh()->getMeshCommand().isTransparent());

    // 254 is the first step below full opacity. It is enough to make an opaque mesh count as
    // transparent and to move its order from 5 to 0.
    solid->setOpacity(254);
    frame({solid}, {}, false);
    EXPECT_EQ(solid->getMesh()->getMeshCommand().getGlobalOrder(), 0.0f);
    EXPECT_TRUE(solid->getMesh()->getMeshCommand().isTransparent());
}

TEST_F(ModelNodeTest, ANamedMaterialTextureIsFilteredLinearlyWithItsWrapModes)
{
    Sprite3D* cube = redCube();
    Texture2D* texture = cube->getMesh()->getTexture();
    ASSERT_NE(texture, nullptr);
    // GL reads parameters from the texture bound to the target, so the cube's own texture has to
    // be bound first.
    gl::BindTexture(GL_TEXTURE_2D, texture->getName());
    // None of the expected constants is 0, so a query that wrote nothing would fail the checks.
    GLint minFilter = 0, magFilter = 0, wrapS = 0, wrapT = 0;
    gl::GetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &minFilter);
    gl::GetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &magFilter);
    gl::GetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &wrapS);
    gl::GetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, &wrapT);
    EXPECT_EQ(minFilter, GL_LINEAR);
    EXPECT_EQ(magFilter, GL_LINEAR);
    // The two wrap modes differ, so swapping the axes would show.
    EXPECT_EQ(wrapS, GL_REPEAT);
    EXPECT_EQ(wrapT, GL_CLAMP_TO_EDGE);
    EXPECT_FALSE(cube->getMesh()->isTransparent());
}

// The vertex layout picks the family of programs, skinned or not, and the lights that reach the
// model pick the lit or unlit member of it. The choice is made again for each pass, so the same
// model goes from unlit to lit and back.
TEST_F(ModelNodeTest, ProgramsFollowTheLayoutAndTheLightsOfThePass)
{
    struct Case
    {
        const char* file;
        const char* unlit;
        const char* lit;
    };
    const FrameLight white = light(FrameLight::Kind::DIRECTIONAL, Vec3(1, 1, 1), Vec3(0, 0, -1));
    for (const Case& c :
         {Case{"red-cube.k3b", "Shader3DPositionTexture", "Shader3DPositionNormalTexture"},
          Case{"quad-0.6.k3b", "Shader3DSkinPositionTexture", "Shader3DSkinPositionNormalTexture"}})
    {
        Sprite3D* model = Sprite3D::create(test::modelFixture(c.file));
        ASSERT_NE(model, nullptr);
        EXPECT_EQ(model->getMesh()->getGLProgramState()->getGLProgram(), program(c.unlit))
            << c.file;
        frame({model}, {white}, false);
        // Compiled for the one directional light the pass holds.
        EXPECT_EQ(model->getMesh()->getGLProgramState()->getGLProgram(),
                  GLProgramCache::getInstance()->getGLProgram(c.lit, LightCounts{1, 0, 0}))
            << c.file;
        // The light's flag is 1, and 1 & 0 is 0: the light is still in the pass but no longer
        // reaches the model.
        model->setLightMask(0);
        frame({model}, {white}, false);
        EXPECT_EQ(model->getMesh()->getGLProgramState()->getGLProgram(), program(c.unlit))
            << c.file;
        EXPECT_FALSE(model->isShaderUsingLight());
    }
}

TEST_F(ModelNodeTest, AttachNodesExistOnlyForBones)
{
    Sprite3D* model = Sprite3D::create(test::modelFixture("quad-0.6.k3b"));
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->getAttachNode("no-such-bone"), nullptr);
    // Asking for an unknown bone must not leave an empty child behind.
    EXPECT_EQ(model->getChildrenCount(), 0);
    AttachNode* tip = model->getAttachNode("tip");
    ASSERT_NE(tip, nullptr);
    // A second request returns the existing node, so the child count stays at 1.
    EXPECT_EQ(model->getAttachNode("tip"), tip);
    EXPECT_EQ(model->getChildrenCount(), 1);
    model->removeAttachNode("tip");
    EXPECT_EQ(model->getChildrenCount(), 0);
}

TEST_F(ModelNodeTest, AnAttachNodeOutlivesItsModel)
{
    AttachNode* tip = nullptr;
    // Created before the inner pool, so it belongs to an outer one and survives when the model's
    // pool ends.
    Node* weapon = Node::create();
    {
        AutoreleasePool pool("model");
        Sprite3D* model = Sprite3D::create(test::modelFixture("quad-0.6.k3b"));
        ASSERT_NE(model, nullptr);
        tip = model->getAttachNode("tip");
        // The model holds its attach node as a child. Without this reference the node could go
        // together with the model at the end of the block.
        tip->retain();
        tip->addChild(weapon);
    }
    tip->removeFromParent();
    // bone0 at the origin, bone1 up 1, tip up 0.5 more.
    EXPECT_EQ(weapon->getNodeToWorldTransform().m[13], 1.5f);
    // Visits the attach node by itself, at a time when the model whose bone it followed has been
    // released.
    frame({tip});
    // Gives back the reference taken in the block above.
    tip->release();
}

TEST_F(ModelNodeTest, TheBoundingBoxIsInWorldSpace)
{
    Sprite3D* cube = redCube();
    EXPECT_EQ(cube->getContentSize(), Size(2, 2));
    cube->setPosition3D(Vec3(5, 1, 0));
    // The cube reaches 1 unit to each side of its centre, so at (5, 1) the box runs from (4, 0) to
    // (6, 2).
    const Rect box = cube->getBoundingBox();
    EXPECT_EQ(box.origin, Vec2(4, 0));
    EXPECT_EQ(box.size, Size(2, 2));
    cube->getMesh()->setVisible(false);
    EXPECT_EQ(cube->getAABB().isEmpty(), true) << "a hidden mesh leaves the box";
}

// The model is loaded from a temporary copy that is then deleted, so a second node of that path
// can only come from the cache.
TEST_F(ModelNodeTest, ASecondNodeOfAPathReadsNoFile)
{
    const std::string path = std::filesystem::temp_directory_path() / "kite-model-cache-test.k3b";
    // A copy left behind by an interrupted run is overwritten; without the option copy_file would
    // report an error.
    std::filesystem::copy_file(test::modelFixture("red-cube.k3b"), path,
                               std::filesystem::copy_options::overwrite_existing);
    Sprite3D* first = Sprite3D::create(path);
    ASSERT_NE(first, nullptr);
    std::filesystem::remove(path);
    Sprite3D* second = Sprite3D::create(path);
    ASSERT_NE(second, nullptr);
    // Both nodes point to the same vertex data and the same program state, which shows that the
    // cache shares them and does not hand out copies.
    EXPECT_EQ(second->getMeshVertexDatas().at(0), first->getMeshVertexDatas().at(0));
    EXPECT_EQ(second->getMesh()->getGLProgramState(), first->getMesh()->getGLProgramState());

    // Removing a key that was not loaded must leave the other entries alone. Removing the real one
    // then sends the next create back to the disk.
    Sprite3DCache::getInstance()->removeSprite3DData("never-loaded.k3b");
    EXPECT_NE(Sprite3DCache::getInstance()->getSpriteData(path), nullptr);
    Sprite3DCache::getInstance()->removeSprite3DData(path);
    EXPECT_EQ(Sprite3D::create(path), nullptr) << "the file is read again, and is gone";
    EXPECT_EQ(second->getMeshCount(), 1) << "nodes keep what they were built from";
}

TEST_F(ModelNodeTest, AModelOutOfTheFrustumQueuesNothing)
{
    Sprite3D* cube = redCube();
    cube->setPosition3D(Vec3(1000, 0, 0));
    // The counter is reset once, so the two counts add up: 0 draws while the cube is far away,
    // then 1 in all after it has come back into view.
    GLCallCounter::reset();
    frame({cube});
    EXPECT_EQ(GLCallCounter::get("glDrawElements"), 0u);
    cube->setPosition3D(Vec3(0, 0, 0));
    frame({cube});
    EXPECT_EQ(GLCallCounter::get("glDrawElements"), 1u);
}

// An owner may draw a model with a transform of its own (an attachment, a particle render): the
// model is culled where that draw puts it, not where its node stands.
TEST_F(ModelNodeTest, AModelIsCulledWhereItsDrawPutsIt)
{
    Sprite3D* cube = redCube();
    Mat4 farAway;
    Mat4::createTranslation(1000, 0, 0, &farAway);
    frame({cube});
    EXPECT_EQ(centre(), 0xFF0000FFu) << "at its node's place, in view";
    // Drops the draw of the first frame, which the count below must not include.
    GLCallCounter::reset();
    frame({cube}, {}, true, farAway);
    EXPECT_EQ(GLCallCounter::get("glDrawElements"), 0u) << "drawn far away, out of view";

    // Moves the view to where the cube is drawn. The node itself still stands at the origin, now
    // out of view, so culling by the node's place would leave the centre without red.
    camera->setPosition3D(Vec3(1000, 0, 10));
    camera->lookAt(Vec3(1000, 0, 0));
    frame({cube}, {}, true, farAway);
    EXPECT_EQ(centre(), 0xFF0000FFu) << "drawn far away where the camera looks";
}

TEST_F(ModelNodeTest, ACubeDrawsDepthTested)
{
    Sprite3D* back = redCube();
    frame({back});
    EXPECT_EQ(centre(), 0xFF0000FFu);
    // The corners lie outside the cube and keep the clear colour, opaque black.
    EXPECT_EQ(test::readPixelRGBA(0, 0), 0x000000FFu);
    EXPECT_EQ(test::readPixelRGBA(kWidth - 1, kHeight - 1), 0x000000FFu);

    Sprite3D* front = redCube();
    front->setTexture(solidColour(0, 255, 0));
    // The green cube is nearer to the camera, and a shift of 0.5 still leaves it over the centre
    // because it reaches 1 unit to each side.
    front->setPosition3D(Vec3(0.5f, 0, 3));
    // The two are drawn in both list orders. Without a depth test the later one would win, and one
    // of the two readings would be red.
    frame({front, back});
    const std::uint32_t frontFirst = centre();
    frame({back, front});
    EXPECT_EQ(centre(), 0x00FF00FFu);
    EXPECT_EQ(frontFirst, 0x00FF00FFu);
}

// The lit programs are compiled for the lights that reach the model, kind by kind: each set of
// lights below shades the red cube as its lights add up, and the program holds a slot for each
// light it takes and none for the others. Point and spot lights far in front of the cube, with no
// fall-off, light its face fully.
TEST_F(ModelNodeTest, LightsOfThePassShadeTheModel)
{
    // The direction is the way the light travels: towards -z it meets the cube's front face, which
    // looks along +z.
    const FrameLight facing = light(FrameLight::Kind::DIRECTIONAL, Vec3(1, 1, 1), Vec3(0, 0, -1));
    const FrameLight behind = light(FrameLight::Kind::DIRECTIONAL, Vec3(1, 1, 1), Vec3(0, 0, 1));
    const auto lamp = [](FrameLight::Kind kind, float strength, float z) {
        FrameLight record = light(kind, Vec3(strength, strength, strength), Vec3(0, 0, -1));
        record.position = Vec3(0, 0, z);
        // The centre of the face lies on the spot's axis, where the cosine is 1. That is above the
        // inner cosine of 0.5, so the cone takes nothing away.
        record.innerAngleCos = 0.5f;
        record.outerAngleCos = 0.4f;
        return record;
    };
    // Carries flag 2, unlike the other lights. A mask of 3 lets it through (3 & 2 = 2), while a
    // mask of 1 keeps it out (1 & 2 = 0).
    const FrameLight halfAmbient =
        light(FrameLight::Kind::AMBIENT, Vec3(128 / 255.0f, 128 / 255.0f, 128 / 255.0f), Vec3(), 2);
    struct Case
    {
        const char* what;
        std::vector<FrameLight> lights;
        unsigned int mask;
        int red;
        LightCounts slots;
    };
    // Slots are listed as directional, point, spot. Ambient light takes none, so the half ambient
    // row expects {0, 0, 0} and still a red of 128. Four lights of 0.25 add up to 1, hence 255. In
    // the last row only one of two directional lights fits; had the second been kept instead of
    // the first, the face would be black.
    const Case cases[] = {
        {"facing light", {facing}, 0xFFFFFFFF, 255, {1, 0, 0}},
        {"light from behind", {behind}, 0xFFFFFFFF, 0, {1, 0, 0}},
        {"half ambient", {halfAmbient}, 3, 128, {0, 0, 0}},
        {"no light reaches it",
         {light(FrameLight::Kind::AMBIENT, Vec3(1, 1, 1), Vec3(), 2)},
         1,
         0,
         {0, 0, 0}},
        {"a point light in front",
         {lamp(FrameLight::Kind::POINT, 1, 100)},
         0xFFFFFFFF,
         255,
         {0, 1, 0}},
        {"a spot light in front",
         {lamp(FrameLight::Kind::SPOT, 1, 100)},
         0xFFFFFFFF,
         255,
         {0, 0, 1}},
        {"a quarter from each kind and a quarter ambient",
         {light(FrameLight::Kind::DIRECTIONAL, Vec3(0.25f, 0.25f, 0.25f), Vec3(0, 0, -1)),
          lamp(FrameLight::Kind::POINT, 0.25f, 100), lamp(FrameLight::Kind::SPOT, 0.25f, 100),
          light(FrameLight::Kind::AMBIENT, Vec3(0.25f, 0.25f, 0.25f))},
         0xFFFFFFFF,
         255,
         {1, 1, 1}},
        {"kinds from behind leave the ambient light",
         {behind, lamp(FrameLight::Kind::POINT, 1, -100), halfAmbient},
         0xFFFFFFFF,
         128,
         {1, 1, 0}},
        {"a second light of a kind beyond the configured one is left out",
         {facing, light(FrameLight::Kind::DIRECTIONAL, Vec3(1, 1, 1), Vec3(0, 0, 1))},
         0xFFFFFFFF,
         255,
         {1, 0, 0}},
    };
    for (const Case& c : cases)
    {
        Sprite3D* cube = redCube();
        cube->setLightMask(c.mask);
        frame({cube}, c.lights);
        EXPECT_NEAR(channel(centre(), 24), c.red, 3) << c.what;
        // The cube is pure red, so white light of any strength must leave green at 0.
        EXPECT_EQ(channel(centre(), 16), 0) << c.what;
        const GLProgram* drawn = cube->getMesh()->getGLProgramState()->getGLProgram();
        // The uniform's size is the length of its light array. A program compiled without lights
        // of a kind lacks the uniform, which counts as 0 slots.
        const auto slots = [drawn](const char* name) {
            const Uniform* uniform = drawn->findUserUniform(name);
            return uniform ? uniform->size : 0;
        };
        EXPECT_EQ(slots("u_DirLightSourceColor"), c.slots.directional) << c.what;
        EXPECT_EQ(slots("u_PointLightSourceColor"), c.slots.point) << c.what;
        EXPECT_EQ(slots("u_SpotLightSourceColor"), c.slots.spot) << c.what;
    }
}

// Point and spot lights fade as 1 - (d / range)^2 however far they stand within their range, on
// any precision the fragment stage has: a half float squares lengths only up to 255 units. The red
// cube's front face, at z = 1, faces each light straight on along its axis; a directional light,
// which has no distance, is the control.
TEST_F(ModelNodeTest, PointAndSpotLightsFadeWithDistanceAcrossTheirRange)
{
    constexpr float kRange = 1000;
    constexpr float kStrength = 0.8f;
    const auto lamp = [](FrameLight::Kind kind, float distance) {
        FrameLight record = light(kind, Vec3(kStrength, kStrength, kStrength), Vec3(0, 0, -1));
        // The distance is measured from the front face at z = 1, not from the cube's centre.
        record.position = Vec3(0, 0, 1 + distance);
        record.rangeInverse = 1 / kRange;
        record.innerAngleCos = 0.5f;
        record.outerAngleCos = 0.4f;
        return record;
    };
    Sprite3D* cube = redCube();
    // 250 and 260 lie on either side of the 255 units at which a half float's square overflows.
    for (float distance : {40.0f, 250.0f, 260.0f, 500.0f, 900.0f})
    {
        const float fall = distance / kRange;
        // At distance 500 the fall is 0.5, so red is 255 * 0.8 * (1 - 0.25) = 153. At 900 it is
        // 204 * 0.19, rounded to 39.
        const int faded = static_cast<int>(std::lround(255 * kStrength * (1 - fall * fall)));
        // The directional row expects 255 * 0.8 = 204 at each distance. If it fails as well, the
        // fault is not in the fall-off.
        const struct
        {
            const char* what;
            FrameLight light;
            int red;
        } cases[] = {
            {"point", lamp(FrameLight::Kind::POINT, distance), faded},
            {"spot", lamp(FrameLight::Kind::SPOT, distance), faded},
            {"directional", lamp(FrameLight::Kind::DIRECTIONAL, distance), 204},
        };
        for (const auto& c : cases)
        {
            frame({cube}, {c.light});
            EXPECT_NEAR(channel(centre(), 24), c.red, 2) << c.what << " light at " << distance;
        }
    }
}

// A model whose material is a colour only draws in that colour, lit as a textured one is and
// depth-tested: an OBJ whose library gives a "Kd" and no picture, and binary and JSON models whose
// material holds no texture. The colour is light blue (0.2, 0.6, 1).
TEST_F(ModelNodeTest, AModelWithOnlyAMaterialColourDrawsInThatColour)
{
    const FrameLight facing = light(FrameLight::Kind::DIRECTIONAL, Vec3(1, 1, 1), Vec3(0, 0, -1));
    const FrameLight halfAmbient = light(FrameLight::Kind::AMBIENT, Vec3(0.5f, 0.5f, 0.5f), Vec3());
    for (const char* file : {"color-cube.obj", "color-cube.k3b", "color-cube.k3t"})
    {
        SCOPED_TRACE(file);
        Sprite3D* cube = Sprite3D::create(test::modelFixture(file));
        ASSERT_NE(cube, nullptr);
        EXPECT_TRUE(cube->getMesh()->isColorOnly());
        // One pass has no lights and one has full light straight on. Both must give the plain
        // colour: 0.2, 0.6 and 1 times 255 are 51, 153 and 255.
        for (const auto& lit : {std::vector<FrameLight>{}, std::vector<FrameLight>{facing}})
        {
            frame({cube}, lit);
            EXPECT_NEAR(channel(centre(), 24), 51, 3);
            EXPECT_NEAR(channel(centre(), 16), 153, 3);
            EXPECT_NEAR(channel(centre(), 8), 255, 3);
        }
        frame({cube}, {halfAmbient});
        EXPECT_NEAR(channel(centre(), 8), 128, 3) << "lit by the ambient light alone";
        // GL gives -1 for a name that is not an active uniform, so the program must not sample a
        // texture at all.
        EXPECT_EQ(cube->getMesh()->getGLProgramState()->getGLProgram()->getUniformLocationForName(
                      "KT_Texture0"),
                  -1)
            << "its program reads no texture";
        EXPECT_TRUE(cube->getMesh()->getMeshCommand().isDepthTestEnabled());

        // A picture set afterwards replaces the colour's white stand-in, and the colour tints it.
        cube->setTexture(solidColour(255, 255, 255));
        EXPECT_FALSE(cube->getMesh()->isColorOnly());
        frame({cube});
        EXPECT_NEAR(channel(centre(), 16), 153, 3);
    }
}

// Light cannot shade a model without normals: it draws its own colour whatever lights the pass
// holds, of any kind, alone or together, reaching it from in front or from behind. A red
// colour-only OBJ, an OBJ showing a red picture and a positions-only model tinted by its node.
TEST_F(ModelNodeTest, AModelWithoutNormalsKeepsItsColourUnderEveryLight)
{
    // Fills in position and cone for each kind, so that one helper serves them all.
    const auto lamp = [](FrameLight::Kind kind, Vec3 direction, float z) {
        FrameLight record = light(kind, Vec3(1, 1, 1), direction);
        record.position = Vec3(0, 0, z);
        record.innerAngleCos = 0.5f;
        record.outerAngleCos = 0.4f;
        return record;
    };
    const FrameLight ambient = light(FrameLight::Kind::AMBIENT, Vec3(0.5f, 0.5f, 0.5f));
    const FrameLight facing = lamp(FrameLight::Kind::DIRECTIONAL, Vec3(0, 0, -1), 0);
    const FrameLight behind = lamp(FrameLight::Kind::DIRECTIONAL, Vec3(0, 0, 1), 0);
    const FrameLight point = lamp(FrameLight::Kind::POINT, Vec3(), 100);
    const FrameLight spot = lamp(FrameLight::Kind::SPOT, Vec3(0, 0, -1), 100);
    const struct
    {
        const char* what;
        std::vector<FrameLight> lights;
    } passes[] = {
        {"ambient", {ambient}},
        {"directional", {facing}},
        {"directional from behind", {behind}},
        {"point", {point}},
        {"spot", {spot}},
        {"ambient and directional", {ambient, facing}},
        {"every kind", {ambient, behind, point, spot}},
    };
    const struct
    {
        const char* file;
        Color3B tint;
        // The expected pixel, or 0 where the exact value is not fixed because it comes from a
        // picture; such a model is only required to look clearly red.
        std::uint32_t colour;
    } models[] = {
        {"flat-color-cube.obj", Color3B::WHITE, 0xE61A1AFFu},
        {"flat-textured-cube.obj", Color3B::WHITE, 0},
        {"positions-cube.k3t", Color3B(40, 200, 90), 0x28C85AFFu},
    };
    for (const auto& model : models)
    {
        SCOPED_TRACE(model.file);
        Sprite3D* cube = Sprite3D::create(test::modelFixture(model.file));
        ASSERT_NE(cube, nullptr);
        // The node's tint comes through unchanged on the positions-only model: 40, 200 and 90 are
        // 0x28, 0xC8 and 0x5A.
        cube->setColor(model.tint);
        frame({cube});
        // The reading without lights is the reference for the passes below, so it must be taken
        // first. They are compared with it exactly, without a tolerance.
        const std::uint32_t unlit = centre();
        if (model.colour)
            EXPECT_EQ(unlit, model.colour) << "without lights";
        else
            EXPECT_GT(channel(unlit, 24), 200) << "the red picture, without lights";
        for (const auto& pass : passes)
        {
            frame({cube}, pass.lights);
            EXPECT_EQ(centre(), unlit) << pass.what;
        }
    }
}

TEST_F(ModelNodeTest, HalfOpacityBlendsWithTheClearColour)
{
    Sprite3D* cube = redCube();
    cube->setOpacity(128);
    frame({cube});
    // Red at 128/255 over the black clear colour gives about 128.
    EXPECT_NEAR(channel(centre(), 24), 128, 3);
}

TEST_F(ModelNodeTest, AModelOnABoneMovesWithIt)
{
    Sprite3D* model = Sprite3D::create(test::modelFixture("quad-0.6.k3b"));
    ASSERT_NE(model, nullptr);
    Sprite3D* cube = redCube();
    cube->setScale(0.25f);
    // The cube becomes a child of the bone's attach node, so it follows the bone while its own
    // position stays at zero.
    model->getAttachNode("bone1")->addChild(cube);
    frame({model}, {}, false);
    EXPECT_NEAR(cube->getNodeToWorldTransform().m[13], 1.0f, 1e-5);
    // A quarter turn about z. It takes bone1's offset (0, 1) from bone0 to (-1, 0), and the shift
    // of 2 then lifts it.
    const float turn[4] = {0, 0, 0.70710678f, 0.70710678f};
    const float shift[3] = {0, 2, 0};
    model->getSkeleton()->getBoneByName("bone0")->setAnimationValue(shift, turn, nullptr);
    frame({model}, {}, false);
    // bone0 turned a quarter about z and lifted by 2: bone1 sits at (-1, 2).
    EXPECT_NEAR(cube->getNodeToWorldTransform().m[12], -1.0f, 1e-5);
    EXPECT_NEAR(cube->getNodeToWorldTransform().m[13], 2.0f, 1e-5);
    EXPECT_EQ(cube->getPosition3D(), Vec3(0, 0, 0)) << "the hung model itself is unchanged";
}

TEST_F(ModelNodeTest, BillboardsTurnToTheCamera)
{
    Texture2D* texture = solidColour(255, 255, 255);
    ProbedBillBoard* board = ProbedBillBoard::make(texture, BillBoard::Mode::VIEW_POINT_ORIENTED);
    // An order other than 0, so that the check below shows the billboard being queued at 0 in
    // spite of it.
    board->setGlobalZOrder(7);

    // Facing the camera's position: the board's z axis points at the camera wherever it stands.
    for (const Vec3& eye : {Vec3(0, 0, 10), Vec3(10, 0, 0), Vec3(-7.07f, 0, 7.07f)})
    {
        placeCamera(eye);
        frame({board}, {}, false);
        Vec3 zAxis(board->modelView().m[8], board->modelView().m[9], board->modelView().m[10]);
        // The board stands at the origin, so the camera's position, brought to length 1, is the
        // direction to it. Two unit vectors have a dot product of 1 only when they point the same
        // way.
        Vec3 toEye = eye;
        toEye.normalize();
        EXPECT_NEAR(zAxis.dot(toEye), 1.0f, 1e-4) << eye.x;
        EXPECT_EQ(board->command().getGlobalOrder(), 0.0f);
        EXPECT_TRUE(board->command().isTransparent());
        EXPECT_TRUE(board->command().is3D());
    }

    // Parallel to the view plane of a camera looking along -z: the axes stay the camera's.
    placeCamera(Vec3(0, 0, 10));
    board->setMode(BillBoard::Mode::VIEW_PLANE_ORIENTED);
    board->setPosition3D(Vec3(3, 2, 0));
    board->setScaleX(2);
    // This turn must not show in the result: the axes come from the camera, and only the x scale
    // of 2 is taken over from the node.
    board->setRotation3D(Vec3(40, 10, 30));
    frame({board}, {}, false);
    const Mat4& m = board->modelView();
    EXPECT_NEAR(m.m[0], 2.0f, 1e-5) << "the x scale stays";
    EXPECT_NEAR(m.m[1], 0.0f, 1e-5);
    EXPECT_NEAR(m.m[5], 1.0f, 1e-5);
    EXPECT_NEAR(m.m[10], 1.0f, 1e-5);

    // Standing on the camera: it takes the camera's z axis.
    board->setMode(BillBoard::Mode::VIEW_POINT_ORIENTED);
    board->setRotation3D(Vec3());
    board->setScaleX(1);
    board->setAnchorPoint(Vec2(0, 0));
    // The board is now at the camera's own position. The vector between them has no length and
    // cannot give a direction, so another source is needed.
    board->setPosition3D(Vec3(0, 0, 10));
    frame({board}, {}, false);
    EXPECT_NEAR(board->modelView().m[10], -1.0f, 1e-5) << "the direction is the camera's z axis";
}

TEST_F(ModelNodeTest, AttachNodeChildrenAreRetransformedOnEveryVisit)
{
    Sprite3D* model = Sprite3D::create(test::modelFixture("quad-0.6.k3b"));
    ASSERT_NE(model, nullptr);
    Node* child = Node::create();
    model->getAttachNode("bone1")->addChild(child);
    // The first frame settles the transforms, so that the bone is the only thing to change
    // afterwards.
    frame({model}, {}, false);
    const float turn[4] = {0, 0, 0.70710678f, 0.70710678f};
    model->getSkeleton()->getBoneByName("bone0")->setAnimationValue(nullptr, turn, nullptr);
    // Nothing of the tree changed but the bone; the next visit still moves the child.
    pushPass({});
    // Visits the model once more without drawing: the queued commands are thrown away, and
    // popFrameState matches the pushPass above.
    model->visit(renderer.get(), Mat4(), 0);
    renderer->clean();
    renderer->popFrameState();
    frame({model}, {}, false);
    EXPECT_NEAR(child->getNodeToWorldTransform().m[12], -1.0f, 1e-5);
}

// ---- the cache and background loading ----------------------------------------------------------

class ModelLoadTest : public ModelNodeTest
{
protected:
    // The base set-up has to come first because the test hands its scheduler to the task pool.
    // Ticking that scheduler is what delivers finished loads.
    void SetUp() override
    {
        ModelNodeTest::SetUp();
        AsyncTaskPool::installScheduler(scheduler);
    }

    // Counts the calls instead of noting that one came, so a callback that runs twice is caught.
    struct Result
    {
        int calls = 0;
        Sprite3D* node = nullptr;
    };

    // The callback captures nothing and finds its Result through param, which must therefore
    // outlive the load. It retains the node so that the test can look at it later; releaseAll or
    // the test gives that reference back.
    static Sprite3D::AsyncCallback recorder()
    {
        return [](Sprite3D* node, void* param) {
            auto* result = static_cast<Result*>(param);
            ++result->calls;
            result->node = node;
            node->retain();
        };
    }

    // Ticks the scheduler until each result has been called back by the loader's worker, then
    // once more.
    void pumpUntil(const std::vector<Result*>& results)
    {
        // The condition is tried again after each tick. Both are needed: a worker thread does the
        // loading, but the callbacks run inside update on this thread.
        EXPECT_TRUE(test::waitUntil(
            [&] {
                return std::all_of(results.begin(), results.end(),
                                   [](const Result* r) { return r->calls > 0; });
            },
            [this] { scheduler->update(1.0f / 60); }));
        // Gives a wrongly repeated callback a chance to run before the counts are checked.
        scheduler->update(1.0f / 60);
    }

    // Entries whose callback did not run hold no node and are skipped.
    void releaseAll(std::initializer_list<Result*> results)
    {
        for (Result* r : results)
            if (r->node)
                r->node->release();
    }
};

TEST_F(ModelLoadTest, CachedModelsCallBackAtOnceAndOthersLater)
{
    const std::string path = test::modelFixture("red-cube.k3b");
    Result first, second;
    Sprite3D::createAsync(path, recorder(), &first);
    Sprite3D::createAsync(path, recorder(), &second);
    // Nothing has ticked the scheduler yet, so no result can have arrived, however fast the worker
    // was.
    EXPECT_EQ(first.calls, 0);
    pumpUntil({&first, &second});
    // Stops here if a call is missing, since the lines below use the nodes.
    ASSERT_EQ(first.calls, 1);
    ASSERT_EQ(second.calls, 1);
    EXPECT_EQ(first.node->getMeshCount(), 1);
    EXPECT_EQ(second.node->getMeshCount(), 1);
    // Both read the file; the first to finish filled the cache, the second kept its own data.
    EXPECT_EQ(Sprite3DCache::getInstance()->getSpriteData(path)->meshVertexDatas.at(0),
              first.node->getMeshVertexDatas().at(0));
    // Different pointers show that the second load kept its own vertex data, although the cache
    // already held the first one's.
    EXPECT_NE(second.node->getMeshVertexDatas().at(0), first.node->getMeshVertexDatas().at(0));

    Result cached;
    // The path is cached by now, so the callback runs inside this call and no ticking is needed.
    Sprite3D::createAsync(path, recorder(), &cached);
    EXPECT_EQ(cached.calls, 1) << "before createAsync returns";
    releaseAll({&first, &second, &cached});
}

TEST_F(ModelLoadTest, FailedAndDroppedLoadsCallBackOnceWithAnEmptyNode)
{
    Result missing;
    Sprite3D::createAsync(test::modelFixture("none.k3b"), recorder(), &missing);
    pumpUntil({&missing});
    EXPECT_EQ(missing.calls, 1);
    // A failed load still delivers a node, one without meshes. The callback can therefore use its
    // node without a null check.
    EXPECT_EQ(missing.node->getMeshCount(), 0);

    // Queue enough loads that some are still waiting when the queue is cleared or the pool goes.
    for (auto drop :
         {+[] { AsyncTaskPool::getInstance()->stopTasks(AsyncTaskPool::TaskType::TASK_IO); },
          +[] { AsyncTaskPool::destoryInstance(); }})
    {
        // The vector has its full size from the start. It must not grow, because the loads and the
        // list below keep pointers to its elements.
        std::vector<Result> results(8);
        std::vector<Result*> each;
        for (Result& r : results)
        {
            Sprite3D::createAsync(test::modelFixture("model-tree.k3b"), recorder(), &r);
            each.push_back(&r);
        }
        // The plus signs turn the two lambdas, which have different types, into plain function
        // pointers of one type that a braced list can hold.
        drop();
        // The load running when they were dropped finishes; then frames enough for any second
        // call to come.
        pumpUntil(each);
        // Ten more ticks let a load that was both dropped and finished show itself as a second
        // call.
        for (int i = 0; i < 10; ++i)
            scheduler->update(1.0f / 60);
        for (Result& r : results)
        {
            EXPECT_EQ(r.calls, 1);
            if (r.node)
                r.node->release();
        }
        // Empties the cache for the next round. With the model still cached, its loads would be
        // answered at once and nothing would wait in the queue.
        Sprite3DCache::getInstance()->removeAllSprite3DData();
    }
    releaseAll({&missing});
}

// The cache uses the path as it was written for its key. Both spellings name the same file, yet
// each load adds an entry of its own.
TEST_F(ModelLoadTest, PathFormsAreSeparateKeysAndTheCacheCanBeDropped)
{
    const std::string folder = test::modelFixture("");
    ASSERT_NE(Sprite3D::create(folder + "red-cube.k3b"), nullptr);
    ASSERT_NE(Sprite3D::create(folder + "./red-cube.k3b"), nullptr);
    EXPECT_NE(Sprite3DCache::getInstance()->getSpriteData(folder + "red-cube.k3b"), nullptr);
    EXPECT_NE(Sprite3DCache::getInstance()->getSpriteData(folder + "./red-cube.k3b"), nullptr);
    // The next getInstance call starts a new cache, so an entry found before must be gone.
    Sprite3DCache::destroyInstance();
    EXPECT_EQ(Sprite3DCache::getInstance()->getSpriteData(folder + "red-cube.k3b"), nullptr);
}

} // namespace
} // namespace kite
