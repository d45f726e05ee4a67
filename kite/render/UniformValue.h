#pragma once

#include "kite/platform/GL.h"

#include <functional>

namespace kite {

class GLProgram;
class Mat4;
class Vec2;
class Vec3;
class Vec4;
struct Uniform;

// The value a GLProgramState keeps for one user uniform of its program. All value kinds share one
// storage, and apply sends it as the uniform's declared type whichever setter stored it.
class UniformValue
{
public:
    using Callback = std::function<void(GLProgram*, const Uniform*)>;

    UniformValue() = default;
    UniformValue(const Uniform* uniform, GLProgram* program);

    // Each setter also stops a callback set earlier from being called.
    void setFloat(float value);
    void setInt(int value);
    void setVec2(const Vec2& value);
    void setVec3(const Vec3& value);
    void setVec4(const Vec4& value);
    void setMat4(const Mat4& value);
    void setTexture(GLuint textureId, GLuint textureUnit);
    void setCallback(const Callback& callback);

    // Sends the value through the program's value cache, or calls the callback. A sampler that never
    // received a texture is skipped, so it leaves unit 0 to the command's own texture.
    void apply();

    const Uniform* getUniform() const { return _uniform; }
    void setUniform(const Uniform* uniform) { _uniform = uniform; }
    // The texture unit of a sampler set with setTexture.
    GLuint getTextureUnit() const { return _value.tex.textureUnit; }

private:
    void useValue();

    const Uniform* _uniform = nullptr;
    GLProgram* _program = nullptr;
    bool _useCallback = false;
    bool _textureSet = false;
    Callback _callback;
    // `{}` zeroes a union's first member only, so the largest comes first: a value never set
    // uploads as zero, whichever kind the uniform is.
    union
    {
        float matrixValue[16];
        float floatValue;
        int intValue;
        float v2Value[2];
        float v3Value[3];
        float v4Value[4];
        struct
        {
            GLuint textureId;
            GLuint textureUnit;
        } tex;
    } _value = {};
};

} // namespace kite
