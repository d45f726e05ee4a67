#include "kite/scripting/lua-bindings/manual/lua_kite_gl_manual.h"

#include "kite/platform/GL.h"
#include "kite/render/GLStateCache.h"
#include "kite/runtime/Log.h"
#include "kite/scripting/lua-bindings/manual/LuaBindingHelpers.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace kite::luabinding {

namespace {

// No script buffer may exceed what the engine inflates at most.
constexpr std::int64_t kMaxScriptBufferBytes = 256LL * 1024 * 1024;

// tolua's own checks let nil pass for a string or a boolean; GL needs a value.
bool present(lua_State* L, int lo, const char* type, tolua_Error* err)
{
    if (!lua_isnil(L, lo))
        return true;
    err->index = lo;
    err->array = 0;
    err->type = type;
    return false;
}

// Argument kinds, one letter per position: n number, s string (numbers accepted), t table,
// b boolean. Nothing may follow the last.
bool argumentsFit(lua_State* L, const char* kinds, tolua_Error* err)
{
    int lo = 1;
    for (const char* kind = kinds; *kind != '\0'; ++kind, ++lo)
    {
        bool ok = false;
        switch (*kind)
        {
        case 'n':
            ok = tolua_isnumber(L, lo, 0, err);
            break;
        case 's':
            ok = present(L, lo, "string", err) && tolua_isstring(L, lo, 0, err);
            break;
        case 't':
            ok = tolua_istable(L, lo, 0, err);
            break;
        case 'b':
            ok = present(L, lo, "boolean", err) && tolua_isboolean(L, lo, 0, err);
            break;
        default:
            break;
        }
        if (!ok)
            return false;
    }
    return tolua_isnoobj(L, lo, err);
}

// Raises "#ferror in function '<glName>'." unless the arguments fit.
void checkArguments(lua_State* L, const char* kinds, const char* glName)
{
    tolua_Error err;
    if (!argumentsFit(L, kinds, &err))
    {
        const std::string text = std::string("#ferror in function '") + glName + "'.";
        raiseToluaError(L, text.c_str(), &err);
    }
}

std::int64_t wideAt(lua_State* L, int lo)
{
    return truncateToInt64(lua_tonumber(L, lo));
}

GLint intAt(lua_State* L, int lo)
{
    const std::int64_t wide = wideAt(L, lo);
    return wide > INT32_MAX ? INT32_MAX : wide < INT32_MIN ? INT32_MIN : static_cast<GLint>(wide);
}

GLuint uintAt(lua_State* L, int lo)
{
    const std::int64_t wide = wideAt(L, lo);
    return wide > static_cast<std::int64_t>(UINT32_MAX) ? UINT32_MAX
           : wide < 0                                   ? 0
                                                        : static_cast<GLuint>(wide);
}

GLfloat floatAt(lua_State* L, int lo)
{
    return static_cast<GLfloat>(lua_tonumber(L, lo));
}

GLboolean flagAt(lua_State* L, int lo)
{
    return static_cast<GLboolean>(intAt(L, lo) & 0xFF) != 0 ? GL_TRUE : GL_FALSE;
}

std::string stringAt(lua_State* L, int lo)
{
    std::size_t length = 0;
    const char* text = lua_tolstring(L, lo, &length);
    return std::string(text, length);
}

// A refused call: one line naming the function and why, and no GL call.
bool refuse(const char* scriptName, const char* reason)
{
    log("gl.%s refused: %s", scriptName, reason);
    return false;
}

// The element count n of a data table: negative counts as 0; a buffer above the limit is refused.
bool elementCount(lua_State* L, int lo, std::size_t elementBytes, const char* scriptName,
                  std::int64_t* n)
{
    *n = std::max<std::int64_t>(0, wideAt(L, lo));
    if (*n > kMaxScriptBufferBytes / static_cast<std::int64_t>(elementBytes))
        return refuse(scriptName, "the data is larger than 256 MiB");
    return true;
}

double tableNumber(lua_State* L, int table, std::int64_t index)
{
    lua_rawgeti(L, table, static_cast<int>(index));
    const double value = lua_isnumber(L, -1) ? lua_tonumber(L, -1) : 0.0;
    lua_pop(L, 1);
    return value;
}

// The first n elements of the table at `table`, absent or non-numbers reading 0.
template <class T>
std::vector<T> readTable(lua_State* L, int table, std::int64_t n)
{
    std::vector<T> values(static_cast<std::size_t>(n));
    for (std::int64_t i = 0; i < n; ++i)
    {
        const double value = tableNumber(L, table, i + 1);
        if constexpr (std::is_floating_point_v<T>)
            values[static_cast<std::size_t>(i)] = static_cast<T>(value);
        else
            values[static_cast<std::size_t>(i)] = static_cast<T>(truncateToInt64(value));
    }
    return values;
}

GLint glInteger(GLenum pname)
{
    GLint value = 0;
    gl::GetIntegerv(pname, &value);
    return value;
}

// GL would read an enabled array that sources no buffer object from engine memory.
bool attributeArraysReadBuffers(const char* scriptName)
{
    const GLint arrays = std::min(glInteger(GL_MAX_VERTEX_ATTRIBS), 64);
    for (GLint i = 0; i < arrays; ++i)
    {
        GLint enabled = 0;
        gl::GetVertexAttribiv(static_cast<GLuint>(i), GL_VERTEX_ATTRIB_ARRAY_ENABLED, &enabled);
        if (!enabled)
            continue;
        GLint buffer = 0;
        gl::GetVertexAttribiv(static_cast<GLuint>(i), GL_VERTEX_ATTRIB_ARRAY_BUFFER_BINDING,
                              &buffer);
        if (buffer == 0)
            return refuse(scriptName, "an enabled vertex attribute array has no buffer");
    }
    return true;
}

// Bytes one pixel of the format and type takes, or 0 for a pair outside the supported ones.
std::int64_t bytesPerPixel(GLenum format, GLenum type)
{
    if (type == GL_UNSIGNED_SHORT_5_6_5 || type == GL_UNSIGNED_SHORT_4_4_4_4
        || type == GL_UNSIGNED_SHORT_5_5_5_1)
        return 2;
    if (type != GL_UNSIGNED_BYTE)
        return 0;
    switch (format)
    {
    case GL_RGBA:
        return 4;
    case GL_RGB:
        return 3;
    case GL_LUMINANCE_ALPHA:
        return 2;
    case GL_ALPHA:
    case GL_LUMINANCE:
        return 1;
    default:
        return 0;
    }
}

// The bytes GL reads or writes for an image of width × height with rows aligned as it will align
// them, or -1 (logged) when the image is refused or needs more than the n bytes given.
std::int64_t imageBytes(const char* scriptName, GLint width, GLint height, GLenum format,
                        GLenum type, GLenum alignmentName, std::int64_t n)
{
    const std::int64_t pixelBytes = bytesPerPixel(format, type);
    if (pixelBytes == 0)
        return refuse(scriptName, "unsupported format and type"), -1;
    if (width < 0 || height < 0)
        return refuse(scriptName, "negative image side"), -1;
    if (width == 0 || height == 0)
        return 0;
    const std::int64_t alignment = std::max<GLint>(1, glInteger(alignmentName));
    const std::int64_t row = width * pixelBytes;
    const std::int64_t alignedRow = (row + alignment - 1) / alignment * alignment;
    const std::int64_t bytes = (height - 1) * alignedRow + row;
    if (bytes > n)
        return refuse(scriptName, "the image needs more bytes than n"), -1;
    return bytes;
}

// A table of pixels holds what the call read or wrote, however much larger the n given was: a
// script's count alone must not make a table of millions of values.
std::int64_t pixelTableLength(const char* scriptName, std::int64_t imageBytes, std::int64_t n)
{
    if (n > imageBytes)
        log("gl.%s: n = %lld is more than the image's %lld bytes; the table holds %lld", scriptName,
            static_cast<long long>(n), static_cast<long long>(imageBytes),
            static_cast<long long>(imageBytes));
    return imageBytes;
}

// A count of bytes (or a byte offset) of 4 · value must stay in GL's signed range.
bool fitsSignedBytes(std::int64_t floats)
{
    return floats >= 0 && floats * 4 <= INT32_MAX;
}

int pushNumbers(lua_State* L, const std::vector<double>& values)
{
    lua_createtable(L, static_cast<int>(values.size()), 0);
    for (std::size_t i = 0; i < values.size(); ++i)
    {
        lua_pushnumber(L, values[i]);
        lua_rawseti(L, -2, static_cast<int>(i + 1));
    }
    return 1;
}

template <class T>
int pushTable(lua_State* L, const std::vector<T>& values)
{
    return pushNumbers(L, std::vector<double>(values.begin(), values.end()));
}

// Scripts that bind through "gl" leave the engine's cache out of date; the next engine draw
// binds afresh.
void forgetCache()
{
    GLStateCache::forgetBoundState();
}

// ---- Functions with more than one GL call or with data ----

int getSupportedExtensions(lua_State* L)
{
    checkArguments(L, "", "glGetSupportedExtensions");
    const auto* raw = reinterpret_cast<const char*>(gl::GetString(GL_EXTENSIONS));
    const std::string all = raw != nullptr ? raw : "";
    lua_newtable(L);
    int index = 1;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= all.size(); ++i)
    {
        if (i == all.size() || all[i] == ' ' || all[i] == ',')
        {
            if (i > start)
            {
                lua_pushlstring(L, all.data() + start, i - start);
                lua_rawseti(L, -2, index++);
            }
            start = i + 1;
        }
    }
    return 1;
}

