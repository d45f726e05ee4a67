#pragma once

#include <sndfile.h>

#include <string>

namespace kite {

// Opens a sound file for decoding through the engine's file reader, so that what is no regular
// file (a FIFO would block the decoder's open for ever) is refused with a log line. Null on any
// failure; the file is closed with sf_close.
SNDFILE* openSoundFile(const std::string& path, SF_INFO* info);

} // namespace kite
