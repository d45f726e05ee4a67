#pragma once

namespace kite {

class Image;

// Reads the bound framebuffer from (0, 0), width by height, into a new image with its top row
// first (GL returns rows bottom first). Null for an empty size or when the image cannot be made.
// The caller releases the image. Screen captures and the player's screenshot share this read-back.
Image* newImageFromFramebuffer(int width, int height);

} // namespace kite
