#include "kite/platform/FramebufferImage.h"

#include "kite/platform/GL.h"
#include "kite/platform/GLView.h"
#include "kite/platform/Image.h"
#include "kite/runtime/Log.h"

#include <algorithm>
#include <vector>

namespace kite {

Image* newImageFromFramebuffer(int width, int height)
{
    if (width <= 0 || height <= 0)
    {
        log("newImageFromFramebuffer: nothing to read in a %d x %d frame", width, height);
        return nullptr;
    }
    const size_t rowBytes = size_t(width) * 4;
    std::vector<unsigned char> bottomFirst(rowBytes * size_t(height));
    gl::PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl::ReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomFirst.data());

    std::vector<unsigned char> topFirst(bottomFirst.size());
    for (int row = 0; row < height; ++row)
        std::copy_n(&bottomFirst[size_t(height - 1 - row) * rowBytes], rowBytes,
                    &topFirst[size_t(row) * rowBytes]);

    auto* image = new Image();
    if (!image->initWithRawData(topFirst.data(), ssize_t(topFirst.size()), width, height, 8, false))
    {
        image->release();
        return nullptr;
    }
    return image;
}

Image* newImageOfViewFrame(GLView& view, int width, int height)
{
    gl::BindFramebuffer(GL_FRAMEBUFFER, view.resolveFrame());
    Image* image = newImageFromFramebuffer(width, height);
    gl::BindFramebuffer(GL_FRAMEBUFFER, view.getDefaultFramebuffer());
    return image;
}

} // namespace kite
