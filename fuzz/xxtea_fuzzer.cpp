// Deciphers bytes with the script cipher, and checks that enciphering them and deciphering the
// result gives them back.
#include "fuzz/FuzzKeys.h"
#include "kite/scripting/lua-bindings/manual/xxtea.h"

#include <cstdlib>
#include <cstring>

namespace {

const auto* const kKey = reinterpret_cast<const unsigned char*>(kite::fuzz::kScriptKey);
const uint32_t kKeyLength = sizeof kite::fuzz::kScriptKey - 1;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto length = static_cast<uint32_t>(size);
    uint32_t plainLength = 0;
    std::free(kite::xxtea_decrypt(data, length, kKey, kKeyLength, &plainLength));

    uint32_t cipherLength = 0;
    unsigned char* cipher = kite::xxtea_encrypt(data, length, kKey, kKeyLength, &cipherLength);
    unsigned char* plain =
        kite::xxtea_decrypt(cipher, cipherLength, kKey, kKeyLength, &plainLength);
    // The empty input is the one that does not come back (its cipher text never deciphers).
    if (size > 0 && (!plain || plainLength != length || std::memcmp(plain, data, size) != 0))
        std::abort();
    std::free(plain);
    std::free(cipher);
    return 0;
}
