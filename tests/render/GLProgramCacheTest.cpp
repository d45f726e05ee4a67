/*
 * Builds shader programs against a real GL context and checks how the cache hands them out, counts
 * references to them and rebuilds them. Tests of the built-in programs use the shared cache, while
 * the tests of reference counts and light macros make a local one so that the shared entries stay
 * untouched. The text that getShaderMacrosForLight produces is what a lit shader expects in front
 * of its source, and the last test writes such text by hand with other counts. Teardown releases
 * the shared programs and empties the autorelease pool, so a cache entry replaced by one test does
 * not carry over to the next.
 */
#include "kite/render/GLProgram.h"
#include "kite/render/GLProgramCache.h"
#include "kite/render/shaders/BuiltinShaders.h"
#include "kite/runtime/AutoreleasePool.h"
#include "kite/runtime/PoolManager.h"
#include "tests/support/HeadlessGL.h"

#include <set>
#include <string>

namespace kite {
namespace {

// Each key may appear once: the first test compares the number of distinct programs with the
// length of this array, so a repeated key would fail it.
const char* const kBuiltInKeys[] = {
    "ShaderPositionTextureColor",
    "ShaderPositionTextureColor_noMVP",
    "ShaderPositionTextureColorAlphaTest",
    "ShaderPositionTextureColorAlphaTest_NoMV",
    "ShaderPositionColor",
    "ShaderPositionColorTexAsPointsize",
    "ShaderPositionColor_noMVP",
    "ShaderPositionTexture",
    "ShaderPositionTexture_uColor",
    "ShaderPositionTextureA8Color",
    "ShaderPosition_uColor",
    "ShaderPositionLengthTextureColor",
    "ShaderLabelDFNormal",
    "ShaderLabelDFGlow",
    "ShaderLabelNormal",
    "ShaderLabelOutline",
    "Shader3DPosition",
    "Shader3DPositionTexture",
    "Shader3DSkinPositionTexture",
    "Shader3DPositionNormal",
    "Shader3DPositionNormalTexture",
    "Shader3DSkinPositionNormalTexture",
    "Shader3DParticleColor",
    "Shader3DParticleTexture",
};

GLint linkStatus(GLuint program)
{
    // GL leaves the output alone when the call fails, so an invalid program name reads as not
    // linked.
    GLint status = GL_FALSE;
    gl::GetProgramiv(program, GL_LINK_STATUS, &status);
    return status;
}

class GLProgramCacheTest : public test::HeadlessGLTest
{
protected:
    void TearDown() override
    {
        test::releaseSharedPrograms();
        // Programs made by createWithByteArrays are autoreleased; clearing the pool lets them go
        // between tests.
        PoolManager::getInstance()->getCurrentPool()->clear();
    }
};

TEST_F(GLProgramCacheTest, AllBuiltInProgramsCompileAndLink)
{
    GLProgramCache* cache = GLProgramCache::getInstance();
    std::set<GLuint> names;
    for (const char* key : kBuiltInKeys)
    {
        GLProgram* program = cache->getGLProgram(key);
        ASSERT_NE(program, nullptr) << key;
        EXPECT_EQ(linkStatus(program->getProgram()), GL_TRUE) << key;
        names.insert(program->getProgram());
    }
    // The set holds distinct GL names, so two keys that led to one GL program would make it
    // smaller than the list of keys.
    EXPECT_EQ(names.size(), std::size(kBuiltInKeys));
    EXPECT_EQ(cache->getGLProgram("NoSuchProgram"), nullptr);
    EXPECT_EQ(GLProgramCache::getInstance(), cache);
}

TEST_F(GLProgramCacheTest, BuiltInProgramsExposeTheirAttributesAndUniforms)
{
    GLProgramCache* cache = GLProgramCache::getInstance();

    GLProgram* texture = cache->getGLProgram("ShaderPositionTexture");
    // Vertex data is matched to shaders by these fixed indices, so a position must be at 0 and a
    // texture coordinate at 2 whichever program is used.
    EXPECT_EQ(texture->getVertexAttrib("a_position")->index, 0u);
    EXPECT_EQ(texture->getVertexAttrib("a_texCoord")->index, 2u);
    EXPECT_TRUE(texture->getUserUniforms().empty());

    GLProgram* uColor = cache->getGLProgram("ShaderPosition_uColor");
    ASSERT_NE(uColor->getUniform("u_color"), nullptr);
    ASSERT_NE(uColor->getUniform("u_pointSize"), nullptr);

    // The alpha threshold is found by name, not recorded as a user uniform.
    GLProgram* alphaTest = cache->getGLProgram("ShaderPositionTextureColorAlphaTest");
    EXPECT_EQ(alphaTest->getUniform(GLProgram::UNIFORM_NAME_ALPHA_TEST_VALUE), nullptr);
    // GL answers -1 for a name that is not an active uniform, so any other value means the shader
    // really has it.
    EXPECT_NE(alphaTest->getUniformLocationForName(GLProgram::UNIFORM_NAME_ALPHA_TEST_VALUE), -1);

    GLProgram* skin = cache->getGLProgram("Shader3DSkinPositionNormalTexture");
    EXPECT_EQ(skin->getVertexAttrib("a_blendWeight")->index, 7u);
    EXPECT_EQ(skin->getVertexAttrib("a_blendIndex")->index, 8u);
    EXPECT_EQ(skin->getVertexAttrib("a_normal")->index, 6u);
    ASSERT_NE(skin->getUniform("u_matrixPalette"), nullptr);
    // For an array uniform the size counts elements, not bytes.
    EXPECT_EQ(skin->getUniform("u_matrixPalette")->size, 180);
    EXPECT_NE(skin->getUniform("u_DirLightSourceColor"), nullptr);
    EXPECT_NE(skin->getUniform("u_PointLightSourcePosition"), nullptr);
}

TEST_F(GLProgramCacheTest, AddingKeepsOneReferencePerKey)
{
    GLProgramCache cache;
    GLProgram* first = new GLProgram();
    GLProgram* second = new GLProgram();

    cache.addGLProgram(first, "custom");
    cache.addGLProgram(first, "custom");
    // One reference comes from new and one from the cache. Adding the same program under its key
    // again must leave it at 2, not 3.
    EXPECT_EQ(first->getReferenceCount(), 2u);

    cache.addGLProgram(second, "custom");
    // Replacing an entry gives up the cache's reference to the old program, which leaves just the
    // test's own.
    EXPECT_EQ(first->getReferenceCount(), 1u);
    EXPECT_EQ(second->getReferenceCount(), 2u);
    EXPECT_EQ(cache.getGLProgram("custom"), second);

    // Adding null empties the key and releases what it held, so second falls from 2 to 1 and the
    // two releases below are the last ones.
    cache.addGLProgram(nullptr, "custom");
    EXPECT_EQ(cache.getGLProgram("custom"), nullptr);
    EXPECT_EQ(second->getReferenceCount(), 1u);
    first->release();
    second->release();
}

TEST_F(GLProgramCacheTest, ReloadRebuildsBuiltInsInPlaceAndSkipsNullKeys)
{
    GLProgramCache* cache = GLProgramCache::getInstance();
    GLProgram* program = cache->getGLProgram("ShaderPositionTextureColor");
    // The GL name has to be read before the reload: the GLProgram object stays the same, but its
    // name is replaced and the old one could no longer be found for deletion.
    const GLuint oldName = program->getProgram();
    // A key set to null must survive the reload as null, rather than come back as a freshly built
    // program.
    cache->addGLProgram(nullptr, "ShaderLabelNormal");

    cache->reloadDefaultGLPrograms();

    // A lost context would have taken the old objects with it; here they must go by hand.
    gl::DeleteProgram(oldName);
    // The address must not change, because code that already holds the pointer keeps using it
    // after a reload.
    EXPECT_EQ(cache->getGLProgram("ShaderPositionTextureColor"), program);
    EXPECT_NE(program->getProgram(), oldName);
    EXPECT_EQ(linkStatus(program->getProgram()), GL_TRUE);
    EXPECT_EQ(cache->getGLProgram("ShaderLabelNormal"), nullptr);

    // The sampler is pointed at unit 0 again.
    GLint unit = -1;
    // The variable starts at -1, so a query that failed and wrote nothing would not pass for unit
    // 0.
    gl::GetUniformiv(program->getProgram(), program->getUniformLocationForName("KT_Texture0"),
                     &unit);
    EXPECT_EQ(unit, 0);
}

TEST_F(GLProgramCacheTest, LightMacrosFollowTheConfiguredCounts)
{
    GLProgramCache cache;
    // This text goes straight in front of shader source, and a #define needs a line to itself,
    // hence the newlines around each one.
    EXPECT_EQ(cache.getShaderMacrosForLight(),
              "\n#define MAX_DIRECTIONAL_LIGHT_NUM 1 \n\n#define MAX_POINT_LIGHT_NUM 1 \n\n#define "
              "MAX_SPOT_LIGHT_NUM 1 \n");
}

// Other light counts compile too, and a count of 0 compiles that light's uniforms out.
TEST_F(GLProgramCacheTest, LitSourcesBuildWithOtherLightCounts)
{
    const std::string macros = "\n#define MAX_DIRECTIONAL_LIGHT_NUM 2 \n\n#define "
                               "MAX_POINT_LIGHT_NUM 0 \n\n#define MAX_SPOT_LIGHT_NUM 1 \n";
    // The joined strings are temporaries that live until the end of this full expression, so their
    // c_str() pointers are valid for the call and no longer.
    GLProgram* program =
        GLProgram::createWithByteArrays((macros + shaders::skinPositionNormal3DVert).c_str(),
                                        (macros + shaders::colorNormalTextureFrag3D).c_str());
    ASSERT_NE(program, nullptr);
    EXPECT_EQ(program->getUniform("u_PointLightSourceColor"), nullptr);
    EXPECT_EQ(program->getUniform("u_PointLightSourcePosition"), nullptr);
    ASSERT_NE(program->getUniform("u_DirLightSourceColor"), nullptr);
    // The array length follows the macro: two directional lights give a size of 2, while the zero
    // count for point lights above leaves no uniform at all.
    EXPECT_EQ(program->getUniform("u_DirLightSourceColor")->size, 2);
    EXPECT_NE(program->getUniform("u_SpotLightSourceInnerAngleCos"), nullptr);

    const std::string unlit = "\n#define MAX_DIRECTIONAL_LIGHT_NUM 0 \n\n#define "
                              "MAX_POINT_LIGHT_NUM 0 \n\n#define MAX_SPOT_LIGHT_NUM 0 \n";
    // GLSL allows no array of length zero, so this builds because the shaders leave out the light
    // arrays when the counts are 0.
    EXPECT_NE(GLProgram::createWithByteArrays((unlit + shaders::positionNormal3DVert).c_str(),
                                              (unlit + shaders::colorNormalFrag3D).c_str()),
              nullptr);
}

} // namespace
} // namespace kite
