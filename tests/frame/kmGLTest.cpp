/*
 * Checks that the kmGL matrix calls act on the top of the Director's model-view stack, and that a
 * push and translation leave the projection alone. Push and pop bracket the translation, so the
 * matrix read at the start must come back; the load then replaces the top itself.
 */
#include "kite/frame/Director.h"
#include "kite/frame/kmGL.h"
#include "tests/scene/NodeTestSupport.h"

#include <gtest/gtest.h>

#include <vector>
#include "tests/support/DirectorFixture.h"

namespace kite::test {
namespace {

using kmGLTest = DirectorFixture;

TEST_F(kmGLTest, TheMatrixCallsWorkOnTheModelViewStack)
{
    const Mat4 before = director->getMatrix(MatrixStackType::MODELVIEW);
    const Mat4 projection = director->getMatrix(MatrixStackType::PROJECTION);

    kmGLPushMatrix();
    kmGLTranslatef(10, 0, 0);
    const Mat4 moved = director->getMatrix(MatrixStackType::MODELVIEW);
    // Matrices are stored by column, so m[12] holds the x translation.
    EXPECT_FLOAT_EQ(moved.m[12], before.m[12] + 10);
    EXPECT_EQ(director->getMatrix(MatrixStackType::PROJECTION), projection);

    // A node visited without arguments draws from the top of the stack.
    std::vector<std::string> journal;
    JournalNode* node = JournalNode::create("node", &journal);
    node->visit();
    ASSERT_EQ(journal.size(), 1u);
    EXPECT_FLOAT_EQ(node->lastTransform.m[12], before.m[12] + 10);

    kmGLPopMatrix();
    EXPECT_EQ(director->getMatrix(MatrixStackType::MODELVIEW), before);

    Mat4 loaded;
    Mat4::createScale(2, 3, 4, &loaded);
    kmGLLoadMatrix(&loaded);
    EXPECT_EQ(director->getMatrix(MatrixStackType::MODELVIEW), loaded);
    // A null matrix is ignored, so the one loaded before stays on top.
    kmGLLoadMatrix(nullptr);
    EXPECT_EQ(director->getMatrix(MatrixStackType::MODELVIEW), loaded);
}

} // namespace
} // namespace kite::test