int blendColor(lua_State* L)
{
    checkArguments(L, "nnnn", "glBlendColor");
    gl::BlendColor(floatAt(L, 1), floatAt(L, 2), floatAt(L, 3), floatAt(L, 4));
    return 0;
}

int bufferData(lua_State* L)
{
    checkArguments(L, "nntn", "glBufferData");
    std::int64_t n = 0;
    if (!elementCount(L, 2, 4, "bufferData", &n))
        return 0;
    if (!fitsSignedBytes(n))
        return refuse("bufferData", "the byte size leaves GL's range"), 0;
    const auto data = readTable<GLfloat>(L, 3, n);
    gl::BufferData(uintAt(L, 1), static_cast<GLsizeiptr>(n * 4), data.data(), uintAt(L, 4));
    return 0;
}

int bufferSubData(lua_State* L)
{
    checkArguments(L, "nnnt", "glBufferSubData");
    std::int64_t n = 0;
    if (!elementCount(L, 3, 4, "bufferSubData", &n))
        return 0;
    const std::int64_t offset = wideAt(L, 2);
    if (!fitsSignedBytes(n) || !fitsSignedBytes(offset))
        return refuse("bufferSubData", "the byte size or offset leaves GL's range"), 0;
    const auto data = readTable<GLfloat>(L, 4, n);
    gl::BufferSubData(uintAt(L, 1), static_cast<GLintptr>(offset * 4),
                      static_cast<GLsizeiptr>(n * 4), data.data());
    return 0;
}

int compressedTexImage2D(lua_State* L)
{
    checkArguments(L, "nnnnnnnnt", "glCompressedTexImage2D");
    std::int64_t n = 0;
    if (!elementCount(L, 8, 1, "compressedTexImage2D", &n))
        return 0;
    const GLint imageSize = intAt(L, 7);
    if (imageSize < 0 || imageSize > n)
        return refuse("compressedTexImage2D", "the image size is larger than n"), 0;
    const auto data = readTable<GLubyte>(L, 9, n);
    gl::CompressedTexImage2D(uintAt(L, 1), intAt(L, 2), uintAt(L, 3), intAt(L, 4), intAt(L, 5),
                             intAt(L, 6), imageSize, data.data());
    return 0;
}

int compressedTexSubImage2D(lua_State* L)
{
    checkArguments(L, "nnnnnnnnnt", "glCompressedTexSubImage2D");
    std::int64_t n = 0;
    if (!elementCount(L, 9, 1, "compressedTexSubImage2D", &n))
        return 0;
    const GLint imageSize = intAt(L, 8);
    if (imageSize < 0 || imageSize > n)
        return refuse("compressedTexSubImage2D", "the image size is larger than n"), 0;
    const auto data = readTable<GLubyte>(L, 10, n);
    gl::CompressedTexSubImage2D(uintAt(L, 1), intAt(L, 2), intAt(L, 3), intAt(L, 4), intAt(L, 5),
                                intAt(L, 6), uintAt(L, 7), imageSize, data.data());
    return 0;
}

template <void (*Generate)(GLsizei, GLuint*)>
int createName(lua_State* L, const char* kinds, const char* glName)
{
    checkArguments(L, kinds, glName);
    GLuint name = 0;
    Generate(1, &name);
    lua_pushnumber(L, name);
    return 1;
}

