/*
 * Checks that the same skinned quad, stored in each format version as binary and as JSON, comes
 * back with the records its layout can carry. The expect helpers hold the description of that
 * quad: expectQuad() compares a loaded model with fixed values that depend on the version, and
 * expectTwins() compares two loaded models with each other. The remaining tests cover the rules
 * around loading, such as extensions, a repeated path, missing skins and missing nodes, and the
 * static helpers for boxes and names. Where a helper indexes a list, an ASSERT on its size usually
 * comes first, and it ends that helper only, not the test that called it.
 */
#include "kite/3d/Bundle3D.h"

#include "tests/3d/ModelFixtures.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TemporaryPath.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <GLES2/gl2.h>

#include <cstdio>

using namespace kite;
using namespace kite::test;

namespace {

// Elements 12 to 14 hold the translation of a column-major matrix: translated(0, 1, 0) sets m[13]
// to 1 and leaves the rest as Mat4() made it.
Mat4 translated(float x, float y, float z)
{
    Mat4 matrix;
    matrix.m[12] = x;
    matrix.m[13] = y;
    matrix.m[14] = z;
    return matrix;
}

void expectMatrix(const Mat4& actual, const Mat4& expected, const std::string& what)
{
    // Each element is compared with a tolerance of a few float steps, and what tells which matrix
    // failed.
    for (int i = 0; i < 16; ++i)
        EXPECT_FLOAT_EQ(actual.m[i], expected.m[i]) << what << " element " << i;
}

void expectBox(const AABB& box, Vec3 min, Vec3 max, const std::string& what)
{
    EXPECT_EQ(box._min, min) << what;
    EXPECT_EQ(box._max, max) << what;
}

// The bone tree bone0 -> bone1 -> tip of the skinned quad.
void expectQuadSkeleton(const NodeDatas& nodes)
{
    // The size is asserted before the element is used, as a failed EXPECT would go on and index an
    // empty list.
    ASSERT_EQ(nodes.skeleton.size(), 1u);
    const NodeData& bone0 = *nodes.skeleton[0];
    EXPECT_EQ(bone0.id, "bone0");
    expectMatrix(bone0.transform, Mat4(), "bone0");
    ASSERT_EQ(bone0.children.size(), 1u);
    const NodeData& bone1 = *bone0.children[0];
    EXPECT_EQ(bone1.id, "bone1");
    expectMatrix(bone1.transform, translated(0, 1, 0), "bone1");
    ASSERT_EQ(bone1.children.size(), 1u);
    EXPECT_EQ(bone1.children[0]->id, "tip");
    expectMatrix(bone1.children[0]->transform, translated(0, 0.5f, 0), "tip");
    // The tip must end the chain: a reader that took a sibling for a child would add one here.
    EXPECT_TRUE(bone1.children[0]->children.empty());
}

// What each version's layouts carry of the skinned quad that tools/model-writer describes.
void expectQuad(const LoadedModel& model, const std::string& version, bool binary)
{
    // These versions share the old mesh layout, which names no parts. "1.2" belongs here in spite
    // of its number: it is the JSON twin of binary "0.1".
    const bool oldMesh = version == "0.1" || version == "0.2" || version == "1.2";
    const std::string folder = modelFixture("");
    SCOPED_TRACE(version + (binary ? " binary" : " json"));

    ASSERT_TRUE(model.meshesRead);
    ASSERT_EQ(model.meshes.meshDatas.size(), 1u);
    const MeshData& mesh = *model.meshes.meshDatas[0];
    // Position, normal, texture coordinate, blend weight and blend index, by the slot numbers
    // listed in the name table test. The slots are not in rising order, so sorted attributes would
    // fail.
    const int slots[] = {0, 6, 2, 7, 8};
    const int sizes[] = {3, 3, 2, 2, 2};
    ASSERT_EQ(mesh.attributes.size(), 5u);
    for (int i = 0; i < 5; ++i)
    {
        EXPECT_EQ(mesh.attributes[i].vertexAttrib, slots[i]) << "attribute " << i;
        EXPECT_EQ(mesh.attributes[i].size, sizes[i]);
        EXPECT_EQ(mesh.attributes[i].type, static_cast<uint32_t>(GL_FLOAT));
        EXPECT_EQ(mesh.attributes[i].attribSizeBytes, sizes[i] * 4);
    }
    // In bytes: 3 + 3 + 2 + 2 + 2 = 12 floats of 4 bytes each.
    EXPECT_EQ(mesh.getPerVertexSize(), 48);
    // The old binary layout leaves this count 0 although five attributes are listed, so code that
    // walks them has to use the list's size.
    EXPECT_EQ(mesh.attributeCount, binary && oldMesh ? 0 : 5);
    // In floats: 4 vertices of 12. That it equals the stride in bytes is chance.
    EXPECT_EQ(mesh.vertexFloatCount, 48);
    ASSERT_EQ(mesh.vertices.size(), 48u);
    // Vertex 1 starts at float 12. Float 47 is 3 * 12 + 11, the last one of vertex 3, so the two
    // checks catch a wrong stride or a short read.
    EXPECT_FLOAT_EQ(mesh.vertices[12], 1.0f) << "second vertex x";
    EXPECT_FLOAT_EQ(mesh.vertices[47], 1.0f) << "last blend index";
    ASSERT_EQ(mesh.subMeshIndices.size(), 1u);
    // Two triangles that share the edge from vertex 0 to vertex 2.
    EXPECT_EQ(mesh.subMeshIndices[0], (MeshData::IndexArray{0, 1, 2, 0, 2, 3}));
    EXPECT_EQ(mesh.subMeshIds,
              oldMesh ? std::vector<std::string>{} : std::vector<std::string>{"quad"});
    // Like the ids, the count is empty in the old layout, although there is one index list and one
    // box.
    EXPECT_EQ(mesh.subMeshCount, oldMesh ? 0 : 1);
    ASSERT_EQ(mesh.subMeshAABBs.size(), 1u);
    // Of the versions tested only 0.6 brings its own box. That box is made larger than the quad,
    // so a computed one cannot pass for it.
    const bool storedBox = !oldMesh && version != "0.3" && version != "0.4" && version != "0.5";
    if (storedBox)
        expectBox(mesh.subMeshAABBs[0], Vec3(-2, -2, -1), Vec3(2, 2, 1), "stored box");
    else
        expectBox(mesh.subMeshAABBs[0], Vec3(-1, -1, 0), Vec3(1, 1, 0), "computed box");

    ASSERT_TRUE(model.materialsRead);
    const std::vector<MaterialData>& materials = model.materials.materials;
    ASSERT_EQ(materials.size(), 1u);
    if (oldMesh)
    {
        // The texture-name layouts: diffuse textures without wrap modes, which clamp.
        EXPECT_EQ(materials[0].id, "");
        // The old JSON layout of 0.2 lists two textures; binary files and JSON 1.2 give one.
        const size_t textureCount = !binary && version == "0.2" ? 2 : 1;
        ASSERT_EQ(materials[0].textures.size(), textureCount);
        for (const TextureData& texture : materials[0].textures)
        {
            EXPECT_EQ(texture.type, TextureUsage::Diffuse);
            EXPECT_EQ(texture.wrapS, static_cast<uint32_t>(GL_CLAMP_TO_EDGE));
            EXPECT_EQ(texture.wrapT, static_cast<uint32_t>(GL_CLAMP_TO_EDGE));
            EXPECT_EQ(texture.id, "");
        }
        // The file stores a bare name; the record has the model's folder in front of it.
        EXPECT_EQ(materials[0].textures[0].filename, folder + "skin.png");
    }
    else
    {
        EXPECT_EQ(materials[0].id, "skin");
        ASSERT_EQ(materials[0].textures.size(), 2u);
        // Looked up by usage and not by position, so the order of the two textures is not fixed
        // here.
        const TextureData* diffuse = materials[0].getTextureData(TextureUsage::Diffuse);
        const TextureData* alpha = materials[0].getTextureData(TextureUsage::Transparency);
        ASSERT_TRUE(diffuse && alpha);
        // Only the binary layout stores a texture id; from JSON it stays empty.
        EXPECT_EQ(diffuse->id, binary ? "diffuse" : "");
        EXPECT_EQ(diffuse->filename, folder + "skin.png");
        // The two textures have opposite wrap modes, repeat and clamp here but clamp and repeat
        // below, so swapping S and T shows up.
        EXPECT_EQ(diffuse->wrapS, static_cast<uint32_t>(GL_REPEAT));
        EXPECT_EQ(diffuse->wrapT, static_cast<uint32_t>(GL_CLAMP_TO_EDGE));
        EXPECT_EQ(alpha->filename, folder + "skin-alpha.png");
        EXPECT_EQ(alpha->wrapS, static_cast<uint32_t>(GL_CLAMP_TO_EDGE));
        EXPECT_EQ(alpha->wrapT, static_cast<uint32_t>(GL_REPEAT));
    }

    ASSERT_TRUE(model.nodesRead);
    expectQuadSkeleton(model.nodes);
    ASSERT_EQ(model.nodes.nodes.size(), 1u);
    const NodeData& quad = *model.nodes.nodes[0];
    // Old files have no node tree, so the node is rebuilt from the skin: it has no names and the
    // default transform, but the same bones.
    const bool rebuilt = oldMesh || version == "0.1";
    EXPECT_EQ(quad.id, rebuilt ? "" : "quad");
    expectMatrix(quad.transform, rebuilt ? Mat4() : translated(2, 0, 0), "quad node");
    ASSERT_EQ(quad.modelParts.size(), 1u);
    const ModelData& part = *quad.modelParts[0];
    EXPECT_EQ(part.subMeshId, rebuilt ? "" : "quad");
    EXPECT_EQ(part.materialId, rebuilt ? "" : "skin");
    EXPECT_EQ(part.bones, (std::vector<std::string>{"bone0", "bone1"}));
    ASSERT_EQ(part.invBindPose.size(), 2u);
    // The opposite of bone1's translation (0, 1, 0), which takes a vertex back into the bone's own
    // space.
    expectMatrix(part.invBindPose[1], translated(0, -1, 0), "bone1 inverse bind pose");

    ASSERT_TRUE(model.skinRead);
    EXPECT_EQ(model.skin.skinBoneNames, (std::vector<std::string>{"bone0", "bone1"}));
    // The tip moves no vertices, so it is listed apart from the skin's bones.
    EXPECT_EQ(model.skin.nodeBoneNames, (std::vector<std::string>{"tip"}));
    ASSERT_EQ(model.skin.nodeBoneOrigins.size(), 1u);
    expectMatrix(model.skin.nodeBoneOrigins[0], translated(0, 0.5f, 0), "tip origin");
    expectMatrix(model.skin.skinBoneOrigins[1], translated(0, 1, 0), "bone1 origin");
    EXPECT_EQ(model.skin.rootBoneIndex, 0);
    // Indices run through the skin bones first and then the node bones: bone0 is 0, bone1 is 1 and
    // tip is 2 + 0 = 2. The tip has no children and therefore no entry.
    EXPECT_EQ(model.skin.boneChildren, (std::map<int, std::vector<int>>{{0, {1}}, {1, {2}}}));

    ASSERT_TRUE(model.animationRead) << "the first animation";
    EXPECT_FLOAT_EQ(model.animation.totalTime, 2.0f);
    // Translation and scale have keys for the same two bones, so one loop checks the shape of both
    // maps; the values differ and follow below.
    for (const auto* keys : {&model.animation.translationKeys, &model.animation.scaleKeys})
    {
        ASSERT_EQ(keys->size(), 2u);
        ASSERT_EQ(keys->at("bone0").size(), 2u);
        EXPECT_FLOAT_EQ(keys->at("bone0")[1].time, 1.0f);
    }
    EXPECT_EQ(model.animation.translationKeys.at("bone0")[1].key, Vec3(0, 0.25f, 0));
    EXPECT_EQ(model.animation.scaleKeys.at("bone0")[1].key, Vec3(2, 2, 1));
    ASSERT_EQ(model.animation.rotationKeys.at("bone1").size(), 1u);
    EXPECT_FLOAT_EQ(model.animation.rotationKeys.at("bone1")[0].time, 0.5f);
    // Only w is compared here; expectTwins() compares whole rotation keys between the two formats.
    EXPECT_FLOAT_EQ(model.animation.rotationKeys.at("bone1")[0].key.w, 0.75f);
}

void expectSameNodes(const NodeData& a, const NodeData& b)
{
    EXPECT_EQ(a.id, b.id);
    expectMatrix(a.transform, b.transform, a.id);
    // Equal sizes are asserted first because the loop indexes both lists by the length of a's.
    ASSERT_EQ(a.modelParts.size(), b.modelParts.size());
    for (size_t i = 0; i < a.modelParts.size(); ++i)
    {
        EXPECT_EQ(a.modelParts[i]->subMeshId, b.modelParts[i]->subMeshId);
        EXPECT_EQ(a.modelParts[i]->materialId, b.modelParts[i]->materialId);
        EXPECT_EQ(a.modelParts[i]->bones, b.modelParts[i]->bones);
    }
    // Children are compared in order, so the same nodes in another order are a difference. The
    // recursion ends at nodes without children.
    ASSERT_EQ(a.children.size(), b.children.size());
    for (size_t i = 0; i < a.children.size(); ++i)
        expectSameNodes(*a.children[i], *b.children[i]);
}

// A binary file and its JSON twin give equal records where their layouts carry the same fields.
void expectTwins(const LoadedModel& binary, const LoadedModel& json)
{
    // at() throws when the meshes were not read, which fails the test instead of indexing an empty
    // list.
    const MeshData& a = *binary.meshes.meshDatas.at(0);
    const MeshData& b = *json.meshes.meshDatas.at(0);
    // Exact comparison: the numbers in the JSON text must give the very floats of the binary file.
    // Fields that differ by layout, such as attributeCount, are left out.
    EXPECT_EQ(a.vertices, b.vertices);
    EXPECT_EQ(a.subMeshIndices, b.subMeshIndices);
    EXPECT_EQ(a.subMeshIds, b.subMeshIds);
    ASSERT_EQ(a.subMeshAABBs.size(), b.subMeshAABBs.size());
    expectBox(a.subMeshAABBs[0], b.subMeshAABBs[0]._min, b.subMeshAABBs[0]._max, "twin boxes");
    ASSERT_EQ(binary.nodes.skeleton.size(), json.nodes.skeleton.size());
    expectSameNodes(*binary.nodes.skeleton[0], *json.nodes.skeleton[0]);
    ASSERT_EQ(binary.nodes.nodes.size(), json.nodes.nodes.size());
    expectSameNodes(*binary.nodes.nodes[0], *json.nodes.nodes[0]);
    EXPECT_EQ(binary.skin.skinBoneNames, json.skin.skinBoneNames);
    EXPECT_EQ(binary.skin.nodeBoneNames, json.skin.nodeBoneNames);
    EXPECT_EQ(binary.skin.boneChildren, json.skin.boneChildren);
    EXPECT_EQ(binary.animation.totalTime, json.animation.totalTime);
    for (const auto& [bone, keys] : binary.animation.rotationKeys)
    {
        // at() throws if the JSON animation lacks a bone that the binary one has.
        ASSERT_EQ(keys.size(), json.animation.rotationKeys.at(bone).size()) << bone;
        for (size_t i = 0; i < keys.size(); ++i)
            EXPECT_EQ(keys[i].key, json.animation.rotationKeys.at(bone)[i].key) << bone;
    }
}

TEST(Bundle3DRoundTrip, EveryVersionGivesTheRecordsItsLayoutsCarry)
{
    const char* binaryVersions[] = {"0.1", "0.2", "0.3", "0.4", "0.5", "0.6"};
    for (const char* version : binaryVersions)
    {
        BundlePtr bundle = openModel(modelFixture(std::string("quad-") + version + ".k3b"));
        EXPECT_EQ(bundle->getVersion(), version);
        LoadedModel model;
        readEveryRecord(*bundle, model);
        expectQuad(model, version, true);
    }
    // JSON has "1.2" where binary has "0.1"; the other version names are the same in both lists.
    const char* jsonVersions[] = {"1.2", "0.2", "0.3", "0.4", "0.5", "0.6"};
    for (const char* version : jsonVersions)
    {
        BundlePtr bundle = openModel(modelFixture(std::string("quad-") + version + ".k3t"));
        EXPECT_EQ(bundle->getVersion(), version);
        LoadedModel model;
        readEveryRecord(*bundle, model);
        expectQuad(model, version, false);
    }
}

TEST(Bundle3DRoundTrip, BinaryFilesAndTheirJsonTwinsGiveEqualRecords)
{
    // Pairs files of the same layout generation, so ids that one file lacks are absent from the
    // other as well.
    const std::pair<const char*, const char*> twins[] = {
        {"quad-0.1.k3b", "quad-1.2.k3t"}, {"quad-0.2.k3b", "quad-0.2.k3t"},
        {"quad-0.3.k3b", "quad-0.3.k3t"}, {"quad-0.4.k3b", "quad-0.4.k3t"},
        {"quad-0.5.k3b", "quad-0.5.k3t"}, {"quad-0.6.k3b", "quad-0.6.k3t"}};
    for (const auto& [binaryName, jsonName] : twins)
    {
        // expectTwins() does not know which files it was given, so the trace adds the name to its
        // failures.
        SCOPED_TRACE(binaryName);
        LoadedModel binary, json;
        readEveryRecord(*openModel(modelFixture(binaryName)), binary);
        readEveryRecord(*openModel(modelFixture(jsonName)), json);
        expectTwins(binary, json);
    }
}

TEST(Bundle3DRoundTrip, LaterVersionsFindTheSecondAnimationById)
{
    for (const char* name :
         {"quad-0.3.k3b", "quad-0.5.k3b", "quad-0.6.k3b", "quad-1.2.k3t", "quad-0.6.k3t"})
    {
        BundlePtr bundle = openModel(modelFixture(name));
        Animation3DData animation;
        ASSERT_TRUE(bundle->loadAnimationData("wave", &animation)) << name;
        // The first animation lasts 2.0, so 1.0 shows that the id was used and not just the first
        // entry taken.
        EXPECT_FLOAT_EQ(animation.totalTime, 1.0f) << name;
        // count() is used because bone0 must have no entry at all: keys left from the first
        // animation would show here.
        EXPECT_EQ(animation.translationKeys.count("bone0"), 0u) << name;
        EXPECT_EQ(animation.translationKeys.at("bone1")[0].key, Vec3(0, 2, 0)) << name;
    }
}

TEST(Bundle3DTest, OpensByLoweredExtensionAndKeepsALoadedPath)
{
    const std::string bytes = readModelBytes(modelFixture("quad-0.6.k3b"));
    const std::string upper = writeTemporaryFile("model.K3B", bytes);
    BundlePtr bundle(Bundle3D::createBundle());
    EXPECT_TRUE(bundle->load(upper)) << "the extension is compared in lower case";
    EXPECT_EQ(bundle->getPath(), upper);

    // The same path again reads nothing: the file may be gone.
    std::remove(upper.c_str());
    // The file has been removed, so this can succeed only without opening it again.
    EXPECT_TRUE(bundle->load(upper));
    MeshDatas meshes;
    EXPECT_TRUE(bundle->loadMeshDatas(meshes)) << "the buffers were kept";

    LogCapture log;
    // Two wrong extensions, a name without a dot and an empty path. The bytes are a valid model,
    // so only the name can cause the refusal.
    for (const char* name : {"model.k3c", "model.obj", "k3b", ""})
    {
        const std::string path = name[0] ? writeTemporaryFile(name, bytes) : std::string();
        EXPECT_FALSE(bundle->load(path)) << name;
        // A refused load also drops the path of the model that was open before.
        if (name[0])
            EXPECT_EQ(bundle->getPath(), "") << name;
    }
    EXPECT_TRUE(log.contains("model.k3c")) << "the refusal names the file";
}

TEST(Bundle3DTest, OldVersionsTakeTheOldLayoutsAndRebuildNodesFromTheSkin)
{
    // "0.2" in both modes: the old mesh layout gives no part ids; nodes come from the skin.
    for (const char* name : {"quad-0.2.k3b", "quad-0.2.k3t"})
    {
        LoadedModel model;
        readEveryRecord(*openModel(modelFixture(name)), model);
        ASSERT_TRUE(model.meshesRead && model.nodesRead) << name;
        EXPECT_TRUE(model.meshes.meshDatas[0]->subMeshIds.empty()) << name;
        EXPECT_EQ(model.nodes.nodes[0]->id, "") << name;
        EXPECT_EQ(model.nodes.skeleton[0]->id, "bone0") << name;
    }
    // Made after the loop, so the log checked at the end covers only the model without a skin.
    LogCapture log;
    NodeDatas nodes;
    BundlePtr unskinned = openModel(modelFixture("no-skin-0.1.k3b"));
    ASSERT_TRUE(unskinned->loadNodes(nodes)) << "a model without a skin";
    ASSERT_EQ(nodes.nodes.size(), 1u);
    EXPECT_TRUE(nodes.skeleton.empty());
    // The rebuilt node still has its part, so the mesh is drawn without bones.
    ASSERT_EQ(nodes.nodes[0]->modelParts.size(), 1u);
    EXPECT_EQ(nodes.nodes[0]->modelParts[0]->subMeshId, "");
    EXPECT_TRUE(nodes.nodes[0]->modelParts[0]->bones.empty());
    EXPECT_EQ(log.text(), "") << "a model without a skin is no failure";
}

// A model without a node section still opens: it has its meshes and materials and no nodes, and
// the missing section is told once.
TEST(Bundle3DTest, AModelWithoutANodeSectionHasNoNodesAndSaysSo)
{
    for (const char* name : {"no-nodes.k3b", "no-nodes.k3t"})
    {
        LogCapture log;
        NodeDatas nodes;
        // Both formats treat the missing section as an empty result and not as a failure.
        EXPECT_TRUE(openModel(modelFixture(name))->loadNodes(nodes)) << name;
        EXPECT_TRUE(nodes.nodes.empty() && nodes.skeleton.empty()) << name;
        const std::string text = log.text();
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
        EXPECT_TRUE(log.contains(name)) << text;
    }
}

TEST(Bundle3DTest, CalculateAABBStepsByTheStrideAndSkipsPointsPastTheVertices)
{
    // Three vertices of 8 floats, filled with 100. Only the first three floats of each are set
    // below, so a wrong step would bring a 100 into the box.
    std::vector<float> vertices(24, 100.0f);
    for (int v = 0; v < 3; ++v)
    {
        // Gives the points (0, 0, 0), (1, -1, 0.5) and (2, -2, 1). The falling y puts its smallest
        // value last, so both corners have to be updated along the way.
        vertices[v * 8] = static_cast<float>(v);
        vertices[v * 8 + 1] = static_cast<float>(-v);
        vertices[v * 8 + 2] = 0.5f * static_cast<float>(v);
    }
    // The stride is in bytes: 32 / 4 = 8 floats, so index 2 starts at float 16.
    const AABB box = Bundle3D::calculateAABB(vertices, 32, {0, 1, 2});
    expectBox(box, Vec3(0, -2, 0), Vec3(2, 0, 1), "floats 0-2, 8-10, 16-18");
    EXPECT_TRUE(Bundle3D::calculateAABB(vertices, 32, {}).isEmpty());
    // Index 3 would start at float 24, the first one past the end, and 70 far beyond it. With both
    // skipped the box stays empty.
    EXPECT_TRUE(Bundle3D::calculateAABB(vertices, 32, {3, 70}).isEmpty()) << "past the vertices";
}

TEST(Bundle3DTest, NameTablesMatchWholeNamesExactly)
{
    // The wrap names share this table, with CLAMP giving the value of GL_CLAMP_TO_EDGE. The last
    // three rows, one with a trailing space, are no match and give 0.
    const std::pair<const char*, unsigned> types[] = {
        {"GL_BYTE", 0x1400},  {"GL_UNSIGNED_BYTE", 0x1401},
        {"GL_SHORT", 0x1402}, {"GL_UNSIGNED_SHORT", 0x1403},
        {"GL_INT", 0x1404},   {"GL_UNSIGNED_INT", 0x1405},
        {"GL_FLOAT", 0x1406}, {"REPEAT", 0x2901},
        {"CLAMP", 0x812F},    {"GL_FLOAT ", 0},
        {"gl_float", 0},      {"", 0}};
    for (const auto& [name, value] : types)
        EXPECT_EQ(Bundle3D::parseGLType(name), value) << name;

    // A miss is -1 because 0 is a real slot. TEX_COORD is the beginning of the numbered names, so
    // matching by prefix would give 2 for all of them, and for TEX_COORD4 too.
    const std::pair<const char*, int> slots[] = {{"VERTEX_ATTRIB_POSITION", 0},
                                                 {"VERTEX_ATTRIB_COLOR", 1},
                                                 {"VERTEX_ATTRIB_TEX_COORD", 2},
                                                 {"VERTEX_ATTRIB_TEX_COORD1", 3},
                                                 {"VERTEX_ATTRIB_TEX_COORD2", 4},
                                                 {"VERTEX_ATTRIB_TEX_COORD3", 5},
                                                 {"VERTEX_ATTRIB_NORMAL", 6},
                                                 {"VERTEX_ATTRIB_BLEND_WEIGHT", 7},
                                                 {"VERTEX_ATTRIB_BLEND_INDEX", 8},
                                                 {"VERTEX_ATTRIB_TEX_COORD4", -1},
                                                 {"", -1}};
    for (const auto& [name, slot] : slots)
        EXPECT_EQ(Bundle3D::parseGLProgramAttribute(name), slot) << name;

    // NONE is a name of its own, while text that matches no name gives Unknown, as "Diffuse" does
    // by its case.
    const std::pair<const char*, TextureUsage> usages[] = {
        {"AMBIENT", TextureUsage::Ambient},
        {"BUMP", TextureUsage::Bump},
        {"DIFFUSE", TextureUsage::Diffuse},
        {"EMISSIVE", TextureUsage::Emissive},
        {"NONE", TextureUsage::None},
        {"NORMAL", TextureUsage::Normal},
        {"REFLECTION", TextureUsage::Reflection},
        {"SHININESS", TextureUsage::Shininess},
        {"SPECULAR", TextureUsage::Specular},
        {"TRANSPARENCY", TextureUsage::Transparency},
        {"Diffuse", TextureUsage::Unknown}};
    for (const auto& [name, usage] : usages)
        EXPECT_EQ(Bundle3D::parseGLTextureType(name), usage) << name;
}

} // namespace
