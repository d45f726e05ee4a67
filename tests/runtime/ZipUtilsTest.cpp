/*
 * Checks how ZipUtils inflates gzip and zlib data and unpacks a container with a 16-byte header,
 * plain or enciphered. The inputs are made here: a byte pattern is deflated, ktzBuffer puts a
 * header before it, and encipher runs the result through the cipher. A successful call hands over
 * a block for the test to free, and a failing one must leave the output pointer null. The inflate
 * limit and the key are shared by the whole process, so the fixture resets both after each test.
 */
#include "kite/runtime/ZipUtils.h"
#include "tests/support/Deflated.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

using kite::ZipUtils;

namespace {

using Bytes = std::vector<unsigned char>;
using kite::test::deflated;
using kite::test::DeflateStream;

Bytes patternBytes(size_t size)
{
    Bytes bytes(size);
    for (size_t i = 0; i < size; ++i)
    {
        // Multiples of 7 alone would repeat every 256 bytes; the slow second term shifts them, so
        // byte 0 is 0 and byte 256 is 1, and misplaced output can be noticed.
        bytes[i] = static_cast<unsigned char>((i * 7 + i / 251) & 0xFF);
    }
    return bytes;
}

void putBigEndian16(unsigned char* p, unsigned value)
{
    p[0] = static_cast<unsigned char>(value >> 8);
    p[1] = static_cast<unsigned char>(value);
}

void putBigEndian32(unsigned char* p, uint32_t value)
{
    // The high half goes first: 5000 is written as 00 00 13 88 in hexadecimal.
    putBigEndian16(p, value >> 16);
    putBigEndian16(p + 2, value & 0xFFFF);
}

// Lays out three fixed bytes, the kind at 3, the compression at 4, the version at 6 and the stated
// length at 12, with the zlib stream from 16 on; bytes 8 to 11 stay zero. The stated length is a
// separate argument so that a test can make it disagree with the content.
Bytes ktzBuffer(const Bytes& plain, unsigned char kind, unsigned compression, unsigned version,
                uint32_t statedLength)
{
    Bytes out(16, 0);
    out[0] = 0x43;
    out[1] = 0x43;
    out[2] = 0x5A;
    out[3] = kind;
    putBigEndian16(&out[4], compression);
    putBigEndian16(&out[6], version);
    putBigEndian32(&out[12], statedLength);
    const Bytes payload = deflated(plain, DeflateStream::Zlib);
    out.insert(out.end(), payload.begin(), payload.end());
    return out;
}

// The container without the last quarter of its stream.
Bytes cutShort(Bytes buffer)
{
    // The header stays whole, so only the stream can be at fault: 116 bytes become 16 + 100 * 3 /
    // 4 = 91.
    buffer.resize(16 + (buffer.size() - 16) * 3 / 4);
    return buffer;
}

// Enciphers in place the words from offset 12 (XOR, so the same call as deciphering).
void encipher(Bytes* buffer)
{
    // The range takes in the length field as well as the stream. The division leaves up to three
    // last bytes as they are: a 23-byte buffer has two words and three untouched bytes.
    std::vector<uint32_t> words((buffer->size() - 12) / 4);
    // Copied out and back, because reading the bytes through a uint32_t pointer would break the
    // aliasing rules.
    memcpy(words.data(), buffer->data() + 12, words.size() * 4);
    ASSERT_TRUE(ZipUtils::decodeEncodedPvr(words.data(), ssize_t(words.size())));
    memcpy(buffer->data() + 12, words.data(), words.size() * 4);
}

const ZipUtils::KTZKey KEY_A = {0x12345678, 0x9abcdef0, 0x0fedcba9, 0x87654321};
const ZipUtils::KTZKey KEY_B = {1, 2, 3, 4};

// Keeps process-wide settings from leaking between tests.
class ZipUtilsTest : public testing::Test
{
protected:
    void TearDown() override
    {
        ZipUtils::setInflateLimit(256u * 1024u * 1024u);
        ZipUtils::clearKTZKey();
    }
};

} // namespace

