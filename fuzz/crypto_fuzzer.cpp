// Decodes base64 and deciphers AES-256 and XXTEA from the fuzzer's bytes, through the functions
// scripts call. The first byte gives the key's length (up to 40 bytes), the key follows, the rest
// is the data.
#include "kite/scripting/lua-bindings/manual/CryptoForLua.h"

#include <algorithm>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const size_t keyLength = std::min<size_t>(data[0] % 41, size - 1);
    const std::string key(reinterpret_cast<const char*>(data) + 1, keyLength);
    const std::string input(reinterpret_cast<const char*>(data) + 1 + keyLength,
                            size - 1 - keyLength);

    static lua_State* L = luaL_newstate();
    using kite::extra::CryptoForLua;
    // Text ends at its zero byte: the string's own terminator bounds the read.
    CryptoForLua::codeBase64ForLua(L, true, input.c_str(), input.size());
    CryptoForLua::cryptAES256ForLua(L, true, input.data(), input.size(), key.data(), key.size());
    CryptoForLua::decryptXXTEA(L, input.data(), input.size(), key.data(), key.size());
    CryptoForLua::codeBase64ForLua(L, false, input.data(), input.size());
    lua_settop(L, 0);
    return 0;
}
