/*
 * Checks how JSON models are read when members are optional, repeated, out of range or of the
 * wrong type. Some cases use fixtures; others parse a good file with rapidjson, change one value,
 * write the text to a temporary file and open that, since a bundle loads from a path.
 * replaceValue() drives the widest test: it numbers the values of a document so that each numbered
 * one can be swapped in turn for four other kinds. There the results are not compared, as the
 * point is that each call returns.
 */
#include "kite/3d/Bundle3D.h"
#include "kite/runtime/RapidJsonHeaders.h"

#include "tests/3d/ModelFixtures.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TemporaryPath.h"

#include <gtest/gtest.h>

using namespace kite;
using namespace kite::test;

namespace {

TEST(Bundle3DJsonFormat, VersionsAndOptionalMembersReadAsTheirLayoutsSay)
{
    {
        // Two animations of one id: the second is read.
        Animation3DData animation;
        ASSERT_TRUE(openModel(modelFixture("same-animation-ids-0.3.k3t"))
                        ->loadAnimationData("walk", &animation));
        EXPECT_FLOAT_EQ(animation.totalTime, 7.0f);
    }
    {
        // An "aabb" of five numbers gives the computed box.
        MeshDatas meshes;
        // A box takes six numbers, three for each corner. With one missing the whole member is set
        // aside and the box comes from the vertices.
        ASSERT_TRUE(openModel(modelFixture("five-number-aabb.k3t"))->loadMeshDatas(meshes));
        EXPECT_EQ(meshes.meshDatas[0]->subMeshAABBs[0]._min, Vec3(-1, -1, 0));
        EXPECT_EQ(meshes.meshDatas[0]->subMeshAABBs[0]._max, Vec3(1, 1, 0));
    }
    {
        // "skeleton": false and a root without "skeleton" both go to the model nodes.
        NodeDatas nodes;
        ASSERT_TRUE(openModel(modelFixture("no-skeleton-flags.k3t"))->loadNodes(nodes));
        EXPECT_TRUE(nodes.skeleton.empty());
        ASSERT_EQ(nodes.nodes.size(), 2u);
        EXPECT_EQ(nodes.nodes[0]->id, "bone0");
        EXPECT_EQ(nodes.nodes[1]->id, "quad");
    }
    {
        MaterialDatas materials;
        // A material with nothing in it still takes its place in the list, so the materials after
        // it would keep their positions.
        ASSERT_TRUE(openModel(modelFixture("empty-material-0.2.k3t"))->loadMaterials(materials));
        ASSERT_EQ(materials.materials.size(), 1u);
        EXPECT_TRUE(materials.materials[0].textures.empty());
    }
    {
        // A key of "keytime" and "rotation" only; every animated bone has all three lists.
        Animation3DData animation;
        ASSERT_TRUE(
            openModel(modelFixture("rotation-only-key.k3t"))->loadAnimationData("", &animation));
        // at() throws for an absent bone, so the two checks of empty lists also prove that the
        // bone has an entry in each map.
        EXPECT_EQ(animation.rotationKeys.at("bone0").size(), 1u);
        EXPECT_FLOAT_EQ(animation.rotationKeys.at("bone0")[0].time, 0.5f);
        EXPECT_TRUE(animation.translationKeys.at("bone0").empty());
        EXPECT_TRUE(animation.scaleKeys.at("bone0").empty());
    }
}

TEST(Bundle3DJsonFormat, IndicesOutsideSixteenBitsOrTheVerticesFailTheMeshes)
{
    LogCapture log;
    MeshDatas meshes;
    // Cut to 16 bits, 65537 becomes 1, a valid vertex of the quad, so the range has to be checked
    // before the value is narrowed.
    EXPECT_FALSE(openModel(modelFixture("index-65537.k3t"))->loadMeshDatas(meshes));
    EXPECT_TRUE(meshes.meshDatas.empty());
    EXPECT_TRUE(log.contains("index-65537.k3t")) << log.text();

    const std::string quad = readModelBytes(modelFixture("quad-0.6.k3t"));
    rapidjson::Document doc;
    doc.Parse(quad.c_str());
    // The second index, 1 in the fixture, becomes 4. It fits 16 bits but is one past the last
    // vertex, 3, so this tests the other limit.
    doc["meshes"][0]["parts"][0]["indices"][1] = 4;
    rapidjson::StringBuffer text;
    rapidjson::Writer<rapidjson::StringBuffer> writer(text);
    doc.Accept(writer);
    EXPECT_FALSE(
        openModel(writeTemporaryFile("index-past.k3t", text.GetString()))->loadMeshDatas(meshes))
        << "vertex 4 of a four-vertex quad";
}

TEST(Bundle3DJsonFormat, MeshesFailWithoutTheirMember)
{
    // The member is absent, then an object instead of an array, then an empty array beside a
    // version that is no string. The file opens each time and only the mesh operation fails.
    for (const char* json : {R"({"version": "0.6"})", R"({"version": "0.6", "meshes": {}})",
                             R"({"version": [1, 2], "mesh": []})"})
    {
        MeshDatas meshes;
        EXPECT_FALSE(openModel(writeTemporaryFile("meshless.k3t", json))->loadMeshDatas(meshes))
            << json;
    }
}

// The values of a document in walk order: every member, and the first element of every array.
// Replaces the value at `target` by a value of another kind; false when there are fewer values.
bool replaceValue(rapidjson::Value& value, int& position, int target, int kind, bool isRoot = true)
{
    // The root is not counted, and the test order matters: position advances only for other
    // values. In {"a": 1, "b": [5, 6]} target 0 is the 1, 1 the array and 2 the 5; target 3 gives
    // false.
    if (!isRoot && position++ == target)
    {
        switch (kind)
        {
        case 0:
            // The literal is stored by reference, which needs no allocator and is valid because
            // literals live as long as the program.
            value.SetString("x");
            break;
        case 1:
            // A number, but not a whole one, so it also tries the places that expect an integer.
            value.SetDouble(1.5);
            break;
        case 2:
            value.SetArray();
            break;
        default:
            value.SetObject();
            break;
        }
        return true;
    }
    if (value.IsObject())
    {
        for (auto& member : value.GetObject())
        {
            // Stops at the first replacement; going on would walk into a document that has already
            // changed.
            if (replaceValue(member.value, position, target, kind, false))
                return true;
        }
    }
    else if (value.IsArray() && !value.Empty())
    {
        // An array adds itself and its first element only, so a list of 48 vertex floats costs two
        // positions and not 49.
        return replaceValue(value[0], position, target, kind, false);
    }
    return false;
}

// Each reading operation gives true or false, never asserts nor reads outside its arrays.
TEST(Bundle3DRefusals, MembersOfTheWrongTypeNeverAssert)
{
    for (const char* name : {"quad-0.6.k3t", "quad-1.2.k3t", "quad-0.2.k3t"})
    {
        const std::string text = readModelBytes(modelFixture(name));
        int loads = 0;
        // There is no upper bound: the loop ends when replaceValue() runs out of values, which the
        // first kind already finds.
        for (int target = 0;; ++target)
        {
            bool replaced = false;
            for (int kind = 0; kind < 4; ++kind)
            {
                // Parsed afresh for each kind, because the previous replacement destroyed the
                // value and whatever was below it.
                rapidjson::Document doc;
                doc.Parse(text.c_str());
                int position = 0;
                replaced = replaceValue(doc, position, target, kind);
                if (!replaced)
                    break;
                rapidjson::StringBuffer buffer;
                rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
                doc.Accept(writer);
                BundlePtr bundle(Bundle3D::createBundle());
                // A refused load is a valid outcome. replaced is still true here, so the outer
                // loop goes on to the next value.
                if (!bundle->load(writeTemporaryFile("typed.k3t", buffer.GetString())))
                    continue;
                LoadedModel model;
                readEveryRecord(*bundle, model, "walk");
                ++loads;
            }
            if (!replaced)
                break;
        }
        // Guards against a test that passes because nearly every load was refused. At four kinds a
        // value, 101 loads need at least 26 values.
        EXPECT_GT(loads, 100) << name;
    }
}

} // namespace
