/*
 * Exercises a mesh against real GL objects: when its draw command gets completed, how a texture or
 * blend change reaches it, where its skinned bounding box lies and how long its buffers live. Each
 * case starts from the same indexed triangle, whose single index record is handed to the mesh. The
 * unskinned cases add a program state but hold back the texture, so a test can compare the command
 * before and after the last input arrives.
 */
#include "kite/3d/Mesh.h"
#include "kite/3d/MeshData.h"
#include "kite/3d/MeshSkin.h"
#include "kite/3d/MeshVertexData.h"
#include "kite/3d/NodeData.h"
#include "kite/3d/Skeleton3D.h"
#include "kite/render/GLProgramCache.h"
#include "kite/render/GLProgramState.h"
#include "kite/render/IndexBuffer.h"
#include "kite/render/Texture2D.h"
#include "kite/render/VertexBuffer.h"
#include "tests/3d/MeshRecordFixtures.h"
#include "tests/support/SceneWithoutDirector.h"

#include <gtest/gtest.h>

#include <vector>

namespace kite {
namespace {

// A triangle of position-only vertices from (0, 0, 0) to (1, 1, 0).
MeshVertexData* triangle()
{
    // Three floats of 4 bytes make a 12-byte vertex, so the nine floats are three vertices.
    MeshData mesh;
    mesh.attributes = {test::floatAttribute(0, 3)};
    mesh.vertices = {0, 0, 0, 1, 0, 0, 1, 1, 0};
    mesh.subMeshIndices = {{0, 1, 2}};
    return MeshVertexData::create(mesh);
}

Texture2D* pixelTexture()
{
    // One RGBA8888 pixel, hence a data length of 4 for a 1 x 1 texture.
    const unsigned char white[4] = {255, 255, 255, 255};
    auto* texture = new Texture2D();
    EXPECT_TRUE(texture->initWithData(white, 4, PixelFormat::RGBA8888, 1, 1, Size(1, 1)));
    texture->autorelease();
    return texture;
}

class MeshTest : public test::SceneWithoutDirector
{
protected:
    Mesh* texturedMesh()
    {
        // The texture is left unset on purpose: with index data and program state in place, it is
        // the only input still lacking.
        Mesh* mesh = Mesh::create("part", triangle()->getMeshIndexDataByIndex(0));
        mesh->setGLProgramState(GLProgramState::create(
            GLProgramCache::getInstance()->getGLProgram("Shader3DPositionTexture")));
        return mesh;
    }
};

TEST_F(MeshTest, TheCommandIsCompletedOnlyWithTextureStateAndIndexData)
{
    Mesh* mesh = texturedMesh();
    // An id of 0 shows that the command has not been filled in yet.
    EXPECT_EQ(mesh->getMeshCommand().getMaterialID(), 0u);
    EXPECT_FALSE(mesh->getMeshCommand().isCullFaceEnabled());
    EXPECT_FALSE(mesh->getMeshCommand().isDepthTestEnabled());
    mesh->setTexture(pixelTexture());
    EXPECT_NE(mesh->getMeshCommand().getMaterialID(), 0u);
    EXPECT_TRUE(mesh->getMeshCommand().isCullFaceEnabled());
    EXPECT_TRUE(mesh->getMeshCommand().isDepthTestEnabled());
    EXPECT_EQ(mesh->getIndexCount(), 3);
    EXPECT_EQ(mesh->getVertexSizeInBytes(), 12);

    // The current blend changes nothing: an id set since stays.
    mesh->getMeshCommand().genMaterialID(0, nullptr, 0, 0, BlendFunc::DISABLE);
    // This id is hashed from zeros instead of the mesh's own inputs, so any regeneration by the
    // mesh would visibly replace it.
    const std::uint32_t marker = mesh->getMeshCommand().getMaterialID();
    mesh->setBlendFunc(mesh->getBlendFunc());
    EXPECT_EQ(mesh->getMeshCommand().getMaterialID(), marker);
    mesh->setBlendFunc(BlendFunc::ADDITIVE);
    EXPECT_NE(mesh->getMeshCommand().getMaterialID(), marker);

    int calls = 0;
    mesh->setVisibleChangedCallback([&calls] { ++calls; });
    mesh->setVisible(true);
    EXPECT_EQ(calls, 0) << "the current value";
    mesh->setVisible(false);
    EXPECT_EQ(calls, 1);
}

TEST_F(MeshTest, AnUnloadableTexturePathLeavesNoTexture)
{
    Mesh* mesh = texturedMesh();
    Texture2D* old = pixelTexture();
    // The test's own reference keeps the count readable after the mesh lets go; the release at the
    // end balances it.
    old->retain();
    mesh->setTexture(old);
    // Read after the mesh took the texture, so the mesh's reference is included.
    const auto held = old->getReferenceCount();
    mesh->setTexture("no/such/texture.png");
    EXPECT_EQ(mesh->getTexture(), nullptr);
    EXPECT_EQ(old->getReferenceCount(), held - 1) << "the old texture is released";
    old->release();
}

TEST_F(MeshTest, ASkinnedBoxFollowsTheTopmostSkinBone)
{
    // root (at x = 10) > a (up 5) > b; the skin holds b, a and root's child a's parent: root.
    auto root = std::make_unique<NodeData>();
    root->id = "root";
    Mat4::createTranslation(10, 0, 0, &root->transform);
    auto a = std::make_unique<NodeData>();
    a->id = "a";
    Mat4::createTranslation(0, 5, 0, &a->transform);
    auto b = std::make_unique<NodeData>();
    b->id = "b";
    // Links are made from the leaf upwards, because a moved-from pointer can no longer be given
    // children.
    a->children.push_back(std::move(b));
    root->children.push_back(std::move(a));
    std::vector<std::unique_ptr<NodeData>> roots;
    roots.push_back(std::move(root));
    Skeleton3D* skeleton = Skeleton3D::create(roots);
    skeleton->updateBoneMatrix();

    Mat4 rootPose;
    Mat4::createTranslation(0, 0, 1, &rootPose);
    // Bones are listed child first, so the topmost one must come from the hierarchy, not the list
    // order. Only root has a pose that is not identity, so a z of 1 identifies it.
    MeshSkin* skin = MeshSkin::create(skeleton, {"b", "a", "root"}, {Mat4(), Mat4(), rootPose});
    ASSERT_NE(skin, nullptr);
    Mesh* mesh = Mesh::create("skinned", triangle()->getMeshIndexDataByIndex(0), skin);
    // The corner (0, 0, 0) gains 10 in x and 1 in z; using bone a would also have raised y by 5.
    EXPECT_EQ(mesh->getAABB()._min, Vec3(10, 0, 1))
        << "moved by root's world x its inverse bind pose";
    EXPECT_EQ(mesh->getAABB()._max, Vec3(11, 1, 1));
}

TEST_F(MeshTest, AMeshKeptPastItsModelStillHoldsItsBuffers)
{
    Mesh* mesh = nullptr;
    GLuint vertexBuffer = 0;
    {
        // This inner pool drops its references at the closing brace, leaving the retained mesh to
        // keep the buffers alive.
        AutoreleasePool model("model");
        mesh = texturedMesh();
        mesh->retain();
        vertexBuffer = mesh->getVertexBuffer();
    }
    EXPECT_TRUE(gl::IsBuffer(vertexBuffer));
    EXPECT_EQ(mesh->getMeshIndexData()->getMeshVertexData()->getVertexBuffer()->getVBO(),
              vertexBuffer);
    mesh->release();
    EXPECT_FALSE(gl::IsBuffer(vertexBuffer)) << "freed with the last holder";
}

} // namespace
} // namespace kite
