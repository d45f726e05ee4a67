// Mesh commands draw from buffers their owner keeps, batch by material id, carry their own cull and
// depth settings, and light meshes from the lights of the pass they are drawn in.
#include "kite/3d/MeshData.h"
#include "kite/3d/MeshVertexData.h"
#include "kite/platform/GLCallCounter.h"
#include "kite/render/Configuration.h"
#include "kite/render/FrameLight.h"
#include "kite/render/GLProgram.h"
#include "kite/render/GLProgramCache.h"
#include "kite/render/GLProgramState.h"
#include "kite/render/GLStateCache.h"
#include "kite/render/IndexBuffer.h"
#include "kite/render/MeshCommand.h"
#include "kite/render/Texture2D.h"
#include "kite/render/VertexBuffer.h"
#include "tests/3d/MeshRecordFixtures.h"
#include "tests/support/SceneWithoutDirector.h"

#include <gtest/gtest.h>
#include <xxhash.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace kite {
namespace {

enum class Layout
{
    POSITION_TEXTURE,
    POSITION_NORMAL_TEXTURE,
    SKIN_POSITION_TEXTURE,
};

const char* programFor(Layout layout)
{
    switch (layout)
    {
    case Layout::POSITION_TEXTURE:
        return "Shader3DPositionTexture";
    case Layout::POSITION_NORMAL_TEXTURE:
        return "Shader3DPositionNormalTexture";
    case Layout::SKIN_POSITION_TEXTURE:
        return "Shader3DSkinPositionTexture";
    }
    return "";
}

// A quad of side `side` centred on (x, 0, z), counter-clockwise seen from +z (or from -z when it
// faces away), with normals towards its front; in skinned form every vertex follows bone 0 fully.
MeshVertexData* quad(Layout layout, float z = 0, bool facingAway = false, float side = 1,
                     float x = 0)
{
    MeshData mesh;
    mesh.attributes.push_back(test::floatAttribute(GLProgram::VERTEX_ATTRIB_POSITION, 3));
    if (layout == Layout::POSITION_NORMAL_TEXTURE)
        mesh.attributes.push_back(test::floatAttribute(GLProgram::VERTEX_ATTRIB_NORMAL, 3));
    mesh.attributes.push_back(test::floatAttribute(GLProgram::VERTEX_ATTRIB_TEX_COORD, 2));
    if (layout == Layout::SKIN_POSITION_TEXTURE)
    {
        mesh.attributes.push_back(test::floatAttribute(GLProgram::VERTEX_ATTRIB_BLEND_WEIGHT, 4));
        mesh.attributes.push_back(test::floatAttribute(GLProgram::VERTEX_ATTRIB_BLEND_INDEX, 4));
    }
    const float h = side / 2;
    const float corners[4][2] = {{-h, -h}, {h, -h}, {h, h}, {-h, h}};
    for (const auto& corner : corners)
    {
        mesh.vertices.insert(mesh.vertices.end(), {x + corner[0], corner[1], z});
        if (layout == Layout::POSITION_NORMAL_TEXTURE)
            mesh.vertices.insert(mesh.vertices.end(), {0, 0, facingAway ? -1.0f : 1.0f});
        mesh.vertices.insert(mesh.vertices.end(),
                             {corner[0] / side + 0.5f, corner[1] / side + 0.5f});
        if (layout == Layout::SKIN_POSITION_TEXTURE)
            mesh.vertices.insert(mesh.vertices.end(), {1, 0, 0, 0, 0, 0, 0, 0});
    }
    mesh.subMeshIndices = {facingAway ? MeshData::IndexArray{0, 2, 1, 0, 3, 2}
                                      : MeshData::IndexArray{0, 1, 2, 0, 2, 3}};
    return MeshVertexData::create(mesh);
}

// A program state whose attributes read the vertex data's buffer at the record's offsets; only the
// attributes the program has are given.
GLProgramState* stateFor(Layout layout, MeshVertexData* data)
{
    GLProgram* program = GLProgramCache::getInstance()->getGLProgram(programFor(layout));
    EXPECT_NE(program, nullptr);
    GLProgramState* state = GLProgramState::create(program);
    std::size_t offset = 0;
    for (ssize_t i = 0; i < data->getMeshVertexAttribCount(); ++i)
    {
        const MeshVertexAttrib& attrib = data->getMeshVertexAttrib(i);
        const char* name = GLProgram::ATTRIBUTE_NAMES[attrib.vertexAttrib];
        if (gl::GetAttribLocation(program->getProgram(), name) >= 0)
            state->setVertexAttribBufferOffset(name, attrib.size, GL_FLOAT, GL_FALSE,
                                               data->getSizePerVertex(), offset);
        offset += static_cast<std::size_t>(attrib.attribSizeBytes);
    }
    return state;
}

Texture2D* solidTexture(unsigned char r, unsigned char g, unsigned char b)
{
    std::vector<unsigned char> pixels;
    for (int i = 0; i < 4; ++i)
        pixels.insert(pixels.end(), {r, g, b, 255});
    auto* texture = new Texture2D();
    EXPECT_TRUE(texture->initWithData(pixels.data(), ssize_t(pixels.size()), PixelFormat::RGBA8888,
                                      2, 2, Size(2, 2)));
    texture->autorelease();
    return texture;
}

FrameLight light(FrameLight::Kind kind, Vec3 color = Vec3(1, 1, 1))
{
    FrameLight record;
    record.kind = kind;
    record.color = color;
    return record;
}

FrameLight directionalLight(Vec3 direction)
{
    FrameLight record = light(FrameLight::Kind::DIRECTIONAL);
    record.direction = direction;
    return record;
}

int red(std::uint32_t rgba)
{
    return static_cast<int>(rgba >> 24);
}

int green(std::uint32_t rgba)
{
    return static_cast<int>((rgba >> 16) & 0xFF);
}

// One mesh to draw: its buffers, program state and command, as a mesh would hold them.
struct DrawnMesh
{
    MeshVertexData* data = nullptr;
    GLProgramState* state = nullptr;
    Texture2D* texture = nullptr;
    MeshCommand command;