int createBuffer(lua_State* L)
{
    return createName<gl::GenBuffers>(L, "", "glGenBuffers");
}
int createTexture(lua_State* L)
{
    return createName<gl::GenTextures>(L, "", "glGenTextures");
}
int createFramebuffer(lua_State* L)
{
    return createName<gl::GenFramebuffers>(L, "n", "glGenFramebuffers");
}
int createRenderbuffer(lua_State* L)
{
    return createName<gl::GenRenderbuffers>(L, "n", "glGenRenderbuffers");
}

template <void (*Delete)(GLsizei, const GLuint*)>
int deleteName(lua_State* L, const char* glName)
{
    checkArguments(L, "n", glName);
    const GLuint name = uintAt(L, 1);
    Delete(1, &name);
    forgetCache();
    return 0;
}

int deleteBuffer(lua_State* L)
{
    return deleteName<gl::DeleteBuffers>(L, "glDeleteBuffers");
}
int deleteFramebuffer(lua_State* L)
{
    return deleteName<gl::DeleteFramebuffers>(L, "glDeleteFramebuffers");
}
int deleteRenderbuffer(lua_State* L)
{
    return deleteName<gl::DeleteRenderbuffers>(L, "glDeleteRenderbuffers");
}
int deleteTexture(lua_State* L)
{
    return deleteName<gl::DeleteTextures>(L, "glDeleteTextures");
}

int drawArrays(lua_State* L)
{
    checkArguments(L, "nnn", "glDrawArrays");
    if (attributeArraysReadBuffers("drawArrays"))
        gl::DrawArrays(uintAt(L, 1), intAt(L, 2), intAt(L, 3));
    return 0;
}

std::int64_t indexBytes(GLenum type)
{
    switch (type)
    {
    case GL_UNSIGNED_INT:
        return 4;
    case GL_UNSIGNED_SHORT:
        return 2;
    case GL_UNSIGNED_BYTE:
        return 1;
    default:
        return 0;
    }
}

template <class T>
void drawIndexed(lua_State* L, GLenum mode, GLint count, GLenum type, std::int64_t n)
{
    const auto indices = readTable<T>(L, 5, n);
    gl::DrawElements(mode, count, type, indices.data());
}

int drawElements(lua_State* L)
{
    tolua_Error err;
    if (!argumentsFit(L, "nnnn", &err) && !argumentsFit(L, "nnnnt", &err))
        raiseToluaError(L, "#ferror in function 'glDrawElements'.", &err);
    const GLenum mode = uintAt(L, 1);
    const GLint count = intAt(L, 2);
    const GLenum type = uintAt(L, 3);
    const std::int64_t size = indexBytes(type);
    if (size == 0)
        return 0;
    std::int64_t n = 0;
    if (!elementCount(L, 4, static_cast<std::size_t>(size), "drawElements", &n))
        return 0;
    if (n > 0 && lua_isnoneornil(L, 5))
        luaL_error(L, "gl.drawElements: no index table for n = %d", static_cast<int>(n));
    const GLint elementBuffer = glInteger(GL_ELEMENT_ARRAY_BUFFER_BINDING);
    if (n > 0 && count > n)
        return refuse("drawElements", "count is larger than n"), 0;
    if (n > 0 && elementBuffer != 0)
        return refuse("drawElements", "index data given while an element buffer is bound"), 0;
    if (n == 0)
    {
        if (elementBuffer == 0)
            return refuse("drawElements", "no index data and no element buffer bound"), 0;
        GLint bufferSize = 0;
        gl::GetBufferParameteriv(GL_ELEMENT_ARRAY_BUFFER, GL_BUFFER_SIZE, &bufferSize);
        if (std::max<std::int64_t>(count, 0) * size > bufferSize)
            return refuse("drawElements", "count is larger than the element buffer"), 0;
    }
    if (!attributeArraysReadBuffers("drawElements"))
        return 0;
    if (n == 0)
        gl::DrawElements(mode, count, type, nullptr);
    else if (type == GL_UNSIGNED_INT)
        drawIndexed<GLuint>(L, mode, count, type, n);
    else if (type == GL_UNSIGNED_SHORT)
        drawIndexed<GLushort>(L, mode, count, type, n);
    else
        drawIndexed<GLubyte>(L, mode, count, type, n);
    return 0;
}

// The active attribute or uniform at an index: size, type and name; a refused query gives -1,
// 4294967295 and "".
template <void (*GetActive)(GLuint, GLuint, GLsizei, GLsizei*, GLint*, GLenum*, GLchar*)>
int getActive(lua_State* L, GLenum longestName, const char* glName)
{
    checkArguments(L, "nn", glName);
    const GLuint program = uintAt(L, 1);
    GLint longest = 0;
    gl::GetProgramiv(program, longestName, &longest);
    std::vector<GLchar> name(static_cast<std::size_t>(std::max(longest, 1)), '\0');
    GLsizei length = 0;
    GLint size = -1;
    GLenum type = ~GLenum(0);
    GetActive(program, uintAt(L, 2), static_cast<GLsizei>(name.size()), &length, &size, &type,
              name.data());
    lua_pushnumber(L, size);
    lua_pushnumber(L, type);
    lua_pushlstring(L, name.data(), static_cast<std::size_t>(std::max(length, 0)));
    return 3;
}

int getActiveAttrib(lua_State* L)
{
    return getActive<gl::GetActiveAttrib>(L, GL_ACTIVE_ATTRIBUTE_MAX_LENGTH, "glGetActiveAttrib");
}
int getActiveUniform(lua_State* L)
{
    return getActive<gl::GetActiveUniform>(L, GL_ACTIVE_UNIFORM_MAX_LENGTH, "glGetActiveUniform");
}

int getAttachedShaders(lua_State* L)
{
    checkArguments(L, "n", "glGetAttachedShaders");
    const GLuint program = uintAt(L, 1);
    GLint attached = 0;
    gl::GetProgramiv(program, GL_ATTACHED_SHADERS, &attached);
    std::vector<GLuint> shaders(static_cast<std::size_t>(std::max(attached, 0)), 0);
    if (!shaders.empty())
        gl::GetAttachedShaders(program, attached, nullptr, shaders.data());
    return pushTable(L, shaders);
}

// A string GL reports after telling its length (terminator included).
template <void (*GetLength)(GLuint, GLenum, GLint*),
          void (*GetText)(GLuint, GLsizei, GLsizei*, GLchar*)>
