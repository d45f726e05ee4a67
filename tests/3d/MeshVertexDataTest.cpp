/*
 * Checks how mesh records held in memory turn into GL vertex and index buffers. The tests start
 * from the same small quad, change parts of the record where the case needs it, and pass it to
 * MeshVertexData::create. They then read back the sub-meshes, their boxes, the attribute slots or
 * the log. What create returns is left to an autorelease pool, so the data lives only as long as
 * the pool around it, which the last test uses to watch the buffers go.
 */
#include "kite/3d/MeshData.h"
#include "kite/3d/MeshVertexData.h"
#include "kite/render/IndexBuffer.h"
#include "kite/render/VertexBuffer.h"
#include "kite/render/VertexData.h"
#include "kite/runtime/AutoreleasePool.h"
#include "tests/3d/MeshRecordFixtures.h"
#include "tests/support/HeadlessGL.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

using namespace kite;

namespace {

// Four vertices of position, normal and texture coordinate (32 bytes), a square of side 2 at x, y
// from 0 to 2, and three sub-meshes.
void fillQuad(MeshData& mesh)
{
    // The order of this list is the layout inside a vertex: 3 + 3 + 2 floats make the 32 bytes.
    // The slot numbers 0, 6 and 2 say where an attribute is bound, not where it lies.
    mesh.attributes = {test::floatAttribute(0, 3), test::floatAttribute(6, 3),
                       test::floatAttribute(2, 2)};
    const float corners[4][2] = {{0, 0}, {2, 0}, {2, 2}, {0, 2}};
    for (const auto& corner : corners)
        mesh.vertices.insert(mesh.vertices.end(),
                             {corner[0], corner[1], 0, 0, 0, 1, corner[0] / 2, corner[1] / 2});
    // Both triangles contain the opposite corners 0 and 2, so the box computed for any of the
    // three lists is the whole square, (0, 0, 0) to (2, 2, 0).
    mesh.subMeshIndices = {{0, 1, 2}, {0, 2, 3}, {0, 1, 2, 0, 2, 3}};
}

class MeshVertexDataTest : public test::HeadlessGLTest
{
protected:
    // Keeps created data alive through the test body, which never releases it. As a member of the
    // derived class it is destroyed before the HeadlessGLTest base.
    AutoreleasePool _pool{"mesh vertex data"};
};

TEST_F(MeshVertexDataTest, RecordsBecomeBuffers)
{
    MeshData mesh;
    fillQuad(mesh);
    // One id for three index lists: the lists without an id of their own get the empty one, which
    // "body", "", "" below expects.
    mesh.subMeshIds = {"body"};
    // One stored box for three index lists: every box is computed, the stored one too.
    mesh.subMeshAABBs = {AABB(Vec3(-9, -9, -9), Vec3(9, 9, 9))};
    MeshVertexData* data = MeshVertexData::create(mesh);
    ASSERT_NE(data, nullptr);

    ASSERT_EQ(data->getMeshIndexDataCount(), 3);
    const char* ids[3] = {"body", "", ""};
    const AABB boxes[3] = {AABB(Vec3(0, 0, 0), Vec3(2, 2, 0)), AABB(Vec3(0, 0, 0), Vec3(2, 2, 0)),
                           AABB(Vec3(0, 0, 0), Vec3(2, 2, 0))};
    const int indexCounts[3] = {3, 3, 6};
    for (int i = 0; i < 3; ++i)
    {
        MeshIndexData* sub = data->getMeshIndexDataByIndex(i);
        EXPECT_EQ(sub->getId(), ids[i]);
        EXPECT_EQ(sub->getAABB()._min, boxes[i]._min) << "sub-mesh " << i;
        EXPECT_EQ(sub->getAABB()._max, boxes[i]._max) << "sub-mesh " << i;
        EXPECT_EQ(sub->getIndexBuffer()->getIndexNumber(), indexCounts[i]);
        EXPECT_EQ(sub->getMeshVertexData(), data);
        EXPECT_EQ(sub->getVertexBuffer(), data->getVertexBuffer());
        EXPECT_EQ(sub->getPrimitiveType(), static_cast<GLenum>(GL_TRIANGLES));
    }
    EXPECT_EQ(data->getMeshIndexDataById(""), data->getMeshIndexDataByIndex(1))
        << "the first of two";
    EXPECT_EQ(data->getMeshIndexDataById("arm"), nullptr);

    EXPECT_EQ(data->getSizePerVertex(), 32);
    EXPECT_EQ(data->getVertexBuffer()->getVertexNumber(), 4);
    // Streams are looked up by slot, records by position in the attribute list. The offsets are
    // the running sum of the sizes before them: 0, then 3 * 4 = 12, then 12 + 12 = 24.
    const int slots[3] = {0, 6, 2};
    const int offsets[3] = {0, 12, 24};
    for (int i = 0; i < 3; ++i)
    {
        const VertexStreamAttribute* stream = data->getVertexData()->getStreamAttribute(slots[i]);
        ASSERT_NE(stream, nullptr) << "slot " << slots[i];
        EXPECT_EQ(stream->_offset, offsets[i]);
        EXPECT_EQ(stream->_size, data->getMeshVertexAttrib(i).size);
        EXPECT_EQ(data->getVertexData()->getStreamBuffer(slots[i]), data->getVertexBuffer());
    }
    EXPECT_TRUE(data->hasVertexAttrib(6));
    EXPECT_FALSE(data->hasVertexAttrib(7));
}

TEST_F(MeshVertexDataTest, StoredBoxesAndBlendSlots)
{
    MeshData mesh;
    fillQuad(mesh);
    // A blend weight without a blend index: the index slot is not there.
    mesh.attributes.back() = test::floatAttribute(7, 2);
    // Unlike the computed box, whose minimum is (0, 0, 0), this one starts at -1, so the check can
    // tell which of the two was used.
    const AABB stored(Vec3(-1, -1, -1), Vec3(1, 1, 1));
    mesh.subMeshAABBs = {stored, stored, stored};
    MeshVertexData* data = MeshVertexData::create(mesh);
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(data->hasVertexAttrib(7));
    EXPECT_FALSE(data->hasVertexAttrib(8));
    EXPECT_EQ(data->getMeshIndexDataByIndex(2)->getAABB()._min, stored._min)
        << "as many boxes as lists";
}

TEST_F(MeshVertexDataTest, RecordsTheGPUCannotDrawAreRefused)
{
    // A row spoils one thing in a good quad, so a refusal can only come from that. With four
    // vertices the valid indices are 0 to 3, which makes 4 the smallest bad one.
    const struct
    {
        const char* what;
        void (*breakIt)(MeshData&);
    } rows[] = {
        {"zero stride", [](MeshData& m) { m.attributes.clear(); }},
        {"no vertices", [](MeshData& m) { m.vertices.clear(); }},
        {"an empty index list", [](MeshData& m) { m.subMeshIndices[1].clear(); }},
        {"an index at the vertex count", [](MeshData& m) { m.subMeshIndices[0][2] = 4; }},
    };
    for (const auto& row : rows)
    {
        MeshData mesh;
        fillQuad(mesh);
        row.breakIt(mesh);
        test::LogCapture log;
        EXPECT_EQ(MeshVertexData::create(mesh), nullptr) << row.what;
        const std::string text = log.text();
        // The second search starts one character further on, so it finds only a repeated message.
        // If there is none at all, npos + 1 wraps to 0 and only the first check fails.
        const size_t first = text.find("MeshVertexData:");
        EXPECT_NE(first, std::string::npos) << row.what;
        EXPECT_EQ(text.find("MeshVertexData:", first + 1), std::string::npos)
            << "one line: " << row.what;
    }
}

TEST_F(MeshVertexDataTest, BuffersAreDeletedWithTheLastHolder)
{
    MeshData mesh;
    fillQuad(mesh);
    GLuint vertexName = 0;
    GLuint indexName = 0;
    {
        // The names are copied out because the data may not be touched once this pool ends. The
        // checks inside the block matter too: glIsBuffer is also false for a name that never
        // became a buffer, so the later false proves nothing without them.
        AutoreleasePool inner("model");
        MeshVertexData* data = MeshVertexData::create(mesh);
        ASSERT_NE(data, nullptr);
        vertexName = data->getVertexBuffer()->getVBO();
        indexName = data->getMeshIndexDataByIndex(0)->getIndexBuffer()->getVBO();
        EXPECT_TRUE(glIsBuffer(vertexName));
        EXPECT_TRUE(glIsBuffer(indexName));
    }
    EXPECT_FALSE(glIsBuffer(vertexName)) << "the vertex buffer outlived its vertex data";
    EXPECT_FALSE(glIsBuffer(indexName)) << "the index buffer outlived its vertex data";
}

} // namespace
