/*
 * Checks the matrices a node builds from its position, anchor, scale, rotation and skew, or takes
 * from a matrix handed to it, mostly by pushing points through them and comparing with coordinates
 * worked out by hand. Space has y up and node angles count clockwise. A setter that really changes
 * something makes the next read of the local matrix rebuild it, while world results come from the
 * chain of ancestors or from a visit that hands the parent's matrix down. A normalized position
 * becomes a real one only during a visit, so those tests visit before they read it.
 */
#include "kite/physics/PhysicsBody.h"
#include "kite/events/Touch.h"
#include "kite/scene/Node.h"
#include "tests/scene/NodeTestSupport.h"
#include "tests/support/SceneWithoutDirector.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace kite;

namespace {

using NodeTransformTest = test::SceneWithoutDirector;

// Leaves room for the rounding of sines, cosines and inverses. Tests that need exact floats
// compare without it.
constexpr float kTolerance = 1e-4f;

// Takes a point from the node's own space, whose origin is its lower left corner and not its
// anchor, to its parent's space. Passing (0, 0) therefore shows where that corner lands.
Vec2 toParent(const Node* node, const Vec2& point)
{
    return PointApplyTransform(point, node->getNodeToParentTransform());
}

// Evaluates the point expression once and prints its text on failure, so the point that missed can
// be told from its neighbours. The do-while makes it a single statement with a scope of its own,
// which lets p be declared anew at each use.
#define EXPECT_POINT(actual, ex, ey)                                                               \
    do                                                                                             \
    {                                                                                              \
        Vec2 p = (actual);                                                                         \
        EXPECT_NEAR(p.x, (ex), kTolerance) << #actual;                                             \
        EXPECT_NEAR(p.y, (ey), kTolerance) << #actual;                                             \
    } while (0)

// A node at (100, 50) with content size (20, 10) anchored at its centre.
Node* centredNode(float scale, bool ignoreAnchor)
{
    Node* node = Node::create();
    node->setPosition(100, 50);
    node->setContentSize(Size(20, 10));
    node->setAnchorPoint(Vec2(0.5f, 0.5f));
    node->setScale(scale);
    // With the anchor ignored, the position places the lower left corner at scale 1, but the
    // anchor stays the fixed point for scaling.
    node->ignoreAnchorPointForPosition(ignoreAnchor);
    return node;
}

TEST_F(NodeTransformTest, TheAnchorSitsAtThePositionAndTheNodeScalesAboutIt)
{
    Node* node = centredNode(2, false);
    // The scaled anchor is (20, 10), so the corner lands at (100 - 20, 50 - 10) = (80, 40). The
    // far corner is (40, 20) further on, at (120, 60).
    EXPECT_POINT(toParent(node, Vec2(0, 0)), 80, 40);
    EXPECT_POINT(toParent(node, Vec2(10, 5)), 100, 50);
    EXPECT_POINT(toParent(node, Vec2(20, 10)), 120, 60);
}

TEST_F(NodeTransformTest, AnIgnoredAnchorAddsItsUnscaledOffset)
{
    // At scale 1 the offset added for the ignored anchor and the anchor taken off are both (10, 5)
    // and cancel, which leaves the corner at the position.
    EXPECT_POINT(toParent(centredNode(1, true), Vec2(0, 0)), 100, 50);
    // The ignored anchor adds (10, 5) while the scaled anchor (20, 10) is taken off.
    EXPECT_POINT(toParent(centredNode(2, true), Vec2(0, 0)), 90, 45);
}

TEST_F(NodeTransformTest, APositiveRotationTurnsClockwise)
{
    Node* node = Node::create();
    node->setRotation(90);
    // With y up, a clockwise quarter turn points the X axis down and the Y axis to the right.
    EXPECT_POINT(toParent(node, Vec2(1, 0)), 0, -1);
    EXPECT_POINT(toParent(node, Vec2(0, 1)), 1, 0);

    // About the anchor: the centre of a 20 x 10 node stays at its position.
    Node* centred = centredNode(1, false);
    centred->setRotation(90);
    EXPECT_POINT(toParent(centred, Vec2(10, 5)), 100, 50);
    // This point lies (10, 0) from the anchor. The turn makes that (0, -10), and adding the
    // position (100, 50) gives (100, 40).
    EXPECT_POINT(toParent(centred, Vec2(20, 5)), 100, 40);
}

TEST_F(NodeTransformTest, TheBoundingBoxBoundsTheTurnedCorners)
{
    Node* node = Node::create();
    node->setContentSize(Size(10, 10));
    node->setRotation(45);
    // The turn is about the corner at the origin: (10, 0) goes to about (7.07, -7.07), (0, 10) to
    // (7.07, 7.07) and (10, 10) to (14.14, 0). The box therefore starts half a diagonal below the
    // origin and is one diagonal wide and high.
    Rect box = node->getBoundingBox();
    float diagonal = 10 * std::sqrt(2.0f);
    EXPECT_NEAR(box.origin.x, 0, kTolerance);
    EXPECT_NEAR(box.origin.y, -diagonal / 2, kTolerance);
    EXPECT_NEAR(box.size.width, diagonal, kTolerance);
    EXPECT_NEAR(box.size.height, diagonal, kTolerance);
}

TEST_F(NodeTransformTest, SkewShearsAboutTheAnchor)
{
    // skewX 45 moves x by y: the anchor (5, 5) stays at the position (10, 20).
    Node* node = Node::create();
    node->setContentSize(Size(10, 10));
    node->setAnchorPoint(Vec2(0.5f, 0.5f));
    node->setPosition(10, 20);
    node->setSkewX(45);
    EXPECT_POINT(toParent(node, Vec2(5, 5)), 10, 20);
    // The corner is (-5, -5) from the anchor. The shear adds the height to x, giving (-10, -5),
    // and the position brings it to (0, 15).
    EXPECT_POINT(toParent(node, Vec2(0, 0)), 0, 15);
    EXPECT_POINT(toParent(node, Vec2(0, 10)), 10, 25);
    EXPECT_POINT(toParent(node, Vec2(10, 0)), 10, 15);
}

TEST_F(NodeTransformTest, SkewWithRotationKeepsTheAnchorOffsetShift)
{
    // Worked through the matrix steps: with skew the scaled anchor A = (5, 5) is not taken off the
    // translation, so everything is shifted by A - R.A = (5, 5) - (5, -5) = (0, 10).
    Node* node = Node::create();
    node->setContentSize(Size(10, 10));
    node->setAnchorPoint(Vec2(0.5f, 0.5f));
    node->setRotation(90);
    node->setSkewX(45);
    const float* m = node->getNodeToParentTransform().m;
    // m[0] and m[1] say where the X axis goes, m[4] and m[5] where the Y axis goes. The skew comes
    // first and takes (0, 1) to (1, 1), which the rotation then turns into (1, -1).
    EXPECT_NEAR(m[0], 0, kTolerance);
    EXPECT_NEAR(m[1], -1, kTolerance);
    EXPECT_NEAR(m[4], 1, kTolerance);
    EXPECT_NEAR(m[5], -1, kTolerance);
    EXPECT_NEAR(m[12], -5, kTolerance);
    EXPECT_NEAR(m[13], 20, kTolerance);
    // x = 0 * 5 + 1 * 5 - 5 = 0 and y = -1 * 5 - 1 * 5 + 20 = 10, so the anchor lands at the shift
    // and not at the position (0, 0).
    EXPECT_POINT(toParent(node, Vec2(5, 5)), 0, 10);
    EXPECT_POINT(toParent(node, Vec2(0, 0)), -5, 20);
}

TEST_F(NodeTransformTest, SeparateSkewAnglesTurnTheAxesApart)
{
    Node* node = Node::create();
    node->setRotationSkewX(10);
    node->setRotationSkewY(20);
    Quaternion quat = node->getRotationQuat();
    EXPECT_FLOAT_EQ(quat.z, 0) << "no Z turn in the quaternion while the angles differ";
    EXPECT_FLOAT_EQ(quat.w, 1);
    // The X axis turns by the Y angle and the Y axis by the X angle, both clockwise.
    float k = 0.017453292f;
    // The angles differ so that a swap of the two would show: (1, 0) goes to about (0.940, -0.342)
    // and (0, 1) to about (0.174, 0.985).
    EXPECT_POINT(toParent(node, Vec2(1, 0)), std::cos(20 * k), -std::sin(20 * k));
    EXPECT_POINT(toParent(node, Vec2(0, 1)), std::sin(10 * k), std::cos(10 * k));
}

TEST_F(NodeTransformTest, RotationAnglesAndQuaternionFollowEachOther)
{
    Node* node = Node::create();
    node->setRotation(30);
    EXPECT_EQ(node->getRotation3D(), Vec3(0, 0, 30));

    Node* turned = Node::create();
    // A positive turn about +Z in a quaternion is counterclockwise, while node angles count
    // clockwise, so 90 reads back as -90.
    turned->setRotationQuat(Quaternion(Vec3::UNIT_Z, 90 * 0.017453292f));
    EXPECT_NEAR(turned->getRotationSkewX(), -90, 1e-3);
    EXPECT_NEAR(turned->getRotationSkewY(), -90, 1e-3);

    // Angles read back from a quaternion fold into [-90, 90].
    Node* folded = Node::create();
    folded->setRotation(135);
    // 135 lies outside that range and comes back half a turn away: 135 - 180 = -45.
    folded->setRotationQuat(folded->getRotationQuat());
    EXPECT_NEAR(folded->getRotation(), -45, 1e-3);
}

TEST_F(NodeTransformTest, SettersMarkOnlyRealChanges)
{
    Node* node = Node::create();
    node->setPosition(3, 4);
    // This read settles the new position, so no change is pending when the matrix below is stored.
    node->getNodeToParentTransform();
    Mat4 stored;
    stored.translate(7, 7, 0);
    // The stored matrix moves by (7, 7) while the position says (3, 4), so a rebuild from the
    // settings would show at once.
    node->setNodeToParentTransform(stored);

    // Unchanged values leave the stored matrix in place.
    node->setPosition(3, 4);
    // A difference of 1e-8 from the current zero counts as no change; so does the one in the
    // anchor below.
    node->setNormalizedPosition(Vec2(1e-8f, 0));
    node->setRotation(0);
    node->setScale(1);
    node->setSkewX(0);
    node->setAnchorPoint(Vec2(1e-8f, 0));
    EXPECT_EQ(node->getNodeToParentTransform(), stored);
    // The inverse has to follow the stored matrix too, so (7, 7) goes back to the origin.
    EXPECT_POINT(PointApplyTransform(Vec2(7, 7), node->getParentToNodeTransform()), 0, 0);

    // A real change discards the stored matrix.
    node->setPosition(3, 5);
    EXPECT_POINT(toParent(node, Vec2(0, 0)), 3, 5);
}

TEST_F(NodeTransformTest, ASingularMatrixInvertsToItself)
{
    Node* node = Node::create();
    node->setPosition(5, 5);
    // Scale 0 squeezes the node into a point, which no matrix can undo. The getter then returns
    // the forward matrix, so there is no round trip through a node at scale 0.
    node->setScale(0);
    EXPECT_EQ(node->getParentToNodeTransform(), node->getNodeToParentTransform());
}

TEST_F(NodeTransformTest, WorldTransformsChainThroughTheAncestors)
{
    Node* parent = Node::create();
    parent->setPosition(100, 0);
    parent->setRotation(90);
    Node* child = Node::create();
    child->setPosition(10, 0);
    child->setContentSize(Size(4, 2));
    child->setAnchorPoint(Vec2(0.5f, 0.5f));
    parent->addChild(child);

    // (2, 1) is the child's anchor, which sits at the child's position (10, 0) in the parent. The
    // parent's quarter turn makes that (0, -10), and its own position adds (100, 0).
    EXPECT_POINT(child->convertToWorldSpace(Vec2(2, 1)), 100, -10);
    // The AR variants measure from the anchor instead of the corner, so (0, 0) here is the same
    // place as (2, 1) above.
    EXPECT_POINT(child->convertToWorldSpaceAR(Vec2(0, 0)), 100, -10);
    EXPECT_POINT(child->convertToNodeSpace(Vec2(100, -10)), 2, 1);
    EXPECT_POINT(child->convertToNodeSpaceAR(Vec2(100, -10)), 0, 0);

    AffineTransform affine = child->getNodeToWorldAffineTransform();
    EXPECT_POINT(PointApplyAffineTransform(Vec2(2, 1), affine), 100, -10);
    EXPECT_POINT(PointApplyAffineTransform(Vec2(100, -10), child->getWorldToNodeAffineTransform()),
                 2, 1);
}

// A world point exactly on a whole point of a node under scaled ancestors converts back to that
// point: through the float inverse, a scale such as 1.25 or 2.5 landed a float step short.
TEST_F(NodeTransformTest, AWholePointUnderScaledAncestorsComesBackWhole)
{
    const struct
    {
        // In the first row, x = 0 of the inner node lies at 137 - 100 = 37 in the outer one, which
        // is 17 + 1.25 * 37 = 63.25 in the world. The way back has to undo that to exactly 0.
        float outerScale, innerScale;
        Vec2 outerAt, innerAt;
    } cases[] = {
        {1.25f, 1, Vec2(17, 10), Vec2(137, 20)}, {1.25f, 1, Vec2(33.5f, 23), Vec2(105, 7)},
        {2.5f, 1, Vec2(17, 10), Vec2(137, 20)},  {5, 1, Vec2(17, 23), Vec2(105, 7)},
        {10, 1, Vec2(33.5f, 23), Vec2(137, 7)},  {1.25f, 2.5f, Vec2(17, 10), Vec2(105, 20)},
    };
    for (const auto& c : cases)
    {
        Node* outer = Node::create();
        outer->setScale(c.outerScale);
        outer->setPosition(c.outerAt);
        Node* inner = Node::create();
        inner->setContentSize(Size(200, 40));
        inner->setAnchorPoint(Vec2(0.5f, 0.5f));
        inner->setScale(c.innerScale);
        inner->setPosition(c.innerAt);
        outer->addChild(inner);
        // Misses are counted, so a bad scale gives one failure with its total instead of up to 201
        // separate ones.
        int off = 0;
        for (int x = 0; x <= 200; ++x)
        {
            // The way there multiplies and adds floats that hold every step exactly.
            const Vec2 world = inner->convertToWorldSpace(Vec2(float(x), 20));
            if (inner->convertToNodeSpace(world) != Vec2(float(x), 20))
                ++off;
        }
        EXPECT_EQ(off, 0) << "of 201 whole points, scales " << c.outerScale << " and "
                          << c.innerScale;
    }
}

// Touches arrive in view coordinates (y down) of the 64 x 48 view.
using NodeTouchTest = test::SceneWithoutDirector;

TEST_F(NodeTouchTest, TouchesConvertFromTheViewIntoNodeSpace)
{
    Node* node = Node::create();
    node->setPosition(10, 20);
    node->setContentSize(Size(4, 2));
    node->setAnchorPoint(Vec2(0.5f, 0.5f));
    Touch* touch = new Touch();
    // The view is 48 high, so 27 from the top is 21 from the bottom. The node's corner is at (10 -
    // 2, 20 - 1) = (8, 19), which leaves (4, 2) for the touch at (12, 21), or (2, 1) from the
    // anchor.
    touch->setTouchInfo(0, 12, 48 - 21);

    EXPECT_POINT(node->convertTouchToNodeSpace(touch), 4, 2);
    EXPECT_POINT(node->convertTouchToNodeSpaceAR(touch), 2, 1);
    touch->release();

    // A null touch is answered with zero and a log line; the capture has to exist before the calls
    // to see it.
    test::LogCapture log;
    EXPECT_EQ(node->convertTouchToNodeSpace(nullptr), Vec2::ZERO);
    EXPECT_EQ(node->convertTouchToNodeSpaceAR(nullptr), Vec2::ZERO);
    EXPECT_TRUE(log.contains("the touch is null"));
}

TEST_F(NodeTransformTest, AdditionalTransformAppliesAfterTheNodesOwn)
{
    Node* node = Node::create();
    node->setPosition(10, 0);
    node->setAdditionalTransform(AffineTransform(2, 0, 0, 2, 1, 1));
    // The point passes the added matrix first, 2 * 1 + 1 = 3 on both axes, and is then moved by
    // the node's position to (13, 3). The other order would give (23, 3).
    EXPECT_POINT(toParent(node, Vec2(1, 1)), 13, 3);
    // Null takes the added matrix away again, and the cast names the overload that takes a
    // pointer. What remains is the position: 1 + 10 = 11.
    node->setAdditionalTransform(static_cast<const Mat4*>(nullptr));
    EXPECT_POINT(toParent(node, Vec2(1, 1)), 11, 1);
}

// A node that keeps the world matrix its visit hands to draw.
class WorldMatrixNode : public Node
{
public:
    static WorldMatrixNode* create()
    {
        auto* node = new WorldMatrixNode();
        node->init();
        node->autorelease();
        return node;
    }
    // Overwritten at each draw, so it holds the matrix of the latest visit that drew the node.
    void draw(Renderer*, const Mat4& transform, uint32_t) override { world = transform; }
    Mat4 world;
};

void expectSameMatrix(const Mat4& actual, const Mat4& expected, const char* what)
{
    // Compared without a tolerance, as a result that differs in the last bit already counts as a
    // different matrix.
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(actual.m[i], expected.m[i]) << what << ", element " << i;
}

// A node that only moves takes a shorter road to its matrices than one that turns or scales; both
// must give exactly the numbers of the full product, also once a node stops turning or scaling or
// was handed a matrix outright.
TEST_F(NodeTransformTest, MovedNodesGetTheFullProductsMatricesWhateverCameBefore)
{
    // The parent's world matrix turns, scales and moves, so a dropped column shows.
    Mat4 parentWorld;
    Mat4::createRotation(Vec3(0, 0, 1), 0.7f, &parentWorld);
    parentWorld.scale(1.5f, 0.75f, 1.25f);
    parentWorld.m[12] = 11.25f;
    parentWorld.m[13] = -3.5f;
    parentWorld.m[14] = 2.0f;

    // Numbers such as 30.3 and -12.7 have no exact float form, so sums done in another order may
    // round differently and be caught. The anchor offset is (7 * 0.25, 3 * 0.5) = (1.75, 1.5).
    auto anchored = [](Node* node) {
        node->setContentSize(Size(7, 3));
        node->setAnchorPoint(Vec2(0.25f, 0.5f));
        node->setPosition(30.3f, -12.7f);
        node->setPositionZ(0.5f);
    };
    Mat4 turn;
    Mat4::createRotation(Vec3(0, 0, 1), 0.3f, &turn);
    const struct
    {
        const char* name;
        std::function<void(Node*)> before; // visited before the final settings, after a plain visit
        std::function<void(Node*)> settings;
    } cases[] = {
        {"moved", [](Node*) {}, anchored},
        {"turned, then turned back", [](Node* n) { n->setRotation(30); },
         [&](Node* n) {
             // The reset belongs to the final settings, so the fresh node gets it as well, where
             // it changes nothing.
             n->setRotation(0);
             anchored(n);
         }},
        {"scaled, then scaled back", [](Node* n) { n->setScale(2, 3); },
         [&](Node* n) {
             n->setScale(1);
             anchored(n);
         }},
        {"skewed, then unskewed", [](Node* n) { n->setSkewX(20); },
         [&](Node* n) {
             n->setSkewX(0);
             anchored(n);
         }},
        {"handed a matrix, then moved", [&](Node* n) { n->setNodeToParentTransform(turn); },
         anchored},
        {"with an added matrix, then without",
         [](Node* n) { n->setAdditionalTransform(AffineTransform(2, 0, 0, 2, 1, 1)); },
         [&](Node* n) {
             n->setAdditionalTransform(static_cast<const Mat4*>(nullptr));
             anchored(n);
         }},
        {"turned", [](Node*) {},
         [&](Node* n) {
             anchored(n);
             n->setRotation(30);
         }},
        {"turned about the X axis", [](Node*) {},
         [&](Node* n) {
             anchored(n);
             n->setRotation3D(Vec3(40, 0, 0));
         }},
        {"scaled", [](Node*) {},
         [&](Node* n) {
             anchored(n);
             n->setScale(2, 0.5f);
         }},
    };
    for (const auto& c : cases)
    {
        WorldMatrixNode* node = WorldMatrixNode::create();
        node->visit(nullptr, parentWorld, 0);
        c.before(node);
        // This visit builds the earlier state into the node's matrices. Without it the final
        // settings would overwrite that state before it had left any mark, and the rows that undo
        // something would test nothing.
        node->visit(nullptr, parentWorld, 0);
        c.settings(node);
        node->visit(nullptr, parentWorld, 0);

        // A node given the final settings straight away is the reference for the local matrix.
        Node* fresh = Node::create();
        c.settings(fresh);
        expectSameMatrix(node->getNodeToParentTransform(), fresh->getNodeToParentTransform(),
                         c.name);
        Mat4 expectedWorld;
        // The parent's matrix stands on the left. It turns and scales unevenly, so a swapped
        // product would not match.
        Mat4::multiply(parentWorld, node->getNodeToParentTransform(), &expectedWorld);
        expectSameMatrix(node->world, expectedWorld, c.name);
    }
}

TEST_F(NodeTransformTest, NormalizedPositionFollowsTheParentsSizeAtTheVisit)
{
    Node* parent = Node::create();
    parent->setContentSize(Size(200, 100));
    Node* child = Node::create();
    child->setNormalizedPosition(Vec2(0.5f, 0.5f));
    parent->addChild(child);
    parent->visit(nullptr, Mat4::IDENTITY, 0);
    // The visit multiplies the parent's size by the fraction: 0.5 * 200 = 100 and 0.5 * 100 = 50.
    // After the resize below only x changes, to 0.5 * 400 = 200.
    EXPECT_EQ(child->getPosition(), Vec2(100, 50));

    parent->setContentSize(Size(400, 100));
    parent->visit(nullptr, Mat4::IDENTITY, 0);
    EXPECT_EQ(child->getPosition(), Vec2(200, 50));

    child->setPosition(1, 1);
    parent->setContentSize(Size(10, 10));
    parent->visit(nullptr, Mat4::IDENTITY, 0);
    EXPECT_EQ(child->getPosition(), Vec2(1, 1)) << "a plain position ends the normalized one";
}

TEST_F(NodeTransformTest, ANodeWithoutAParentKeepsItsNormalizedPositionForLater)
{
    Node* orphan = Node::create();
    orphan->setNormalizedPosition(Vec2(0.5f, 0.5f));
    // The flag reports a changed size above, yet there is no parent to measure, so the position
    // stays at zero and the fraction is kept. Under the 20 x 40 parent it becomes (10, 20).
    orphan->visit(nullptr, Mat4::IDENTITY, Node::CONTENT_SIZE_DIRTY_BIT);
    EXPECT_EQ(orphan->getPosition(), Vec2(0, 0));

    Node* parent = Node::create();
    parent->setContentSize(Size(20, 40));
    parent->addChild(orphan);
    parent->visit(nullptr, Mat4::IDENTITY, 0);
    EXPECT_EQ(orphan->getPosition(), Vec2(10, 20));
}

TEST_F(NodeTransformTest, ANodeWithABodyKeepsItsAnchorInTheMiddle)
{
    Node* node = Node::create();
    node->setPhysicsBody(PhysicsBody::create());
    EXPECT_EQ(node->getAnchorPoint(), Vec2(0.5f, 0.5f));
    // Has no effect while the node has a body: the anchor stays where setPhysicsBody put it.
    node->setAnchorPoint(Vec2(0, 0));
    EXPECT_EQ(node->getAnchorPoint(), Vec2(0.5f, 0.5f));
}

} // namespace
