/*
 * Checks what Configuration reports before and after it has asked the GL context for its facts,
 * comparing with the driver's own answers where there are any. One test starts from a fresh
 * instance with nothing gathered; the fixture's tests gather explicitly and then read values,
 * limits and support flags. The switches for vertex array objects and compressed formats are
 * static, so they outlast an instance and have to be put back. Some effects are checked outside
 * the class too, in the image size limit, the installed format support and the count of GL calls.
 */
#include "kite/platform/GLCallCounter.h"
#include "kite/platform/Image.h"
#include "kite/platform/TextureFormatSupport.h"
#include "kite/render/GLStateCache.h"
#include "kite/render/Configuration.h"
#include "tests/support/HeadlessGL.h"

#include <gtest/gtest.h>

#include <string>

namespace kite {
namespace {

// GL answers null when it has no string to give, and a std::string must not be built from null, so
// that case becomes an empty string.
std::string glString(GLenum name)
{
    const GLubyte* text = gl::GetString(name);
    return text ? reinterpret_cast<const char*>(text) : "";
}

TEST(Configuration, BuildFactsArePresentBeforeAnyGLView)
{
    // An instance left by an earlier test might already hold gathered facts, so a new one is made.
    Configuration::destroyInstance();
    Configuration* configuration = Configuration::getInstance();
    const Value fallback("fallback");

    EXPECT_EQ(configuration->getValue("kite.build_type", fallback).asString(), "RELEASE");
    EXPECT_EQ(configuration->getValue("kite.version", fallback).asString(), "kite 1.0");
    EXPECT_TRUE(configuration->getValue("kite.compiled_with_gl_state_cache", fallback).asBool());
    // Comparing addresses shows that the key is absent: a missing key returns the caller's own
    // fallback by reference, not a stored value that happens to be equal.
    EXPECT_EQ(&configuration->getValue("gl.vendor", fallback), &fallback);
    EXPECT_EQ(configuration->getMaxTextureSize(), 0);
    EXPECT_FALSE(configuration->supportsNPOT());
    EXPECT_FALSE(configuration->supportsShareableVAO());
    EXPECT_FALSE(configuration->checkForGLExtension("GL_OES_vertex_array_object"));
    EXPECT_EQ(configuration->getMaxDirLightsInShader(), 1);
    EXPECT_EQ(configuration->getMaxPointLightsInShader(), 1);
    EXPECT_EQ(configuration->getMaxSpotLightsInShader(), 1);
    EXPECT_STREQ(engineVersion(), "kite 1.0");
    Configuration::destroyInstance();
}

class ConfigurationTest : public test::HeadlessGLTest
{
protected:
    void TearDown() override
    {
        // The switch is read while gathering, so it is cleared first; the other way round, the
        // shared instance would go on reporting no vertex array objects to later tests.
        Configuration::setVertexArrayObjectsDisabled(false);
        Configuration::getInstance()->gatherGPUInfo();
    }
};

TEST_F(ConfigurationTest, GathersTheFactsOfTheRealContext)
{
    Configuration* configuration = Configuration::getInstance();
    configuration->gatherGPUInfo();

    const std::string renderer = glString(GL_RENDERER);
    ASSERT_FALSE(renderer.empty());
    EXPECT_EQ(configuration->getValue("gl.renderer").asString(), renderer);
    EXPECT_NE(configuration->getInfo().find(renderer), std::string::npos)
        << configuration->getInfo();
    EXPECT_EQ(configuration->getValue("gl.version").asString(), glString(GL_VERSION));

    GLint maxTextureSize = 0;
    // The expected limit comes from the driver, so the test holds whatever size the context
    // supports. Gathering also hands the limit to Image, checked below.
    gl::GetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTextureSize);
    EXPECT_EQ(configuration->getMaxTextureSize(), maxTextureSize);
    EXPECT_EQ(Image::getMaxTextureSize(), maxTextureSize);
    EXPECT_GT(configuration->getMaxTextureUnits(), 0);
    EXPECT_TRUE(configuration->supportsNPOT());
    // ETC1 is recorded but never offered.
    EXPECT_FALSE(configuration->supportsETC());

