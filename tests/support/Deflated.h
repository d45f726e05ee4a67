#pragma once

#include <zlib.h>

#include <algorithm>
#include <cstddef>
#include <vector>

namespace kite::test {

// The two wrappings a deflate stream comes in among the formats the engine reads.
enum class DeflateStream
{
    Zlib,
    Gzip,
};

inline int windowBitsOf(DeflateStream stream)
{
    return stream == DeflateStream::Gzip ? 31 : 15;
}

// The bytes compressed at the best level, for fixtures of compressed formats.
inline std::vector<unsigned char> deflated(const std::vector<unsigned char>& plain,
                                           DeflateStream stream)
{
    z_stream z{};
    deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, windowBitsOf(stream), 9, Z_DEFAULT_STRATEGY);
    std::vector<unsigned char> out(deflateBound(&z, uLong(plain.size())) + 32);
    z.next_in = const_cast<Bytef*>(plain.data());
    z.avail_in = uInt(plain.size());
    z.next_out = out.data();
    z.avail_out = uInt(out.size());
    deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

// A stream of `total` zero bytes, made a mebibyte at a time without holding them: the fixture of
// an input that inflates far beyond a limit.
inline std::vector<unsigned char> deflatedZeros(size_t total, DeflateStream stream)
{
    const std::vector<unsigned char> zeros(1 << 20, 0);
    z_stream z{};
    deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, windowBitsOf(stream), 9, Z_DEFAULT_STRATEGY);
    std::vector<unsigned char> out;
    std::vector<unsigned char> block(1 << 16);
    for (size_t left = total;;)
    {
        const size_t now = std::min(left, zeros.size());
        z.next_in = const_cast<Bytef*>(zeros.data());
        z.avail_in = uInt(now);
        left -= now;
        const int flush = left == 0 ? Z_FINISH : Z_NO_FLUSH;
        int status = Z_OK;
        do
        {
            z.next_out = block.data();
            z.avail_out = uInt(block.size());
            status = deflate(&z, flush);
            out.insert(out.end(), block.data(), block.data() + (block.size() - z.avail_out));
        } while (z.avail_out == 0);
        if (flush == Z_FINISH && status == Z_STREAM_END)
            break;
    }
    deflateEnd(&z);
    return out;
}

} // namespace kite::test
