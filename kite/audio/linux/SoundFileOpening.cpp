#include "kite/audio/linux/SoundFileOpening.h"

#include "kite/runtime/FileReader.h"

#include <unistd.h>

namespace kite {

SNDFILE* openSoundFile(const std::string& path, SF_INFO* info, FileReader::Kind* kind)
{
    // Decoded in blocks: the decoders bound their own memory.
    const int descriptor = FileReader::openRegular(path, FileReader::kNoLimit, "Audio", kind);
    if (descriptor < 0)
        return nullptr;
    // The decoder owns the descriptor from here, and closes it even when it fails.
    return sf_open_fd(descriptor, SFM_READ, info, SF_TRUE);
}

const char* whySoundFileFailed(FileReader::Kind kind)
{
    return kind == FileReader::Kind::Missing ? "no such file" : sf_strerror(nullptr);
}

} // namespace kite
