#include "kite/audio/linux/SoundFileOpening.h"

#include "kite/runtime/FileReader.h"

#include <cstdio>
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
    return kind == FileReader::Kind::Missing ? FileReader::whyNoBytes(kind) : sf_strerror(nullptr);
}

void reportSoundFileFailed(const char* task, const std::string& path, FileReader::Kind kind)
{
    // The error number alone would leave the developer guessing which file failed, and why.
    if (kind != FileReader::Kind::Refused)
        printf("%s: sf_open FAILED, Error = %ld: %s: %s\n", task,
               static_cast<long>(sf_error(nullptr)), path.c_str(), whySoundFileFailed(kind));
}

} // namespace kite