TEST_F(ZipUtilsTest, RecognisesGzipAndKTZHeaders)
{
    struct Case
    {
        Bytes bytes;
        bool gzip;
        bool ktz;
    };
    Bytes ktz15 = {0x43, 0x43, 0x5A, 0x21};
    // The resize pads with zeros; 15 bytes are one short of a header, and 16 are just enough.
    ktz15.resize(15);
    Bytes ktz16 = ktz15;
    ktz16.resize(16);
    // Byte 3 decides from here on: 0x21 and 0x70 are both recognised, 0x22 is not.
    Bytes enciphered16 = ktz16;
    enciphered16[3] = 0x70;
    Bytes otherKind16 = ktz16;
    otherKind16[3] = 0x22;
    const Case cases[] = {
        {{0x1F}, false, false},      {{0x1F, 0x8B}, true, false}, {{0x8B, 0x1F}, false, false},
        {ktz15, false, false},       {ktz16, false, true},        {enciphered16, false, true},
        {otherKind16, false, false},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(ZipUtils::isGZipBuffer(c.bytes.data(), ssize_t(c.bytes.size())), c.gzip);
        EXPECT_EQ(ZipUtils::isKTZBuffer(c.bytes.data(), ssize_t(c.bytes.size())), c.ktz);
    }
    EXPECT_FALSE(ZipUtils::isGZipBuffer(nullptr, 2));
}

TEST_F(ZipUtilsTest, InflatesGzipAndZlibStreamsWhateverTheHint)
{
    const Bytes plain = patternBytes(600 * 1024);
    for (DeflateStream stream : {DeflateStream::Zlib, DeflateStream::Gzip})
    {
        const Bytes packed = deflated(plain, stream);
        // The content is 614400 bytes, so the hints run from none, through far too small, to well
        // above it. None of them may change the size or the bytes returned.
        for (ssize_t hint :
             {ssize_t(0), ssize_t(1), ssize_t(4096), ssize_t(256 * 1024), ssize_t(4 * 1024 * 1024)})
        {
            unsigned char* out = nullptr;
            const ssize_t size =
                ZipUtils::inflateMemoryWithHint(packed.data(), ssize_t(packed.size()), &out, hint);
            ASSERT_EQ(size, ssize_t(plain.size()))
                << (stream == DeflateStream::Gzip ? "gzip" : "zlib") << ", hint " << hint;
            ASSERT_NE(out, nullptr);
            EXPECT_EQ(memcmp(out, plain.data(), plain.size()), 0);
            free(out);
        }
        unsigned char* out = nullptr;
        EXPECT_EQ(ZipUtils::inflateMemory(packed.data(), ssize_t(packed.size()), &out),
                  ssize_t(plain.size()));
        free(out);
    }
}

TEST_F(ZipUtilsTest, TruncatedOrForeignDataFailsWithNoBlock)
{
    const Bytes packed = deflated(patternBytes(100000), DeflateStream::Gzip);
    const Bytes truncated(packed.begin(), packed.begin() + ssize_t(packed.size() / 2));
    // A gzip stream ends with a checksum and a length of 4 bytes each. Without the length the
    // content is all there, yet the stream never finishes and must fail.
    const Bytes noTrailer(packed.begin(), packed.end() - 4);
    const Bytes foreign = patternBytes(1000);
    for (const Bytes* input : {&truncated, &noTrailer, &foreign})
    {
        // Starts as a non-null value, so the null expected below must have been written by the
        // call.
        unsigned char* out = reinterpret_cast<unsigned char*>(1);
        EXPECT_EQ(ZipUtils::inflateMemoryWithHint(input->data(), ssize_t(input->size()), &out, 0),
                  0);
        EXPECT_EQ(out, nullptr);
        // The form with a length pointer returns a zlib status instead of the size, so a failure
        // shows as something other than Z_OK, with the length set to 0.
        ssize_t length = 99;
        EXPECT_NE(ZipUtils::inflateMemoryWithHint(input->data(), ssize_t(input->size()), &out,
                                                  &length, 16),
                  Z_OK);
        EXPECT_EQ(out, nullptr);
        EXPECT_EQ(length, 0);
    }
}