int getText(lua_State* L, GLenum lengthName, const char* glName)
{
    checkArguments(L, "n", glName);
    const GLuint object = uintAt(L, 1);
    GLint capacity = 0;
    GetLength(object, lengthName, &capacity);
    if (capacity <= 0)
    {
        lua_pushstring(L, "");
        return 1;
    }
    std::vector<GLchar> text(static_cast<std::size_t>(capacity), '\0');
    GLsizei written = 0;
    GetText(object, capacity, &written, text.data());
    lua_pushlstring(L, text.data(), static_cast<std::size_t>(std::clamp(written, 0, capacity - 1)));
    return 1;
}

int getProgramInfoLog(lua_State* L)
{
    return getText<gl::GetProgramiv, gl::GetProgramInfoLog>(L, GL_INFO_LOG_LENGTH,
                                                            "glGetProgramInfoLog");
}
int getShaderInfoLog(lua_State* L)
{
    return getText<gl::GetShaderiv, gl::GetShaderInfoLog>(L, GL_INFO_LOG_LENGTH,
                                                          "glGetShaderInfoLog");
}
int getShaderSource(lua_State* L)
{
    return getText<gl::GetShaderiv, gl::GetShaderSource>(L, GL_SHADER_SOURCE_LENGTH,
                                                         "glGetShaderSource");
}

template <void (*GetParameter)(GLuint, GLenum, GLint*)>
int getParameter(lua_State* L, const char* glName)
{
    checkArguments(L, "nn", glName);
    GLint value = 0;
    GetParameter(uintAt(L, 1), uintAt(L, 2), &value);
    lua_pushnumber(L, value);
    return 1;
}

int getProgramParameter(lua_State* L)
{
    return getParameter<gl::GetProgramiv>(L, "glGetProgramiv");
}
int getShaderParameter(lua_State* L)
{
    return getParameter<gl::GetShaderiv>(L, "glGetShaderiv");
}

int getTexParameter(lua_State* L)
{
    checkArguments(L, "nn", "glGetTexParameterfv");
    GLfloat value = 0;
    gl::GetTexParameterfv(uintAt(L, 1), uintAt(L, 2), &value);
    lua_pushnumber(L, value);
    return 1;
}

// Components of a float uniform type as GL returns them, 0 for types read as integers, -1 for
// types scripts cannot read.
int floatComponents(GLenum type)
{
    switch (type)
    {
    case GL_FLOAT:
        return 1;
    case GL_FLOAT_VEC2:
        return 2;
    case GL_FLOAT_VEC3:
        return 3;
    case GL_FLOAT_VEC4:
    case GL_FLOAT_MAT2:
        return 4;
    case GL_FLOAT_MAT3:
        return 9;
    case GL_FLOAT_MAT4:
        return 16;
    case GL_INT:
    case GL_INT_VEC2:
    case GL_INT_VEC3:
    case GL_INT_VEC4:
        return 0;
    default:
        return -1;
    }
}

// The type of the active uniform whose location is `location`; false when none has it.
bool uniformTypeAt(GLuint program, GLint location, GLenum* type)
{
    GLint active = 0;
    GLint longest = 0;
    gl::GetProgramiv(program, GL_ACTIVE_UNIFORMS, &active);
    gl::GetProgramiv(program, GL_ACTIVE_UNIFORM_MAX_LENGTH, &longest);
    std::vector<GLchar> name(static_cast<std::size_t>(std::max(longest, 1)) + 1, '\0');
    for (GLint i = 0; i < active; ++i)
    {
        GLint size = 0;
        GLsizei length = 0;
        gl::GetActiveUniform(program, static_cast<GLuint>(i), static_cast<GLsizei>(name.size()),
                             &length, &size, type, name.data());
        if (length > 0 && gl::GetUniformLocation(program, name.data()) == location)
            return true;
    }
    return false;
}

int getUniform(lua_State* L)
{
    checkArguments(L, "nn", "glGetUniformfv");
    const GLuint program = uintAt(L, 1);
    const GLint location = intAt(L, 2);
    GLenum type = 0;
    const int components = uniformTypeAt(program, location, &type) ? floatComponents(type) : -1;
    if (components < 0)
    {
        tolua_Error err{};
        err.index = 2;
        err.type = "location of a readable active uniform";
        return raiseToluaError(L, "#ferror in function 'glGetUniformfv'.", &err);
    }
    if (components == 0)
    {
        std::vector<GLint> values(16, 0);
        gl::GetUniformiv(program, location, values.data());
        return pushTable(L, std::vector<GLint>(values.begin(), values.begin() + 1));
    }
    std::vector<GLfloat> values(16, 0.0f);
    gl::GetUniformfv(program, location, values.data());
    values.resize(static_cast<std::size_t>(components));
    return pushTable(L, values);
}

int readPixels(lua_State* L)
{
    checkArguments(L, "nnnnnnn", "glReadPixels");
    std::int64_t n = 0;
    if (!elementCount(L, 7, 1, "readPixels", &n))
        return pushNumbers(L, {});
    const GLint width = intAt(L, 3);
    const GLint height = intAt(L, 4);
    const GLenum format = uintAt(L, 5);
    const GLenum type = uintAt(L, 6);
    const std::int64_t bytes =
        n == 0 ? -1 : imageBytes("readPixels", width, height, format, type, GL_PACK_ALIGNMENT, n);
    if (bytes < 0)
        return pushNumbers(L, {});
    std::vector<GLubyte> pixels(static_cast<std::size_t>(pixelTableLength("readPixels", bytes, n)),
                                0);
    gl::ReadPixels(intAt(L, 1), intAt(L, 2), width, height, format, type, pixels.data());
    return pushTable(L, pixels);
}

int shaderSource(lua_State* L)
{
    checkArguments(L, "ns", "glShaderSource");
    const std::string source = stringAt(L, 2);
    const GLchar* text = source.c_str();
    gl::ShaderSource(uintAt(L, 1), 1, &text, nullptr);
    return 0;
}

int texImage2D(lua_State* L)
{
    checkArguments(L, "nnnnnnnnnt", "glTexImage2D");
    std::int64_t n = 0;
    if (!elementCount(L, 9, 1, "_texImage2D", &n))
        return 0;
    const GLint width = intAt(L, 4);
    const GLint height = intAt(L, 5);
    const GLenum format = uintAt(L, 7);
    const GLenum type = uintAt(L, 8);
    if (n > 0 && imageBytes("_texImage2D", width, height, format, type, GL_UNPACK_ALIGNMENT, n) < 0)
        return 0;
    const auto pixels = readTable<GLubyte>(L, 10, n);
    gl::TexImage2D(uintAt(L, 1), intAt(L, 2), intAt(L, 3), width, height, intAt(L, 6), format, type,
                   n > 0 ? pixels.data() : nullptr);
    forgetCache();
    return 0;
}