    void init(Layout layout, MeshVertexData* vertexData, Texture2D* withTexture)
    {
        data = vertexData;
        state = stateFor(layout, data);
        texture = withTexture;
        command.setCullFaceEnabled(true);
        command.setDepthTestEnabled(true);
        command.setTransparent(false);
        prepare();
    }

    // What a mesh does each frame: the command re-initialised with the current draw inputs.
    void prepare()
    {
        MeshIndexData* sub = data->getMeshIndexDataByIndex(0);
        command.genMaterialID(texture->getName(), state, data->getVertexBuffer()->getVBO(),
                              sub->getIndexBuffer()->getVBO(), BlendFunc::ALPHA_NON_PREMULTIPLIED);
        command.init(0, texture->getName(), state, BlendFunc::ALPHA_NON_PREMULTIPLIED,
                     data->getVertexBuffer()->getVBO(), sub->getIndexBuffer()->getVBO(),
                     GL_TRIANGLES, GL_UNSIGNED_SHORT, sub->getIndexBuffer()->getIndexNumber(),
                     Mat4(), RenderCommand::FLAGS_RENDER_AS_3D);
    }
};

// Every case runs with vertex array objects and again with them forced off.
class MeshCommandTest : public test::SceneWithoutDirector,
                        public ::testing::WithParamInterface<bool>
{
protected:
    void SetUp() override
    {
        Configuration::setVertexArrayObjectsDisabled(!GetParam());
        test::SceneWithoutDirector::SetUp();
        Configuration::getInstance()->gatherGPUInfo();
        ASSERT_EQ(Configuration::getInstance()->supportsShareableVAO(), GetParam());
        white = solidTexture(255, 255, 255);
    }

    void TearDown() override
    {
        test::SceneWithoutDirector::TearDown();
        Configuration::setVertexArrayObjectsDisabled(false);
        Configuration::getInstance()->gatherGPUInfo();
    }

    // Black, and the depth buffer cleared whatever depth mask an earlier test left.
    void clearFrame()
    {
        gl::DepthMask(GL_TRUE);
        clearToBlack();
    }

    // The camera's pass: perspective, at (0, 0, 10) looking at the origin, with the given lights.
    void pushCameraPass(const std::vector<FrameLight>& passLights)
    {
        lights = passLights;
        FrameState pass = renderer->getFrameState();
        Mat4::createLookAt(Vec3(0, 0, 10), Vec3(0, 0, 0), Vec3(0, 1, 0), &pass.view);
        Mat4 projection;
        Mat4::createPerspective(60, float(kWidth) / kHeight, 1, 100, &projection);
        Mat4::multiply(projection, pass.view, &pass.viewProjection);
        pass.lights = lights.data();
        pass.lightCount = lights.size();
        renderer->pushFrameState(pass);
    }

    // Draws the meshes through the render queue in the camera's pass.
    void render(std::initializer_list<DrawnMesh*> meshes,
                const std::vector<FrameLight>& passLights = {})
    {
        pushCameraPass(passLights);
        for (DrawnMesh* mesh : meshes)
            renderer->addCommand(&mesh->command);
        renderer->render();
        renderer->popFrameState();
    }

    // Draws one mesh as the opener of its own batch, outside the render queue.
    void drawAlone(DrawnMesh& mesh)
    {
        mesh.command.preBatchDraw(renderer.get());
        mesh.command.batchDraw(renderer.get());
        mesh.command.postBatchDraw();
    }

    std::uint32_t centre() { return test::readPixelRGBA(kWidth / 2, kHeight / 2); }

    std::vector<float> uniform(GLProgramState* state, const char* name, int count)
    {
        std::vector<float> values(static_cast<size_t>(count));
        const GLuint program = state->getGLProgram()->getProgram();
        gl::GetUniformfv(program, gl::GetUniformLocation(program, name), values.data());
        return values;
    }

    Texture2D* white = nullptr;
    std::vector<FrameLight> lights;
};

TEST_P(MeshCommandTest, OneMaterialBatchesIntoOneSetUp)
{
    DrawnMesh first, second;
    first.init(Layout::POSITION_TEXTURE, quad(Layout::POSITION_TEXTURE), white);
    second.init(Layout::POSITION_TEXTURE, first.data, white);
    second.state = first.state;
    second.prepare();
    ASSERT_EQ(first.command.getMaterialID(), second.command.getMaterialID());

    clearFrame();
    render({&first, &second}); // builds the vertex array object
    first.prepare();
    second.prepare();
    GLStateCache::invalidateStateCache();
    GLCallCounter::reset();
    renderer->clearDrawStats();
    render({&first, &second});

    EXPECT_EQ(GLCallCounter::get("glDrawElements"), 2u);
    EXPECT_EQ(GLCallCounter::get("glBindTexture"), 1u);
    if (GetParam())
    {
        EXPECT_EQ(GLCallCounter::get("glBindVertexArrayOES"), 2u) << "bound once, unbound once";
        EXPECT_EQ(GLCallCounter::get("glGenVertexArraysOES"), 0u) << "built once";
    }
    else
    {
        EXPECT_EQ(GLCallCounter::get("glBindVertexArrayOES"), 0u);
        EXPECT_EQ(GLCallCounter::get("glBindBuffer"), 4u) << "one set of binds and unbinds";
    }
    EXPECT_EQ(renderer->getDrawnBatches(), 2);
    EXPECT_EQ(renderer->getDrawnVertices(), 12);
    EXPECT_EQ(centre(), 0xFFFFFFFFu);
}

TEST_P(MeshCommandTest, MaterialIdsAndTransparency)
{
    DrawnMesh mesh;
    mesh.init(Layout::POSITION_TEXTURE, quad(Layout::POSITION_TEXTURE), white);

    // The id is the 32-bit hash of texture, state pointer, buffers and blend, little-endian.
    unsigned char key[28];
    const std::uint32_t texture = white->getName();
    const std::uint64_t state = reinterpret_cast<std::uintptr_t>(mesh.state);
    const std::uint32_t rest[4] = {
        mesh.data->getVertexBuffer()->getVBO(),
        mesh.data->getMeshIndexDataByIndex(0)->getIndexBuffer()->getVBO(),
        BlendFunc::ALPHA_NON_PREMULTIPLIED.src, BlendFunc::ALPHA_NON_PREMULTIPLIED.dst};
    std::memcpy(key, &texture, 4);
    std::memcpy(key + 4, &state, 8);
    std::memcpy(key + 12, rest, 16);
    EXPECT_EQ(mesh.command.getMaterialID(), XXH32(key, sizeof(key), 0));

    // Two states of one program are two materials, each opening its own batch.
    DrawnMesh other;
    other.init(Layout::POSITION_TEXTURE, mesh.data, white);
    ASSERT_EQ(other.state->getGLProgram(), mesh.state->getGLProgram());
    EXPECT_NE(other.command.getMaterialID(), mesh.command.getMaterialID());
    render({&mesh, &other}); // builds their vertex array objects
    mesh.prepare();
    other.prepare();
    GLCallCounter::reset();
    render({&mesh, &other});
    if (GetParam())
        EXPECT_EQ(GLCallCounter::get("glBindVertexArrayOES"), 4u);
    else
        EXPECT_EQ(GLCallCounter::get("glBindBuffer"), 8u);

    MeshCommand command;
    command.setTransparent(true);
    EXPECT_FALSE(command.isDepthWriteEnabled());
    EXPECT_TRUE(command.isSkipBatching());
    command.setTransparent(false);
    EXPECT_TRUE(command.isDepthWriteEnabled());
    MeshCommand forced;
    forced.setDepthWriteEnabled(true);
    forced.setTransparent(true);
    EXPECT_TRUE(forced.isDepthWriteEnabled()) << "an explicit depth write survives transparency";
}

TEST_P(MeshCommandTest, ATransparentCommandDrawsAloneAfterThePendingBatch)
{
    DrawnMesh opaque, glass;
    opaque.init(Layout::POSITION_TEXTURE, quad(Layout::POSITION_TEXTURE, -1, false, 4),
                solidTexture(255, 0, 0));
    glass.init(Layout::POSITION_TEXTURE, quad(Layout::POSITION_TEXTURE, 1),
               solidTexture(0, 255, 0));
    glass.command.setTransparent(true);
    glass.prepare();
    clearFrame();
    GLCallCounter::reset();
    render({&glass, &opaque});
    EXPECT_EQ(GLCallCounter::get("glDrawElements"), 2u);
    EXPECT_EQ(centre(), 0x00FF00FFu) << "the transparent quad in front";
    EXPECT_EQ(test::readPixelRGBA(kWidth / 2 - 5, kHeight / 2), 0xFF0000FFu)
        << "the opaque quad around it";
}

TEST_P(MeshCommandTest, StateAlreadyInPlaceIsNotSetAgain)
{
    DrawnMesh mesh;
    mesh.init(Layout::POSITION_TEXTURE, quad(Layout::POSITION_TEXTURE), white);
    pushCameraPass({});
    gl::Enable(GL_CULL_FACE);
    gl::CullFace(GL_BACK);
    gl::Enable(GL_DEPTH_TEST);
    gl::DepthMask(GL_TRUE);
    // The blend the command wants is in place too (the state cache enables blending with it).
    GLStateCache::blendFunc(BlendFunc::ALPHA_NON_PREMULTIPLIED.src,
                            BlendFunc::ALPHA_NON_PREMULTIPLIED.dst);
    GLCallCounter::reset();
    drawAlone(mesh);
    for (const char* call : {"glEnable", "glDisable", "glCullFace", "glDepthMask"})
        EXPECT_EQ(GLCallCounter::get(call), 0u) << call;

    // Other state is set for the draw and taken back after it.
    gl::Disable(GL_CULL_FACE);
    gl::Disable(GL_DEPTH_TEST);
    gl::DepthMask(GL_FALSE);
    drawAlone(mesh);
    GLboolean mask = GL_TRUE;
    gl::GetBooleanv(GL_DEPTH_WRITEMASK, &mask);
    EXPECT_FALSE(gl::IsEnabled(GL_CULL_FACE));
    EXPECT_FALSE(gl::IsEnabled(GL_DEPTH_TEST));
    EXPECT_EQ(mask, GL_FALSE);
    renderer->popFrameState();
    gl::DepthMask(GL_TRUE);
}

TEST_P(MeshCommandTest, LightUniformsFollowThePassLights)
{
    DrawnMesh lit, flat;
    lit.init(Layout::POSITION_NORMAL_TEXTURE, quad(Layout::POSITION_NORMAL_TEXTURE), white);
    flat.init(Layout::POSITION_TEXTURE, quad(Layout::POSITION_TEXTURE), white);
    const Vec4 display(0.5f, 0.25f, 1, 0.75f);
    lit.command.setDisplayColor(display);
    flat.command.setDisplayColor(display);

    // No lights: nothing about lights is sent, and the colour is the display colour.
    GLCallCounter::reset();
    render({&flat});
    EXPECT_EQ(GLCallCounter::get("glUniform3fv") + GLCallCounter::get("glUniform1fv"), 0u);
    EXPECT_EQ(uniform(flat.state, "u_color", 4), (std::vector<float>{0.5f, 0.25f, 1, 0.75f}));

    // Without normals, a directional light alone leaves the mesh black at its own alpha.
    render({&flat}, {directionalLight(Vec3(0, 0, -1))});
    EXPECT_EQ(uniform(flat.state, "u_color", 4), (std::vector<float>{0, 0, 0, 0.75f}));
    // A mask that misses every light leaves it in the dark too; a mask of 0 takes no part in
    // lighting and draws it as in a scene without lights.
    const struct
    {
        std::uint32_t mask;
        std::vector<float> color;
    } masks[] = {{2, {0, 0, 0, 0.75f}}, {0, {0.5f, 0.25f, 1, 0.75f}}, {2, {0, 0, 0, 0.75f}}};
    for (const auto& row : masks)
    {
        flat.command.setLightMask(row.mask);
        render({&flat}, {directionalLight(Vec3(0, 0, -1))});
        EXPECT_EQ(uniform(flat.state, "u_color", 4), row.color) << "mask " << row.mask;
    }

    // One directional slot and two directional lights: the first in scene order is sent. A disabled
    // light and one whose flag misses the mask do not count.
    ASSERT_EQ(Configuration::getInstance()->getMaxDirLightsInShader(), 1);
    FrameLight off = light(FrameLight::Kind::AMBIENT);
    off.enabled = false;
    FrameLight otherFlag = light(FrameLight::Kind::AMBIENT);
    otherFlag.flag = 2;
    lit.command.setLightMask(1);
    render({&lit},
           {off, directionalLight(Vec3(0, 0, -1)), otherFlag, directionalLight(Vec3(1, 0, 0))});
    EXPECT_EQ(uniform(lit.state, "u_DirLightSourceDirection", 3), (std::vector<float>{0, 0, -1}));
    EXPECT_EQ(uniform(lit.state, "u_AmbientLightSourceColor", 3), (std::vector<float>{0, 0, 0}));
}

// The light uniforms go by name every draw; the program remembers their locations, so only the
// first draw asks GL for them.
TEST_P(MeshCommandTest, LightLocationsAreLookedUpOnlyOnTheFirstDraw)
{
    DrawnMesh lit;
    lit.init(Layout::POSITION_NORMAL_TEXTURE, quad(Layout::POSITION_NORMAL_TEXTURE), white);
    render({&lit}, {directionalLight(Vec3(0, 0, -1)), light(FrameLight::Kind::AMBIENT)});
    GLCallCounter::reset();
    render({&lit},
           {directionalLight(Vec3(1, 0, 0)), light(FrameLight::Kind::AMBIENT, Vec3(0.5f, 0, 0))});
    EXPECT_EQ(GLCallCounter::get("glGetUniformLocation"), 0u);
    EXPECT_EQ(uniform(lit.state, "u_DirLightSourceDirection", 3), (std::vector<float>{1, 0, 0}));
    EXPECT_EQ(uniform(lit.state, "u_AmbientLightSourceColor", 3), (std::vector<float>{0.5f, 0, 0}));
}

TEST_P(MeshCommandTest, LitQuadCentresMatchTheLightingFormulas)
{
    // Without any light the unlit program draws the white texture as it is.
    DrawnMesh unlit;
    unlit.init(Layout::POSITION_TEXTURE, quad(Layout::POSITION_TEXTURE), white);
    clearFrame();
    render({&unlit});
    EXPECT_EQ(centre(), 0xFFFFFFFFu);

    auto point = [](float range) {
        FrameLight record = light(FrameLight::Kind::POINT);
        record.position = Vec3(0, 0, 2);
        record.rangeInverse = 1 / range;
        return record;
    };
    auto spot = [](Vec3 direction) {
        FrameLight record = light(FrameLight::Kind::SPOT);
        record.position = Vec3(0, 0, 5);
        record.direction = direction;
        record.innerAngleCos = std::cos(10 * 3.14159265f / 180);
        record.outerAngleCos = std::cos(20 * 3.14159265f / 180);
        record.rangeInverse = 0.1f;
        return record;
    };
    // The ambient, point and spot rows leave the directional slot empty: it must add nothing.
    const struct
    {
        const char* what;
        FrameLight light;
        int centre;
    } rows[] = {
        {"white directional along -z", directionalLight(Vec3(0, 0, -1)), 255},
        {"white directional along +z", directionalLight(Vec3(0, 0, 1)), 0},
        {"ambient 128", light(FrameLight::Kind::AMBIENT, Vec3(128, 128, 128) / 255), 128},
        {"point at (0, 0, 2), range 10", point(10), 245},
        {"point at (0, 0, 2), range 1", point(1), 0},
        {"spot along -z", spot(Vec3(0, 0, -1)), 191},
        {"spot along +x", spot(Vec3(1, 0, 0)), 0},
    };
    for (const auto& row : rows)
    {
        DrawnMesh lit;
        lit.init(Layout::POSITION_NORMAL_TEXTURE, quad(Layout::POSITION_NORMAL_TEXTURE), white);
        clearFrame();
        render({&lit}, {row.light});
        EXPECT_NEAR(red(centre()), row.centre, 3) << row.what;
        EXPECT_NEAR(green(centre()), row.centre, 3) << row.what;
    }
}

TEST_P(MeshCommandTest, DepthAndCulling)
{
    DrawnMesh nearGreen, farRed;
    nearGreen.init(Layout::POSITION_TEXTURE, quad(Layout::POSITION_TEXTURE, 1),
                   solidTexture(0, 255, 0));
    farRed.init(Layout::POSITION_TEXTURE, quad(Layout::POSITION_TEXTURE, -1, false, 3),
                solidTexture(255, 0, 0));
    clearFrame();
    // The nearer quad first: the depth test keeps it in front where they overlap.
    pushCameraPass({});
    drawAlone(nearGreen);
    drawAlone(farRed);
    renderer->popFrameState();
    EXPECT_EQ(centre(), 0x00FF00FFu);
    EXPECT_EQ(test::readPixelRGBA(kWidth / 2 - 4, kHeight / 2), 0xFF0000FFu)
        << "the farther quad around it";

    DrawnMesh away;
    away.init(Layout::POSITION_TEXTURE, quad(Layout::POSITION_TEXTURE, 0, true), white);
    clearFrame();
    render({&away});
    EXPECT_EQ(centre(), 0x000000FFu) << "culled";
    away.command.setCullFaceEnabled(false);
    render({&away});
    EXPECT_EQ(centre(), 0xFFFFFFFFu) << "drawn with culling off";
}

TEST_P(MeshCommandTest, SkinnedQuadFollowsThePalette)
{
    auto leftEdge = [this]() {
        for (int x = 0; x < kWidth; ++x)
            if (red(test::readPixelRGBA(x, kHeight / 2)) > 128)
                return x;
        return -1;
    };
    DrawnMesh plain;
    plain.init(Layout::POSITION_TEXTURE, quad(Layout::POSITION_TEXTURE), solidTexture(255, 0, 0));
    clearFrame();
    render({&plain});
    const int plainEdge = leftEdge();
    ASSERT_GT(plainEdge, 0);

    DrawnMesh skinned;
    skinned.init(Layout::SKIN_POSITION_TEXTURE, quad(Layout::SKIN_POSITION_TEXTURE),
                 solidTexture(255, 0, 0));
    Vec4 palette[3] = {Vec4(1, 0, 0, 0), Vec4(0, 1, 0, 0), Vec4(0, 0, 1, 0)};
    skinned.command.setMatrixPalette(palette);
    skinned.command.setMatrixPaletteSize(3);
    clearFrame();
    render({&skinned});
    EXPECT_EQ(leftEdge(), plainEdge) << "an identity palette draws where the unskinned quad draws";

    // One unit at the origin's depth spans this many pixels: 10 units away with a 60 degree view.
    const float pixelsPerUnit = kHeight / (2 * 10 * std::tan(30 * 3.14159265f / 180));
    palette[0].w = 1;
    clearFrame();
    render({&skinned});
    EXPECT_NEAR(leftEdge() - plainEdge, pixelsPerUnit, 1.0f);
}

TEST_P(MeshCommandTest, AStaleVertexArrayIsRebuilt)
{
    // Drawn once without normals, then given a program state that reads them and drawn again.
    DrawnMesh mesh;
    mesh.init(Layout::POSITION_TEXTURE, quad(Layout::POSITION_NORMAL_TEXTURE), white);
    clearFrame();
    render({&mesh});
    mesh.state = stateFor(Layout::POSITION_NORMAL_TEXTURE, mesh.data);
    mesh.prepare();
    clearFrame();
    render({&mesh}, {directionalLight(Vec3(0, 0, -1))});
    EXPECT_NEAR(red(centre()), 255, 3) << "the normals are read with the new layout";

    // New buffers for the same state: a smaller quad moved right.
    mesh.data = quad(Layout::POSITION_NORMAL_TEXTURE, 0, false, 0.5f, 3);
    mesh.prepare();
    clearFrame();
    render({&mesh}, {directionalLight(Vec3(0, 0, -1))});
    EXPECT_EQ(centre(), 0x000000FFu) << "the old buffers are not drawn";
    const float pixelsPerUnit = kHeight / (2 * 10 * std::tan(30 * 3.14159265f / 180));
    EXPECT_GT(red(test::readPixelRGBA(kWidth / 2 + int(3 * pixelsPerUnit), kHeight / 2)), 200);
}

INSTANTIATE_TEST_SUITE_P(VertexArrays, MeshCommandTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "WithVAO" : "WithoutVAO";
                         });

} // namespace
} // namespace kite
