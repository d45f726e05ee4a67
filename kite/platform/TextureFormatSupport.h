#pragma once

namespace kite {

// The texture formats the GPU takes as they are, as far as the image decoders need to know: a file
// in one of them keeps its compressed levels, any other compressed file is decoded in software. The
// configuration installs them whenever it learns or changes them; until then nothing is supported.
// Readable from any thread (the texture loader thread decodes).
struct TextureFormatSupport
{
    bool pvrtc = false;
    bool s3tc = false;
    bool atitc = false;
    bool bgra8888 = false;

    static void install(const TextureFormatSupport& support);
    static TextureFormatSupport installed();
};

} // namespace kite