int texSubImage2D(lua_State* L)
{
    tolua_Error err;
    if (!argumentsFit(L, "nnnnnnnnn", &err) && !argumentsFit(L, "nnnnnnnnnt", &err))
        raiseToluaError(L, "#ferror in function 'glTexSubImage2D'.", &err);
    std::int64_t n = 0;
    if (!elementCount(L, 9, 1, "_texSubImage2D", &n))
        return pushNumbers(L, {});
    const GLint width = intAt(L, 5);
    const GLint height = intAt(L, 6);
    const GLenum format = uintAt(L, 7);
    const GLenum type = uintAt(L, 8);
    const std::int64_t bytes =
        imageBytes("_texSubImage2D", width, height, format, type, GL_UNPACK_ALIGNMENT, n);
    if (bytes < 0)
        return pushNumbers(L, {});
    const std::int64_t length = pixelTableLength("_texSubImage2D", bytes, n);
    const auto pixels = lua_istable(L, 10)
                            ? readTable<GLubyte>(L, 10, length)
                            : std::vector<GLubyte>(static_cast<std::size_t>(length), 0);
    gl::TexSubImage2D(uintAt(L, 1), intAt(L, 2), intAt(L, 3), intAt(L, 4), width, height, format,
                      type, pixels.data());
    return pushTable(L, pixels);
}

// uniformNfv / uniformNiv: location, count, n, table; count × width must fit in n.
template <class T, void (*Upload)(GLint, GLsizei, const T*)>
int uniformArray(lua_State* L, int width, const char* scriptName, const char* glName)
{
    checkArguments(L, "nnnt", glName);
    std::int64_t n = 0;
    if (!elementCount(L, 3, sizeof(T), scriptName, &n))
        return 0;
    const std::int64_t count = wideAt(L, 2);
    if (count < 0)
        return refuse(scriptName, "negative count"), 0;
    if (count * width > n)
        return refuse(scriptName, "count times the vector width is larger than n"), 0;
    const auto values = readTable<T>(L, 4, n);
    Upload(intAt(L, 1), static_cast<GLsizei>(count), values.data());
    return 0;
}

