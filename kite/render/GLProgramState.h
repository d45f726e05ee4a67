#pragma once

#include "kite/render/GLProgram.h"
#include "kite/render/UniformValue.h"
#include "kite/render/VertexAttribValue.h"
#include "kite/runtime/Ref.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace kite {

class Renderer;

class Mat4;
class Texture2D;
class Vec2;
class Vec3;
class Vec4;

// A program together with the values one user wants for its user uniforms and vertex attributes.
// States from getOrCreateWithGLProgram(Name) are shared by every node asking for that program, so a
// value set on one applies to all; create gives a private one. Texture unit 0 is left to the render
// command's own texture: samplers set here get units 1 to 15. Main thread only.
class GLProgramState : public Ref
{
public:
    static constexpr int kFirstSamplerUnit = 1;
    static constexpr int kLastSamplerUnit = 15;

    // Autoreleased private state; the program must not be null.
    static GLProgramState* create(GLProgram* glprogram);
    // The shared state of the cached program of that name; null when the cache has none.
    static GLProgramState* getOrCreateWithGLProgramName(const std::string& glProgramName);
    // The shared state of the program, owned by the state cache.
    static GLProgramState* getOrCreateWithGLProgram(GLProgram* glprogram);

    // Program, built-in uniforms (for the pass the renderer draws in), attributes and uniforms.
    // The forms handed no renderer use the window's.
    void apply(const Renderer& renderer, const Mat4& modelView);
    void apply(const Mat4& modelView);
    // Program and built-in uniforms only.
    void applyGLProgram(const Renderer& renderer, const Mat4& modelView);
    void applyGLProgram(const Mat4& modelView);
    // Nothing at all when no attribute was given a pointer. applyAttribFlags false leaves the enables
    // to the caller (a vertex array object being recorded).
    void applyAttributes(bool applyAttribFlags = true);
    void applyUniforms();

    // Switches to another program; every value set before is dropped.
    void setGLProgram(GLProgram* glprogram);
    GLProgram* getGLProgram() const { return _glprogram; }

    std::size_t getUniformCount() const { return _uniforms.size(); }
    std::size_t getVertexAttribCount() const { return _attributes.size(); }
    std::uint32_t getVertexAttribsFlags() const { return _vertexAttribsFlags; }

    // Names and locations the program does not declare are ignored.
    void setUniformInt(const std::string& uniformName, int value);
    void setUniformInt(GLint uniformLocation, int value);
    void setUniformFloat(const std::string& uniformName, float value);
    void setUniformFloat(GLint uniformLocation, float value);
    void setUniformVec2(const std::string& uniformName, const Vec2& value);
    void setUniformVec2(GLint uniformLocation, const Vec2& value);
    void setUniformVec3(const std::string& uniformName, const Vec3& value);
    void setUniformVec3(GLint uniformLocation, const Vec3& value);
    void setUniformVec4(const std::string& uniformName, const Vec4& value);
    void setUniformVec4(GLint uniformLocation, const Vec4& value);
    void setUniformMat4(const std::string& uniformName, const Mat4& value);
    void setUniformMat4(GLint uniformLocation, const Mat4& value);
    // A sampler keeps the unit it first got for the life of the state; once units 1 to 15 are all
    // taken, a new sampler is refused with a log line.
    void setUniformTexture(const std::string& uniformName, GLuint textureId);
    void setUniformTexture(GLint uniformLocation, GLuint textureId);
    // The texture's GL name; a null texture is refused with a log line.
    void setUniformTexture(const std::string& uniformName, Texture2D* texture);
    void setUniformTexture(GLint uniformLocation, Texture2D* texture);
    void setUniformCallback(const std::string& uniformName, const UniformValue::Callback& callback);
    void setUniformCallback(GLint uniformLocation, const UniformValue::Callback& callback);

    void setVertexAttribPointer(const std::string& name, GLint size, GLenum type,
                                GLboolean normalized, GLsizei stride, const GLvoid* pointer);
    // The attribute reads at `offset` bytes into the array buffer bound when the state is
    // applied; with none bound it is skipped, with a log line.
    void setVertexAttribBufferOffset(const std::string& name, GLint size, GLenum type,
                                     GLboolean normalized, GLsizei stride, std::size_t offset);
    // The values are copied into a buffer the state owns (freed when replaced or with the state).
    void setVertexAttribValues(const std::string& name, GLint size, GLenum type,
                               GLboolean normalized, GLsizei stride,
                               const std::vector<float>& values);

    // Null when the name is not a user uniform of the program.
    UniformValue* getUniformValue(const std::string& uniformName);

protected:
    GLProgramState() = default;
    ~GLProgramState() override;
    bool init(GLProgram* glprogram);

    friend class GLProgramStateCache;

private:
    void resetGLProgram();
    // Binds every value holder to the program's records; does work only once, before first use.
    void updateUniformsAndAttributes();
    UniformValue* findUniform(const std::string& uniformName);
    UniformValue* findUniform(GLint uniformLocation);
    void setTexture(UniformValue* value, GLuint textureId);
    // The value of the named attribute, or null when the program has no such attribute.
    VertexAttribValue* findAttribute(const std::string& name);
    void enableAttribute(const VertexAttribValue& value);

    bool _uniformAttributeValueDirty = true;
    std::unordered_map<std::string, GLint> _uniformsByName;
    std::unordered_map<GLint, UniformValue> _uniforms;
    std::unordered_map<std::string, VertexAttribValue> _attributes;
    std::unordered_map<std::string, int> _boundTextureUnits;
    int _textureUnitIndex = kFirstSamplerUnit;
    std::uint32_t _vertexAttribsFlags = 0;
    GLProgram* _glprogram = nullptr;
};

} // namespace kite
