#pragma once

namespace kite {

class GLView;
class Image;

// Reads the bound framebuffer from (0, 0), width by height, into a new image, with its top row
// first unless asked otherwise (GL returns rows bottom first). Null for an empty size or when the
// image cannot be made. The caller releases the image. Screen captures, render textures and the
// player's screenshot share this read-back.
Image* newImageFromFramebuffer(int width, int height, bool topRowFirst = true);

// The frame the view has drawn so far, width by height: a multisampled frame is resolved first,
// and drawing's framebuffer is bound again afterwards. Same ownership as above.
Image* newImageOfViewFrame(GLView& view, int width, int height);

} // namespace kite
