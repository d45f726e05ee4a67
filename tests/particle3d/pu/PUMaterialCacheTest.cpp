/*
 * Exercises the path from material script text to PUMaterial objects held in a PUMaterialCache.
 * Test scripts are written to temporary files, loaded through the cache and looked up by name, and
 * their fields are then compared with the values in the script. Loading runs through
 * PUScriptCompiler, a process-wide singleton that remembers paths it has compiled, so a path
 * yields materials only the first time any cache loads it. The tests therefore need a fresh file
 * for fresh materials, while the cache itself is new for each test. The last test loads a whole
 * folder tree instead of single files.
 */
#include "kite/particle3d/pu/PUMaterialCache.h"
#include "kite/particle3d/pu/PUScriptCompiler.h"
#include "kite/particle3d/pu/PUTranslateManager.h"
#include "kite/runtime/AutoreleasePool.h"
#include "tests/particle3d/pu/CompiledScript.h"
#include "tests/support/ParticleScriptSamples.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace kite {
namespace {

using test::writeScriptFile;

// A cache of its own per test. Materials a duplicate name left behind go with the test's own
// pool, which holds nothing of other tests.
class PUMaterialCacheTest : public testing::Test
{
protected:
    // Declared before the cache, so it is destroyed after it: members go in reverse order, and
    // autoreleased materials outlive the cache that may still refer to them.
    AutoreleasePool pool{"PUMaterialCacheTest"};

    // The material the pass below gives, alone in a file of its own.
    PUMaterial* materialOfPass(const std::string& pass)
    {
        // The counter gives a new name on each call, pass1, pass2 and so on. A repeated name would
        // return the first material again, because the cache keeps the earliest one.
        const std::string name = "pass" + std::to_string(++_passes);
        const std::string path = writeScriptFile("material " + name + "\n{\ntechnique\n{\npass\n{\n"
                                                     + pass + "\n}\n}\n}\n",
                                                 ".material");
        // A failed load does not stop here, since a fatal assertion needs a void function. The
        // lookup can then give null, which callers check before reading fields.
        EXPECT_TRUE(cache.loadMaterials(path));
        return cache.getMaterial(name);
    }

