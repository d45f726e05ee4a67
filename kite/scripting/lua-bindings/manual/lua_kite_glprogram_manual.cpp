/*
 * Gives Lua scripts methods on three engine classes: building shader programs, setting uniforms,
 * looking up uniform and attribute records, feeding vertex attributes and setting texture
 * parameters. A call arrives with its receiver at stack index 1 and its arguments from index 2.
 * The handlers check the argument count and convert the arguments to C++ values before they call
 * the engine, so a failed conversion leaves the engine object as it was. A wrong count raises a
 * Lua error, while a failed conversion returns no values, except in the array uniform methods,
 * which raise there too. The functions at the end attach the method tables to their classes.
 */
#include "kite/scripting/lua-bindings/manual/lua_kite_glprogram_manual.h"

#include "kite/render/GLProgram.h"
#include "kite/render/GLProgramState.h"
#include "kite/render/Texture2D.h"
#include "kite/scripting/lua-bindings/manual/LuaBindingHelpers.h"

#include <cmath>
#include <cstdio>
#include <new>
#include <vector>

namespace kite::luabinding {

namespace {

// Shared by the wrong-count errors that go through raiseWrongCount; create, setUniformLocationF32
// and setTexParameters format their own message instead.
const ModuleStyle kStyle{};

// The most items one array uniform call takes: far above any uniform array GL offers, and small
// enough that the element count can never wrap.
constexpr unsigned int kMaxUniformItems = 65536;

// The GLProgram methods other than create get their receiver through here, so the type name they
// test against stands in one place. The method name is passed along for the check to use.
GLProgram* checkProgram(lua_State* L, const char* methodName)
{
    return checkManualSelf<GLProgram>(L, "kt.GLProgram", methodName);
}

int raiseInstanceCount(lua_State* L, const char* signature, int argc, int expected)
{
    return raiseWrongCount(L, kStyle, WrongCount::Instance, signature, argc, expected);
}

// Lua copies the text when it is pushed, so a caller may pass the buffer of a temporary string.
// lua_error does not return; the return statement only lets handlers write this as their result.
int raiseText(lua_State* L, const char* text)
{
    lua_pushstring(L, text);
    return lua_error(L);
}

// Cutting the stack to one slot drops the arguments and leaves the receiver on top, so the setter
// returns its own object and script calls can be chained.
int returnSelf(lua_State* L)
{
    lua_settop(L, 1);
    return 1;
}

// Called with a colon on the class itself, so index 1 is not a program and gets no receiver check;
// the two file names sit at 2 and 3. The script receives a program, nil when initialisation fails,
// or no value at all when a name does not convert or the allocation fails.
int lua_kite_GLProgram_create(lua_State* L)
{
    const int argc = argumentCount(L);
    if (argc != 2)
    {
        lua_pushfstring(L, "%s wrong number of arguments: %d, was expecting %d\n",
                        "kt.GLProgram:create", argc, 2);
        return lua_error(L);
    }
    refuseNilStrings(L, "create", {2, 3});
    std::string vertexFile;
    std::string fragmentFile;
    if (!luaval_to_std_string(L, 2, &vertexFile, "kt.GLProgram:create")
        || !luaval_to_std_string(L, 3, &fragmentFile, "kt.GLProgram:create"))
        return 0;
    auto* program = new (std::nothrow) GLProgram();
    if (program == nullptr)
        return 0;
    // Done before initialisation, so that the failure path below can simply return nil without
    // deleting the object.
    program->autorelease();
    // A program whose shaders are missing or do not compile is of no use: the script gets nil
    // (the program logged why).
    if (!program->initWithFilenames(vertexFile, fragmentFile))
    {
        lua_pushnil(L);
        return 1;
    }
    object_to_luaval(L, "kt.GLProgram", program);
    return 1;
}

int lua_kite_GLProgram_getProgram(lua_State* L)
{
    GLProgram* program = checkProgram(L, "getProgram");
    const int argc = argumentCount(L);
    if (argc != 0)
        return raiseWrongCount(L, kStyle, WrongCount::Handler, "kt.GLProgram:getProgram", argc, 0);
    lua_pushnumber(L, program->getProgram());
    return 1;
}

// Takes a location and one to four numbers, and the count of numbers picks the engine call. For
// example, a location with 0.5 and 1.0 gives argc 3, so argc - 1 is 2 and setUniformLocationWith2f
// runs.
int lua_kite_GLProgram_setUniformLocationF32(lua_State* L)
{
    GLProgram* program = checkProgram(L, "setUniformLocationF32");
    const int argc = argumentCount(L);
    if (argc < 2 || argc > 5)
    {
        // The message names the minimum of 2, although up to 5 arguments are accepted.
        lua_pushfstring(L, " %s has wrong number of arguments: %d, was expecting %d\n",
                        "kt.GLProgram:setUniformLocationF32", argc, 2);
        return lua_error(L);
    }
    double location = 0;
    float values[4] = {};
    if (!luaval_to_number(L, 2, &location))
        return 0;
    // Values start at index 3, after the location. The range check on argc keeps this loop to at
    // most four rounds, which is the size of the array; raising the limit means enlarging both.
    for (int i = 0; i < argc - 1; ++i)
    {
        double value = 0;
        if (!luaval_to_number(L, 3 + i, &value))
            return 0;
        values[i] = static_cast<float>(value);
    }
    const auto at = static_cast<GLint>(location);
    switch (argc - 1)
    {
    case 1:
        program->setUniformLocationWith1f(at, values[0]);
        break;
    case 2:
        program->setUniformLocationWith2f(at, values[0], values[1]);
        break;
    case 3:
        program->setUniformLocationWith3f(at, values[0], values[1], values[2]);
        break;
    // Only four values can reach this case, since argc was limited to 2 through 5.
    default:
        program->setUniformLocationWith4f(at, values[0], values[1], values[2], values[3]);
        break;
    }
    return 0;
}

// getUniform and getVertexAttrib: the record of the named uniform or attribute, nil without one.
template <class Record>
int pushNamedRecord(lua_State* L, const char* methodName, const char* signature,
                    Record* (GLProgram::*find)(const std::string&),
                    void (*pushRecord)(lua_State*, const Record&))
{
    GLProgram* program = checkProgram(L, methodName);
    const int argc = argumentCount(L);
    if (argc != 1)
        return raiseInstanceCount(L, signature, argc, 1);
    refuseNilStrings(L, methodName, {2});
    std::string name;
    if (!luaval_to_std_string(L, 2, &name, signature))
        return 0;
    // The lookup is called through a member pointer and its result tested for null, so an unknown
    // name is an ordinary nil for the script and not an error.
    if (const Record* record = (program->*find)(name))
        pushRecord(L, *record);
    else
        lua_pushnil(L);
    return 1;
}

int lua_kite_GLProgram_getUniform(lua_State* L)
{
    return pushNamedRecord<Uniform>(L, "getUniform", "kt.GLProgram:getUniform",
                                    &GLProgram::getUniform, uniform_to_luaval);
}

int lua_kite_GLProgram_getVertexAttrib(lua_State* L)
{
    return pushNamedRecord<VertexAttrib>(L, "getVertexAttrib", "kt.GLProgram:getVertexAttrib",
                                         &GLProgram::getVertexAttrib, vertexattrib_to_luaval);
}

// One array-uniform method: its element type, items' size and the engine operation.
template <class Element>
struct ArrayUniform
{
    // Serves both as the name in the receiver check and as the tail of the names in the error
    // messages.
    const char* method;
    // Appears only in the message for an oversized count, so its spelling is visible to scripts.
    const char* arrayName;
    // Scalars in one item: 4, 9 or 16 for the square matrices, 2, 3 or 4 for the integer vectors.
    // It must match the operation in set, because it decides how many elements the buffer holds.
    unsigned int perItem;
    void (GLProgram::*set)(GLint, const Element*, unsigned int);
};

// Common body of the matrix and integer vector setters: location, flat table, item count. The
// count is in items, not table entries, and goes to the engine in that unit. Two 3x3 matrices mean
// count 2 and 2 * 9 = 18 entries, read from Lua fields 1 to 18 into elements 0 to 17.
template <class Element>
int setArrayUniform(lua_State* L, const ArrayUniform<Element>& uniform)
{
    GLProgram* program = checkProgram(L, uniform.method);
    const std::string binding = std::string("lua_kite_GLProgram_") + uniform.method;
    const std::string signature = std::string("kt.GLProgram:") + uniform.method;
    const int argc = argumentCount(L);
    if (argc != 3)
        return raiseInstanceCount(L, signature.c_str(), argc, 3);
    int location = 0;
    unsigned int count = 0;
    if (!luaval_to_int32(L, 2, &location, signature.c_str()) || !lua_istable(L, 3)
        || !luaval_to_uint32(L, 4, &count, signature.c_str()))
        return raiseText(L, ("Parse params error in the " + binding).c_str());
    // Checked before any allocation: count times the item size must neither wrap nor be huge.
    if (count > kMaxUniformItems)
        return raiseText(
            L, (std::string("Allocate ") + uniform.arrayName + " in the " + binding + " failed!")
                   .c_str());
    // Widened before multiplying. With the limit above and 16 scalars per item the largest result
    // is 65536 * 16 = 1048576, so the cast of i + 1 to int below also stays in range.
    const std::size_t elements = static_cast<std::size_t>(count) * uniform.perItem;
    std::vector<Element> values(elements);
    // Lua tables count from 1, the vector from 0. A nil field reads as the default 0, so a table
    // shorter than the count asks for is filled up with zeros and raises no error.
    for (std::size_t i = 0; i < elements; ++i)
        values[i] = static_cast<Element>(tolua_tofieldnumber(L, 3, static_cast<int>(i + 1), 0));
    (program->*uniform.set)(location, values.data(), count);
    return returnSelf(L);
}

int lua_kite_GLProgram_setUniformLocationWithMatrix2fv(lua_State* L)
{
    return setArrayUniform<GLfloat>(L, {"setUniformLocationWithMatrix2fv", "matrixArry", 4,
                                        &GLProgram::setUniformLocationWithMatrix2fv});
}

int lua_kite_GLProgram_setUniformLocationWithMatrix3fv(lua_State* L)
{
    return setArrayUniform<GLfloat>(L, {"setUniformLocationWithMatrix3fv", "matrixArry", 9,
                                        &GLProgram::setUniformLocationWithMatrix3fv});
}

int lua_kite_GLProgram_setUniformLocationWithMatrix4fv(lua_State* L)
{
    return setArrayUniform<GLfloat>(L, {"setUniformLocationWithMatrix4fv", "matrixArry", 16,
                                        &GLProgram::setUniformLocationWithMatrix4fv});
}

int lua_kite_GLProgram_setUniformLocationWith2iv(lua_State* L)
{
    return setArrayUniform<GLint>(
        L, {"setUniformLocationWith2iv", "intArray", 2, &GLProgram::setUniformLocationWith2iv});
}

int lua_kite_GLProgram_setUniformLocationWith3iv(lua_State* L)
{
    return setArrayUniform<GLint>(
        L, {"setUniformLocationWith3iv", "intArray", 3, &GLProgram::setUniformLocationWith3iv});
}

int lua_kite_GLProgram_setUniformLocationWith4iv(lua_State* L)
{
    return setArrayUniform<GLint>(
        L, {"setUniformLocationWith4iv", "intArray", 4, &GLProgram::setUniformLocationWith4iv});
}

// The five leading arguments both forms of setVertexAttribPointer share.
struct AttribLayout
{
    std::string name;
    int size = 0;
    unsigned int type = 0;
    bool normalized = false;
    int stride = 0;
};

// Reads indexes 2 to 6 in order and stops at the first that fails, leaving the later fields at
// their defaults. The caller drops the layout on false, so a half-filled one is not used.
bool readAttribLayout(lua_State* L, AttribLayout* layout)
{
    const char* signature = "kt.GLProgramState:setVertexAttribPointer";
    return luaval_to_std_string(L, 2, &layout->name, signature)
           && luaval_to_int32(L, 3, &layout->size, signature)
           && luaval_to_uint32(L, 4, &layout->type, signature)
           && luaval_to_boolean(L, 5, &layout->normalized, signature)
           && luaval_to_int32(L, 6, &layout->stride, signature);
}

// The argument count alone chooses the form. With 6 arguments, index 7 is a byte offset; with 7,
// index 7 is a table of numbers and index 8 its length.
int lua_kite_GLProgramState_setVertexAttribPointer(lua_State* L)
{
    auto* state = checkManualSelf<GLProgramState>(L, "kt.GLProgramState", "setVertexAttribPointer");
    const int argc = argumentCount(L);
    if (argc != 6 && argc != 7)
        return raiseInstanceCount(L, "kt.GLProgramState:setVertexAttribPointer", argc, 6);
    refuseNilStrings(L, "setVertexAttribPointer", {2});
    AttribLayout layout;
    if (!readAttribLayout(L, &layout))
        return 0;
    if (argc == 6)
    {
        // A byte offset into the buffer bound at draw time, never an address.
        double offset = 0;
        // NaN, infinity and negative numbers have no size_t value, so they are turned away before
        // the cast. A fraction is cut off: 12.7 becomes 12.
        if (!luaval_to_number(L, 7, &offset) || !std::isfinite(offset) || offset < 0)
            return 0;
        state->setVertexAttribBufferOffset(layout.name, layout.size, layout.type, layout.normalized,
                                           layout.stride, static_cast<std::size_t>(offset));
        return returnSelf(L);
    }
    int length = 0;
    if (!lua_istable(L, 7) || !luaval_to_int32(L, 8, &length))
        return 0;
    const std::size_t tableSize = lua_objlen(L, 7);
    // The stated length must equal the table's own. A table of 12 with length 10 raises the error,
    // and the sign is tested first because a negative length would turn into a huge unsigned
    // number.
    if (length < 0 || tableSize != static_cast<std::size_t>(length))
    {
        // The fixed text takes 36 characters, and the two numbers at most 20 and 11 on a 64-bit
        // build, so the message fits.
        char message[96];
        std::snprintf(message, sizeof message, "table size is  %zu,but input size is %d \n",
                      tableSize, length);
        return raiseText(L, message);
    }
    std::vector<float> values(tableSize);
    for (std::size_t i = 0; i < tableSize; ++i)
        values[i] = static_cast<float>(tolua_tofieldnumber(L, 7, static_cast<int>(i + 1), 0));
    state->setVertexAttribValues(layout.name, layout.size, layout.type, layout.normalized,
                                 layout.stride, values);
    return returnSelf(L);
}

int lua_kite_Texture2D_setTexParameters(lua_State* L)
{
    auto* texture = checkManualSelf<Texture2D>(L, "kt.Texture2D", "setTexParameters");
    const int argc = argumentCount(L);
    if (argc != 4)
    {
        lua_pushfstring(L,
                        "'setTexParameters' function of Texture2D wrong number of arguments: %d, "
                        "was expecting %d\n",
                        argc, 4);
        return lua_error(L);
    }
    // The four numbers are gathered first and handed over in script order, so a bad one leaves the
    // texture's parameters alone. Unlike the array uniform setters, this returns nothing to chain
    // on.
    GLuint parameters[4] = {};
    for (int i = 0; i < 4; ++i)
    {
        double value = 0;
        if (!luaval_to_number(L, 2 + i, &value))
            return 0;
        parameters[i] = static_cast<GLuint>(value);
    }
    texture->setTexParameters({parameters[0], parameters[1], parameters[2], parameters[3]});
    return 0;
}

// The names scripts call, paired with their handlers. The null row marks the end, so new methods
// go above it.
const luaL_Reg kGLProgramMethods[] = {
    {"create", lua_kite_GLProgram_create},
    {"getProgram", lua_kite_GLProgram_getProgram},
    {"setUniformLocationF32", lua_kite_GLProgram_setUniformLocationF32},
    {"getUniform", lua_kite_GLProgram_getUniform},
    {"setUniformLocationWithMatrix2fv", lua_kite_GLProgram_setUniformLocationWithMatrix2fv},
    {"setUniformLocationWithMatrix3fv", lua_kite_GLProgram_setUniformLocationWithMatrix3fv},
    {"setUniformLocationWithMatrix4fv", lua_kite_GLProgram_setUniformLocationWithMatrix4fv},
    {"setUniformLocationWith2iv", lua_kite_GLProgram_setUniformLocationWith2iv},
    {"setUniformLocationWith3iv", lua_kite_GLProgram_setUniformLocationWith3iv},
    {"setUniformLocationWith4iv", lua_kite_GLProgram_setUniformLocationWith4iv},
    {"getVertexAttrib", lua_kite_GLProgram_getVertexAttrib},
    {nullptr, nullptr},
};

const luaL_Reg kGLProgramStateMethods[] = {
    {"setVertexAttribPointer", lua_kite_GLProgramState_setVertexAttribPointer},
    {nullptr, nullptr},
};

const luaL_Reg kTexture2DMethods[] = {
    {"setTexParameters", lua_kite_Texture2D_setTexParameters},
    {nullptr, nullptr},
};

} // namespace

// The type name given here is the same one checkProgram tests receivers against; the two must stay
// equal.
void addGLProgramManualMethods(lua_State* L)
{
    addMethods(L, "kt.GLProgram", kGLProgramMethods);
}

void addGLProgramStateManualMethods(lua_State* L)
{
    addMethods(L, "kt.GLProgramState", kGLProgramStateMethods);
}

void addTexture2DManualMethods(lua_State* L)
{
    addMethods(L, "kt.Texture2D", kTexture2DMethods);
}

} // namespace kite::luabinding
