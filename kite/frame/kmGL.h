#pragma once

namespace kite {

class Mat4;

// The matrix-stack calls of the older matrix library that scripts still make. They act on the
// Director's model-view stack, the only stack these calls ever select.
void kmGLPushMatrix();
void kmGLPopMatrix();
// Replaces the top of the stack.
void kmGLLoadMatrix(const Mat4* matrix);
// Multiplies the top of the stack by a translation.
void kmGLTranslatef(float x, float y, float z);

} // namespace kite