    PUMaterialCache cache;
    int _passes = 0;
};

TEST_F(PUMaterialCacheTest, ReadsEverySettingOfAMaterial)
{
    ASSERT_TRUE(cache.loadMaterials(writeScriptFile(test::MATERIAL_SCRIPT_SAMPLE, ".material")));
    PUMaterial* flame = cache.getMaterial("flame_material");
    ASSERT_NE(flame, nullptr);
    EXPECT_FALSE(flame->isEnabledLight);
    EXPECT_EQ(flame->ambientColor, Vec4(0.5f, 0.5f, 0.5f, 1));
    EXPECT_EQ(flame->diffuseColor, Vec4(1, 0.8f, 0.6f, 1));
    EXPECT_EQ(flame->specularColor, Vec4(0.1f, 0.2f, 0.3f, 0.4f));
    EXPECT_EQ(flame->shininess, 16.0f);
    EXPECT_EQ(flame->emissiveColor, Vec4(0, 0, 0, 1));
    EXPECT_EQ(flame->blendFunc, (BlendFunc{GL_ONE, GL_ONE}));
    EXPECT_TRUE(flame->depthTest);
    EXPECT_FALSE(flame->depthWrite);
    EXPECT_EQ(flame->textureFile, "flame.png");
    EXPECT_EQ(flame->wrapMode, 0x8370u);
    PUMaterial* smoke = cache.getMaterial("smoke_material");
    ASSERT_NE(smoke, nullptr);
    EXPECT_EQ(smoke->blendFunc, BlendFunc::ALPHA_NON_PREMULTIPLIED);
    EXPECT_EQ(cache.getMaterial("nothing"), nullptr);
}

TEST_F(PUMaterialCacheTest, SkipsSettingsThatDoNotFit)
{
    // Four misfits, one per line: ambient lacks its fourth number, lighting gets a word other than
    // on or off, depth_check has one value too many, and tex_address_mode stands in the pass
    // instead of a texture_unit. The colour stays white, light and depth test stay on, and the
    // wrap mode stays clamped.
    PUMaterial* material = materialOfPass("ambient 0.5 0.5 0.5\nlighting yes\ndepth_check off off\n"
                                          "tex_address_mode repeat");
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(material->ambientColor, Vec4(1, 1, 1, 1));
    EXPECT_TRUE(material->isEnabledLight);
    EXPECT_TRUE(material->depthTest);
    EXPECT_EQ(material->wrapMode, static_cast<uint32_t>(GL_CLAMP_TO_EDGE));

    // The first four values are the colour and a fifth of more than four is the shininess, so 1 2
    // 3 4 5 6 gives shininess 5 and drops the 6. A word that is no number reads as 0 without
    // shifting the values after it.
    const struct
    {
        const char* specular;
        Vec4 colour;
        float shininess;
    } speculars[] = {
        {"specular 1 2 3 4", {1, 2, 3, 4}, 0},
        {"specular 1 2 3 4 5 6", {1, 2, 3, 4}, 5},
        {"specular 1 2 x 4", {1, 2, 0, 4}, 0},
    };
    for (const auto& c : speculars)
    {
        material = materialOfPass(c.specular);
        ASSERT_NE(material, nullptr);
        EXPECT_EQ(material->specularColor, c.colour) << c.specular;
        EXPECT_EQ(material->shininess, c.shininess) << c.specular;
    }

    // With two words, the first is the source factor and the second the destination, so "add zero"
    // gives GL_ONE and GL_ZERO. With one word, or with three, the first word alone names a ready
    // pair.
    const struct
    {
        const char* blend;
        BlendFunc result;
    } blends[] = {
        {"scene_blend add zero", {GL_ONE, GL_ZERO}},
        {"scene_blend one one", {GL_ONE, GL_ONE}},
        {"scene_blend alpha_blend one zero", {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA}},
        {"scene_blend modulate", {GL_DST_COLOR, GL_ZERO}},
        {"scene_blend src_colour dest_colour", {GL_SRC_COLOR, GL_DST_COLOR}},
        {"scene_blend colour_blend", {GL_SRC_COLOR, GL_ONE_MINUS_SRC_COLOR}},
    };
    for (const auto& c : blends)
    {
        material = materialOfPass(c.blend);
        ASSERT_NE(material, nullptr);
        EXPECT_EQ(material->blendFunc, c.result) << c.blend;
    }
}

TEST_F(PUMaterialCacheTest, LaterBlocksOverrideEarlierOnes)
{
    // All passes and techniques write into one material in script order. The second pass turns
    // diffuse green, and the second technique replaces a.png with b.png but sets no diffuse, so
    // the green survives.
    ASSERT_TRUE(cache.loadMaterials(writeScriptFile(
        "material layered\n{\n"
        "technique\n{\npass\n{\ndiffuse 0 0 0 1\ntexture_unit\n{\ntexture a.png\n}\n}\n"
        "pass\n{\ndiffuse 0 1 0 1\n}\n}\n"
        "technique\n{\npass\n{\ntexture_unit\n{\ntexture b.png\ntex_address_mode "
        "repeat\n}\n}\n}\n}\n",
        ".material")));
    PUMaterial* material = cache.getMaterial("layered");
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(material->diffuseColor, Vec4(0, 1, 0, 1));
    EXPECT_EQ(material->textureFile, "b.png");
    EXPECT_EQ(material->wrapMode, static_cast<uint32_t>(GL_REPEAT));
}

TEST_F(PUMaterialCacheTest, KeepsTheFirstMaterialOfAName)
{
    const std::string first = writeScriptFile(
        "material shared\n{\ntechnique\n{\npass\n{\nlighting off\n}\n}\n}\n", ".material");
    const std::string second =
        writeScriptFile("material shared\n{\n}\nmaterial other\n{\n}\n", ".material");
    ASSERT_TRUE(cache.loadMaterials(first));
    // Succeeds although "shared" is already taken: the duplicate is dropped and "other" is still
    // added, which makes two materials in all.
    ASSERT_TRUE(cache.loadMaterials(second));
    ASSERT_NE(cache.getMaterial("shared"), nullptr);
    EXPECT_FALSE(cache.getMaterial("shared")->isEnabledLight);
    EXPECT_EQ(cache.getMaterial("shared")->fileName, first);
    EXPECT_EQ(cache.getMaterials().size(), 2);

    // The same path again translates nothing, even into another cache.
    PUMaterialCache other;
    // True means the file compiled, not that this cache gained anything. The compiler already knew
    // the path, so nothing was translated into the new cache.
    EXPECT_TRUE(other.loadMaterials(second));
    EXPECT_TRUE(other.getMaterials().empty());

    // Another spelling of the path is another file to the compiler; the names are cached already.
    const std::string respelled =
        second.substr(0, second.rfind('/')) + "/./" + second.substr(second.rfind('/') + 1);
    EXPECT_TRUE(cache.loadMaterials(respelled));
    // Starts as true so that the false expected afterwards can only come from compile, which
    // reports the respelled path as known since the load above.
    bool isFirstCompile = true;
    EXPECT_NE(PUScriptCompiler::Instance()->compile(respelled, isFirstCompile), nullptr);
    EXPECT_FALSE(isFirstCompile);
    EXPECT_EQ(cache.getMaterials().size(), 2);

    // A script without any material fails to load, as does a path with no file.
    EXPECT_FALSE(cache.loadMaterials(writeScriptFile("// nothing\n", ".material")));
    EXPECT_FALSE(cache.loadMaterials(second + ".missing"));
}

TEST_F(PUMaterialCacheTest, WalksAFolderForMaterialFiles)
{
    // The process id keeps test runs going on at the same time out of each other's folder.
    const std::string folder = test::temporaryPath("materials-" + std::to_string(getpid()));
    mkdir(folder.c_str(), 0755);
    mkdir((folder + "/deeper").c_str(), 0755);
    auto write = [&](const std::string& name, const std::string& material) {
        // The stream is a temporary, closed at the end of this statement, so the text is on disk
        // before the walk reads it.
        std::ofstream(folder + "/" + name) << "material " << material << "\n{\n}\n";
    };
    write("top.material", "walked_top");
    write("deeper/nested.material", "walked_nested");
    write("notes.txt", "walked_text");
    write("deeper/old.material.bak", "walked_backup");
    // The link ends in .material but its target is never created, so the walk meets an entry it
    // cannot open.
    symlink((folder + "/nowhere.material").c_str(), (folder + "/dangling.material").c_str());

    // False here does not mean that nothing was loaded: the readable files at both levels are in
    // the cache afterwards. Only names ending in .material count, so old.material.bak is passed
    // over.
    EXPECT_FALSE(cache.loadMaterialsFromSearchPaths(folder));
    EXPECT_NE(cache.getMaterial("walked_top"), nullptr);
    EXPECT_NE(cache.getMaterial("walked_nested"), nullptr);
    EXPECT_EQ(cache.getMaterial("walked_text"), nullptr);
    EXPECT_EQ(cache.getMaterial("walked_backup"), nullptr);
    EXPECT_EQ(cache.getMaterial("walked_top")->fileName, folder + "/top.material");

    // Each walk passes every file on; the compiler has them already.
    PUMaterialCache again;
    EXPECT_FALSE(again.loadMaterialsFromSearchPaths(folder));
    EXPECT_TRUE(again.getMaterials().empty());
    EXPECT_FALSE(cache.loadMaterialsFromSearchPaths(folder + "/missing"));
}

} // namespace
} // namespace kite
