/*
 * Stores one value or callback and later sends it to the program. The setters write into a shared
 * union and clear the callback switch; apply then picks the upload by the uniform's declared type.
 * The setter must therefore match that type: setInt(1) on a GL_FLOAT uniform would not send 1.0.
 */
#include "kite/render/UniformValue.h"

#include "kite/render/GLProgram.h"
#include "kite/render/GLStateCache.h"
#include "kite/runtime/Mat4.h"
#include "kite/runtime/Vec2.h"
#include "kite/runtime/Vec3.h"
#include "kite/runtime/Vec4.h"

#include <cstring>

namespace kite {

UniformValue::UniformValue(const Uniform* uniform, GLProgram* program)
    : _uniform(uniform)
    , _program(program)
{
}

void UniformValue::useValue()
{
    // The callback itself stays stored; the cleared flag alone keeps apply from calling it.
    _useCallback = false;
}

void UniformValue::setFloat(float value)
{
    _value.floatValue = value;
    useValue();
}

void UniformValue::setInt(int value)
{
    _value.intValue = value;
    useValue();
}

void UniformValue::setVec2(const Vec2& value)
{
    _value.v2Value[0] = value.x;
    _value.v2Value[1] = value.y;
    useValue();
}

void UniformValue::setVec3(const Vec3& value)
{
    _value.v3Value[0] = value.x;
    _value.v3Value[1] = value.y;
    _value.v3Value[2] = value.z;
    useValue();
}

void UniformValue::setVec4(const Vec4& value)
{
    _value.v4Value[0] = value.x;
    _value.v4Value[1] = value.y;
    _value.v4Value[2] = value.z;
    _value.v4Value[3] = value.w;
    useValue();
}

void UniformValue::setMat4(const Mat4& value)
{
    std::memcpy(_value.matrixValue, value.m, sizeof(_value.matrixValue));
    useValue();
}

void UniformValue::setTexture(GLuint textureId, GLuint textureUnit)
{
    _value.tex.textureId = textureId;
    _value.tex.textureUnit = textureUnit;
    // Stays true from here on, even after a callback takes over, because no method clears it.
    _textureSet = true;
    useValue();
}

void UniformValue::setCallback(const Callback& callback)
{
    _callback = callback;
    _useCallback = true;
}

// Without a callback, both the uniform and the program must have been set, as neither pointer is
// checked.
void UniformValue::apply()
{
    if (_useCallback)
    {
        _callback(_program, _uniform);
        return;
    }

    const GLint location = _uniform->location;
    switch (_uniform->type)
    {
    case GL_SAMPLER_2D:
        if (_textureSet)
        {
            // The sampler uniform takes the unit number, not the texture's id: for texture 7 on
            // unit 2 it receives 2, and texture 7 is then bound to unit 2.
            _program->setUniformLocationWith1i(location,
                                               static_cast<GLint>(_value.tex.textureUnit));
            GLStateCache::bindTexture2DN(_value.tex.textureUnit, _value.tex.textureId);
        }
        break;
    case GL_INT:
        _program->setUniformLocationWith1i(location, _value.intValue);
        break;
    case GL_FLOAT:
        _program->setUniformLocationWith1f(location, _value.floatValue);
        break;
    case GL_FLOAT_VEC2:
        _program->setUniformLocationWith2f(location, _value.v2Value[0], _value.v2Value[1]);
        break;
    case GL_FLOAT_VEC3:
        _program->setUniformLocationWith3f(location, _value.v3Value[0], _value.v3Value[1],
                                           _value.v3Value[2]);
        break;
    case GL_FLOAT_VEC4:
        _program->setUniformLocationWith4f(location, _value.v4Value[0], _value.v4Value[1],
                                           _value.v4Value[2], _value.v4Value[3]);
        break;
    case GL_FLOAT_MAT4:
        _program->setUniformLocationWithMatrix4fv(location, _value.matrixValue, 1);
        break;
    // Types without a case, such as GL_BOOL, send nothing here; a callback can still serve them,
    // since it runs before the type is looked at.
    default:
        break;
    }
}

} // namespace kite
