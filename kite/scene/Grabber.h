#pragma once

#include "kite/platform/GL.h"
#include "kite/runtime/Ref.h"

namespace kite {

class Texture2D;

// Redirects drawing into a texture through a framebuffer object of its own, saving and restoring
// the framebuffer and clear colour that were current around each capture.
class Grabber : public Ref
{
public:
    Grabber();
    ~Grabber() override;

    // False, with a log line, when the framebuffer with the texture attached is not complete.
    bool attachTexture(Texture2D* texture);
    void beginCapture(Texture2D* texture);
    void endCapture(Texture2D* texture);

private:
    GLuint _framebuffer = 0;
    GLint _savedFramebuffer = 0;
    GLfloat _savedClearColor[4] = {0, 0, 0, 0};
};

} // namespace kite
