#pragma once

#include "kite/platform/GL.h"
#include "kite/runtime/Ref.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace kite {

class Renderer;

class Mat4;

// One active vertex attribute of a linked program.
struct VertexAttrib
{
    GLuint index;
    GLint size;
    GLenum type;
    std::string name;
};

// One active user uniform of a linked program (built-ins, named "KT_...", are not recorded).
struct Uniform
{
    GLint location;
    GLint size;
    GLenum type;
    std::string name;
};

// One linked shader program. Sources get a precision line and the engine's built-in uniform block in
// front; the engine's attribute names are bound to fixed indices before linking. After linking, the
// active attributes and user uniforms are recorded and the built-in uniform locations looked up.
// Every uniform write goes through a per-location cache of the last value sent, so re-sending an
// unchanged value costs no GL call. Main thread only, with the GL context current.
class GLProgram : public Ref
{
public:
    enum
    {
        VERTEX_ATTRIB_POSITION,
        VERTEX_ATTRIB_COLOR,
        VERTEX_ATTRIB_TEX_COORD,
        VERTEX_ATTRIB_TEX_COORD1,
        VERTEX_ATTRIB_TEX_COORD2,
        VERTEX_ATTRIB_TEX_COORD3,
        VERTEX_ATTRIB_NORMAL,
        VERTEX_ATTRIB_BLEND_WEIGHT,
        VERTEX_ATTRIB_BLEND_INDEX,
        VERTEX_ATTRIB_MAX
    };

    enum
    {
        UNIFORM_AMBIENT_COLOR,
        UNIFORM_P_MATRIX,
        UNIFORM_MV_MATRIX,
        UNIFORM_MVP_MATRIX,
        UNIFORM_NORMAL_MATRIX,
        UNIFORM_TIME,
        UNIFORM_SIN_TIME,
        UNIFORM_COS_TIME,
        UNIFORM_RANDOM01,
        UNIFORM_SAMPLER0,
        UNIFORM_SAMPLER1,
        UNIFORM_SAMPLER2,
        UNIFORM_SAMPLER3,
        UNIFORM_MAX
    };

    // Built-in uniform names, indexed like the UNIFORM_ enum.
    static const char* const BUILTIN_UNIFORM_NAMES[UNIFORM_MAX];
    // Attribute names, indexed like the VERTEX_ATTRIB_ enum.
    static const char* const ATTRIBUTE_NAMES[VERTEX_ATTRIB_MAX];
    // The alpha-test threshold of the alpha-test programs; looked up by name, not recorded.
    static const char* const UNIFORM_NAME_ALPHA_TEST_VALUE;

    GLProgram();
    ~GLProgram() override;

    // Compiled, linked and with its uniforms looked up, autoreleased; null when a shader fails to
    // compile or the program fails to link (both logged).
    static GLProgram* createWithByteArrays(const GLchar* vShaderByteArray,
                                           const GLchar* fShaderByteArray);
    static GLProgram* createWithFilenames(const std::string& vShaderFilename,
                                          const std::string& fShaderFilename);

    // Creates the program object and compiles and attaches the given shaders (a null source is skipped).
    bool initWithByteArrays(const GLchar* vShaderByteArray, const GLchar* fShaderByteArray);
    // Reads the two files whole through FileUtils; a missing file gives an empty source, which fails.
    bool initWithFilenames(const std::string& vShaderFilename, const std::string& fShaderFilename);

    // Takes effect at the next link.
    void bindAttribLocation(const std::string& attributeName, GLuint index) const;
    // Binds the engine's attribute names, links and records attributes and user uniforms. False, with
    // the program's info log logged, when GL reports the link failed.
    bool link();
    // Looks up the built-in uniforms, makes the program current and points its samplers at units 0-3.
    void updateUniforms();
    void use();

    // Feeds the projection, model-view, MVP and normal matrices, time and random values that this
    // program reads, as the pass the renderer draws in sees them (the projection is that pass's
    // FrameState's); the program must be current. The forms handed no renderer use the window's
    // renderer (and, with no model-view either, its model-view stack).
    void setUniformsForBuiltins(const Renderer& renderer, const Mat4& modelView);
    void setUniformsForBuiltins();
    void setUniformsForBuiltins(const Mat4& modelView);

