/*
 * Runs each operation on the caller's bytes, gathers the output in storage owned here and hands it
 * to pushResult, which makes it the one Lua result. The stack is cleared only there, after the
 * input has been read, so data and key may point into strings that the stack keeps alive.
 */
#include "kite/scripting/lua-bindings/manual/CryptoForLua.h"

#include "kite/extra/Crypto.h"
#include "kite/scripting/lua-bindings/manual/xxtea.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace kite {
namespace extra {

namespace {

// The one result: the bytes, or nil when there are none.
int pushResult(lua_State* L, const char* bytes, size_t length)
{
    lua_settop(L, 0);
    // A null pointer and a zero length both reach the script as nil, so it never receives an empty
    // string from here.
    if (bytes == nullptr || length == 0)
        lua_pushnil(L);
    else
        lua_pushlstring(L, bytes, length);
    return 1;
}

using XxteaRoutine = unsigned char* (*)(const unsigned char*, uint32_t, const unsigned char*,
                                        uint32_t, uint32_t*);

// Both XXTEA directions have the same signature, so this one body serves them and owns the block
// that the routine returns.
int runXXTEA(lua_State* L, XxteaRoutine routine, const char* data, size_t length, const char* key,
             size_t keyLength)
{
    uint32_t resultLength = 0;
    unsigned char* result =
        routine(reinterpret_cast<const unsigned char*>(data), static_cast<uint32_t>(length),
                reinterpret_cast<const unsigned char*>(key), static_cast<uint32_t>(keyLength),
                &resultLength);
    // After a null result the length is taken as 0, whatever the routine left in resultLength. Lua
    // copies the bytes, so the block can be freed right after the push.
    pushResult(L, reinterpret_cast<const char*>(result), result ? resultLength : 0);
    std::free(result);
    return 1;
}

} // namespace

int CryptoForLua::cryptAES256ForLua(lua_State* L, bool isDecrypt, const char* data, size_t length,
                                    const char* key, size_t keyLength)
{
    // The 32 spare bytes let the output grow past the input: 16 bytes of data get a buffer of 48.
    std::vector<unsigned char> output(length + 32);
    const int resultLength = Crypto::cryptAES256(
        isDecrypt, reinterpret_cast<const unsigned char*>(data), static_cast<int>(length),
        output.data(), static_cast<int>(output.size()), reinterpret_cast<const unsigned char*>(key),
        static_cast<int>(keyLength));
    return pushResult(L, reinterpret_cast<const char*>(output.data()), resultLength);
}

int CryptoForLua::encryptXXTEA(lua_State* L, const char* data, size_t length, const char* key,
                               size_t keyLength)
{
    return runXXTEA(L, xxtea_encrypt, data, length, key, keyLength);
}

int CryptoForLua::decryptXXTEA(lua_State* L, const char* data, size_t length, const char* key,
                               size_t keyLength)
{
    return runXXTEA(L, xxtea_decrypt, data, length, key, keyLength);
}

int CryptoForLua::codeBase64ForLua(lua_State* L, bool isDecoding, const char* data, size_t length)
{
    if (isDecoding)
    {
        const std::string decoded = Crypto::decodeBase64(data);
        return pushResult(L, decoded.data(), decoded.size());
    }
    std::vector<char> text(Crypto::encodedBase64Size(static_cast<int>(length)));
    const int written =
        Crypto::encodeBase64(reinterpret_cast<const unsigned char*>(data), static_cast<int>(length),
                             text.data(), static_cast<int>(text.size()));
    // The last byte written is left out of the result: a count of 5 gives a string of 4
    // characters. A count of 0 or less gives nil.
    return pushResult(L, text.data(), written > 0 ? written - 1 : 0);
}

int CryptoForLua::MD5(lua_State* L, const char* data, size_t length, bool isRawOutput)
{
    unsigned char digest[Crypto::kMD5Length];
    Crypto::MD5(data, length, digest);
    // The raw form takes its length from the array, because a digest may hold zero bytes.
    if (isRawOutput)
        return pushResult(L, reinterpret_cast<const char*>(digest), sizeof digest);
    const std::string hex = Crypto::hexDigest(digest);
    return pushResult(L, hex.data(), hex.size());
}

int CryptoForLua::MD5File(lua_State* L, const char* path)
{
    const auto hex = Crypto::MD5File(path);
    return pushResult(L, hex ? hex->data() : nullptr, hex ? hex->size() : 0);
}

} // namespace extra
} // namespace kite
