#pragma once

#include "kite/audio/OpenALAdapter.h"

#include <cstdint>
#include <string>
#include <vector>

namespace KiteAudio {

// Decoded effect data ready for an OpenAL buffer.
struct CDDecodedAudio
{
    std::vector<unsigned char> data;
    kite::OpenALAdapter::SampleFormat format = kite::OpenALAdapter::SampleFormat::MONO16;
    int frequency = 0;
};

// Chooses the decoder by extension: none or "wav" (any case) reads PCM as stored, anything else
// converts to 16-bit. Every failure gives false, after one log line naming the file and why, and
// leaves `out` untouched.
bool CDLoadAudioData(const std::string& path, CDDecodedAudio& out);
// Little-endian unsigned 8-bit or signed 16-bit PCM, 1 or 2 channels, read without conversion.
bool CDLoadPcmFileData(const std::string& path, CDDecodedAudio& out);
// Anything libsndfile decodes, as interleaved 16-bit frames at the file's own rate, 1 or 2 channels.
bool CDLoadConvertedFileData(const std::string& path, CDDecodedAudio& out);

// Decoded sizes above this many bytes are refused with a log line; 64 MiB by default, which also
// keeps every size inside OpenAL's int sizes.
void CDSetDecodedSizeLimit(std::uint64_t bytes);
std::uint64_t CDDecodedSizeLimit();
// How many files the decoders have opened since the process started, for tests.
unsigned CDDecodeCount();

} // namespace KiteAudio
