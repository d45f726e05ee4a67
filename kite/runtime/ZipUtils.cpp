/*
 * Inflates zlib and gzip data and KTZ containers, mostly into blocks from malloc or calloc that
 * the caller frees. The growing-block forms end in inflateBounded, which starts from a hint and
 * doubles the block up to a limit; inflateKTZBuffer takes the length from the header and inflates
 * in one go, and inflateMemoryInto fills a block the caller supplies. An enciphered container
 * first passes through the keystream, so its key must be set before. The inflate limit, the block
 * observer and the keystream are shared by the whole process: the first two are atomics, the last
 * is guarded by a mutex.
 */
#include "kite/runtime/ZipUtils.h"

#include "kite/runtime/Log.h"

#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <optional>

namespace kite {

namespace {

constexpr size_t DEFAULT_INFLATE_LIMIT = 256u * 1024u * 1024u;
constexpr ssize_t DEFAULT_INFLATE_HINT = 256 * 1024;
// A zero hint still has to start somewhere, or doubling would never grow the block.
constexpr ssize_t SMALLEST_INFLATE_BLOCK = 16 * 1024;
// Bytes 0 to 3 identify the container, 4 and 5 hold the compression, 6 and 7 the version and 12 to
// 15 the inflated length; the zlib stream starts at 16.
constexpr ssize_t KTZ_HEADER_SIZE = 16;

std::atomic<size_t> inflateLimit{DEFAULT_INFLATE_LIMIT};
std::atomic<void (*)(size_t)> blockObserver{nullptr};

// The pointer is loaded once, so an observer cleared by another thread between the test and the
// call is not called as null.
void reportBlock(size_t bytes)
{
    if (auto* observer = blockObserver.load())
        observer(bytes);
}

// The KTZ keystream: 1024 words, built from the key on first use after each key change.
class KTZKeystream
{
public:
    static KTZKeystream& instance()
    {
        static KTZKeystream keystream;
        return keystream;
    }

    // Only marks the old stream as stale; the next decipher builds the new one. Without a key
    // decipher refuses, whatever _stream still holds.
    void setKey(const std::optional<ZipUtils::KTZKey>& key)
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _key = key;
        _built = false;
    }

    // XORs in place, so a second pass with the same key restores the words. The lock is held
    // throughout, which keeps setKey from changing the stream halfway.
    bool decipher(uint32_t* words, ssize_t count)
    {
        std::lock_guard<std::mutex> lock(_mutex);
        if (!_key)
        {
            return false;
        }
        if (!_built)
        {
            build();
        }
        // The first 512 words, then one word in 64: enough to make the stream unreadable.
        size_t k = 0;
        auto apply = [&](ssize_t i) {
            words[i] ^= _stream[k];
            k = (k + 1) % STREAM_WORDS;
        };
        ssize_t i = 0;
        for (; i < count && i < 512; ++i)
        {
            apply(i);
        }
        // k runs on from 512 here: word 512 takes stream word 512, word 576 takes 513, and word
        // 33280 wraps round to stream word 0. A count of 600 therefore changes 514 words in all.
        for (i = 512; i < count; i += 64)
        {
            apply(i);
        }
        return true;
    }

private:
    static constexpr size_t STREAM_WORDS = 1024;

    // The keystream is 1024 zero words enciphered with XXTEA (corrected block TEA) under the key.
    void build()
    {
        constexpr uint32_t delta = 0x9e3779b9;
        const uint32_t n = STREAM_WORDS;
        uint32_t* v = _stream.data();
        std::fill(_stream.begin(), _stream.end(), 0u);
        const ZipUtils::KTZKey& key = *_key;
        // Integer division: 52 / 1024 is 0, so this makes 6 rounds.
        unsigned rounds = 6 + 52 / n;
        uint32_t sum = 0;
        uint32_t z = v[n - 1];
        uint32_t y;
        // y, z and sum are captured by reference, so each call mixes their current values; (p & 3)
        // ^ e stays within 0 to 3, the key words used.
        auto mix = [&](uint32_t p, uint32_t e) {
            return (((z >> 5) ^ (y << 2)) + ((y >> 3) ^ (z << 4)))
                   ^ ((sum ^ y) + (key[(p & 3) ^ e] ^ z));
        };
        do
        {
            sum += delta;
            uint32_t e = (sum >> 2) & 3;
            // Declared outside the loop because the last word is mixed after it, with p at 1023;
            // its right neighbour is then word 0, already changed in this round.
            uint32_t p = 0;
            for (; p < n - 1; ++p)
            {
                y = v[p + 1];
                z = v[p] += mix(p, e);
            }
            y = v[0];
            z = v[n - 1] += mix(p, e);
        } while (--rounds);
        _built = true;
    }

