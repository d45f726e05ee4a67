#include "kite/extra/Crypto.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace kite::extra {
namespace {

// What native callers get from the fixed-buffer operations: a buffer too small is refused whole.
TEST(ExtraCryptoTest, FixedBuffersAreNeverOverrun)
{
    const unsigned char input[] = "foob";
    // "Zm9vYg==" and its zero byte need 9 bytes.
    char buffer[10];
    std::memset(buffer, '#', sizeof buffer);
    EXPECT_EQ(Crypto::encodeBase64(input, 4, buffer, 8), 0);
    EXPECT_EQ(std::string(buffer, sizeof buffer), std::string(10, '#'));
    EXPECT_EQ(Crypto::encodeBase64(input, 4, buffer, 9), 9);
    EXPECT_STREQ(buffer, "Zm9vYg==");
    EXPECT_EQ(buffer[9], '#');

    // 16 bytes of text encrypt to 32: the result and one more byte must fit.
    unsigned char cipher[48];
    std::memset(cipher, '#', sizeof cipher);
    const auto* text = reinterpret_cast<const unsigned char*>("sixteen byte txt");
    const auto* key = reinterpret_cast<const unsigned char*>("k");
    EXPECT_EQ(Crypto::cryptAES256(false, text, 16, cipher, 32, key, 1), 0);
    EXPECT_EQ(cipher[0], '#');
    EXPECT_EQ(Crypto::cryptAES256(false, text, 16, cipher, 40, key, 1), 32);
    EXPECT_EQ(std::string(cipher + 32, cipher + 40), std::string(8, '\0'));
    EXPECT_EQ(cipher[40], '#');
}

} // namespace
} // namespace kite::extra
