#pragma once

#include "kite/platform/GL.h"
#include "kite/render/GLProgram.h"

#include <cstddef>
#include <vector>

namespace kite::test {

// The `count` floats of a program's uniform as GL holds them.
inline std::vector<GLfloat> uniformValues(GLProgram* program, const char* name, int count)
{
    std::vector<GLfloat> values(static_cast<std::size_t>(count));
    gl::GetUniformfv(program->getProgram(), program->getUniformLocationForName(name),
                     values.data());
    return values;
}

} // namespace kite::test