    std::mutex _mutex;
    std::optional<ZipUtils::KTZKey> _key;
    std::array<uint32_t, STREAM_WORDS> _stream{};
    bool _built = false;
};

uint32_t readBigEndian32(const unsigned char* p)
{
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

uint16_t readBigEndian16(const unsigned char* p)
{
    return uint16_t((p[0] << 8) | p[1]);
}

void freeBlock(unsigned char** out)
{
    free(*out);
    *out = nullptr;
}

} // namespace

void ZipUtils::setInflateLimit(size_t bytes)
{
    inflateLimit.store(bytes);
}

size_t ZipUtils::getInflateLimit()
{
    return inflateLimit.load();
}

void ZipUtils::setKTZKey(const KTZKey& key)
{
    KTZKeystream::instance().setKey(key);
}

void ZipUtils::clearKTZKey()
{
    KTZKeystream::instance().setKey(std::nullopt);
}

bool ZipUtils::isGZipBuffer(const unsigned char* buffer, ssize_t length)
{
    return buffer && length >= 2 && buffer[0] == 0x1F && buffer[1] == 0x8B;
}

bool ZipUtils::isKTZBuffer(const unsigned char* buffer, ssize_t length)
{
    return buffer && length >= KTZ_HEADER_SIZE && buffer[0] == 0x43 && buffer[1] == 0x43
           && buffer[2] == 0x5A && (buffer[3] == 0x21 || buffer[3] == 0x70);
}

bool ZipUtils::decodeEncodedPvr(uint32_t* data, ssize_t wordCount)
{
    return KTZKeystream::instance().decipher(data, wordCount);
}

int ZipUtils::inflateKTZBuffer(const unsigned char* buffer, ssize_t length, unsigned char** out)
{
    *out = nullptr;
    if (!isKTZBuffer(buffer, length))
    {
        return -1;
    }
    const uint16_t compression = readBigEndian16(buffer + 4);
    const uint16_t version = readBigEndian16(buffer + 6);
    const bool enciphered = buffer[3] == 0x70;
    if (compression != 0 || version > (enciphered ? 0 : 2))
    {
        log("ZipUtils: unsupported KTZ container (compression %u, version %u)", compression,
            version);
        return -1;
    }

    // An enciphered container is deciphered in a private copy: the caller's bytes stay as they were.
    const unsigned char* source = buffer;
    unsigned char* deciphered = nullptr;
    if (enciphered)
    {
        deciphered = static_cast<unsigned char*>(malloc(size_t(length)));
        if (!deciphered)
        {
            return -1;
        }
        memcpy(deciphered, buffer, size_t(length));
        // Enciphering starts at byte 12, so it covers the inflated length but leaves compression
        // and version readable beforehand. A container of 100 bytes gives (100 - 12) / 4 = 22
        // words; one to three bytes left over would stay as they are.
        if (!decodeEncodedPvr(reinterpret_cast<uint32_t*>(deciphered + 12), (length - 12) / 4))
        {
            log("ZipUtils: enciphered KTZ container but no key is set");
            free(deciphered);
            return -1;
        }
        source = deciphered;
    }

    int result = -1;
    const uint32_t expected = readBigEndian32(source + 12);
    // The length is returned as an int, hence the INT_MAX bound beside the inflate limit.
    if (expected == 0 || expected > getInflateLimit() || expected > uint32_t(INT_MAX))
    {
        log("ZipUtils: KTZ container length %u refused", expected);
    }
    // Zeroed: a header promising more than its whole stream holds gives its length, the bytes
    // past the stream cleared.
    else if ((*out = static_cast<unsigned char*>(calloc(expected, 1))))
    {
        uLongf produced = expected;
        const int status =
            uncompress(*out, &produced, source + KTZ_HEADER_SIZE, uLong(length - KTZ_HEADER_SIZE));
        if (status == Z_OK)
        {
            result = int(expected);
        }
        else
        {
            log("ZipUtils: KTZ container did not inflate (status %d)", status);
            freeBlock(out);
        }
    }
    free(deciphered);
    return result;
}

namespace {

// The inflate behind every public form, with its largest block.
int inflateBounded(const unsigned char* in, ssize_t inLength, unsigned char** out,
                   ssize_t* outLength, ssize_t outLengthHint, size_t largestBlock)
{
    *out = nullptr;
    *outLength = 0;
    if (!in || inLength <= 0 || uint64_t(inLength) > UINT_MAX)
    {
        return Z_DATA_ERROR;
    }
    // zlib counts output space in 32 bits.
    const size_t limit = std::min({ZipUtils::getInflateLimit(), largestBlock, size_t(UINT_MAX)});
    // The hint is raised to 16 KiB and then cut to the limit: a hint of 0 gives 16384, or 10000
    // when the limit is 10000. Only a limit of 0 leaves blockSize at 0.
    size_t blockSize = std::min(size_t(std::max(outLengthHint, SMALLEST_INFLATE_BLOCK)), limit);
    if (blockSize == 0 || !(*out = static_cast<unsigned char*>(malloc(blockSize))))
    {
        return Z_MEM_ERROR;
    }
    reportBlock(blockSize);

    z_stream stream{};
    stream.next_in = const_cast<Bytef*>(in);
    stream.avail_in = uInt(inLength);
    stream.next_out = *out;
    stream.avail_out = uInt(blockSize);
    // Window bits 15 + 32: a zlib or a gzip header is recognised automatically.
    int status = inflateInit2(&stream, 15 + 32);
    if (status != Z_OK)
    {
        freeBlock(out);
        return status;
    }

    for (;;)
    {
        status = inflate(&stream, Z_NO_FLUSH);
        if (status == Z_STREAM_END)
        {
            *outLength = ssize_t(blockSize - stream.avail_out);
            return inflateEnd(&stream);
        }
        if (status == Z_NEED_DICT)
        {
            status = Z_DATA_ERROR;
            break;
        }
        if (status == Z_DATA_ERROR || status == Z_MEM_ERROR)
        {
            break;
        }
        // inflate stops short of the end with space left only when its input is used up: the
        // stream is truncated, and growing the block would never help.
        if (stream.avail_out != 0)
        {
            status = Z_BUF_ERROR;
            break;
        }
        if (blockSize >= limit)
        {
            log("ZipUtils: inflated data exceeds the limit of %zu bytes", limit);
            status = Z_MEM_ERROR;
            break;
        }
        const size_t grown = std::min(blockSize * 2, limit);
        // Kept apart from *out: when realloc fails, the old block is still valid and is freed at
        // the common exit.
        auto* block = static_cast<unsigned char*>(realloc(*out, grown));
        if (!block)
        {
            status = Z_MEM_ERROR;
            break;
        }
        *out = block;
        reportBlock(grown);
        // realloc may have moved the block, so the write position is worked out from the new base.
        // The old block is full at this point, which makes blockSize the offset; it must be
        // updated only afterwards.
        stream.next_out = block + blockSize;
        stream.avail_out = uInt(grown - blockSize);
        blockSize = grown;
    }
    inflateEnd(&stream);
    freeBlock(out);
    return status;
}

// The inflated size, or 0 with no block left on any failure.
ssize_t inflatedSize(const unsigned char* in, ssize_t inLength, unsigned char** out,
                     ssize_t outLengthHint, size_t largestBlock)
{
    // Data that inflates to nothing also returns 0, but leaves *out non-null and owned by the
    // caller, so *out tells it from a failure.
    ssize_t outLength = 0;
    const int status = inflateBounded(in, inLength, out, &outLength, outLengthHint, largestBlock);
    if (status != Z_OK || !*out)
    {
        freeBlock(out);
        return 0;
    }
    return outLength;
}

} // namespace

int ZipUtils::inflateMemoryWithHint(const unsigned char* in, ssize_t inLength, unsigned char** out,
                                    ssize_t* outLength, ssize_t outLengthHint)
{
    return inflateBounded(in, inLength, out, outLength, outLengthHint, getInflateLimit());
}

ssize_t ZipUtils::inflateMemoryWithHint(const unsigned char* in, ssize_t inLength,
                                        unsigned char** out, ssize_t outLengthHint)
{
    return inflatedSize(in, inLength, out, outLengthHint, getInflateLimit());
}

ssize_t ZipUtils::inflateMemoryInto(const unsigned char* in, ssize_t inLength, unsigned char* out,
                                    size_t capacity)
{
    if (!in || !out || inLength <= 0 || uint64_t(inLength) > UINT_MAX || capacity > UINT_MAX)
        return -1;
    z_stream stream{};
    stream.next_in = const_cast<Bytef*>(in);
    stream.avail_in = uInt(inLength);
    stream.next_out = out;
    stream.avail_out = uInt(capacity);
    // Window bits 15 + 32: a zlib or a gzip header is recognised automatically.
    if (inflateInit2(&stream, 15 + 32) != Z_OK)
        return -1;
    // With room for 100 bytes, a stream of 60 returns 60 and one of 250 returns 100; one cut off
    // after 40 bytes of output leaves room unused and returns -1.
    const int status = inflate(&stream, Z_FINISH);
    const size_t written = capacity - stream.avail_out;
    inflateEnd(&stream);
    // A full block stops the stream wherever it stood: the caller sees that it held too much.
    if (status == Z_STREAM_END || (stream.avail_out == 0 && status == Z_BUF_ERROR))
        return ssize_t(written);
    return -1;
}

ssize_t ZipUtils::inflateMemory(const unsigned char* in, ssize_t inLength, unsigned char** out)
{
    return inflateMemoryWithHint(in, inLength, out, DEFAULT_INFLATE_HINT);
}

ssize_t ZipUtils::inflateMemoryWithLimit(const unsigned char* in, ssize_t inLength,
                                         unsigned char** out, size_t limit)
{
    // The lower of limit and the global inflate limit applies. A limit of 100000 makes the first
    // block 100000 bytes instead of 262144, and longer data fails rather than growing the block.
    return inflatedSize(in, inLength, out, std::min(DEFAULT_INFLATE_HINT, ssize_t(limit)), limit);
}

void ZipUtils::setBlockObserver(void (*observer)(size_t bytes))
{
    // Null turns reporting off. The observer runs on whichever thread inflates and gets the full
    // block size at each growth, not the increment.
    blockObserver.store(observer);
}

} // namespace kite
