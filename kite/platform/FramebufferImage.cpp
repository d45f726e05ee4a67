/*
 * Copies pixels from the bound framebuffer through a temporary RGBA buffer into a new image; the
 * view variant binds the resolved frame around that same read.
 */
#include "kite/platform/FramebufferImage.h"

#include "kite/platform/GL.h"
#include "kite/platform/GLView.h"
#include "kite/platform/Image.h"
#include "kite/runtime/Log.h"

#include <algorithm>
#include <vector>

namespace kite {

Image* newImageFromFramebuffer(int width, int height, bool topRowFirst)
{
    if (width <= 0 || height <= 0)
    {
        log("newImageFromFramebuffer: nothing to read in a %d x %d frame", width, height);
        return nullptr;
    }
    const size_t rowBytes = size_t(width) * 4;
    std::vector<unsigned char> pixels(rowBytes * size_t(height));
    // Rows must be packed at exactly rowBytes: at an alignment of 8, a width of 3 would take 16
    // bytes per row instead of 12 and overrun the buffer.
    gl::PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl::ReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    if (topRowFirst)
    {
        // With height 5, rows 0 and 4 swap, then 1 and 3; row 2 stays.
        for (int row = 0; row < height / 2; ++row)
            std::swap_ranges(&pixels[size_t(row) * rowBytes], &pixels[size_t(row + 1) * rowBytes],
                             &pixels[size_t(height - 1 - row) * rowBytes]);
    }

    auto* image = new Image();
    if (!image->initWithRawData(pixels.data(), ssize_t(pixels.size()), width, height, 8, false))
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
    // Rebound even when the read gave null, so later drawing does not go to the resolved frame.
    gl::BindFramebuffer(GL_FRAMEBUFFER, view.getDefaultFramebuffer());
    return image;
}

} // namespace kite
