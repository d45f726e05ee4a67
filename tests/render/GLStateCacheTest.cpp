/*
 * Checks that the state cache forwards a request to GL when it changes something and swallows it
 * otherwise, by comparing call counts with the state GL reports. The cache outlives each test, so
 * the fixture puts GL back to plain state and makes the cache forget everything before the next
 * one runs.
 */
#include "kite/render/GLStateCache.h"

#include "kite/platform/GLCallCounter.h"
#include "tests/support/HeadlessGL.h"

#include <cstdint>

namespace kite {
namespace {

class GLStateCacheTest : public test::HeadlessGLTest
{
protected:
    void SetUp() override
    {
        HeadlessGLTest::SetUp();
        gl::GenTextures(2, _textures);
        GLCallCounter::reset();
    }

    // The order matters. Binding on unit 0 moves the active unit back there, which invalidating
    // alone would not do, and invalidating comes last because the calls before it fill the cache
    // again.
    void TearDown() override
    {
        // Later tests start from whatever this one bound: leave the cache knowing nothing.
        GLStateCache::bindTexture2DN(0, 0);
        GLStateCache::blendFunc(GL_ONE, GL_ZERO);
        GLStateCache::enableVertexAttribs(0);
        GLStateCache::deleteTexture(_textures[0]);
        GLStateCache::deleteTexture(_textures[1]);
        GLStateCache::invalidateStateCache();
    }

    static std::uint64_t calls(GLFunction function) { return GLCallCounter::get(function); }

    GLuint _textures[2] = {};
};

TEST_F(GLStateCacheTest, RepeatedRequestsReachGLOnce)
{
    // The cache starts out knowing nothing, so even program 0 is sent once.
    GLStateCache::useProgram(0);
    GLStateCache::useProgram(0);
    EXPECT_EQ(calls(GLFunction::UseProgram), 1u);

    GLStateCache::blendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    EXPECT_TRUE(gl::IsEnabled(GL_BLEND));
    EXPECT_EQ(calls(GLFunction::BlendFunc), 1u);
    // The opaque pair switches blending off instead of setting a function.
    GLStateCache::blendFunc(GL_ONE, GL_ZERO);
    EXPECT_FALSE(gl::IsEnabled(GL_BLEND));
    EXPECT_EQ(calls(GLFunction::BlendFunc), 1u);
    const std::uint64_t disables = calls(GLFunction::Disable);
    GLStateCache::blendFunc(GL_ONE, GL_ZERO);
    EXPECT_EQ(calls(GLFunction::Disable), disables);
}

TEST_F(GLStateCacheTest, TexturesAreCachedPerUnitAndTheActiveUnitStaysWhereItWasMoved)
{
    const GLuint texture = _textures[0];
    // Unit 2 and then unit 0, which bindTexture2D uses, each need one switch and one bind: 2 calls
    // of each kind.
    GLStateCache::bindTexture2DN(2, texture);
    GLStateCache::bindTexture2D(texture);
    EXPECT_EQ(calls(GLFunction::ActiveTexture), 2u);
    EXPECT_EQ(calls(GLFunction::BindTexture), 2u);
    GLStateCache::bindTexture2D(texture);
    EXPECT_EQ(calls(GLFunction::BindTexture), 2u);

    // Deleting forgets the texture in every unit that held it: GL may hand the same name out again.
    GLStateCache::bindTexture2DN(3, texture);
    GLStateCache::deleteTexture(texture);
    GLCallCounter::reset();
    GLStateCache::bindTexture2DN(3, texture);
    GLStateCache::bindTexture2DN(0, texture);
    EXPECT_EQ(calls(GLFunction::BindTexture), 2u);
    // Replaces the deleted name on both units, ending on unit 0 so that the later bind needs no
    // unit switch.
    GLStateCache::bindTexture2DN(3, _textures[1]);
    GLStateCache::bindTexture2DN(0, _textures[1]);

    // Invalidating forgets the bindings but not the active unit (0 now).
    GLStateCache::invalidateStateCache();
    GLCallCounter::reset();
    GLStateCache::bindTexture2D(_textures[1]);
    GLStateCache::useProgram(0);
    GLStateCache::blendFunc(GL_ONE, GL_ZERO);
    EXPECT_EQ(calls(GLFunction::BindTexture), 1u);
    EXPECT_EQ(calls(GLFunction::ActiveTexture), 0u);
    EXPECT_EQ(calls(GLFunction::UseProgram), 1u);
    EXPECT_EQ(calls(GLFunction::Disable), 1u);
}

TEST_F(GLStateCacheTest, OnlyAttributeArraysWhoseBitChangedAreSwitched)
{
    // Each bit is one attribute array. Going from 3 (binary 011) to 7 (111) enables only array 2;
    // going from 7 to 1 (001) disables arrays 1 and 2.
    GLStateCache::enableVertexAttribs(3);
    GLCallCounter::reset();
    GLStateCache::enableVertexAttribs(7);
    EXPECT_EQ(calls(GLFunction::EnableVertexAttribArray), 1u);
    EXPECT_EQ(calls(GLFunction::DisableVertexAttribArray), 0u);
    GLint enabled = 0;
    gl::GetVertexAttribiv(2, GL_VERTEX_ATTRIB_ARRAY_ENABLED, &enabled);
    EXPECT_EQ(enabled, 1);

    GLStateCache::enableVertexAttribs(1);
    EXPECT_EQ(calls(GLFunction::DisableVertexAttribArray), 2u);
    gl::GetVertexAttribiv(1, GL_VERTEX_ATTRIB_ARRAY_ENABLED, &enabled);
    EXPECT_EQ(enabled, 0);
    gl::GetVertexAttribiv(2, GL_VERTEX_ATTRIB_ARRAY_ENABLED, &enabled);
    EXPECT_EQ(enabled, 0);
}

} // namespace
} // namespace kite
