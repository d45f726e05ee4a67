#pragma once

#include "kite/platform/GL.h"
#include "kite/runtime/Ref.h"

namespace kite {

// STAND-IN until textures land: only the GL name that render commands bind.
class Texture2D : public Ref
{
public:
    GLuint getName() const { return _name; }

private:
    GLuint _name = 0;
};

} // namespace kite
