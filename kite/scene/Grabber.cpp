/*
 * Owns a framebuffer object whose colour attachment is the texture to draw into. attachTexture
 * comes first; its attachment stays in the object, so each beginCapture only has to bind it. The
 * saved values have one slot, so captures by one grabber cannot nest.
 */
#include "kite/scene/Grabber.h"

#include "kite/render/Texture2D.h"
#include "kite/runtime/Log.h"

namespace kite {

Grabber::Grabber()
{
    gl::GenFramebuffers(1, &_framebuffer);
}

Grabber::~Grabber()
{
    gl::DeleteFramebuffers(1, &_framebuffer);
}

bool Grabber::attachTexture(Texture2D* texture)
{
    gl::GetIntegerv(GL_FRAMEBUFFER_BINDING, &_savedFramebuffer);
    gl::BindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    gl::FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D,
                             texture->getName(), 0);
    const GLenum status = gl::CheckFramebufferStatus(GL_FRAMEBUFFER);
    // Restored before the status is looked at, so a failure also leaves the caller's framebuffer
    // bound.
    gl::BindFramebuffer(GL_FRAMEBUFFER, GLuint(_savedFramebuffer));
    if (status != GL_FRAMEBUFFER_COMPLETE)
    {
        log("Grabber: the texture makes an incomplete framebuffer (status 0x%x)", status);
        return false;
    }
    return true;
}

void Grabber::beginCapture(Texture2D*)
{
    gl::GetIntegerv(GL_FRAMEBUFFER_BINDING, &_savedFramebuffer);
    gl::BindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    gl::GetFloatv(GL_COLOR_CLEAR_VALUE, _savedClearColor);
    // Transparent black, so that pixels nothing draws on stay see-through.
    gl::ClearColor(0, 0, 0, 0);
    gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void Grabber::endCapture(Texture2D*)
{
    gl::BindFramebuffer(GL_FRAMEBUFFER, GLuint(_savedFramebuffer));
    gl::ClearColor(_savedClearColor[0], _savedClearColor[1], _savedClearColor[2],
                   _savedClearColor[3]);
}

} // namespace kite