TEST_F(ZipUtilsTest, OutputAboveTheLimitFails)
{
    ZipUtils::setInflateLimit(64 * 1024);
    const Bytes atLimit = deflated(patternBytes(64 * 1024), DeflateStream::Zlib);
    const Bytes aboveLimit = deflated(patternBytes(64 * 1024 + 1), DeflateStream::Zlib);
    unsigned char* out = nullptr;
    // The limit is inclusive: 65536 bytes pass and 65537 fail. The hint of 1000 is below both, so
    // the output has to grow up to the limit.
    EXPECT_EQ(ZipUtils::inflateMemoryWithHint(atLimit.data(), ssize_t(atLimit.size()), &out, 1000),
              64 * 1024);
    free(out);
    ssize_t length = 0;
    EXPECT_NE(ZipUtils::inflateMemoryWithHint(aboveLimit.data(), ssize_t(aboveLimit.size()), &out,
                                              &length, 1000),
              Z_OK);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(ZipUtils::inflateMemory(aboveLimit.data(), ssize_t(aboveLimit.size()), &out), 0);
    EXPECT_EQ(out, nullptr);
}

TEST_F(ZipUtilsTest, PlainKTZContainers)
{
    const Bytes plain = patternBytes(5000);
    const uint32_t size = uint32_t(plain.size());
    struct Case
    {
        const char* name;
        Bytes buffer;
        int expected;
    };
    // The stated length is also the result: for 5000 bytes of content, a header stating 5100 gives
    // 5100 with 100 zero bytes at the end, while one stating 4999 gives -1.
    const Case cases[] = {
        {"version 2", ktzBuffer(plain, 0x21, 0, 2, size), int(size)},
        {"version 0", ktzBuffer(plain, 0x21, 0, 0, size), int(size)},
        {"version 3", ktzBuffer(plain, 0x21, 0, 3, size), -1},
        {"compression 1", ktzBuffer(plain, 0x21, 1, 0, size), -1},
        // A header promising more than a whole stream holds gives its length, the tail cleared;
        // one promising less, or a stream cut short, fails.
        {"length too large", ktzBuffer(plain, 0x21, 0, 0, size + 100), int(size) + 100},
        {"length too small", ktzBuffer(plain, 0x21, 0, 0, size - 1), -1},
        {"stream cut short", cutShort(ktzBuffer(plain, 0x21, 0, 0, size + 100)), -1},
        {"length 0", ktzBuffer(plain, 0x21, 0, 0, 0), -1},
        {"length above the limit", ktzBuffer(plain, 0x21, 0, 0, 0xFFFFFFF0u), -1},
    };
    for (const Case& c : cases)
    {
        unsigned char* out = nullptr;
        EXPECT_EQ(ZipUtils::inflateKTZBuffer(c.buffer.data(), ssize_t(c.buffer.size()), &out),
                  c.expected)
            << c.name;
        if (c.expected > 0)
        {
            ASSERT_NE(out, nullptr);
            EXPECT_EQ(memcmp(out, plain.data(), plain.size()), 0) << c.name;
            // Empty when the lengths agree. It is computed only for a positive result, since -1
            // would wrap around as a size_t.
            const Bytes tail(size_t(c.expected) - plain.size(), 0);
            EXPECT_TRUE(std::equal(tail.begin(), tail.end(), out + plain.size())) << c.name;
        }
        else
        {
            EXPECT_EQ(out, nullptr) << c.name;
        }
        // Also reached after a failure, where freeing null does nothing.
        free(out);
    }

    ZipUtils::setInflateLimit(4096);
    const Bytes overLimit = ktzBuffer(plain, 0x21, 0, 0, size);
    unsigned char* out = nullptr;
    EXPECT_EQ(ZipUtils::inflateKTZBuffer(overLimit.data(), ssize_t(overLimit.size()), &out), -1);
    EXPECT_EQ(out, nullptr);
}

