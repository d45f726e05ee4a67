#pragma once

#include "kite/runtime/FileReader.h"

#include <sndfile.h>

#include <string>

namespace kite {

// Opens a sound file for decoding through the engine's file reader, so that what is no regular
// file (a FIFO would block the decoder's open for ever) is refused with a log line, and the decoder
// reads the descriptor that was checked. Null on any failure; the file is closed with sf_close.
// `kind`, when given, says what the reader found: Regular with a null result is a file the decoder
// does not take (sf_strerror(nullptr) says why).
SNDFILE* openSoundFile(const std::string& path, SF_INFO* info, FileReader::Kind* kind = nullptr);
// Why openSoundFile gave no decoder, for the caller's line, when the reader logged no refusal: the
// decoder's own error would read "No Error." for a missing file that never reached it.
const char* whySoundFileFailed(FileReader::Kind kind);
// The id-based engine's line for a sound file openSoundFile gave no decoder for, after `task`: the
// decoder's error number, the file and why (a refused file has the reader's line alone).
void reportSoundFileFailed(const char* task, const std::string& path, FileReader::Kind kind);

} // namespace kite
