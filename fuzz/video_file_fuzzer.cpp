// Opens movie bytes from memory, as the video player opens a game's movie files: demuxes them,
// decodes up to 30 pictures and a second of sound, and converts each.
#include "kite/platform/linux/MovieStream.h"

#include <cstddef>
#include <cstdint>

namespace {

class Counter : public kite::MovieStreamOutput
{
public:
    void picture(kite::MoviePicture&&) override { ++pictures; }
    void sound(double, const std::int16_t*, std::size_t frames) override { soundFrames += frames; }

    int pictures = 0;
    std::size_t soundFrames = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The texture side of a common device.
    auto stream = kite::MovieStream::openMemory(data, size, 4096);
    if (!stream)
        return 0;
    Counter counter;
    // A bound on packets too, so a stream of packets that decode to nothing still ends.
    for (int packets = 0; packets < 2000 && counter.pictures < 30
                          && counter.soundFrames < std::size_t(kite::MovieStream::kSampleRate);
         ++packets)
    {
        if (stream->decodeNext(counter) == kite::MovieStream::Step::End)
            break;
    }
    return 0;
}
