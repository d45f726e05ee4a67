#include "kite/render/GLStateCache.h"

#include "kite/render/Configuration.h"
#include "kite/render/Renderer.h"

#include "kite/platform/GLDispatch.h"
#include "kite/runtime/Log.h"

#include <algorithm>
#include <iterator>

namespace kite {
namespace GLStateCache {

namespace {

// All bits set matches no GL object or enum, so the first request after a reset always reaches GL.
constexpr GLuint kUnknown = ~GLuint(0);

GLuint currentProgram = kUnknown;
GLuint boundTextures[kMaxTextureUnits] = {
    kUnknown, kUnknown, kUnknown, kUnknown, kUnknown, kUnknown, kUnknown, kUnknown,
    kUnknown, kUnknown, kUnknown, kUnknown, kUnknown, kUnknown, kUnknown, kUnknown};
GLenum blendSource = kUnknown;
GLenum blendDestination = kUnknown;
GLenum activeTextureUnit = kUnknown;
GLuint boundVAO = 0;
std::uint32_t enabledAttribs = 0;
// False once code outside the cache may have switched arrays on or off: the next request sets all 16.
bool enabledAttribsKnown = true;

void setBlending(GLenum source, GLenum destination)
{
    if (source == GL_ONE && destination == GL_ZERO)
    {
        gl::Disable(GL_BLEND);
    }
    else
    {
        gl::Enable(GL_BLEND);
        gl::BlendFunc(source, destination);
    }
}

} // namespace

void invalidateStateCache()
{
    // Code that called GL directly may also have left the matrix stacks unbalanced.
    if (Renderer* renderer = Renderer::getWindowRenderer())
        renderer->getMatrixStack().reset();
    // The active texture unit is deliberately kept: it is only ever changed through this cache.
    enabledAttribs = 0;
    currentProgram = kUnknown;
    std::fill(std::begin(boundTextures), std::end(boundTextures), kUnknown);
    blendSource = kUnknown;
    blendDestination = kUnknown;
    boundVAO = 0;
}

void forgetBoundState()
{
    currentProgram = kUnknown;
    std::fill(std::begin(boundTextures), std::end(boundTextures), kUnknown);
    blendSource = kUnknown;
    blendDestination = kUnknown;
    activeTextureUnit = kUnknown;
    boundVAO = kUnknown;
    enabledAttribsKnown = false;
}

namespace {

// The GL surfaces sit below this cache: they report a change of context through GLDispatch.
const bool contextChangeListened =
    (GLDispatch::installContextChangeListener(&invalidateStateCache), true);

} // namespace

void useProgram(GLuint program)
{
    if (program != currentProgram)
    {
        currentProgram = program;
        gl::UseProgram(program);
    }
}

void deleteProgram(GLuint program)
{
    if (program == currentProgram)
    {
        currentProgram = kUnknown;
    }
    gl::DeleteProgram(program);
}

void blendFunc(GLenum source, GLenum destination)
{
    if (source != blendSource || destination != blendDestination)
    {
        blendSource = source;
        blendDestination = destination;
        setBlending(source, destination);
    }
}

void bindTexture2D(GLuint texture)
{
    bindTexture2DN(0, texture);
}

void bindTexture2DN(GLuint unit, GLuint texture)
{
    if (unit >= static_cast<GLuint>(kMaxTextureUnits))
    {
        log("GLStateCache: texture unit %u is out of range (0 to %d)", unit, kMaxTextureUnits - 1);
        return;
    }
    if (boundTextures[unit] == texture)
    {
        return;
    }
    boundTextures[unit] = texture;
    const GLenum unitEnum = GL_TEXTURE0 + unit;
    if (unitEnum != activeTextureUnit)
    {
        activeTextureUnit = unitEnum;
        gl::ActiveTexture(unitEnum);
    }
    gl::BindTexture(GL_TEXTURE_2D, texture);
}

void deleteTexture(GLuint texture)
{
    std::replace(std::begin(boundTextures), std::end(boundTextures), texture, kUnknown);
    gl::DeleteTextures(1, &texture);
}

void bindVAO(GLuint vao)
{
    // The dispatch may have been switched to the no-op back end since the facts were gathered.
    if (boundVAO != vao && Configuration::getInstance()->supportsShareableVAO()
        && GLDispatch::hasEntryPoint(GLFunction::BindVertexArrayOES))
    {
        boundVAO = vao;
        gl::BindVertexArrayOES(vao);
    }
}

void enableVertexAttribs(std::uint32_t flags)
{
    bindVAO(0);
    const std::uint32_t changed = enabledAttribsKnown ? flags ^ enabledAttribs : 0xFFFFu;
    for (int i = 0; i < kMaxVertexAttribs; ++i)
    {
        const std::uint32_t bit = 1u << i;
        if (changed & bit)
        {
            if (flags & bit)
            {
                gl::EnableVertexAttribArray(i);
            }
            else
            {
                gl::DisableVertexAttribArray(i);
            }
        }
    }
    enabledAttribs = flags;
    enabledAttribsKnown = true;
}

void onProjectionChanged()
{
}

} // namespace GLStateCache
} // namespace kite
