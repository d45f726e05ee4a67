// Software decoding of one 1024 x 1024 level of each compressed kind, in megapixels per second.

#include "kite/platform/ATITCDecoder.h"
#include "kite/platform/ETC1Decoder.h"
#include "kite/platform/PVRTCDecoder.h"
#include "kite/platform/S3TCDecoder.h"

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

namespace {

// Times software texture decoders on random input. Each benchmark passes runDecoder its encoded
// size, its output bytes per pixel and a decode call; runDecoder makes both buffers, loops over
// the call and ends in reportMegapixels. Buffers are made and filled before the loop, so only
// decoding is timed.
constexpr int SIDE = 1024;

std::vector<unsigned char> randomBytes(size_t count)
{
    // The fixed seed gives every run the same input, so timings stay comparable.
    std::mt19937 generator(1024);
    std::vector<unsigned char> bytes(count);
    for (unsigned char& byte : bytes)
        byte = static_cast<unsigned char>(generator());
    return bytes;
}

void reportMegapixels(benchmark::State& state)
{
    // The counter holds one iteration's work, 1024 * 1024 / 1e6 = 1.048576 megapixels; the flag
    // multiplies it by the iteration count and divides by the time.
    state.counters["MP/s"] = benchmark::Counter(double(SIDE) * SIDE / 1e6,
                                                benchmark::Counter::kIsIterationInvariantRate);
}

template <typename Decode>
void runDecoder(benchmark::State& state, size_t encodedBytes, size_t bytesPerPixel, Decode decode)
{
    const std::vector<unsigned char> encoded = randomBytes(encodedBytes);
    std::vector<unsigned char> decoded(size_t(SIDE) * SIDE * bytesPerPixel);
    for (auto _ : state)
    {
        decode(encoded.data(), decoded.data());
        benchmark::ClobberMemory();
    }
    reportMegapixels(state);
}

void BM_DecodePVRTC4(benchmark::State& state)
{
    // The flag here must match the one passed to the decoder, as it decides how large the input
    // buffer is.
    runDecoder(state, kite::pvrtcLevelBytes(SIDE, SIDE, false), 4,
               [](const unsigned char* in, unsigned char* out) {
                   kite::pvrtcDecompress(in, SIDE, SIDE, out, false);
               });
}
BENCHMARK(BM_DecodePVRTC4)->Unit(benchmark::kMillisecond);

void BM_DecodePVRTC2(benchmark::State& state)
{
    runDecoder(state, kite::pvrtcLevelBytes(SIDE, SIDE, true), 4,
               [](const unsigned char* in, unsigned char* out) {
                   kite::pvrtcDecompress(in, SIDE, SIDE, out, true);
               });
}
BENCHMARK(BM_DecodePVRTC2)->Unit(benchmark::kMillisecond);

void BM_DecodeETC1(benchmark::State& state)
{
    // Half a byte per pixel makes 524,288 encoded bytes. The output has three bytes per pixel, so
    // the buffer size and the 3,072-byte row stride must change together.
    runDecoder(state, size_t(SIDE) * SIDE / 2, 3, [](const unsigned char* in, unsigned char* out) {
        kite::etc1DecodeImage(in, out, SIDE, SIDE, 3, SIDE * 3);
    });
}
BENCHMARK(BM_DecodeETC1)->Unit(benchmark::kMillisecond);

template <kite::BlockKind Kind>
void decodeS3TC(const unsigned char* in, unsigned char* out)
{
    kite::s3tcDecode(in, out, SIDE, SIDE, Kind);
}

void BM_DecodeDXT1(benchmark::State& state)
{
    runDecoder(state, size_t(SIDE) * SIDE / 2, 4, decodeS3TC<kite::BlockKind::COLOR>);
}
BENCHMARK(BM_DecodeDXT1)->Unit(benchmark::kMillisecond);

void BM_DecodeDXT5(benchmark::State& state)
{
    // A whole byte per pixel, 1,048,576 in all: twice the DXT1 input.
    runDecoder(state, size_t(SIDE) * SIDE, 4, decodeS3TC<kite::BlockKind::INTERPOLATED_ALPHA>);
}
BENCHMARK(BM_DecodeDXT5)->Unit(benchmark::kMillisecond);

void BM_DecodeATC(benchmark::State& state)
{
    runDecoder(state, size_t(SIDE) * SIDE / 2, 4, [](const unsigned char* in, unsigned char* out) {
        kite::atitcDecode(in, out, SIDE, SIDE, kite::BlockKind::COLOR);
    });
}
BENCHMARK(BM_DecodeATC)->Unit(benchmark::kMillisecond);

} // namespace
