/*
 * Builds small bone trees by hand and checks what a skeleton, a single bone and a mesh skin make
 * of them. Node records are turned into bones, blend states written to the bones become local
 * matrices, updateBoneMatrix carries these down to world matrices, and the skin multiplies them
 * with its inverse bind poses into a palette. The last test covers the inputs for which no skin is
 * made. The objects come from create calls and are held without a retain, so they live only as
 * long as the fixture's pool.
 */
#include "kite/3d/Bone3D.h"
#include "kite/3d/MeshSkin.h"
#include "kite/3d/NodeData.h"
#include "kite/3d/Skeleton3D.h"
#include "kite/runtime/AutoreleasePool.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace kite;

namespace {

// A record without a given transform keeps a default Mat4, so its bone stands where its parent
// does.
std::unique_ptr<NodeData> node(const std::string& id, const Mat4& transform = Mat4())
{
    auto data = std::make_unique<NodeData>();
    data->id = id;
    data->transform = transform;
    return data;
}

Mat4 translation(float x, float y, float z)
{
    Mat4 mat;
    Mat4::createTranslation(x, y, z, &mat);
    return mat;
}

// root (moved by 1 along x) with children a (a1 under it) then b.
std::vector<std::unique_ptr<NodeData>> smallSkeleton()
{
    auto root = node("root", translation(1, 0, 0));
    // The a branch is completed and pushed before b, which gives b its later bone index. Each
    // record is moved into its parent, so a must have its own child before it is handed over.
    auto a = node("a", translation(0, 2, 0));
    a->children.push_back(node("a1", translation(0, 0, 3)));
    root->children.push_back(std::move(a));
    root->children.push_back(node("b"));
    // A unique_ptr cannot be copied out of a braced list, so the vector is filled by push_back.
    std::vector<std::unique_ptr<NodeData>> roots;
    roots.push_back(std::move(root));
    return roots;
}

class SkeletonTest : public ::testing::Test
{
protected:
    // A member pool exists from before the test body until after it, so the raw pointers the tests
    // hold stay valid throughout.
    AutoreleasePool _pool{"skeleton"};
};

TEST_F(SkeletonTest, BonesAreListedChildrenFirstAndFoundByNameAndIndex)
{
    Skeleton3D* skeleton = Skeleton3D::create(smallSkeleton());
    // Post-order: a1 comes before its parent a, then a's sibling b, and the root is last.
    const char* order[] = {"a1", "a", "b", "root"};
    ASSERT_EQ(skeleton->getBoneCount(), 4);
    for (unsigned int i = 0; i < 4; ++i)
        EXPECT_EQ(skeleton->getBoneByIndex(i)->getName(), order[i]);
    // The valid indices are 0 to 3; the count itself already gives null.
    EXPECT_EQ(skeleton->getBoneByIndex(4), nullptr);
    EXPECT_EQ(skeleton->getRootCount(), 1);
    EXPECT_EQ(skeleton->getBoneByName("a")->getParentBone(), skeleton->getRootBone(0));
    EXPECT_EQ(skeleton->getBoneByName("missing"), nullptr);

    // A second skeleton has bones of the same names, but an index is found by the bone object: the
    // other tree's "a" gives -1, although this tree has an "a" at index 1.
    Skeleton3D* other = Skeleton3D::create(smallSkeleton());
    EXPECT_EQ(skeleton->getBoneIndex(other->getBoneByName("a")), -1);
    EXPECT_EQ(skeleton->getBoneIndex(skeleton->getBoneByName("b")), 2);

    // None of the three transforms turns or scales, so the world translation is their plain sum:
    // (1, 0, 0) + (0, 2, 0) + (0, 0, 3) = (1, 2, 3).
    skeleton->updateBoneMatrix();
    const Mat4& world = skeleton->getBoneByName("a1")->getWorldMat();
    EXPECT_EQ(Vec3(world.m[12], world.m[13], world.m[14]), Vec3(1, 2, 3))
        << "parents' poses applied";
}

// Matrices are stored column by column, so column 1 starts at element 4. A rotation keeps lengths,
// which leaves the scale along that axis as the column's length.
float columnLength(const Mat4& mat, int column)
{
    return Vec3(mat.m[4 * column], mat.m[4 * column + 1], mat.m[4 * column + 2]).length();
}

TEST_F(SkeletonTest, BlendStatesMakeTheLocalMatrix)
{
    // Only the addresses are used, as tags that tell two blend states apart. The values may be
    // equal because two objects still have different addresses.
    const int first = 0;
    const int second = 0;

    const struct
    {
        const char* what;
        // A plain function pointer is enough because the lambdas capture nothing; the tags reach
        // them as arguments.
        void (*write)(Bone3D*, const void*, const void*);
        Vec3 translation;
        float scale; // length of each of the first three columns
        Vec3 xAxisImage; // where the rotation sends (1, 0, 0)
    } rows[] = {
        {"one state of weight 0.5 is taken unweighted",
         [](Bone3D* bone, const void* tag, const void*) {
             const float m[3] = {4, 5, 6}, s[3] = {2, 2, 2};
             // The quaternion (0, 0, sin 45°, cos 45°) is a quarter turn about z, which sends the
             // x axis to the y axis.
             const float h = std::sqrt(0.5f), q[4] = {0, 0, h, h};
             // A weight of 0.5 applied as a factor would give a translation of (2, 2.5, 3); the
             // row expects the full (4, 5, 6).
             bone->setAnimationValue(m, q, s, tag, 0.5f);
         },
         Vec3(4, 5, 6), 2, Vec3(0, 1, 0)},
        // A quarter turn about z, then the same turn written negated: a plain sum would cancel.
        {"opposite signs blend along the shorter arc",
         [](Bone3D* bone, const void* tag1, const void* tag2) {
             const float h = std::sqrt(0.5f), q[4] = {0, 0, h, h}, qn[4] = {0, 0, -h, -h};
             bone->setAnimationValue(nullptr, q, nullptr, tag1, 1);
             bone->setAnimationValue(nullptr, qn, nullptr, tag2, 1);
         },
         Vec3(0, 0, 0), 1, Vec3(0, 1, 0)},
        {"weights summing to zero give zero scale",
         [](Bone3D* bone, const void* tag1, const void* tag2) {
             const float m[3] = {4, 5, 6};
             bone->setAnimationValue(m, nullptr, nullptr, tag1, 1);
             // The weights 1 and -1 sum to 0, so there is nothing to divide by. The row expects
             // zero columns and a zero translation instead of infinities.
             bone->setAnimationValue(m, nullptr, nullptr, tag2, -1);
         },
         Vec3(0, 0, 0), 0, Vec3(0, 0, 0)},
        {"the same tag again replaces values, a null rotation keeps the first",
         [](Bone3D* bone, const void* tag, const void*) {
             const float m[3] = {4, 5, 6}, other[3] = {7, 7, 7};
             const float h = std::sqrt(0.5f), q[4] = {0, 0, h, h};
             bone->setAnimationValue(other, q, nullptr, tag, 1);
             // Had this call added a state, the translation would be a mix with (7, 7, 7). It
             // overwrites the first one, and only for the parts that are not null, so the quarter
             // turn stays.
             bone->setAnimationValue(m, nullptr, nullptr, tag, 1);
         },
         Vec3(4, 5, 6), 1, Vec3(0, 1, 0)},
    };
    for (const auto& row : rows)
    {
        Bone3D* bone = Bone3D::create("bone");
        row.write(bone, &first, &second);
        // The bone has no parent, so once it is marked for recomputation its world matrix is its
        // local matrix.
        bone->setWorldMatDirty(true);
        const Mat4& local = bone->getWorldMat();
        EXPECT_NEAR(local.m[12], row.translation.x, 1e-5f) << row.what;
        EXPECT_NEAR(local.m[13], row.translation.y, 1e-5f) << row.what;
        EXPECT_NEAR(local.m[14], row.translation.z, 1e-5f) << row.what;
        for (int column = 0; column < 3; ++column)
            EXPECT_NEAR(columnLength(local, column), row.scale, 1e-5f)
                << row.what << ", column " << column;
        // A zero scale leaves no direction to compare, and the divisions below would be by zero.
        if (row.scale != 0)
        {
            EXPECT_NEAR(local.m[0] / row.scale, row.xAxisImage.x, 1e-5f) << row.what;
            EXPECT_NEAR(local.m[1] / row.scale, row.xAxisImage.y, 1e-5f) << row.what;
        }
    }
}

TEST_F(SkeletonTest, ThePaletteHoldsThreeRowsOfEachSkinningMatrix)
{
    Skeleton3D* skeleton = Skeleton3D::create(smallSkeleton());
    Mat4 pose;
    Mat4::createRotation(Vec3(0, 1, 0), 0.3f, &pose);
    // The turn makes the matrix unsymmetrical, so a palette holding columns in place of rows would
    // not pass.
    pose.translate(-1, -2, 0.5f);
    // Names and poses are paired by position, and the same order numbers the skin's bones: a fills
    // palette entries 0 to 2, root entries 3 to 5.
    MeshSkin* skin = MeshSkin::create(skeleton, {"a", "root"}, {pose, translation(-1, 0, 0)});
    ASSERT_NE(skin, nullptr);
    EXPECT_EQ(skin->getMatrixPaletteSize(), 6);
    EXPECT_EQ(skin->getInvBindPose(skeleton->getBoneByName("b")), Mat4()) << "outside the skin";

    // The bones move after the first palette: the next call follows them.
    skin->getMatrixPalette();
    const float up[3] = {0, 7, 0};
    // The written translation takes the place of a's own (0, 2, 0); it is not added to it.
    skeleton->getBoneByName("a")->setAnimationValue(up, nullptr, nullptr);
    skeleton->updateBoneMatrix();
    const Vec4* palette = skin->getMatrixPalette();
    for (int i = 0; i < 2; ++i)
    {
        Mat4 expected;
        Bone3D* bone = skin->getBoneByIndex(i);
        // The inverse bind pose is the right-hand factor, so it acts first: it takes a vertex into
        // the bone's space, and the world matrix then places it.
        Mat4::multiply(bone->getWorldMat(), skin->getInvBindPose(bone), &expected);
        for (int row = 0; row < 3; ++row)
        {
            const Vec4& entry = palette[3 * i + row];
            // A row is gathered across the four columns: row 1 is elements 1, 5, 9 and 13. The
            // fourth row of such a matrix is (0, 0, 0, 1), so three rows carry all of it.
            EXPECT_FLOAT_EQ(entry.x, expected.m[row]) << "bone " << i << " row " << row;
            EXPECT_FLOAT_EQ(entry.y, expected.m[4 + row]);
            EXPECT_FLOAT_EQ(entry.z, expected.m[8 + row]);
            EXPECT_FLOAT_EQ(entry.w, expected.m[12 + row]);
        }
    }
    // a's world translation is (1, 7, 0); its pose, turned about y, moves y by -2.
    EXPECT_FLOAT_EQ(palette[1].w, 5);
}

TEST_F(SkeletonTest, SkinsThePaletteCannotServeAreRefused)
{
    Skeleton3D* skeleton = Skeleton3D::create(smallSkeleton());
    std::vector<std::unique_ptr<NodeData>> many;
    // The list keeps its single root, so back() is bone0 throughout the loop. The result is bone0
    // with kMaxBones children, one bone more than a skin may use.
    many.push_back(node("bone0"));
    for (int i = 1; i <= MeshSkin::kMaxBones; ++i)
        many.back()->children.push_back(node("bone" + std::to_string(i)));
    Skeleton3D* big = Skeleton3D::create(many);
    std::vector<std::string> sixtyOne;
    for (int i = 0; i <= MeshSkin::kMaxBones; ++i)
        sixtyOne.push_back("bone" + std::to_string(i));

    // Each row breaks one condition and keeps the others: the "too few poses" row, for instance,
    // names two bones that exist.
    const struct
    {
        const char* what;
        Skeleton3D* skeleton;
        std::vector<std::string> names;
        size_t poses;
    } rows[] = {
        {"a missing bone name", skeleton, {"a", "nobody"}, 2},
        {"too few poses", skeleton, {"a", "b"}, 1},
        {"61 bones", big, sixtyOne, sixtyOne.size()},
        {"no skeleton", nullptr, {"a"}, 1},
    };
    for (const auto& row : rows)
    {
        // A capture for each row keeps the messages of earlier rows out of the count.
        test::LogCapture log;
        EXPECT_EQ(MeshSkin::create(row.skeleton, row.names, std::vector<Mat4>(row.poses)), nullptr)
            << row.what;
        const std::string text = log.text();
        const size_t first = text.find("MeshSkin:");
        EXPECT_NE(first, std::string::npos) << row.what;
        // If nothing was logged, first + 1 wraps round to 0 and this check passes, so it is the
        // check above that catches a silent refusal.
        EXPECT_EQ(text.find("MeshSkin:", first + 1), std::string::npos) << "one line: " << row.what;
    }
    // The skeleton still has 61 bones; the limit counts the bones that the skin names.
    sixtyOne.pop_back();
    EXPECT_NE(MeshSkin::create(big, sixtyOne, std::vector<Mat4>(60)), nullptr) << "60 bones fit";
}

} // namespace
