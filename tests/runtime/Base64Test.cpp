/*
 * Checks both forms of a Base64 decoder: one fills a buffer supplied by the caller and returns an
 * error count, the other allocates its output and returns the decoded length. The cases pin down
 * where decoding stops, which characters are skipped and how an incomplete group is reported.
 */
#include "kite/runtime/Base64.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

std::string decode(const std::string& text, int* errors = nullptr)
{
    // Four digits give three bytes, so 64 bytes of room suit texts of up to 84 digits; a longer
    // case needs a larger buffer.
    unsigned char out[64];
    unsigned int length = 0;
    const int errorCount = kite::base64Decode(reinterpret_cast<const unsigned char*>(text.data()),
                                              static_cast<unsigned int>(text.size()), out, &length);
    if (errors != nullptr)
    {
        *errors = errorCount;
    }
    return std::string(reinterpret_cast<char*>(out), length);
}

} // namespace

TEST(Base64, DecodesUpToTheFirstPadding)
{
    struct
    {
        // Built with an explicit length where the text holds a zero byte. Newline, space and zero
        // are skipped, and an unpadded last group is dropped without an error: "aGVsbG8" gives
        // only "hel".
        std::string text;
        std::string bytes;
    } cases[] = {
        {"", ""},
        {"aGVsbG8=", "hello"},
        {"aGVsbA==", "hell"},
        {"aGk=", "hi"},
        {"aGVsbG8", "hel"},
        {"aGk=aGk=", "hi"},
        {std::string("aG\nVs b\0G8=", 11), "hello"},
        {"/+8=", "\xFF\xEF"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        int errors = -1;
        EXPECT_EQ(decode(c.text, &errors), c.bytes);
        EXPECT_EQ(errors, 0);
    }
}

TEST(Base64, LoneDigitBeforePaddingIsAnError)
{
    testing::internal::CaptureStderr();
    int errors = 0;
    // "aGVs" gives "hel"; the lone "b" carries 6 bits, two short of a byte.
    EXPECT_EQ(decode("aGVsb=", &errors), "hel");
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "base64Decode: encoding incomplete: at least 2 bits missing");

    const std::string text = "aGVsb=";
    // A non-null start value shows that a failure resets the pointer.
    unsigned char* out = reinterpret_cast<unsigned char*>(1);
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    EXPECT_EQ(kite::base64Decode(reinterpret_cast<const unsigned char*>(text.data()), 6, &out), 0);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Base64Utils: error decoding");
    EXPECT_EQ(out, nullptr);
}

TEST(Base64, AllocatingFormReturnsTheDecodedLength)
{
    const std::string text = "aGVsbG8=";
    unsigned char* out = nullptr;
    const int length = kite::base64Decode(reinterpret_cast<const unsigned char*>(text.data()),
                                          static_cast<unsigned int>(text.size()), &out);
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(out), static_cast<size_t>(length)), "hello");
    // The block belongs to the caller and is released with free.
    std::free(out);
}
