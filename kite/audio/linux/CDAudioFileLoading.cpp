#include "kite/audio/linux/CDAudioFileLoading.h"

#include "kite/audio/linux/SoundFileOpening.h"
#include "kite/runtime/Log.h"

#include <sndfile.h>

#include <atomic>
#include <memory>
#include <strings.h>

namespace KiteAudio {

namespace {

using Format = kite::OpenALAdapter::SampleFormat;

std::atomic<std::uint64_t> s_decodedSizeLimit{64u * 1024u * 1024u};
std::atomic<unsigned> s_decodeCount{0};

struct SndfileCloser
{
    void operator()(SNDFILE* file) const { sf_close(file); }
};
using SndfileHandle = std::unique_ptr<SNDFILE, SndfileCloser>;

// A broken effect file gets one line naming it and why, as every bad file does: nothing else tells
// the game why its effect is silent.
bool refuse(const std::string& path, const std::string& why)
{
    kite::log("Audio: the sound effect %s cannot be loaded: %s", path.c_str(), why.c_str());
    return false;
}

// The decoder over the file, with 1 or 2 channels; null after one line (the reader's, for a file it
// refused) when there is none.
SndfileHandle openForReading(const std::string& path, SF_INFO& info)
{
    s_decodeCount.fetch_add(1);
    info = SF_INFO{};
    kite::FileReader::Kind kind = kite::FileReader::Kind::Missing;
    SndfileHandle file(kite::openSoundFile(path, &info, &kind));
    if (!file)
    {
        if (kind != kite::FileReader::Kind::Refused)
            refuse(path, kite::whySoundFileFailed(kind));
        return file;
    }
    if (info.channels < 1 || info.channels > 2)
    {
        refuse(path, std::to_string(info.channels) + " channels; effects have 1 or 2");
        file.reset();
    }
    return file;
}

bool withinLimit(std::uint64_t size, const std::string& path)
{
    if (size <= s_decodedSizeLimit.load())
        return true;
    kite::log("Audio: %s decodes to %llu bytes, above the limit of %llu bytes", path.c_str(),
              static_cast<unsigned long long>(size),
              static_cast<unsigned long long>(s_decodedSizeLimit.load()));
    return false;
}

bool storesPcmAsIs(int format)
{
    switch (format & SF_FORMAT_TYPEMASK)
    {
    case SF_FORMAT_WAV:
    case SF_FORMAT_WAVEX:
    case SF_FORMAT_RF64:
    case SF_FORMAT_W64:
    case SF_FORMAT_AIFF:
    case SF_FORMAT_CAF:
        break;
    default:
        return false;
    }
    const int subtype = format & SF_FORMAT_SUBMASK;
    // OpenAL's 8-bit formats are unsigned; signed 8-bit data would play wrong.
    return subtype == SF_FORMAT_PCM_U8 || subtype == SF_FORMAT_PCM_16;
}

std::string extensionOf(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    const size_t dot = path.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return std::string();
    return path.substr(dot + 1);
}

} // namespace

void CDSetDecodedSizeLimit(std::uint64_t bytes)
{
    s_decodedSizeLimit.store(bytes);
}

std::uint64_t CDDecodedSizeLimit()
{
    return s_decodedSizeLimit.load();
}

unsigned CDDecodeCount()
{
    return s_decodeCount.load();
}

bool CDLoadAudioData(const std::string& path, CDDecodedAudio& out)
{
    const std::string extension = extensionOf(path);
    if (extension.empty() || strcasecmp(extension.c_str(), "wav") == 0)
        return CDLoadPcmFileData(path, out);
    return CDLoadConvertedFileData(path, out);
}

bool CDLoadPcmFileData(const std::string& path, CDDecodedAudio& out)
{
    SF_INFO info;
    SndfileHandle file = openForReading(path, info);
    if (!file)
        return false;
    if (!storesPcmAsIs(info.format))
        return refuse(path, "it holds no 8- or 16-bit PCM as stored");
    // Big-endian data (RIFX, AIFF, CAF as usually written) is refused rather than swapped.
    if (sf_command(file.get(), SFC_RAW_DATA_NEEDS_ENDSWAP, nullptr, 0) == SF_TRUE)
        return refuse(path, "its samples are big-endian");
    const bool sixteenBit = (info.format & SF_FORMAT_SUBMASK) == SF_FORMAT_PCM_16;
    // The byte count comes from the frame count, in 64 bits; a header claiming more data than the
    // file holds only limits how much is read, never how much is written.
    const std::uint64_t bytesPerFrame =
        static_cast<std::uint64_t>(info.channels) * (sixteenBit ? 2 : 1);
    const std::uint64_t size = static_cast<std::uint64_t>(info.frames) * bytesPerFrame;
    if (info.frames <= 0)
        return refuse(path, "it holds no samples");
    if (!withinLimit(size, path))
        return false;
    std::vector<unsigned char> data(size, 0);
    const sf_count_t read = sf_read_raw(file.get(), data.data(), static_cast<sf_count_t>(size));
    if (read <= 0)
        return refuse(path, "its samples cannot be read");
    data.resize(static_cast<size_t>(read));
    out.data = std::move(data);
    if (info.channels > 1)
        out.format = sixteenBit ? Format::STEREO16 : Format::STEREO8;
    else
        out.format = sixteenBit ? Format::MONO16 : Format::MONO8;
    out.frequency = info.samplerate;
    return true;
}

bool CDLoadConvertedFileData(const std::string& path, CDDecodedAudio& out)
{
    SF_INFO info;
    SndfileHandle file = openForReading(path, info);
    if (!file)
        return false;
    if (info.frames <= 0)
        return refuse(path, "it holds no samples");
    const std::uint64_t bytesPerFrame = 2u * static_cast<std::uint64_t>(info.channels);
    const std::uint64_t size = static_cast<std::uint64_t>(info.frames) * bytesPerFrame;
    if (!withinLimit(size, path))
        return false;
    std::vector<unsigned char> data(size, 0);
    const sf_count_t frames =
        sf_readf_short(file.get(), reinterpret_cast<short*>(data.data()), info.frames);
    if (frames <= 0 || sf_error(file.get()) != SF_ERR_NO_ERROR)
        return refuse(path,
                      std::string("its samples cannot be decoded: ") + sf_strerror(file.get()));
    data.resize(static_cast<size_t>(frames * bytesPerFrame));
    out.data = std::move(data);
    out.format = info.channels == 1 ? Format::MONO16 : Format::STEREO16;
    out.frequency = info.samplerate;
    return true;
}

} // namespace KiteAudio
