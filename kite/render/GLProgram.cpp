/*
 * Compiles a vertex and a fragment shader behind a shared block of built-in uniforms, links them,
 * and sends uniform values to GL when their bytes have changed. The create functions run the whole
 * path of init, link and updateUniforms; code that builds a program by hand has to keep that
 * order, because locations are read from the linked program. Linking also records the active
 * attributes and the non-built-in uniforms by name and drops the shader objects. The typed setters
 * meet in sendUniform and its per-location cache, and GL applies them to the current program, so
 * use() has to come first.
 */
#include "kite/render/GLProgram.h"

#include "kite/platform/FileUtils.h"
#include "kite/render/GLStateCache.h"
#include "kite/render/Renderer.h"
#include "kite/runtime/FileReader.h"
#include "kite/runtime/Log.h"
#include "kite/runtime/Mat4.h"

#include <algorithm>
#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>

namespace kite {

// Indexed by the UNIFORM_ constants: updateUniforms stores the location of entry i in
// _builtInUniforms[i], so a name moved here without its constant would receive another uniform's
// values. The four textures have to stay consecutive, as the sampler loop counts up from
// UNIFORM_SAMPLER0.
const char* const GLProgram::BUILTIN_UNIFORM_NAMES[UNIFORM_MAX] = {
    "KT_AmbientColor", "KT_PMatrix",  "KT_MVMatrix", "KT_MVPMatrix", "KT_NormalMatrix",
    "KT_Time",         "KT_SinTime",  "KT_CosTime",  "KT_Random01",  "KT_Texture0",
    "KT_Texture1",     "KT_Texture2", "KT_Texture3",
};

// The position in this table is the attribute's location: link() binds a_position to 0, a_color to
// 1 and so on up to a_blendIndex at 8. Reordering the names changes the slots vertex data must be
// fed to.
const char* const GLProgram::ATTRIBUTE_NAMES[VERTEX_ATTRIB_MAX] = {
    "a_position",  "a_color",  "a_texCoord",    "a_texCoord1",  "a_texCoord2",
    "a_texCoord3", "a_normal", "a_blendWeight", "a_blendIndex",
};

// Not part of the built-in table, and its KT_ prefix keeps it out of the user uniforms as well, so
// its location has to be asked for by name.
const char* const GLProgram::UNIFORM_NAME_ALPHA_TEST_VALUE = "KT_alpha_value";

namespace {

const char* const kVertexPrecision = "precision highp float;\n precision highp int;\n";
// GLSL ES gives fragment shaders no default float precision, so a shader that declares floats
// without one would fail to compile if this line were not put ahead of it.
const char* const kFragmentPrecision = "precision mediump float;\n precision mediump int;\n";

// The built-in uniforms a program may read. Both stages get the same block, and a uniform read in both
// stages must have the same precision in both or the program fails to link; the stages' default float
// precisions differ, so every non-sampler uniform carries an explicit one: highp where the fragment
// stage has it, mediump otherwise. The macro is defined for both stages alike.
const char* const kBuiltInUniforms = "#ifdef GL_FRAGMENT_PRECISION_HIGH\n"
                                     "#define KT_BUILTIN_PRECISION highp\n"
                                     "#else\n"
                                     "#define KT_BUILTIN_PRECISION mediump\n"
                                     "#endif\n"
                                     "uniform KT_BUILTIN_PRECISION mat4 KT_PMatrix;\n"
                                     "uniform KT_BUILTIN_PRECISION mat4 KT_MVMatrix;\n"
                                     "uniform KT_BUILTIN_PRECISION mat4 KT_MVPMatrix;\n"
                                     "uniform KT_BUILTIN_PRECISION mat3 KT_NormalMatrix;\n"
                                     "uniform KT_BUILTIN_PRECISION vec4 KT_Time;\n"
                                     "uniform KT_BUILTIN_PRECISION vec4 KT_SinTime;\n"
                                     "uniform KT_BUILTIN_PRECISION vec4 KT_CosTime;\n"
                                     "uniform KT_BUILTIN_PRECISION vec4 KT_Random01;\n"
                                     "uniform sampler2D KT_Texture0;\n"
                                     "uniform sampler2D KT_Texture1;\n"
                                     "uniform sampler2D KT_Texture2;\n"
                                     "uniform sampler2D KT_Texture3;\n"
                                     "//KT INCLUDES END\n\n";

// Attributes bound before every link; the 3D vertex formats rely on the blend slots too.
constexpr int kFixedAttributeCount = GLProgram::VERTEX_ATTRIB_MAX;

using InfoLogLengthQuery = void (*)(GLuint, GLenum, GLint*);
using InfoLogQuery = void (*)(GLuint, GLsizei, GLsizei*, GLchar*);

// Takes the two GL queries as parameters so that one body serves both shaders and programs, whose
// entry points differ but share a signature. Returns an empty string when there is no object or no
// log.
std::string readInfoLog(GLuint object, InfoLogLengthQuery getLength, InfoLogQuery getLog)
{
    if (object == 0)
        return std::string();
    GLint length = 0;
    getLength(object, GL_INFO_LOG_LENGTH, &length);
    if (length < 1)
        return std::string();
    // The length GL reports counts the terminating null, while the written count does not;
    // building the string from the written count keeps the null out of it.
    std::vector<GLchar> buffer(static_cast<std::size_t>(length) + 1, '\0');
    GLsizei written = 0;
    getLog(object, length, &written, buffer.data());
    return std::string(buffer.data(), static_cast<std::size_t>(written < 0 ? 0 : written));
}

// Returns an empty string for a file that cannot be read and for one that is empty; callers treat
// both as failure, and the reason is logged here.
std::string readShaderFile(const std::string& filename)
{
    FileUtils* fileUtils = FileUtils::getInstance();
    FileReader::Kind kind = FileReader::Kind::Missing;
    const std::string text =
        fileUtils->readStringFromFile(fileUtils->fullPathForFilename(filename), &kind);
    if (text.empty())
        FileReader::logWhyNoBytes(kind, "GLProgram: cannot read the shader file \"%s\"",
                                  filename.c_str());
    return text;
}

// Finishes a program made by one of the create functions: null (and the program deleted) on failure.
GLProgram* finishCreated(GLProgram* program, bool initialised)
{
    // A failed init skips linking altogether. Locations exist only once a link has succeeded,
    // which is why updateUniforms comes after it.
    if (initialised && program->link())
    {
        program->updateUniforms();
        // The pool takes over the reference from new, so a caller that keeps the program has to
        // retain it.
        program->autorelease();
        return program;
    }
    // Nothing else holds the program yet, so it is deleted directly; the destructor frees whatever
    // shaders and program object the failed step left behind.
    delete program;
    return nullptr;
}

} // namespace

GLProgram::GLProgram() = default;

// Copes with a half-built program: names that are still 0 are skipped, so it can run after a
// failure at any step of creation.
GLProgram::~GLProgram()
{
    deleteShaders();
    if (_program)
        GLStateCache::deleteProgram(_program);
}

GLProgram* GLProgram::createWithByteArrays(const GLchar* vShaderByteArray,
                                           const GLchar* fShaderByteArray)
{
    GLProgram* program = new GLProgram();
    return finishCreated(program, program->initWithByteArrays(vShaderByteArray, fShaderByteArray));
}

GLProgram* GLProgram::createWithFilenames(const std::string& vShaderFilename,
                                          const std::string& fShaderFilename)
{
    GLProgram* program = new GLProgram();
    return finishCreated(program, program->initWithFilenames(vShaderFilename, fShaderFilename));
}

// Stops short of linking, which leaves room for bindAttribLocation calls before link(). A null
// source skips that stage. On failure the objects made so far stay in the members, for the
// destructor to delete.
bool GLProgram::initWithByteArrays(const GLchar* vShaderByteArray, const GLchar* fShaderByteArray)
{
    _program = gl::CreateProgram();
    _vertShader = 0;
    _fragShader = 0;

    if (vShaderByteArray && !compileShader(&_vertShader, GL_VERTEX_SHADER, vShaderByteArray))
    {
        // The log can still be read here because compileShader stores the shader's name even when
        // compilation fails.
        log("GLProgram: the vertex shader failed to compile:\n%s", getVertexShaderLog().c_str());
        return false;
    }
    if (fShaderByteArray && !compileShader(&_fragShader, GL_FRAGMENT_SHADER, fShaderByteArray))
    {
        log("GLProgram: the fragment shader failed to compile:\n%s",
            getFragmentShaderLog().c_str());
        return false;
    }

    if (_vertShader)
        gl::AttachShader(_program, _vertShader);
    if (_fragShader)
        gl::AttachShader(_program, _fragShader);

    // Cached values are keyed by location, and locations mean nothing across programs: a leftover
    // entry could match a new value and keep it from being sent.
    _hashForUniforms.clear();
    _userUniforms.clear();
    return true;
}

bool GLProgram::initWithFilenames(const std::string& vShaderFilename,
                                  const std::string& fShaderFilename)
{
    // A missing stage would otherwise compile as an empty source and fail only at link time.
    const std::string vertexSource = readShaderFile(vShaderFilename);
    if (vertexSource.empty())
        return false;
    const std::string fragmentSource = readShaderFile(fShaderFilename);
    if (fragmentSource.empty())
        return false;
    return initWithByteArrays(vertexSource.c_str(), fragmentSource.c_str());
}

// Writes the new shader's name to *shader before the outcome is known, so the caller can read the
// log and the shader still gets deleted after a failure.
bool GLProgram::compileShader(GLuint* shader, GLenum type, const GLchar* source)
{
    *shader = gl::CreateShader(type);
    // The order matters: the default precision comes first, then the uniform block, then the
    // caller's source, which can use the KT_ uniforms without declaring them. As GLSL wants
    // #version ahead of everything else, the caller's source cannot bring its own.
    const GLchar* sources[] = {type == GL_VERTEX_SHADER ? kVertexPrecision : kFragmentPrecision,
                               kBuiltInUniforms, source};
    // Null lengths tell GL that each of the three strings ends at its null character.
    gl::ShaderSource(*shader, 3, sources, nullptr);
    gl::CompileShader(*shader);

    GLint status = 0;
    gl::GetShaderiv(*shader, GL_COMPILE_STATUS, &status);
    return status == GL_TRUE;
}

// GL only marks a shader for deletion while it is attached to a program, so calling this after
// linking does not harm the program. Clearing the names makes a second call do nothing, as when
// the destructor follows link().
void GLProgram::deleteShaders()
{
    if (_vertShader)
        gl::DeleteShader(_vertShader);
    if (_fragShader)
        gl::DeleteShader(_fragShader);
    _vertShader = _fragShader = 0;
}

// Takes effect at the next link, so call it between init and link(). Names in ATTRIBUTE_NAMES
// cannot be moved this way, because link() binds them again to their table index.
void GLProgram::bindAttribLocation(const std::string& attributeName, GLuint index) const
{
    gl::BindAttribLocation(_program, index, attributeName.c_str());
}

// Deletes the shader objects whether or not it succeeds. After a success the built-in locations
// still have to be read with updateUniforms.
bool GLProgram::link()
{
    // Attribute locations are fixed at link time, so this has to precede LinkProgram. GL accepts
    // names the shaders don't declare, so the whole table can be bound for every program.
    for (int i = 0; i < kFixedAttributeCount; ++i)
        gl::BindAttribLocation(_program, static_cast<GLuint>(i), ATTRIBUTE_NAMES[i]);

    gl::LinkProgram(_program);

    GLint status = GL_FALSE;
    gl::GetProgramiv(_program, GL_LINK_STATUS, &status);
    if (status != GL_TRUE)
    {
        log("GLProgram: program %u failed to link:\n%s", _program,
            readInfoLog(_program, gl::GetProgramiv, gl::GetProgramInfoLog).c_str());
        // Emptied so that lookups by name return null instead of entries from an earlier link.
        _vertexAttribs.clear();
        _userUniforms.clear();
        deleteShaders();
        return false;
    }

    recordVertexAttribs();
    recordUserUniforms();
    deleteShaders();
    return true;
}

namespace {

// Walks the program's active attributes or uniforms, by the two queries that give their count and
// their longest name, handing each index with a name buffer that holds any of them.
template <class Visit>
void forEachActive(GLuint program, GLenum countQuery, GLenum maxLengthQuery, Visit visit)
{
    GLint count = 0;
    gl::GetProgramiv(program, countQuery, &count);
    if (count <= 0)
        return;

    GLint maxLength = 0;
    gl::GetProgramiv(program, maxLengthQuery, &maxLength);
    // GL's maximum already includes the terminating null; the extra byte keeps name[maxLength],
    // which the visitors write, inside the buffer. The buffer is reused for each index, so a
    // visitor has to copy the name it wants to keep.
    std::vector<GLchar> name(static_cast<std::size_t>(maxLength) + 1, '\0');
    for (GLint i = 0; i < count; ++i)
    {
        visit(static_cast<GLuint>(i), maxLength, name.data());
    }
}

} // namespace

void GLProgram::recordVertexAttribs()
{
    _vertexAttribs.clear();
    forEachActive(_program, GL_ACTIVE_ATTRIBUTES, GL_ACTIVE_ATTRIBUTE_MAX_LENGTH,
                  [this](GLuint index, GLint maxLength, GLchar* name) {
                      VertexAttrib attribute{};
                      gl::GetActiveAttrib(_program, index, maxLength, nullptr, &attribute.size,
                                          &attribute.type, name);
                      name[maxLength] = '\0';
                      attribute.name = name;
                      // The index in the active list is not the location: GL may list attributes
                      // in any order, while vertex pointers need the location. Hence the second
                      // lookup by name.
                      attribute.index = static_cast<GLuint>(gl::GetAttribLocation(_program, name));
                      _vertexAttribs[attribute.name] = attribute;
                  });
}

void GLProgram::recordUserUniforms()
{
    _userUniforms.clear();
    forEachActive(_program, GL_ACTIVE_UNIFORMS, GL_ACTIVE_UNIFORM_MAX_LENGTH,
                  [this](GLuint index, GLint maxLength, GLchar* name) {
                      Uniform uniform{};
                      gl::GetActiveUniform(_program, index, maxLength, nullptr, &uniform.size,
                                           &uniform.type, name);
                      name[maxLength] = '\0';
                      // Built-in uniforms are reached through _builtInUniforms instead, so the
                      // user table leaves out whatever starts with this prefix, including names a
                      // shader declares itself.
                      if (std::strncmp(name, "KT_", 3) == 0)
                          return;
                      // GL reports an array as "name[0]"; users know it by its plain name.
                      if (maxLength > 3)
                      {
                          // For example, u_colors[0] is recorded as u_colors. The outer test looks
                          // at the longest name in the program, null included, and not at this
                          // one.
                          if (char* bracket = std::strrchr(name, '['))
                              *bracket = '\0';
                      }
                      uniform.name = name;
                      // GL accepts an array's plain name and returns the location of its first
                      // element.
                      uniform.location = gl::GetUniformLocation(_program, name);
                      // Takes one pending error flag off GL, so an error raised by the lookup
                      // doesn't turn up in a later, unrelated check.
                      gl::GetError();
                      _userUniforms[uniform.name] = uniform;
                  });
}

// Run it after a successful link. A built-in the shaders don't use gets location -1, and the flags
// derived here let setUniformsForBuiltins skip the work of computing its value. Leaves this
// program current.
void GLProgram::updateUniforms()
{
    for (int i = 0; i < UNIFORM_MAX; ++i)
        _builtInUniforms[i] = gl::GetUniformLocation(_program, BUILTIN_UNIFORM_NAMES[i]);

    auto flagIf = [](bool used, Flag flag) { return used ? static_cast<unsigned int>(flag) : 0u; };
    // The three time uniforms share one flag: if a shader reads only KT_CosTime, all three are
    // computed, and updateUniformLocation drops the two whose location is -1.
    _flags =
        flagIf(_builtInUniforms[UNIFORM_P_MATRIX] != -1, USES_P)
        | flagIf(_builtInUniforms[UNIFORM_MV_MATRIX] != -1, USES_MV)
        | flagIf(_builtInUniforms[UNIFORM_MVP_MATRIX] != -1, USES_MVP)
        | flagIf(_builtInUniforms[UNIFORM_NORMAL_MATRIX] != -1, USES_NORMAL)
        | flagIf(_builtInUniforms[UNIFORM_TIME] != -1 || _builtInUniforms[UNIFORM_SIN_TIME] != -1
                     || _builtInUniforms[UNIFORM_COS_TIME] != -1,
                 USES_TIME)
        | flagIf(_builtInUniforms[UNIFORM_RANDOM01] != -1, USES_RANDOM);

    // GL writes uniforms to the current program, so without this the sampler units below would
    // land in whichever program was bound before.
    use();

    // Ties KT_Texture0 to KT_Texture3 to texture units 0 to 3 for good: a sampler's unit is part
    // of the program's state, so draws need only bind textures to the right units.
    for (int unit = 0; unit < 4; ++unit)
    {
        const GLint location = _builtInUniforms[UNIFORM_SAMPLER0 + unit];
        if (location != -1)
            setUniformLocationWith1i(location, unit);
    }
}

// Has to precede the uniform setters: they compare with this object's cache but write to GL's
// current program, so with another one bound the cache and GL would drift apart.
void GLProgram::use()
{
    GLStateCache::useProgram(_program);
}

// The forms handed no renderer draw with the window's: scripts and older drawing code call them.
void GLProgram::setUniformsForBuiltins()
{
    // Uses the top of the window renderer's model-view stack; when there is no such renderer, no
    // uniform is touched.
    if (const Renderer* renderer = Renderer::windowRendererFor("GLProgram::setUniformsForBuiltins"))
        setUniformsForBuiltins(*renderer,
                               renderer->getMatrixStack().get(MatrixStackType::MODELVIEW));
}

void GLProgram::setUniformsForBuiltins(const Mat4& modelView)
{
    if (const Renderer* renderer = Renderer::windowRendererFor("GLProgram::setUniformsForBuiltins"))
        setUniformsForBuiltins(*renderer, modelView);
}

// The projection comes from the pass being drawn, so the same model-view matrix can give a
// different KT_MVPMatrix under another camera. Uniforms that didn't change since the last call
// cost a comparison but no GL call.
void GLProgram::setUniformsForBuiltins(const Renderer& renderer, const Mat4& modelView)
{
    const Mat4& projection = renderer.getFrameState().viewProjection;

    if (_flags & USES_P)
        setUniformLocationWithMatrix4fv(_builtInUniforms[UNIFORM_P_MATRIX], projection.m, 1);
    if (_flags & USES_MV)
        setUniformLocationWithMatrix4fv(_builtInUniforms[UNIFORM_MV_MATRIX], modelView.m, 1);
    if (_flags & USES_MVP)
    {
        // Vertices are column vectors, so the right-hand factor applies first: model-view, then
        // projection. Swapping the two would give a different transform.
        const Mat4 modelViewProjection = projection * modelView;
        setUniformLocationWithMatrix4fv(_builtInUniforms[UNIFORM_MVP_MATRIX], modelViewProjection.m,
                                        1);
    }
    if (_flags & USES_NORMAL)
    {
        // Normals need the inverse transpose to stay perpendicular when scaling is uneven. With x
        // scaled by 2, the slope (1, -1, 0) becomes (2, -1, 0) and its normal (1, 1, 0) becomes
        // (0.5, 1, 0), whose dot product is still 0.
        Mat4 normalMatrix = modelView;
        // In this column-major layout, elements 12 to 14 are the translation, which must not
        // affect directions.
        normalMatrix.m[12] = normalMatrix.m[13] = normalMatrix.m[14] = 0.0f;
        normalMatrix.inverse();
        normalMatrix.transpose();
        // Elements 3, 7 and 11 are left out: they are the fourth row of the first three columns,
        // and GL expects a mat3 as nine tightly packed floats, column by column.
        const GLfloat upperLeft[9] = {normalMatrix.m[0], normalMatrix.m[1], normalMatrix.m[2],
                                      normalMatrix.m[4], normalMatrix.m[5], normalMatrix.m[6],
                                      normalMatrix.m[8], normalMatrix.m[9], normalMatrix.m[10]};
        setUniformLocationWithMatrix3fv(_builtInUniforms[UNIFORM_NORMAL_MATRIX], upperLeft, 1);
    }
    if (_flags & USES_TIME)
    {
        const float time = renderer.getTime();
        // At time 5 the shader sees (0.5, 5, 10, 20), which gives it slower and faster clocks
        // without arithmetic of its own.
        setUniformLocationWith4f(_builtInUniforms[UNIFORM_TIME], time / 10.0f, time, time * 2,
                                 time * 4);
        setUniformLocationWith4f(_builtInUniforms[UNIFORM_SIN_TIME], time / 8.0f, time / 4.0f,
                                 time / 2.0f, std::sin(time));
        setUniformLocationWith4f(_builtInUniforms[UNIFORM_COS_TIME], time / 8.0f, time / 4.0f,
                                 time / 2.0f, std::cos(time));
    }
    if (_flags & USES_RANDOM)
    {
        // rand() returns a non-negative int, so the scaled values lie between 0 and 1. Each call
        // takes four numbers from the process-wide sequence, which shifts what other users of
        // rand() get after a fixed seed.
        constexpr float kScale = 1.0f / 2147483647.0f;
        const float r0 = static_cast<float>(std::rand()) * kScale;
        const float r1 = static_cast<float>(std::rand()) * kScale;
        const float r2 = static_cast<float>(std::rand()) * kScale;
        const float r3 = static_cast<float>(std::rand()) * kScale;
        setUniformLocationWith4f(_builtInUniforms[UNIFORM_RANDOM01], r0, r1, r2, r3);
    }
}

// Returns true when the value has to be sent to GL, and has then already recorded it, so the
// caller must follow up with the GL call. GL keeps uniform values per program, so the cache stays
// valid while other programs are in use, but a direct glUniform call would leave it out of date.
bool GLProgram::updateUniformLocation(GLint location, const void* data, std::size_t bytes)
{
    // Uniforms the linker removed have location -1; returning false drops them before a cache
    // entry is made.
    if (location < 0)
        return false;

    auto found = _hashForUniforms.find(location);
    if (found == _hashForUniforms.end())
    {
        const auto* begin = static_cast<const unsigned char*>(data);
        // The first value for a location is sent even if it is all zeros, since nothing is assumed
        // about what GL holds.
        _hashForUniforms.emplace(location, std::vector<unsigned char>(begin, begin + bytes));
        return true;
    }

    std::vector<unsigned char>& cached = found->second;
    // A value longer than the cached one can't be compared in full, so it replaces the entry:
    // after one vec4 (16 bytes), an array of four (64 bytes) is stored and sent whole.
    if (cached.size() < bytes)
    {
        const auto* begin = static_cast<const unsigned char*>(data);
        cached.assign(begin, begin + bytes);
        return true;
    }
    // Compares just the bytes about to be sent, so updating the first two elements of a cached
    // array of four looks at those two. The test is on bits, not numbers: 0.0 and -0.0 count as
    // different and are sent again.
    if (std::memcmp(cached.data(), data, bytes) == 0)
        return false;
    // A longer cached value keeps its length; only its start is overwritten.
    std::memcpy(cached.data(), data, bytes);
    return true;
}

// The cache works in bytes, while GL gets the number of elements: two vec3 of floats make 4 x 3 x
// 2 = 24 bytes and a count of 2. The send argument is any callable taking location, count and
// values, which is how the vector, scalar and matrix entry points fit one path.
template <typename T, typename Send>
void GLProgram::sendUniform(GLint location, const T* values, unsigned int components,
                            unsigned int count, Send send)
{
    if (updateUniformLocation(location, values, sizeof(T) * components * count))
        send(location, static_cast<GLsizei>(count), values);
}

void GLProgram::setUniformLocationWith1i(GLint location, GLint i1)
{
    // gl::Uniform1i takes its value directly, so the lambda adapts it to the common shape and
    // ignores the count.
    sendUniform(location, &i1, 1, 1,
                [](GLint at, GLsizei, const GLint* v) { gl::Uniform1i(at, v[0]); });
}

// The count is in vectors, not ints: the array has to hold 2 x numberOfArrays values, and the same
// pattern holds for the other array setters.
void GLProgram::setUniformLocationWith2iv(GLint location, const GLint* ints,
                                          unsigned int numberOfArrays)
{
    sendUniform(location, ints, 2, numberOfArrays, gl::Uniform2iv);
}

void GLProgram::setUniformLocationWith3iv(GLint location, const GLint* ints,
                                          unsigned int numberOfArrays)
{
    sendUniform(location, ints, 3, numberOfArrays, gl::Uniform3iv);
}

void GLProgram::setUniformLocationWith4iv(GLint location, const GLint* ints,
                                          unsigned int numberOfArrays)
{
    sendUniform(location, ints, 4, numberOfArrays, gl::Uniform4iv);
}

void GLProgram::setUniformLocationWith1f(GLint location, GLfloat f1)
{
    sendUniform(location, &f1, 1, 1,
                [](GLint at, GLsizei, const GLfloat* v) { gl::Uniform1f(at, v[0]); });
}

void GLProgram::setUniformLocationWith2f(GLint location, GLfloat f1, GLfloat f2)
{
    // Gathered into one array so that the components are cached and compared as a single value; a
    // change in one of them sends both.
    const GLfloat floats[2] = {f1, f2};
    sendUniform(location, floats, 2, 1,
                [](GLint at, GLsizei, const GLfloat* v) { gl::Uniform2f(at, v[0], v[1]); });
}

void GLProgram::setUniformLocationWith3f(GLint location, GLfloat f1, GLfloat f2, GLfloat f3)
{
    const GLfloat floats[3] = {f1, f2, f3};
    sendUniform(location, floats, 3, 1,
                [](GLint at, GLsizei, const GLfloat* v) { gl::Uniform3f(at, v[0], v[1], v[2]); });
}

void GLProgram::setUniformLocationWith4f(GLint location, GLfloat f1, GLfloat f2, GLfloat f3,
                                         GLfloat f4)
{
    const GLfloat floats[4] = {f1, f2, f3, f4};
    sendUniform(location, floats, 4, 1, [](GLint at, GLsizei, const GLfloat* v) {
        gl::Uniform4f(at, v[0], v[1], v[2], v[3]);
    });
}

void GLProgram::setUniformLocationWith1fv(GLint location, const GLfloat* floats,
                                          unsigned int numberOfArrays)
{
    sendUniform(location, floats, 1, numberOfArrays, gl::Uniform1fv);
}

void GLProgram::setUniformLocationWith3fv(GLint location, const GLfloat* floats,
                                          unsigned int numberOfArrays)
{
    sendUniform(location, floats, 3, numberOfArrays, gl::Uniform3fv);
}

void GLProgram::setUniformLocationWith4fv(GLint location, const GLfloat* floats,
                                          unsigned int numberOfArrays)
{
    sendUniform(location, floats, 4, numberOfArrays, gl::Uniform4fv);
}

namespace {

// The matrix entry points with the transpose flag ES 2.0 requires to be false.
template <void (*UniformMatrix)(GLint, GLsizei, GLboolean, const GLfloat*)>
void sendMatrices(GLint location, GLsizei count, const GLfloat* matrices)
{
    // ES 2.0 rejects a true flag, so row-major matrices have to be transposed before they get
    // here.
    UniformMatrix(location, count, GL_FALSE, matrices);
}

} // namespace

// The component count is that of a whole matrix, here 4 floats, and the floats must be in
// column-major order.
void GLProgram::setUniformLocationWithMatrix2fv(GLint location, const GLfloat* matrixArray,
                                                unsigned int numberOfMatrices)
{
    sendUniform(location, matrixArray, 4, numberOfMatrices, sendMatrices<gl::UniformMatrix2fv>);
}

void GLProgram::setUniformLocationWithMatrix3fv(GLint location, const GLfloat* matrixArray,
                                                unsigned int numberOfMatrices)
{
    sendUniform(location, matrixArray, 9, numberOfMatrices, sendMatrices<gl::UniformMatrix3fv>);
}

void GLProgram::setUniformLocationWithMatrix4fv(GLint location, const GLfloat* matrixArray,
                                                unsigned int numberOfMatrices)
{
    sendUniform(location, matrixArray, 16, numberOfMatrices, sendMatrices<gl::UniformMatrix4fv>);
}

// Finds user uniforms only, an array under its name without [0]; null when there is none. The
// pointer refers into the table, so it must not be kept past a new init, link or reset, which
// clear it.
Uniform* GLProgram::getUniform(const std::string& name)
{
    auto found = _userUniforms.find(name);
    return found != _userUniforms.end() ? &found->second : nullptr;
}

VertexAttrib* GLProgram::getVertexAttrib(const std::string& name)
{
    auto found = _vertexAttribs.find(name);
    return found != _vertexAttribs.end() ? &found->second : nullptr;
}

// Asks GL on each call instead of the recorded table, and gives -1 for a name that isn't active in
// the linked program.
GLint GLProgram::getAttribLocation(const std::string& attributeName) const
{
    return gl::GetAttribLocation(_program, attributeName.c_str());
}

GLint GLProgram::getUniformLocation(const std::string& attributeName) const
{
    return gl::GetUniformLocation(_program, attributeName.c_str());
}

// Unlike getUniform, this also finds the KT_ uniforms, because it queries the program itself.
GLint GLProgram::getUniformLocationForName(const char* name) const
{
    return gl::GetUniformLocation(_program, name);
}

const Uniform* GLProgram::findUserUniform(const char* name) const
{
    // The string_view lets the lookup run without building a std::string, which suits calls made
    // for each draw. The name must not be null.
    const auto found = _userUniforms.find(std::string_view(name));
    return found != _userUniforms.end() ? &found->second : nullptr;
}

// Has something to return only between compiling and linking: link() deletes the shaders, after
// which this gives an empty string.
std::string GLProgram::getVertexShaderLog() const
{
    return readInfoLog(_vertShader, gl::GetShaderiv, gl::GetShaderInfoLog);
}

std::string GLProgram::getFragmentShaderLog() const
{
    return readInfoLog(_fragShader, gl::GetShaderiv, gl::GetShaderInfoLog);
}

std::string GLProgram::getDescription() const
{
    char text[128];
    // Text beyond 127 characters would be cut off, not overrun. Both shader names read 0 once the
    // program has been linked.
    std::snprintf(text, sizeof(text),
                  "<GLProgram = %08" PRIXPTR
                  " | Program = %i, VertexShader = %i, FragmentShader = %i>",
                  reinterpret_cast<std::uintptr_t>(this), static_cast<int>(_program),
                  static_cast<int>(_vertShader), static_cast<int>(_fragShader));
    return text;
}

// Forgets the GL names without deleting the objects, as fits a lost context, where they no longer
// refer to anything; the destructor then has nothing to free. While the context lives this would
// leak them. The program has to go through init, link and updateUniforms again before it can draw.
void GLProgram::reset()
{
    _vertShader = 0;
    _fragShader = 0;
    _program = 0;
    std::fill(std::begin(_builtInUniforms), std::end(_builtInUniforms), 0);
    _hashForUniforms.clear();
    _userUniforms.clear();
}

} // namespace kite
