/*
 * Checks vertex buffers, index buffers, vertex streams and primitives through the GL calls they
 * issue, the GL state they leave and their reference counts. A GLCallRecorder is created just
 * before the calls under test, so that its lists hold only those calls and can be read by index.
 * The tests keep plain pointers from the create functions and release nothing themselves; the
 * autorelease pool is cleared after each test.
 */
#include "kite/render/IndexBuffer.h"
#include "kite/render/Primitive.h"
#include "kite/render/VertexBuffer.h"
#include "kite/render/VertexData.h"
#include "kite/runtime/AutoreleasePool.h"
#include "kite/runtime/PoolManager.h"
#include "tests/render/GLCallRecorder.h"
#include "tests/render/RendererFixture.h"
#include "tests/support/HeadlessGL.h"

#include <vector>

namespace kite {
namespace {

using test::GLCallRecorder;

class PrimitiveTest : public test::HeadlessGLTest
{
protected:
    void SetUp() override
    {
        HeadlessGLTest::SetUp();
        // The attribute test expects every array it did not ask for to be off, so leftovers from
        // earlier tests must go. The cache is invalidated afterwards so that it does not go on
        // trusting what it recorded before.
        test::disableVertexAttribArrays();
        GLStateCache::invalidateStateCache();
    }

    // Clearing the pool only here keeps the created objects valid for the whole test body.
    void TearDown() override { PoolManager::getInstance()->getCurrentPool()->clear(); }
};

TEST_F(PrimitiveTest, CreationRefusesEmptyBuffersAndMissingVertexData)
{
    EXPECT_EQ(VertexBuffer::create(0, 4), nullptr);
    EXPECT_EQ(VertexBuffer::create(12, 0), nullptr);
    EXPECT_EQ(IndexBuffer::create(IndexBuffer::IndexType::INDEX_TYPE_SHORT_16, 0), nullptr);
    // Only the vertex data is mandatory; DrawUsesTheRangeAndTheIndexType creates a primitive with
    // null indices.
    EXPECT_EQ(Primitive::create(nullptr, nullptr, GL_TRIANGLES), nullptr);
}

TEST_F(PrimitiveTest, IndexBufferSizesFollowTheIndexType)
{
    GLCallRecorder recorder;
    IndexBuffer* shorts = IndexBuffer::create(IndexBuffer::IndexType::INDEX_TYPE_SHORT_16, 6);
    IndexBuffer* ints = IndexBuffer::create(IndexBuffer::IndexType::INDEX_TYPE_UINT_32, 6);
    ASSERT_TRUE(shorts && ints);
    EXPECT_EQ(shorts->getSizePerIndex(), 2);
    EXPECT_EQ(ints->getSizePerIndex(), 4);
    EXPECT_EQ(shorts->getIndexNumber(), 6);
    // Creation alone reserves the storage, one upload per buffer without data: 6 * 2 = 12 bytes
    // for the shorts and 6 * 4 = 24 for the ints.
    ASSERT_EQ(recorder.uploads.size(), 2u);
    EXPECT_EQ(recorder.uploads[0].size, 12);
    EXPECT_EQ(recorder.uploads[0].target, static_cast<GLenum>(GL_ELEMENT_ARRAY_BUFFER));
    EXPECT_FALSE(recorder.uploads[0].withData);
    EXPECT_EQ(recorder.uploads[1].size, 24);
}

// Updates are cut at the ends of the buffer; nothing is written for an empty or misplaced update.
TEST_F(PrimitiveTest, VertexUpdatesAreClampedToTheBuffer)
{
    VertexBuffer* buffer = VertexBuffer::create(8, 10);
    ASSERT_NE(buffer, nullptr);
    // Forty floats are 20 vertices of 8 bytes, enough source data even for the case that asks for
    // twice the buffer's ten.
    const std::vector<float> data(2 * 20, 1.0f);
    struct Case
    {
        const void* data;
        int count;
        int first;
        bool written;
        GLintptr offset;
        GLsizeiptr size;
    };
    // A negative start moves to 0 and keeps its count, so 2 vertices from -3 write 16 bytes at 0.
    // Five from 8 are cut to the last two, at byte 8 * 8 = 64, and twenty from 0 are cut to ten,
    // or 80 bytes. Index 10 is already past the end, so nothing is written.
    const Case cases[] = {
        {data.data(), 2, -3, true, 0, 16}, {data.data(), 5, 8, true, 64, 16},
        {data.data(), 20, 0, true, 0, 80}, {data.data(), 0, 0, false, 0, 0},
        {nullptr, 2, 0, false, 0, 0},      {data.data(), 2, 10, false, 0, 0},
    };
    for (const Case& c : cases)
    {
        GLCallRecorder recorder;
        EXPECT_EQ(buffer->updateVertices(c.data, c.count, c.first), c.written)
            << c.first << "," << c.count;
        if (!c.written)
        {
            EXPECT_TRUE(recorder.uploads.empty());
            continue;
        }
        ASSERT_EQ(recorder.uploads.size(), 1u);
        EXPECT_TRUE(recorder.uploads[0].partial);
        EXPECT_EQ(recorder.uploads[0].offset, c.offset) << c.first << "," << c.count;
        EXPECT_EQ(recorder.uploads[0].size, c.size) << c.first << "," << c.count;
    }
}

TEST_F(PrimitiveTest, SettingAStreamAgainReplacesItsBuffer)
{
    VertexBuffer* first = VertexBuffer::create(12, 3);
    VertexBuffer* second = VertexBuffer::create(12, 3);
    VertexData* data = VertexData::create();
    ASSERT_TRUE(first && second && data);
    EXPECT_FALSE(data->setStream(nullptr, {}));

    // Both calls use semantic 2, so they compete for the same slot. The slot holds one reference:
    // the first buffer goes from 1 to 2, then back to 1 when the second takes its place.
    ASSERT_TRUE(data->setStream(first, {false, 0, 2, GL_FLOAT, 2}));
    EXPECT_EQ(first->getReferenceCount(), 2u);
    ASSERT_TRUE(data->setStream(second, {false, 0, 2, GL_FLOAT, 2}));
    EXPECT_EQ(first->getReferenceCount(), 1u);
    EXPECT_EQ(second->getReferenceCount(), 2u);
}

TEST_F(PrimitiveTest, UsingVertexDataEnablesExactlyItsAttributes)
{
    VertexBuffer* buffer = VertexBuffer::create(36, 3);
    VertexData* data = VertexData::create();
    ASSERT_TRUE(buffer && data);
    // The gaps between 0, 2 and 6 would expose code that enables a continuous range of attributes.
    for (int semantic : {0, 2, 6})
        data->setStream(buffer, {false, semantic * 4, semantic, GL_FLOAT, 2});

    data->use();

    for (GLuint attribute = 0; attribute < 8; ++attribute)
    {
        GLint enabled = 0;
        gl::GetVertexAttribiv(attribute, GL_VERTEX_ATTRIB_ARRAY_ENABLED, &enabled);
        const bool expected = attribute == 0 || attribute == 2 || attribute == 6;
        EXPECT_EQ(enabled != 0, expected) << attribute;
    }
    GLint stride = 0;
    gl::GetVertexAttribiv(6, GL_VERTEX_ATTRIB_ARRAY_STRIDE, &stride);
    // The stride is the vertex size the buffer was created with, not the size of the attribute.
    EXPECT_EQ(stride, 36);
}

TEST_F(PrimitiveTest, DrawUsesTheRangeAndTheIndexType)
{
    VertexBuffer* vertices = VertexBuffer::create(12, 64);
    VertexData* data = VertexData::create();
    ASSERT_TRUE(vertices && data);
    data->setStream(vertices, {false, 0, 0, GL_FLOAT, 3});

    struct Case
    {
        IndexBuffer::IndexType type;
        bool indexed;
        GLenum elementType;
        std::intptr_t offset;
    };
    // The expected offset for a start of 6 is in bytes when indexed, 6 * 2 = 12 or 6 * 4 = 24.
    // Without indices it is the first vertex itself, 6, and the type in that row goes unused.
    const Case cases[] = {
        {IndexBuffer::IndexType::INDEX_TYPE_SHORT_16, true, GL_UNSIGNED_SHORT, 12},
        {IndexBuffer::IndexType::INDEX_TYPE_UINT_32, true, GL_UNSIGNED_INT, 24},
        {IndexBuffer::IndexType::INDEX_TYPE_SHORT_16, false, 0, 6},
    };
    for (const Case& c : cases)
    {
        IndexBuffer* indices = c.indexed ? IndexBuffer::create(c.type, 32) : nullptr;
        Primitive* primitive = Primitive::create(data, indices, GL_TRIANGLES);
        ASSERT_NE(primitive, nullptr);
        // Elements 6 to 17 fit both the 32 indices and the 64 vertices.
        primitive->setStart(6);
        primitive->setCount(12);

        GLCallRecorder recorder;
        primitive->draw();

        ASSERT_EQ(recorder.draws.size(), 1u);
        const GLCallRecorder::Draw& draw = recorder.draws[0];
        EXPECT_EQ(draw.indexed, c.indexed);
        EXPECT_EQ(draw.mode, static_cast<GLenum>(GL_TRIANGLES));
        EXPECT_EQ(draw.count, 12);
        EXPECT_EQ(draw.indexType, c.elementType);
        EXPECT_EQ(draw.offset, c.offset);
    }
}

} // namespace
} // namespace kite