    // Each sends its GL call only when the value differs from the last one sent to the location.
    void setUniformLocationWith1i(GLint location, GLint i1);
    void setUniformLocationWith2iv(GLint location, const GLint* ints, unsigned int numberOfArrays);
    void setUniformLocationWith3iv(GLint location, const GLint* ints, unsigned int numberOfArrays);
    void setUniformLocationWith4iv(GLint location, const GLint* ints, unsigned int numberOfArrays);
    void setUniformLocationWith1f(GLint location, GLfloat f1);
    void setUniformLocationWith2f(GLint location, GLfloat f1, GLfloat f2);
    void setUniformLocationWith3f(GLint location, GLfloat f1, GLfloat f2, GLfloat f3);
    void setUniformLocationWith4f(GLint location, GLfloat f1, GLfloat f2, GLfloat f3, GLfloat f4);
    void setUniformLocationWith1fv(GLint location, const GLfloat* floats,
                                   unsigned int numberOfArrays);
    void setUniformLocationWith3fv(GLint location, const GLfloat* floats,
                                   unsigned int numberOfArrays);
    void setUniformLocationWith4fv(GLint location, const GLfloat* floats,
                                   unsigned int numberOfArrays);
    void setUniformLocationWithMatrix2fv(GLint location, const GLfloat* matrixArray,
                                         unsigned int numberOfMatrices);
    void setUniformLocationWithMatrix3fv(GLint location, const GLfloat* matrixArray,
                                         unsigned int numberOfMatrices);
    void setUniformLocationWithMatrix4fv(GLint location, const GLfloat* matrixArray,
                                         unsigned int numberOfMatrices);

    GLuint getProgram() const { return _program; }
    Uniform* getUniform(const std::string& name);
    VertexAttrib* getVertexAttrib(const std::string& name);
    const std::map<std::string, Uniform, std::less<>>& getUserUniforms() const
    {
        return _userUniforms;
    }
    const std::unordered_map<std::string, VertexAttrib>& getVertexAttribs() const
    {
        return _vertexAttribs;
    }
    // These ask GL every time.
    GLint getAttribLocation(const std::string& attributeName) const;
    GLint getUniformLocation(const std::string& attributeName) const;
    GLint getUniformLocationForName(const char* name) const;
    // An active user uniform as the link recorded it (an array by its plain name), null when the
    // program has none of that name: for the uniforms a draw sends by name every frame, found
    // without asking the driver and without building a string.
    const Uniform* findUserUniform(const char* name) const;

    // Compiler messages; empty once link has deleted the shaders.
    std::string getVertexShaderLog() const;
    std::string getFragmentShaderLog() const;
    virtual std::string getDescription() const;

    // Forgets the GL objects without deleting them, for a lost context; link and updateUniforms
    // rebuild on the same object.
    void reset();

private:
    enum Flag : unsigned int
    {
        USES_TIME = 1u << 0,
        USES_NORMAL = 1u << 1,
        USES_MVP = 1u << 2,
        USES_MV = 1u << 3,
        USES_P = 1u << 4,
        USES_RANDOM = 1u << 5,
    };

    bool compileShader(GLuint* shader, GLenum type, const GLchar* source);
    void deleteShaders();
    void recordVertexAttribs();
    void recordUserUniforms();
    // The value cache: true when the bytes differ from those last sent to the location.
    bool updateUniformLocation(GLint location, const void* data, std::size_t bytes);
    // Sends `count` elements of `components` values each through `send(location, count, values)`
    // when the cache says they changed.
    template <typename T, typename Send>
    void sendUniform(GLint location, const T* values, unsigned int components, unsigned int count,
                     Send send);

    GLuint _program = 0;
    GLuint _vertShader = 0;
    GLuint _fragShader = 0;
    GLint _builtInUniforms[UNIFORM_MAX] = {};
    unsigned int _flags = 0;
    // Ordered with a transparent comparison, so a lookup by character pointer builds no string.
    std::map<std::string, Uniform, std::less<>> _userUniforms;
    std::unordered_map<std::string, VertexAttrib> _vertexAttribs;
    std::unordered_map<GLint, std::vector<unsigned char>> _hashForUniforms;
};

} // namespace kite
