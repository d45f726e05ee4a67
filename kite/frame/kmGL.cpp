#include "kite/frame/kmGL.h"

#include "kite/frame/Director.h"
#include "kite/runtime/Log.h"
#include "kite/runtime/Mat4.h"

namespace kite {

namespace {

// The older library could switch stacks; nothing in the engine ever does, so this stays fixed.
constexpr MatrixStackType kCurrentStack = MatrixStackType::MODELVIEW;

} // namespace

void kmGLPushMatrix()
{
    Director::getInstance()->pushMatrix(kCurrentStack);
}

void kmGLPopMatrix()
{
    Director::getInstance()->popMatrix(kCurrentStack);
}

void kmGLLoadMatrix(const Mat4* matrix)
{
    if (!matrix)
    {
        log("kmGLLoadMatrix: the matrix is null");
        return;
    }
    Director::getInstance()->loadMatrix(kCurrentStack, *matrix);
}

void kmGLTranslatef(float x, float y, float z)
{
    Mat4 translation;
    Mat4::createTranslation(x, y, z, &translation);
    Director::getInstance()->multiplyMatrix(kCurrentStack, translation);
}

} // namespace kite