TEST_F(ZipUtilsTest, EncipheredKTZNeedsTheKeyItWasMadeWith)
{
    const Bytes plain = patternBytes(5003);
    ZipUtils::setKTZKey(KEY_A);
    Bytes buffer = ktzBuffer(plain, 0x70, 0, 0, uint32_t(plain.size()));
    encipher(&buffer);
    const Bytes original = buffer;

    unsigned char* out = nullptr;
    ASSERT_EQ(ZipUtils::inflateKTZBuffer(buffer.data(), ssize_t(buffer.size()), &out),
              int(plain.size()));
    EXPECT_EQ(memcmp(out, plain.data(), plain.size()), 0);
    free(out);
    EXPECT_EQ(buffer, original) << "the caller's buffer must not be deciphered in place";

    // A new key rebuilds the keystream; the old one brings it back.
    ZipUtils::setKTZKey(KEY_B);
    // The pointer still holds the block freed above, so the null expected next must come from the
    // failing call.
    EXPECT_EQ(ZipUtils::inflateKTZBuffer(buffer.data(), ssize_t(buffer.size()), &out), -1);
    EXPECT_EQ(out, nullptr);
    ZipUtils::setKTZKey(KEY_A);
    EXPECT_EQ(ZipUtils::inflateKTZBuffer(buffer.data(), ssize_t(buffer.size()), &out),
              int(plain.size()));
    free(out);

    ZipUtils::clearKTZKey();
    EXPECT_EQ(ZipUtils::inflateKTZBuffer(buffer.data(), ssize_t(buffer.size()), &out), -1);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(buffer, original);

    ZipUtils::setKTZKey(KEY_A);
    Bytes version1 = ktzBuffer(plain, 0x70, 0, 1, uint32_t(plain.size()));
    EXPECT_EQ(ZipUtils::inflateKTZBuffer(version1.data(), ssize_t(version1.size()), &out), -1);
}

TEST_F(ZipUtilsTest, DecipheringTouchesTheFirst512WordsThenOneIn64)
{
    // XOR over zeros leaves the keystream itself, so a nonzero word marks a place the cipher
    // touched. Without a key the call must refuse and change nothing.
    std::vector<uint32_t> words(1200, 0);
    EXPECT_FALSE(ZipUtils::decodeEncodedPvr(words.data(), ssize_t(words.size())));
    EXPECT_EQ(words, std::vector<uint32_t>(1200, 0));

    ZipUtils::setKTZKey(KEY_A);
    ASSERT_TRUE(ZipUtils::decodeEncodedPvr(words.data(), ssize_t(words.size())));
    size_t changed = 0;
    for (size_t i = 0; i < words.size(); ++i)
    {
        const bool touched = i < 512 || i % 64 == 0;
        changed += words[i] != 0;
        if (!touched)
        {
            EXPECT_EQ(words[i], 0u) << i;
        }
    }
    // The cipher touches 512 words and then 11 more, at 512, 576 and so on to 1152, which makes
    // 523. The bound is lower because a keystream word may itself be 0 and look untouched.
    EXPECT_GT(changed, 500u);
    // A second pass applies the same XOR and brings the zeros back.
    ASSERT_TRUE(ZipUtils::decodeEncodedPvr(words.data(), ssize_t(words.size())));
    EXPECT_EQ(words, std::vector<uint32_t>(1200, 0));
}

TEST_F(ZipUtilsTest, KeystreamIsBuiltOnceForConcurrentReaders)
{
    ZipUtils::setKTZKey(KEY_A);
    std::vector<uint32_t> expected(600, 0);
    ZipUtils::decodeEncodedPvr(expected.data(), ssize_t(expected.size()));
    ZipUtils::setKTZKey(KEY_A);

    // Sized before the first thread starts and not resized later, so the references captured by
    // the threads stay valid.
    std::vector<std::vector<uint32_t>> results(4, std::vector<uint32_t>(600, 0));
    std::vector<std::thread> threads;
    for (auto& words : results)
    {
        threads.emplace_back(
            [&words] { ZipUtils::decodeEncodedPvr(words.data(), ssize_t(words.size())); });
    }
    for (auto& thread : threads)
    {
        thread.join();
    }
    // Read only after the joins. Each thread had zeros of its own, so one that used a partly built
    // keystream would differ from the single-threaded result.
    for (const auto& words : results)
    {
        EXPECT_EQ(words, expected);
    }
}