    // Mesa offers vertex array objects.
    EXPECT_TRUE(configuration->checkForGLExtension("vertex_array_object"));
    EXPECT_TRUE(configuration->supportsShareableVAO());
    EXPECT_TRUE(configuration->getValue("gl.supports_vertex_array_object").asBool());
    EXPECT_FALSE(configuration->checkForGLExtension("GL_KITE_no_such_extension"));
    // GL keeps an error until it is asked for, so this also covers the queries made while
    // gathering.
    EXPECT_EQ(gl::GetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(ConfigurationTest, GatheringTwiceKeepsOneEntryPerKey)
{
    Configuration* configuration = Configuration::getInstance();
    configuration->gatherGPUInfo();
    const std::string once = configuration->getInfo();
    configuration->gatherGPUInfo();
    // The whole text is compared, so a second gather that appended entries instead of replacing
    // them would show up as a longer string.
    EXPECT_EQ(configuration->getInfo(), once);
}

// The renderer's plain vertex-attribute path can be tested on a driver that has VAOs.
TEST_F(ConfigurationTest, VertexArrayObjectsCanBeSwitchedOffForTests)
{
    Configuration::setVertexArrayObjectsDisabled(true);
    // Dropping the instance removes facts gathered while the objects were still allowed.
    Configuration::destroyInstance();
    Configuration::getInstance()->gatherGPUInfo();
    EXPECT_FALSE(Configuration::getInstance()->supportsShareableVAO());
    EXPECT_FALSE(
        Configuration::getInstance()->getValue("gl.supports_vertex_array_object").asBool());

    // No vertex array object named 3 was generated here. That does no harm as long as the bind
    // stops short of GL, which the zero count below confirms.
    GLStateCache::bindVAO(3);
    GLStateCache::enableVertexAttribs(1);
    EXPECT_EQ(GLCallCounter::get(GLFunction::BindVertexArrayOES), 0u);

    // No new instance is needed this time: gathering again is enough to bring support back, and
    // the bind of a generated name then reaches GL once.
    Configuration::setVertexArrayObjectsDisabled(false);
    Configuration::getInstance()->gatherGPUInfo();
    GLuint vao = 0;
    gl::GenVertexArraysOES(1, &vao);
    GLStateCache::bindVAO(vao);
    EXPECT_EQ(GLCallCounter::get(GLFunction::BindVertexArrayOES), 1u);
    // Unbinding before the deletion keeps the state cache from remembering a name that no longer
    // exists.
    GLStateCache::bindVAO(0);
    gl::DeleteVertexArraysOES(1, &vao);
}

// Tests force the software decoders where Mesa has S3TC, or pretend PVRTC it lacks.
TEST_F(ConfigurationTest, CompressedTextureFlagsCanBeOverriddenForTests)
{
    Configuration* configuration = Configuration::getInstance();
    ASSERT_TRUE(configuration->supportsS3TC());
    EXPECT_TRUE(TextureFormatSupport::installed().s3tc);

    Configuration::overrideCompressedTextureFlags(
        Configuration::CompressedTextureFlags{true, false, false});
    // The override acts on the existing instance at once, without a gather, and also on the
    // installed format support.
    EXPECT_TRUE(configuration->supportsPVRTC());
    EXPECT_FALSE(configuration->supportsS3TC());
    EXPECT_TRUE(TextureFormatSupport::installed().pvrtc);
    EXPECT_FALSE(TextureFormatSupport::installed().s3tc);
    // The gathered facts stay in the map; a later gather keeps the override.
    EXPECT_TRUE(configuration->getValue("gl.supports_S3TC").asBool());
    configuration->gatherGPUInfo();
    EXPECT_FALSE(configuration->supportsS3TC());

    Configuration::overrideCompressedTextureFlags(std::nullopt);
    // Taking the override away uncovers the gathered facts again, so no gather is needed here
    // either.
    EXPECT_FALSE(configuration->supportsPVRTC());
    EXPECT_TRUE(configuration->supportsS3TC());
    EXPECT_TRUE(TextureFormatSupport::installed().s3tc);
}

} // namespace
} // namespace kite
