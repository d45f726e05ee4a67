/*
 * Checks a script that was encrypted ahead of the run: the file has to start with the plain sign,
 * have the exact length the cipher gives, and decrypt with the fixture key to the bytes of the
 * source. The checks build on each other, as the sign's length marks where the cipher text begins.
 */
#include "kite/scripting/lua-bindings/manual/xxtea.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

namespace {

// Reads in binary, so the sizes compared later are byte counts. A file that won't open fails the
// test here and comes back as an empty string.
std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in) << path;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace

// The build encrypts tests/scripting/fixtures/hello.lua with the fixture key and sign.
TEST(EncryptScript, WritesTheSignFollowedByTheCipherText)
{
    const std::string source = readFile(KITE_SCRIPT_FIXTURES_SOURCE "/hello.lua");
    const std::string key = readFile(KITE_SCRIPT_FIXTURES_SOURCE "/script.key");
    const std::string encrypted = readFile(KITE_SCRIPT_FIXTURES_BUILD "/encrypted/hello.luac");
    const std::string sign = KITE_SCRIPT_FIXTURE_SIGN;

    // Has to stop the test on a mismatch: a file shorter than the sign would make the size
    // subtraction below wrap round.
    ASSERT_EQ(encrypted.compare(0, sign.size(), sign), 0);
    // The cipher works on 4-byte words and adds one word for the length. A source of 10 bytes
    // fills (10 + 3) / 4 = 3 words, so 4 words or 16 bytes follow the sign.
    EXPECT_EQ(encrypted.size(), sign.size() + 4 * ((source.size() + 3) / 4 + 1));

    uint32_t length = 0;
    // The plain text is a C allocation, so it is released with free, also when an assertion ends
    // the test early.
    std::unique_ptr<unsigned char, decltype(&std::free)> plain(
        kite::xxtea_decrypt(reinterpret_cast<const unsigned char*>(encrypted.data() + sign.size()),
                            uint32_t(encrypted.size() - sign.size()),
                            reinterpret_cast<const unsigned char*>(key.data()),
                            uint32_t(key.size()), &length),
        &std::free);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(plain.get()), length), source);
}
