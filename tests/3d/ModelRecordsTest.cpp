/*
 * Checks the plain records that model files are read into: lookups by name, what resetting a
 * record drops or keeps, and what the bundle reader guarantees about texture names and animation
 * keys. The first tests build records by hand, the later ones load fixture files through
 * openModel.
 */
#include "kite/3d/MaterialDatas.h"
#include "kite/3d/NodeDatas.h"
#include "kite/3d/SkinData.h"

#include "tests/3d/ModelFixtures.h"

#include <gtest/gtest.h>

using namespace kite;
using namespace kite::test;

namespace {

TEST(ModelRecordsTest, LookupsTakeTheFirstMatch)
{
    SkinData skin;
    skin.addSkinBoneName("hip");
    skin.addSkinBoneName("knee");
    skin.addNodeBoneName("root");
    skin.addNodeBoneName("knee");
    skin.addNodeBoneName("root");
    EXPECT_EQ(skin.nodeBoneNames, (std::vector<std::string>{"root", "knee"}))
        << "a listed name is not added again";
    // Bone numbers run through the skin bones first and the node bones after them: hip 0, knee 1,
    // then root at 2 + 0. "knee" is also the second node bone, which would be 3, but the skin list
    // is searched first.
    EXPECT_EQ(skin.findBoneIndex("knee"), 1) << "a name in both lists is a skin bone";
    EXPECT_EQ(skin.findBoneIndex("root"), 2);
    EXPECT_EQ(skin.findBoneIndex("toe"), -1);
    EXPECT_EQ(skin.findSkinBoneIndex("root"), -1);

    MaterialDatas materials;
    materials.materials.resize(3);
    materials.materials[0].id = "a";
    materials.materials[1].id = "b";
    materials.materials[2].id = "b";
    // Comparing addresses shows that the entry itself is returned, and that it is the earlier of
    // the two named "b".
    EXPECT_EQ(materials.getMaterialData("b"), &materials.materials[1]);
    EXPECT_EQ(materials.getMaterialData("c"), nullptr);
    EXPECT_EQ(materials.materials[0].getTextureData(TextureUsage::Diffuse), nullptr);
}

TEST(ModelRecordsTest, NodesOwnTheirSubtreesAndParts)
{
    // LeakSanitizer checks that the whole tree goes with its root.
    auto root = std::make_unique<NodeData>();
    root->id = "root";
    for (int i = 0; i < 3; ++i)
    {
        auto child = std::make_unique<NodeData>();
        child->children.push_back(std::make_unique<NodeData>());
        child->modelParts.push_back(std::make_unique<ModelData>());
        child->modelParts.back()->bones = {"bone"};
        root->children.push_back(std::move(child));
    }
    root->resetData();
    EXPECT_TRUE(root->children.empty());
    EXPECT_EQ(root->id, "");

    ModelData part;
    part.subMeshId = "mesh";
    part.bones = {"a"};
    part.invBindPose.resize(1);
    // Only the lists are emptied here, whereas resetting a NodeData clears its id as well.
    part.resetData();
    EXPECT_EQ(part.subMeshId, "mesh") << "the ids stay";
    EXPECT_TRUE(part.bones.empty() && part.invBindPose.empty());
}

TEST(ModelRecordsTest, EmptyStoredTextureNamesKeepAnEmptyFilename)
{
    // "0.2" JSON material list with one empty name.
    const std::string path = modelFixture("empty-texture-name.k3t");
    MaterialDatas materials;
    // The bundle is a temporary and is destroyed at the end of this statement, so the records are
    // read after their bundle has gone.
    ASSERT_TRUE(openModel(path)->loadMaterials(materials));
    ASSERT_EQ(materials.materials.at(0).textures.size(), 1u);
    EXPECT_EQ(materials.materials[0].textures[0].filename, "");
}

TEST(ModelRecordsTest, EveryAnimatedBoneHasAllThreeKeyLists)
{
    for (const char* name : {"quad-0.5.k3b", "rotation-only-key.k3t", "quad-0.3.k3b"})
    {
        Animation3DData animation;
        ASSERT_TRUE(openModel(modelFixture(name))->loadAnimationData("", &animation)) << name;
        for (const auto& [bone, keys] : animation.rotationKeys)
        {
            EXPECT_EQ(animation.translationKeys.count(bone), 1u) << name << " " << bone;
            EXPECT_EQ(animation.scaleKeys.count(bone), 1u) << name << " " << bone;
        }
        // The loop showed that every rotation bone has translation keys, so equal sizes mean that
        // no bone has translation keys alone.
        EXPECT_EQ(animation.rotationKeys.size(), animation.translationKeys.size()) << name;
    }
}

} // namespace
