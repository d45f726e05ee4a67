#include "kite/scripting/lua-bindings/manual/xxtea.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

struct FreeDeleter
{
    void operator()(unsigned char* p) const { std::free(p); }
};
using Buffer = std::unique_ptr<unsigned char, FreeDeleter>;

Bytes bytesOf(const std::string& text)
{
    return Bytes(text.begin(), text.end());
}

Bytes encrypt(const Bytes& data, const Bytes& key)
{
    uint32_t length = 99;
    Buffer out(kite::xxtea_encrypt(data.data(), uint32_t(data.size()), key.data(),
                                   uint32_t(key.size()), &length));
    EXPECT_NE(out, nullptr);
    EXPECT_EQ(out.get()[length], 0) << "results end with a zero terminator";
    return Bytes(out.get(), out.get() + length);
}

// Null when the decipher refuses the data (checked: the length is then 0).
std::unique_ptr<Bytes> decrypt(const Bytes& data, const Bytes& key)
{
    uint32_t length = 99;
    Buffer out(kite::xxtea_decrypt(data.data(), uint32_t(data.size()), key.data(),
                                   uint32_t(key.size()), &length));
    if (!out)
    {
        EXPECT_EQ(length, 0u);
        return nullptr;
    }
    EXPECT_EQ(out.get()[length], 0) << "results end with a zero terminator";
    return std::make_unique<Bytes>(out.get(), out.get() + length);
}

const Bytes kKey = bytesOf("kite-test-key");

} // namespace

// Computed once by a separate reference implementation of the published XXTEA (which reproduces
// the published all-zero vector 053704ab 575d8c80): key "kite-test-key" zero-filled to 16 bytes,
// plaintext packed little-endian, zero-padded, followed by its length word 15.
TEST(Xxtea, MatchesAnIndependentlyComputedVector)
{
    const Bytes expected = {0x2a, 0x7c, 0x42, 0xa7, 0xf8, 0x96, 0x32, 0x4a, 0x41, 0xf0,
                            0x5a, 0x5d, 0xf6, 0xb8, 0x40, 0xfb, 0xa9, 0xcb, 0x21, 0x00};
    const Bytes plain = bytesOf("print('hello')\n");
    EXPECT_EQ(encrypt(plain, kKey), expected);
    auto back = decrypt(expected, kKey);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(*back, plain);
}

TEST(Xxtea, EmptyInputGivesTheBareLengthWordWhichNeverDeciphers)
{
    const Bytes cipher = encrypt({}, kKey);
    EXPECT_EQ(cipher, (Bytes{0, 0, 0, 0})) << "a one-word block stays unenciphered";
    EXPECT_EQ(decrypt(cipher, kKey), nullptr);
    EXPECT_EQ(decrypt({}, kKey), nullptr);
}

TEST(Xxtea, FiveBytesBecomeTwoDataWordsAndTheLengthWord)
{
    const Bytes plain = {1, 2, 3, 4, 5};
    const Bytes cipher = encrypt(plain, kKey);
    EXPECT_EQ(cipher.size(), 12u);
    auto back = decrypt(cipher, kKey);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(*back, plain);
}

TEST(Xxtea, KeysAreSizedToSixteenBytes)
{
    const Bytes plain = bytesOf("some script text");
    const Bytes nine = bytesOf("ninebytes");
    Bytes nineFilled = nine;
    nineFilled.resize(16, 0);
    EXPECT_EQ(encrypt(plain, nine), encrypt(plain, nineFilled));

    const Bytes twenty = bytesOf("0123456789abcdefWXYZ");
    const Bytes firstSixteen(twenty.begin(), twenty.begin() + 16);
    EXPECT_EQ(encrypt(plain, twenty), encrypt(plain, firstSixteen));
    EXPECT_NE(encrypt(plain, twenty), encrypt(plain, nine));
}

TEST(Xxtea, RoundTripsAnyBytes)
{
    Bytes withZeros;
    for (int i = 0; i < 300; ++i)
        withZeros.push_back(static_cast<unsigned char>(i % 7 == 0 ? 0 : i * 37));
    const std::vector<Bytes> inputs = {
        {0}, {0, 0, 0, 0}, {0xff, 0, 0xff}, bytesOf("12345678"), withZeros};
    for (const Bytes& plain : inputs)
    {
        auto back = decrypt(encrypt(plain, kKey), kKey);
        ASSERT_NE(back, nullptr) << "size " << plain.size();
        EXPECT_EQ(*back, plain) << "size " << plain.size();
    }
}

TEST(Xxtea, CipherTextWithATrailingPartialWordIsZeroPadded)
{
    // The last byte of this ciphertext is zero, so cutting it off and letting the decipher pad
    // the partial word again must give the same plaintext.
    Bytes cipher = encrypt(bytesOf("print('hello')\n"), kKey);
    ASSERT_EQ(cipher.back(), 0);
    cipher.pop_back();
    auto back = decrypt(cipher, kKey);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(*back, bytesOf("print('hello')\n"));
}

TEST(Xxtea, RefusesDataWhoseLengthWordIsOutOfRange)
{
    const Bytes plain = bytesOf("return 42");
    const Bytes cipher = encrypt(plain, kKey);
    EXPECT_EQ(decrypt(cipher, bytesOf("another key")), nullptr);

    Bytes damaged = cipher;
    damaged[damaged.size() - 1] ^= 0x80;
    EXPECT_EQ(decrypt(damaged, kKey), nullptr);

    EXPECT_EQ(decrypt(bytesOf("not enciphered at all, just text"), kKey), nullptr);
}
