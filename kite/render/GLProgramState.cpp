/*
 * Keeps the uniform and attribute values wanted for a shader program and sends them to GL when a
 * draw applies the state. init makes one value holder for each attribute and user uniform the
 * program recorded; the setters find a holder by name or location and fill it; apply makes the
 * program current, then hands over arrays and uniforms. Lookups and apply steps first run
 * updateUniformsAndAttributes, which fetches the program's records again when the state is marked
 * dirty. _vertexAttribsFlags collects the enabled attributes as a bit mask, and _boundTextureUnits
 * remembers the unit given to each sampler.
 */
#include "kite/render/GLProgramState.h"

#include "kite/render/Renderer.h"

#include "kite/render/GLProgramCache.h"
#include "kite/render/GLProgramStateCache.h"
#include "kite/render/GLStateCache.h"
#include "kite/render/Texture2D.h"
#include "kite/runtime/Log.h"

namespace kite {

// Makes a separate state on each call, while getOrCreateWithGLProgram asks the state cache for
// one. The result is autoreleased, so a caller that keeps it must retain it.
GLProgramState* GLProgramState::create(GLProgram* glprogram)
{
    if (!glprogram)
    {
        log("GLProgramState: no program to make a state of");
        return nullptr;
    }
    GLProgramState* state = new GLProgramState();
    state->init(glprogram);
    state->autorelease();
    return state;
}

// Null when the program cache has nothing under the name. This is the plain key lookup, so light
// counts of a particular draw have no influence on the program found.
GLProgramState* GLProgramState::getOrCreateWithGLProgramName(const std::string& glProgramName)
{
    GLProgram* glprogram = GLProgramCache::getInstance()->getGLProgram(glProgramName);
    return glprogram ? getOrCreateWithGLProgram(glprogram) : nullptr;
}

GLProgramState* GLProgramState::getOrCreateWithGLProgram(GLProgram* glprogram)
{
    if (!glprogram)
    {
        log("GLProgramState: no program to find the shared state of");
        return nullptr;
    }
    return GLProgramStateCache::getInstance()->getGLProgramState(glprogram);
}

GLProgramState::~GLProgramState()
{
    if (_glprogram)
        _glprogram->release();
}

// Expects a state without a program: it takes a reference without releasing an earlier one and
// adds to the maps without clearing them. setGLProgram runs resetGLProgram first for this reason.
bool GLProgramState::init(GLProgram* glprogram)
{
    _glprogram = glprogram;
    _glprogram->retain();

    // The holders are given the addresses of the program's own records, which is one reason the
    // state keeps a reference to the program.
    for (const auto& entry : _glprogram->getVertexAttribs())
        _attributes.emplace(entry.first, VertexAttribValue(&entry.second));

    for (const auto& entry : _glprogram->getUserUniforms())
    {
        const Uniform& uniform = entry.second;
        // The value sits under its location and the name leads to that location, so setting by
        // name and setting by location reach the same holder.
        _uniforms.emplace(uniform.location, UniformValue(&uniform, _glprogram));
        _uniformsByName[uniform.name] = uniform.location;
    }
    return true;
}

// Set values, attribute bits and texture units all go with the program, because locations and
// attribute indexes have a meaning only for the program they came from.
void GLProgramState::resetGLProgram()
{
    if (_glprogram)
        _glprogram->release();
    _glprogram = nullptr;
    _uniforms.clear();
    _attributes.clear();
    _uniformsByName.clear();
    _boundTextureUnits.clear();
    _vertexAttribsFlags = 0;
    _textureUnitIndex = kFirstSamplerUnit;
}

void GLProgramState::setGLProgram(GLProgram* glprogram)
{
    // Setting the same program again keeps every value set so far.
    if (_glprogram == glprogram)
        return;
    if (!glprogram)
    {
        log("GLProgramState: no program given; the state keeps its program");
        return;
    }
    // Keep the new program alive while the old one, which may hold the last reference to it, goes.
    glprogram->retain();
    resetGLProgram();
    init(glprogram);
    // init has taken its own reference by now, so the temporary one is given back and the state
    // ends up with exactly one.
    glprogram->release();
}

// The holders themselves stay in place; only the records they refer to and the attribute mask are
// renewed, and only when the state is dirty.
void GLProgramState::updateUniformsAndAttributes()
{
    if (!_uniformAttributeValueDirty)
        return;

    for (const auto& entry : _uniformsByName)
        _uniforms[entry.second].setUniform(_glprogram->getUniform(entry.first));

    // Built again from zero, since the bits follow the attribute indexes in the fresh records.
    // Attributes enabled at indexes 0 and 2 give 1 | 4 = 5.
    _vertexAttribsFlags = 0;
    for (auto& entry : _attributes)
    {
        VertexAttribValue& value = entry.second;
        value.setVertexAttrib(_glprogram->getVertexAttrib(entry.first));
        if (value.isEnabled())
            _vertexAttribsFlags |= 1u << value.getVertexAttrib()->index;
    }
    _uniformAttributeValueDirty = false;
}

// The program comes first because uniform writes act on the program that is current.
void GLProgramState::apply(const Renderer& renderer, const Mat4& modelView)
{
    applyGLProgram(renderer, modelView);
    applyAttributes();
    applyUniforms();
}

// Uses the window's renderer; without one, nothing is applied.
void GLProgramState::apply(const Mat4& modelView)
{
    if (const Renderer* renderer = Renderer::windowRendererFor("GLProgramState::apply"))
        apply(*renderer, modelView);
}

void GLProgramState::applyGLProgram(const Renderer& renderer, const Mat4& modelView)
{
    updateUniformsAndAttributes();
    // setUniformsForBuiltins needs the program current, so use comes before it.
    _glprogram->use();
    _glprogram->setUniformsForBuiltins(renderer, modelView);
}

void GLProgramState::applyGLProgram(const Mat4& modelView)
{
    if (const Renderer* renderer = Renderer::windowRendererFor("GLProgramState::applyGLProgram"))
        applyGLProgram(*renderer, modelView);
}

// With applyAttribFlags false the arrays are still handed over, but which of them are enabled is
// left to the caller.
void GLProgramState::applyAttributes(bool applyAttribFlags)
{
    updateUniformsAndAttributes();
    // A zero mask means this state supplies no arrays of its own, and GL's attribute setup is left
    // untouched.
    if (_vertexAttribsFlags == 0)
        return;
    // An attribute whose array cannot be handed over stays off: enabled, it would read whatever
    // array an earlier draw left behind.
    std::uint32_t usable = _vertexAttribsFlags;
    for (const auto& entry : _attributes)
    {
        if (entry.second.isEnabled() && !entry.second.canApply())
        {
            log("vertex attribute %s: no array buffer is bound that holds its offset; skipped",
                entry.first.c_str());
            // Clears the bit in the local copy only, so the attribute gets another chance at the
            // next draw. With a mask of 5 and index 2 unusable, 5 & ~4 leaves 1.
            usable &= ~(1u << entry.second.getVertexAttrib()->index);
        }
    }
    // With nothing left to enable, the arrays the draw already set up stay as they are.
    if (usable == 0)
        return;
    if (applyAttribFlags)
        GLStateCache::enableVertexAttribs(usable);
    for (const auto& entry : _attributes)
        entry.second.apply();
}

// Needs the state's program to be current, so when called on its own it belongs after
// applyGLProgram.
void GLProgramState::applyUniforms()
{
    updateUniformsAndAttributes();
    for (auto& entry : _uniforms)
        entry.second.apply();
}

// Goes from name to location to holder; init fills both maps together, so a name that is found has
// a holder. Null for names the program did not record, which includes the built-in uniforms. The
// pointer leads into _uniforms and ends its life when resetGLProgram clears that map.
UniformValue* GLProgramState::findUniform(const std::string& uniformName)
{
    updateUniformsAndAttributes();
    auto found = _uniformsByName.find(uniformName);
    return found != _uniformsByName.end() ? &_uniforms[found->second] : nullptr;
}

UniformValue* GLProgramState::findUniform(GLint uniformLocation)
{
    updateUniformsAndAttributes();
    auto found = _uniforms.find(uniformLocation);
    return found != _uniforms.end() ? &found->second : nullptr;
}

// Gives out the holder itself, so changes made through it take effect in this state; do not keep
// it across a change of program.
UniformValue* GLProgramState::getUniformValue(const std::string& uniformName)
{
    return findUniform(uniformName);
}

// Like the other setters by name, it drops the value silently when the program has no such active
// uniform. A shader compiler may remove a uniform that the shader does not use, so this can happen
// with a name that is in the source.
void GLProgramState::setUniformInt(const std::string& uniformName, int value)
{
    if (UniformValue* holder = findUniform(uniformName))
        holder->setInt(value);
}

// The forms taking a location skip the search by name. A location belongs to one program, so it
// must not be carried over to a state with another.
void GLProgramState::setUniformInt(GLint uniformLocation, int value)
{
    if (UniformValue* holder = findUniform(uniformLocation))
        holder->setInt(value);
}

void GLProgramState::setUniformFloat(const std::string& uniformName, float value)
{
    if (UniformValue* holder = findUniform(uniformName))
        holder->setFloat(value);
}

void GLProgramState::setUniformFloat(GLint uniformLocation, float value)
{
    if (UniformValue* holder = findUniform(uniformLocation))
        holder->setFloat(value);
}

void GLProgramState::setUniformVec2(const std::string& uniformName, const Vec2& value)
{
    if (UniformValue* holder = findUniform(uniformName))
        holder->setVec2(value);
}

void GLProgramState::setUniformVec2(GLint uniformLocation, const Vec2& value)
{
    if (UniformValue* holder = findUniform(uniformLocation))
        holder->setVec2(value);
}

void GLProgramState::setUniformVec3(const std::string& uniformName, const Vec3& value)
{
    if (UniformValue* holder = findUniform(uniformName))
        holder->setVec3(value);
}

void GLProgramState::setUniformVec3(GLint uniformLocation, const Vec3& value)
{
    if (UniformValue* holder = findUniform(uniformLocation))
        holder->setVec3(value);
}

void GLProgramState::setUniformVec4(const std::string& uniformName, const Vec4& value)
{
    if (UniformValue* holder = findUniform(uniformName))
        holder->setVec4(value);
}

void GLProgramState::setUniformVec4(GLint uniformLocation, const Vec4& value)
{
    if (UniformValue* holder = findUniform(uniformLocation))
        holder->setVec4(value);
}

void GLProgramState::setUniformMat4(const std::string& uniformName, const Mat4& value)
{
    if (UniformValue* holder = findUniform(uniformName))
        holder->setMat4(value);
}

void GLProgramState::setUniformMat4(GLint uniformLocation, const Mat4& value)
{
    if (UniformValue* holder = findUniform(uniformLocation))
        holder->setMat4(value);
}

// All four texture setters end in setTexture, so a sampler gets the same unit whether it is
// addressed by name or by location.
void GLProgramState::setUniformTexture(const std::string& uniformName, GLuint textureId)
{
    setTexture(findUniform(uniformName), textureId);
}

void GLProgramState::setUniformTexture(GLint uniformLocation, GLuint textureId)
{
    setTexture(findUniform(uniformLocation), textureId);
}

// Only the texture's GL name is passed on and no reference is taken here, so the caller has to
// keep the texture alive while the state draws with it. A null texture leaves the sampler's
// earlier value in place.
void GLProgramState::setUniformTexture(const std::string& uniformName, Texture2D* texture)
{
    if (!texture)
    {
        log("GLProgramState: no texture given for the sampler \"%s\"", uniformName.c_str());
        return;
    }
    setUniformTexture(uniformName, texture->getName());
}

void GLProgramState::setUniformTexture(GLint uniformLocation, Texture2D* texture)
{
    if (!texture)
    {
        log("GLProgramState: no texture given for the sampler at location %d", uniformLocation);
        return;
    }
    setUniformTexture(uniformLocation, texture->getName());
}

// Gives a sampler a unit the first time it is set and the same unit from then on. If samplers a
// and b are set in that order, they get kFirstSamplerUnit and the unit after it; setting a again
// changes its texture, not its unit.
void GLProgramState::setTexture(UniformValue* value, GLuint textureId)
{
    if (!value)
        return;
    // Units are remembered by uniform name, which the location overloads reach through the
    // holder's record.
    const std::string& name = value->getUniform()->name;
    auto bound = _boundTextureUnits.find(name);
    int unit = 0;
    if (bound != _boundTextureUnits.end())
    {
        unit = bound->second;
    }
    else
    {
        // The state cache tracks 16 units; a unit beyond them would bind behind its back.
        if (_textureUnitIndex > kLastSamplerUnit)
        {
            log("GLProgramState: no texture unit left for the sampler \"%s\" (units %d to %d are "
                "taken)",
                name.c_str(), kFirstSamplerUnit, kLastSamplerUnit);
            return;
        }
        // The counter only goes up; units become free again when resetGLProgram sets it back.
        unit = _textureUnitIndex++;
        _boundTextureUnits[name] = unit;
    }
    value->setTexture(textureId, static_cast<GLuint>(unit));
}

// Uses the same lookup as the value setters, so a callback for a uniform the program does not have
// is dropped.
void GLProgramState::setUniformCallback(const std::string& uniformName,
                                        const UniformValue::Callback& callback)
{
    if (UniformValue* holder = findUniform(uniformName))
        holder->setCallback(callback);
}

void GLProgramState::setUniformCallback(GLint uniformLocation,
                                        const UniformValue::Callback& callback)
{
    if (UniformValue* holder = findUniform(uniformLocation))
        holder->setCallback(callback);
}

// Null when the program has no active attribute of that name; the attribute setters then do
// nothing.
VertexAttribValue* GLProgramState::findAttribute(const std::string& name)
{
    updateUniformsAndAttributes();
    auto found = _attributes.find(name);
    return found == _attributes.end() ? nullptr : &found->second;
}

// Only adds a bit. Bits go away when resetGLProgram clears the mask or updateUniformsAndAttributes
// builds it again. The shift needs an index below 32.
void GLProgramState::enableAttribute(const VertexAttribValue& value)
{
    _vertexAttribsFlags |= 1u << value.getVertexAttrib()->index;
}

// Describing an attribute also enables it: from the next applyAttributes on, its array is part of
// the draw.
void GLProgramState::setVertexAttribPointer(const std::string& name, GLint size, GLenum type,
                                            GLboolean normalized, GLsizei stride,
                                            const GLvoid* pointer)
{
    if (VertexAttribValue* value = findAttribute(name))
    {
        value->setPointer(size, type, normalized, stride, pointer);
        enableAttribute(*value);
    }
}

// The offset counts from the start of a buffer object rather than being an address, so a fitting
// array buffer has to be bound when applyAttributes runs; otherwise the attribute is logged and
// left off.
void GLProgramState::setVertexAttribBufferOffset(const std::string& name, GLint size, GLenum type,
                                                 GLboolean normalized, GLsizei stride,
                                                 std::size_t offset)
{
    if (VertexAttribValue* value = findAttribute(name))
    {
        value->setBufferOffset(size, type, normalized, stride, offset);
        enableAttribute(*value);
    }
}

void GLProgramState::setVertexAttribValues(const std::string& name, GLint size, GLenum type,
                                           GLboolean normalized, GLsizei stride,
                                           const std::vector<float>& values)
{
    // The attribute is enabled only if setOwnedValues accepts the values. When it returns false,
    // the mask keeps whatever bit the attribute had before.
    VertexAttribValue* value = findAttribute(name);
    if (value != nullptr && value->setOwnedValues(size, type, normalized, stride, values))
        enableAttribute(*value);
}

} // namespace kite