#define KITE_GL_UNIFORM_ARRAY(script, Entry, T, width)                                             \
    int script(lua_State* L)                                                                       \
    {                                                                                              \
        return uniformArray<T, gl::Entry>(L, width, #script, "gl" #Entry);                         \
    }
KITE_GL_UNIFORM_ARRAY(uniform1fv, Uniform1fv, GLfloat, 1)
KITE_GL_UNIFORM_ARRAY(uniform2fv, Uniform2fv, GLfloat, 2)
KITE_GL_UNIFORM_ARRAY(uniform3fv, Uniform3fv, GLfloat, 3)
KITE_GL_UNIFORM_ARRAY(uniform4fv, Uniform4fv, GLfloat, 4)
KITE_GL_UNIFORM_ARRAY(uniform1iv, Uniform1iv, GLint, 1)
KITE_GL_UNIFORM_ARRAY(uniform2iv, Uniform2iv, GLint, 2)
KITE_GL_UNIFORM_ARRAY(uniform3iv, Uniform3iv, GLint, 3)
KITE_GL_UNIFORM_ARRAY(uniform4iv, Uniform4iv, GLint, 4)
#undef KITE_GL_UNIFORM_ARRAY

// One matrix of width × width floats; the transpose flag is a number or (4 × 4) a boolean.
template <void (*Upload)(GLint, GLsizei, GLboolean, const GLfloat*)>
int uniformMatrix(lua_State* L, int values, bool booleanFlag, const char* scriptName,
                  const char* glName)
{
    checkArguments(L, booleanFlag ? "nbnt" : "nnnt", glName);
    std::int64_t n = 0;
    if (!elementCount(L, 3, sizeof(GLfloat), scriptName, &n))
        return 0;
    if (n < values)
        return refuse(scriptName, "fewer values than the matrix holds"), 0;
    const GLboolean transpose =
        booleanFlag ? (lua_toboolean(L, 2) ? GL_TRUE : GL_FALSE) : flagAt(L, 2);
    const auto data = readTable<GLfloat>(L, 4, n);
    Upload(intAt(L, 1), 1, transpose, data.data());
    return 0;
}

int uniformMatrix2fv(lua_State* L)
{
    return uniformMatrix<gl::UniformMatrix2fv>(L, 4, false, "uniformMatrix2fv",
                                               "glUniformMatrix2fv");
}
int uniformMatrix3fv(lua_State* L)
{
    return uniformMatrix<gl::UniformMatrix3fv>(L, 9, false, "uniformMatrix3fv",
                                               "glUniformMatrix3fv");
}
int uniformMatrix4fv(lua_State* L)
{
    return uniformMatrix<gl::UniformMatrix4fv>(L, 16, true, "uniformMatrix4fv",
                                               "glUniformMatrix4fv");
}

template <void (*Upload)(GLuint, const GLfloat*)>
int vertexAttribVector(lua_State* L, int width, const char* scriptName, const char* glName)
{
    checkArguments(L, "nnt", glName);
    std::int64_t n = 0;
    if (!elementCount(L, 2, sizeof(GLfloat), scriptName, &n))
        return 0;
    if (n < width)
        return refuse(scriptName, "fewer values than the attribute's width"), 0;
    const auto data = readTable<GLfloat>(L, 3, n);
    Upload(uintAt(L, 1), data.data());
    return 0;
}

#define KITE_GL_ATTRIB_VECTOR(script, Entry, width)                                                \
    int script(lua_State* L)                                                                       \
    {                                                                                              \
        return vertexAttribVector<gl::Entry>(L, width, #script, "gl" #Entry);                      \
    }
KITE_GL_ATTRIB_VECTOR(vertexAttrib1fv, VertexAttrib1fv, 1)
KITE_GL_ATTRIB_VECTOR(vertexAttrib2fv, VertexAttrib2fv, 2)
KITE_GL_ATTRIB_VECTOR(vertexAttrib3fv, VertexAttrib3fv, 3)
KITE_GL_ATTRIB_VECTOR(vertexAttrib4fv, VertexAttrib4fv, 4)
#undef KITE_GL_ATTRIB_VECTOR

int vertexAttribPointer(lua_State* L)
{
    checkArguments(L, "nnnbnn", "glVertexAttribPointer");
    if (glInteger(GL_ARRAY_BUFFER_BINDING) == 0)
        return refuse("vertexAttribPointer", "no array buffer is bound"), 0;
    const auto offset = static_cast<std::uintptr_t>(uintAt(L, 6));
    gl::VertexAttribPointer(uintAt(L, 1), intAt(L, 2), uintAt(L, 3),
                            lua_toboolean(L, 4) ? GL_TRUE : GL_FALSE, intAt(L, 5),
                            reinterpret_cast<const void*>(offset));
    return 0;
}

int enableVertexAttribs(lua_State* L)
{
    checkArguments(L, "n", "glEnableVertexAttribs");
    GLStateCache::enableVertexAttribs(uintAt(L, 1));
    return 0;
}

// ---- One GL call each: the arguments converted by the entry point's parameter types ----

#define KITE_GL_CALL(script, glName, kinds, call)                                                  \
    int script(lua_State* L)                                                                       \
    {                                                                                              \
        checkArguments(L, kinds, glName);                                                          \
        call;                                                                                      \
        return 0;                                                                                  \
    }
// Calls that change state the engine's GL cache keeps.
#define KITE_GL_STATE_CALL(script, glName, kinds, call)                                            \
    KITE_GL_CALL(script, glName, kinds, (call, forgetCache()))
#define KITE_GL_RESULT(script, glName, kinds, push, call)                                          \
    int script(lua_State* L)                                                                       \
    {                                                                                              \
        checkArguments(L, kinds, glName);                                                          \
        push(L, call);                                                                             \
        return 1;                                                                                  \
    }

#define U(i) uintAt(L, i)
#define I(i) intAt(L, i)
#define F(i) floatAt(L, i)
#define B(i) flagAt(L, i)

void pushGLNumber(lua_State* L, double value)
{
    lua_pushnumber(L, value);
}
void pushGLBoolean(lua_State* L, GLboolean value)
{
    lua_pushboolean(L, value != GL_FALSE);
}

KITE_GL_STATE_CALL(activeTexture, "glActiveTexture", "n", gl::ActiveTexture(U(1)))
KITE_GL_CALL(attachShader, "glAttachShader", "nn", gl::AttachShader(U(1), U(2)))
KITE_GL_CALL(bindAttribLocation, "glBindAttribLocation", "nns",
             gl::BindAttribLocation(U(1), U(2), stringAt(L, 3).c_str()))
KITE_GL_STATE_CALL(bindBuffer, "glBindBuffer", "nn", gl::BindBuffer(U(1), U(2)))
KITE_GL_CALL(bindFramebuffer, "glBindFramebuffer", "nn", gl::BindFramebuffer(U(1), U(2)))
KITE_GL_CALL(bindRenderbuffer, "glBindRenderbuffer", "nn", gl::BindRenderbuffer(U(1), U(2)))
KITE_GL_STATE_CALL(bindTexture, "glBindTexture", "nn", gl::BindTexture(U(1), U(2)))
KITE_GL_CALL(blendEquation, "glBlendEquation", "n", gl::BlendEquation(U(1)))
KITE_GL_CALL(blendEquationSeparate, "glBlendEquationSeparate", "nn",
             gl::BlendEquationSeparate(U(1), U(2)))
KITE_GL_STATE_CALL(blendFunc, "glBlendFunc", "nn", gl::BlendFunc(U(1), U(2)))
KITE_GL_STATE_CALL(blendFuncSeparate, "glBlendFuncSeparate", "nnnn",
                   gl::BlendFuncSeparate(U(1), U(2), U(3), U(4)))
KITE_GL_RESULT(checkFramebufferStatus, "glCheckFramebufferStatus", "n", pushGLNumber,
               gl::CheckFramebufferStatus(U(1)))
KITE_GL_CALL(clear, "glClear", "n", gl::Clear(U(1)))
KITE_GL_CALL(clearColor, "glClearColor", "nnnn", gl::ClearColor(F(1), F(2), F(3), F(4)))
KITE_GL_CALL(clearDepthf, "glClearDepthf", "n", gl::ClearDepthf(F(1)))
KITE_GL_CALL(clearStencil, "glClearStencil", "n", gl::ClearStencil(I(1)))
KITE_GL_CALL(colorMask, "glColorMask", "nnnn", gl::ColorMask(B(1), B(2), B(3), B(4)))
KITE_GL_CALL(compileShader, "glCompileShader", "n", gl::CompileShader(U(1)))
KITE_GL_STATE_CALL(copyTexImage2D, "glCopyTexImage2D", "nnnnnnnn",
                   gl::CopyTexImage2D(U(1), I(2), U(3), I(4), I(5), I(6), I(7), I(8)))
KITE_GL_CALL(copyTexSubImage2D, "glCopyTexSubImage2D", "nnnnnnnn",
             gl::CopyTexSubImage2D(U(1), I(2), I(3), I(4), I(5), I(6), I(7), I(8)))
KITE_GL_RESULT(createProgram, "glCreateProgram", "", pushGLNumber, gl::CreateProgram())
KITE_GL_RESULT(createShader, "glCreateShader", "n", pushGLNumber, gl::CreateShader(U(1)))
KITE_GL_CALL(cullFace, "glCullFace", "n", gl::CullFace(U(1)))
KITE_GL_STATE_CALL(deleteProgram, "glDeleteProgram", "n", gl::DeleteProgram(U(1)))
KITE_GL_CALL(deleteShader, "glDeleteShader", "n", gl::DeleteShader(U(1)))
KITE_GL_CALL(depthFunc, "glDepthFunc", "n", gl::DepthFunc(U(1)))
KITE_GL_CALL(depthMask, "glDepthMask", "n", gl::DepthMask(B(1)))
KITE_GL_CALL(depthRangef, "glDepthRangef", "nn", gl::DepthRangef(F(1), F(2)))
KITE_GL_CALL(detachShader, "glDetachShader", "nn", gl::DetachShader(U(1), U(2)))
KITE_GL_STATE_CALL(disable, "glDisable", "n", gl::Disable(U(1)))
KITE_GL_STATE_CALL(disableVertexAttribArray, "glDisableVertexAttribArray", "n",
                   gl::DisableVertexAttribArray(U(1)))
KITE_GL_STATE_CALL(enable, "glEnable", "n", gl::Enable(U(1)))
KITE_GL_STATE_CALL(enableVertexAttribArray, "glEnableVertexAttribArray", "n",
                   gl::EnableVertexAttribArray(U(1)))
KITE_GL_CALL(finish, "glFinish", "", gl::Finish())
KITE_GL_CALL(flush, "glFlush", "", gl::Flush())
KITE_GL_CALL(framebufferRenderbuffer, "glFramebufferRenderbuffer", "nnnn",
             gl::FramebufferRenderbuffer(U(1), U(2), U(3), U(4)))
KITE_GL_CALL(framebufferTexture2D, "glFramebufferTexture2D", "nnnnn",
             gl::FramebufferTexture2D(U(1), U(2), U(3), U(4), I(5)))
KITE_GL_CALL(frontFace, "glFrontFace", "n", gl::FrontFace(U(1)))
KITE_GL_CALL(generateMipmap, "glGenerateMipmap", "n", gl::GenerateMipmap(U(1)))
KITE_GL_RESULT(getAttribLocation, "glGetAttribLocation", "ns", pushGLNumber,
               gl::GetAttribLocation(U(1), stringAt(L, 2).c_str()))
KITE_GL_RESULT(getError, "glGetError", "", pushGLNumber, gl::GetError())
KITE_GL_RESULT(getUniformLocation, "glGetUniformLocation", "ns", pushGLNumber,
               gl::GetUniformLocation(U(1), stringAt(L, 2).c_str()))
KITE_GL_CALL(hint, "glHint", "nn", gl::Hint(U(1), U(2)))
KITE_GL_RESULT(isBuffer, "glIsBuffer", "n", pushGLBoolean, gl::IsBuffer(U(1)))
KITE_GL_RESULT(isEnabled, "glIsEnabled", "n", pushGLBoolean, gl::IsEnabled(U(1)))
KITE_GL_RESULT(isFramebuffer, "glIsFramebuffer", "n", pushGLBoolean, gl::IsFramebuffer(U(1)))
KITE_GL_RESULT(isProgram, "glIsProgram", "n", pushGLBoolean, gl::IsProgram(U(1)))
KITE_GL_RESULT(isRenderbuffer, "glIsRenderbuffer", "n", pushGLBoolean, gl::IsRenderbuffer(U(1)))
KITE_GL_RESULT(isShader, "glIsShader", "n", pushGLBoolean, gl::IsShader(U(1)))
KITE_GL_RESULT(isTexture, "glIsTexture", "n", pushGLBoolean, gl::IsTexture(U(1)))
KITE_GL_CALL(lineWidth, "glLineWidth", "n", gl::LineWidth(F(1)))
KITE_GL_CALL(linkProgram, "glLinkProgram", "n", gl::LinkProgram(U(1)))
KITE_GL_CALL(pixelStorei, "glPixelStorei", "nn", gl::PixelStorei(U(1), I(2)))
KITE_GL_CALL(polygonOffset, "glPolygonOffset", "nn", gl::PolygonOffset(F(1), F(2)))
KITE_GL_CALL(releaseShaderCompiler, "glReleaseShaderCompiler", "", gl::ReleaseShaderCompiler())
KITE_GL_CALL(renderbufferStorage, "glRenderbufferStorage", "nnnn",
             gl::RenderbufferStorage(U(1), U(2), I(3), I(4)))
KITE_GL_CALL(sampleCoverage, "glSampleCoverage", "nn", gl::SampleCoverage(F(1), B(2)))
KITE_GL_CALL(scissor, "glScissor", "nnnn", gl::Scissor(I(1), I(2), I(3), I(4)))
KITE_GL_CALL(stencilFunc, "glStencilFunc", "nnn", gl::StencilFunc(U(1), I(2), U(3)))
KITE_GL_CALL(stencilFuncSeparate, "glStencilFuncSeparate", "nnnn",
             gl::StencilFuncSeparate(U(1), U(2), I(3), U(4)))
KITE_GL_CALL(stencilMask, "glStencilMask", "n", gl::StencilMask(U(1)))
KITE_GL_CALL(stencilMaskSeparate, "glStencilMaskSeparate", "nn",
             gl::StencilMaskSeparate(U(1), U(2)))
KITE_GL_CALL(stencilOp, "glStencilOp", "nnn", gl::StencilOp(U(1), U(2), U(3)))
KITE_GL_CALL(stencilOpSeparate, "glStencilOpSeparate", "nnnn",
             gl::StencilOpSeparate(U(1), U(2), U(3), U(4)))
KITE_GL_STATE_CALL(texParameterf, "glTexParameterf", "nnn", gl::TexParameterf(U(1), U(2), F(3)))
KITE_GL_STATE_CALL(texParameteri, "glTexParameteri", "nnn", gl::TexParameteri(U(1), U(2), I(3)))
KITE_GL_CALL(uniform1f, "glUniform1f", "nn", gl::Uniform1f(I(1), F(2)))
KITE_GL_CALL(uniform1i, "glUniform1i", "nn", gl::Uniform1i(I(1), I(2)))
KITE_GL_CALL(uniform2f, "glUniform2f", "nnn", gl::Uniform2f(I(1), F(2), F(3)))
KITE_GL_CALL(uniform2i, "glUniform2i", "nnn", gl::Uniform2i(I(1), I(2), I(3)))
KITE_GL_CALL(uniform3f, "glUniform3f", "nnnn", gl::Uniform3f(I(1), F(2), F(3), F(4)))
KITE_GL_CALL(uniform3i, "glUniform3i", "nnnn", gl::Uniform3i(I(1), I(2), I(3), I(4)))
KITE_GL_CALL(uniform4f, "glUniform4f", "nnnnn", gl::Uniform4f(I(1), F(2), F(3), F(4), F(5)))
KITE_GL_CALL(uniform4i, "glUniform4i", "nnnnn", gl::Uniform4i(I(1), I(2), I(3), I(4), I(5)))
KITE_GL_STATE_CALL(useProgram, "glUseProgram", "n", gl::UseProgram(U(1)))
KITE_GL_CALL(validateProgram, "glValidateProgram", "n", gl::ValidateProgram(U(1)))
KITE_GL_CALL(vertexAttrib1f, "glVertexAttrib1f", "nn", gl::VertexAttrib1f(U(1), F(2)))
KITE_GL_CALL(vertexAttrib2f, "glVertexAttrib2f", "nnn", gl::VertexAttrib2f(U(1), F(2), F(3)))
KITE_GL_CALL(vertexAttrib3f, "glVertexAttrib3f", "nnnn", gl::VertexAttrib3f(U(1), F(2), F(3), F(4)))
KITE_GL_CALL(vertexAttrib4f, "glVertexAttrib4f", "nnnnn",
             gl::VertexAttrib4f(U(1), F(2), F(3), F(4), F(5)))
KITE_GL_CALL(viewport, "glViewport", "nnnn", gl::Viewport(I(1), I(2), I(3), I(4)))

#undef U
#undef I
#undef F
#undef B
#undef KITE_GL_CALL
#undef KITE_GL_STATE_CALL
#undef KITE_GL_RESULT

struct ScriptFunction
{
    const char* name;
    lua_CFunction function;
};

// In this order scripts list them.
const ScriptFunction kFunctions[] = {
    {"getSupportedExtensions", getSupportedExtensions},
    {"activeTexture", activeTexture},
    {"_attachShader", attachShader},
    {"_bindAttribLocation", bindAttribLocation},
    {"_bindBuffer", bindBuffer},
    {"_bindFramebuffer", bindFramebuffer},
    {"_bindRenderbuffer", bindRenderbuffer},
    {"_bindTexture", bindTexture},
    {"blendColor", blendColor},
    {"blendEquation", blendEquation},
    {"blendEquationSeparate", blendEquationSeparate},
    {"blendFunc", blendFunc},
    {"blendFuncSeparate", blendFuncSeparate},
    {"bufferData", bufferData},
    {"bufferSubData", bufferSubData},
    {"checkFramebufferStatus", checkFramebufferStatus},
    {"clear", clear},
    {"clearColor", clearColor},
    {"clearDepthf", clearDepthf},
    {"clearStencil", clearStencil},
    {"colorMask", colorMask},
    {"_compileShader", compileShader},
    {"compressedTexImage2D", compressedTexImage2D},
    {"compressedTexSubImage2D", compressedTexSubImage2D},
    {"copyTexImage2D", copyTexImage2D},
    {"copyTexSubImage2D", copyTexSubImage2D},
    {"_createProgram", createProgram},
    {"_createShader", createShader},
    {"cullFace", cullFace},
    {"_deleteBuffer", deleteBuffer},
    {"_deleteFramebuffer", deleteFramebuffer},
    {"_deleteProgram", deleteProgram},
    {"_deleteRenderbuffer", deleteRenderbuffer},
    {"_deleteShader", deleteShader},
    {"_deleteTexture", deleteTexture},
    {"depthFunc", depthFunc},
    {"depthMask", depthMask},
    {"depthRangef", depthRangef},
    {"detachShader", detachShader},
    {"disable", disable},
    {"disableVertexAttribArray", disableVertexAttribArray},
    {"drawArrays", drawArrays},
    {"drawElements", drawElements},
    {"enable", enable},
    {"enableVertexAttribArray", enableVertexAttribArray},
    {"finish", finish},
    {"flush", flush},
    {"framebufferRenderbuffer", framebufferRenderbuffer},
    {"framebufferTexture2D", framebufferTexture2D},
    {"frontFace", frontFace},
    {"_createBuffer", createBuffer},
    {"_createFramebuffer", createFramebuffer},
    {"_createRenderbuffer", createRenderbuffer},
    {"_createTexture", createTexture},
    {"generateMipmap", generateMipmap},
    {"_getActiveAttrib", getActiveAttrib},
    {"_getActiveUniform", getActiveUniform},
    {"_getAttachedShaders", getAttachedShaders},
    {"_getAttribLocation", getAttribLocation},
    {"getError", getError},
    {"_getProgramInfoLog", getProgramInfoLog},
    {"_getProgramParameter", getProgramParameter},
    {"_getShaderInfoLog", getShaderInfoLog},
    {"_getShaderSource", getShaderSource},
    {"_getShaderParameter", getShaderParameter},
    {"getTexParameter", getTexParameter},
    {"_getUniformLocation", getUniformLocation},
    {"_getUniform", getUniform},
    {"hint", hint},
    {"isBuffer", isBuffer},
    {"isEnabled", isEnabled},
    {"isFramebuffer", isFramebuffer},
    {"isProgram", isProgram},
    {"isRenderbuffer", isRenderbuffer},
    {"isShader", isShader},
    {"isTexture", isTexture},
    {"lineWidth", lineWidth},
    {"_linkProgram", linkProgram},
    {"pixelStorei", pixelStorei},
    {"polygonOffset", polygonOffset},
    {"readPixels", readPixels},
    {"releaseShaderCompiler", releaseShaderCompiler},
    {"renderbufferStorage", renderbufferStorage},
    {"sampleCoverage", sampleCoverage},
    {"scissor", scissor},
    {"_shaderSource", shaderSource},
    {"stencilFunc", stencilFunc},
    {"stencilFuncSeparate", stencilFuncSeparate},
    {"stencilMask", stencilMask},
    {"stencilMaskSeparate", stencilMaskSeparate},
    {"stencilOp", stencilOp},
    {"stencilOpSeparate", stencilOpSeparate},
    {"_texImage2D", texImage2D},
    {"texParameterf", texParameterf},
    {"texParameteri", texParameteri},
    {"_texSubImage2D", texSubImage2D},
    {"uniform1f", uniform1f},
    {"uniform1fv", uniform1fv},
    {"uniform1i", uniform1i},
    {"uniform1iv", uniform1iv},
    {"uniform2f", uniform2f},
    {"uniform2fv", uniform2fv},
    {"uniform2i", uniform2i},
    {"uniform2iv", uniform2iv},
    {"uniform3f", uniform3f},
    {"uniform3fv", uniform3fv},
    {"uniform3i", uniform3i},
    {"uniform3iv", uniform3iv},
    {"uniform4f", uniform4f},
    {"uniform4fv", uniform4fv},
    {"uniform4i", uniform4i},
    {"uniform4iv", uniform4iv},
    {"uniformMatrix2fv", uniformMatrix2fv},
    {"uniformMatrix3fv", uniformMatrix3fv},
    {"uniformMatrix4fv", uniformMatrix4fv},
    {"_useProgram", useProgram},
    {"_validateProgram", validateProgram},
    {"vertexAttrib1f", vertexAttrib1f},
    {"vertexAttrib1fv", vertexAttrib1fv},
    {"vertexAttrib2f", vertexAttrib2f},
    {"vertexAttrib2fv", vertexAttrib2fv},
    {"vertexAttrib3f", vertexAttrib3f},
    {"vertexAttrib3fv", vertexAttrib3fv},
    {"vertexAttrib4f", vertexAttrib4f},
    {"vertexAttrib4fv", vertexAttrib4fv},
    {"vertexAttribPointer", vertexAttribPointer},
    {"viewport", viewport},
    {"glEnableVertexAttribs", enableVertexAttribs},
};

} // namespace

void registerGLTable(lua_State* L)
{
    tolua_module(L, "gl", 0);
    tolua_beginmodule(L, "gl");
    for (const ScriptFunction& entry : kFunctions)
        tolua_function(L, entry.name, entry.function);
    tolua_endmodule(L);
}

} // namespace kite::luabinding
