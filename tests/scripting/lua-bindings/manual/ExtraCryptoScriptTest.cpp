/*
 * Checks the extra module's bindings: encryption, Base64, MD5, whole-file reads, argument limits
 * and the set of names it registers. SetUp registers the module on the fixture's Lua state, and
 * the tests compare script results with fixed texts, with the openssl and md5sum commands, or with
 * the C++ function xxtea_decrypt. Many inputs hold zero bytes, because Lua strings carry a length
 * and must not be cut at the first zero. The tests therefore need a shell with those commands.
 */
#include "kite/scripting/lua-bindings/generated/register_all_kite_extra.h"
#include "kite/scripting/lua-bindings/manual/LuaTypeNameMaps.h"
#include "kite/scripting/lua-bindings/manual/xxtea.h"
#include "tests/scripting/lua-bindings/manual/ManualBindingFixture.h"
#include "tests/support/TemporaryPath.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>

namespace kite {
namespace {

// The output of a shell command.
std::string commandOutput(const std::string& command)
{
    // A command that cannot be started gives an empty string. The pipe is closed on return by its
    // deleter, which is not called for a null pointer.
    std::string output;
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::array<char, 256> buffer;
    // fgets reads at most 255 characters or one line at a time, so the loop joins the pieces. They
    // are added as C strings, so this suits text output only, not raw bytes.
    while (pipe && std::fgets(buffer.data(), buffer.size(), pipe.get()))
        output += buffer.data();
    return output;
}

// Writes exactly the bytes of the string, zeros included. The stream is a temporary that closes at
// the end of the statement, so the file is complete when the function returns.
void writeFile(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// kt.Crypto and kt.HelperFunc through the real engine, and the extra module's registration. `hex`
// shows a string's bytes as lower-case hex digits.
class ExtraCryptoScriptTest : public test::ManualBindingTest
{
protected:
    void SetUp() override
    {
        test::ManualBindingTest::SetUp();
        // The registration functions are called with the global table on top of the stack, and the
        // stack is emptied again afterwards.
        lua_getglobal(L, "_G");
        register_all_kite_extra(L);
        register_all_kite_extra_helper(L);
        lua_settop(L, 0);
        // The extra parentheses in hex drop gsub's second result, the number of replacements, so
        // that a single string is returned.
        run(R"(function hex(s) return (s:gsub('.', function(c) return string.format('%02x', c:byte()) end)) end
               C = kt.Crypto)");
    }
};

TEST_F(ExtraCryptoScriptTest, AesMatchesTheOpensslCommandAndChecksItsPadding)
{
    // The command takes the key as all 32 bytes in hex: 6b, 65 and 79 are the letters of 'key',
    // and the rest are zeros, as the binding must pad it.
    const std::string expected = commandOutput(
        "printf 'sixteen byte txt' | openssl enc -aes-256-ecb -K "
        "6b65790000000000000000000000000000000000000000000000000000000000 | xxd -p | tr -d '\\n'");
    // Sixteen bytes of text fill one block, and the padding adds a full second one, so 32 bytes or
    // 64 hex digits are expected. The check also stops the test when a command produced nothing.
    ASSERT_EQ(expected.size(), 64u);
    // Five bytes become one block of 16, and decryption gives back 'hello' without the padding. An
    // empty text still encrypts to something, unlike in Base64, where it gives nil.
    expectResults({
        {"return C:getAES256KeyLength()", "32"},
        {"return hex(C:encryptAES256('sixteen byte txt', 16, 'key', 3))", expected.c_str()},
        {"local c = C:encryptAES256('hello', 5, 'k', 1) return #c .. ' ' .. C:decryptAES256(c, #c, "
         "'k', 1)",
         "16 hello"},
        // Only the first 32 bytes of a key count; a short key is padded with zero bytes.
        {"local k = string.rep('k', 32) return C:encryptAES256('x', 1, k .. 'more', 36) == "
         "C:encryptAES256('x', 1, k, 32)",
         "true"},
        {"return C:encryptAES256('x', 1, 'ab', 2) == C:encryptAES256('x', 1, 'ab' .. "
         "string.rep('\\0', 30), 32)",
         "true"},
        // This pair's padding check fails under the wrong key.
        {"local c = C:encryptAES256('secret', 6, 'right', 5) return C:decryptAES256(c, #c, "
         "'wrong', 5)",
         "nil"},
        {"return C:encryptAES256('', 0, 'k', 1) ~= nil", "true"},
        // The given length is what is used.
        {"local c = C:encryptAES256('abcdef', 3, 'k', 1) return C:decryptAES256(c, #c, 'k', 1)",
         "abc"},
    });
}

TEST_F(ExtraCryptoScriptTest, Base64FollowsTheStandardBothWays)
{
    // One byte left over gives two characters and '==', and two bytes give three characters and
    // '='. Decoding stops at a line break, so only 'foo' comes back from the split text. Empty
    // input gives nil both ways.
    expectResults({
        {"return C:encodeBase64('', 0)", "nil"},
        {"return C:encodeBase64('f', 1)", "Zg=="},
        {"return C:encodeBase64('fo', 2)", "Zm8="},
        {"return C:encodeBase64('foo', 3)", "Zm9v"},
        {"return C:encodeBase64('foob', 4)", "Zm9vYg=="},
        {"return C:encodeBase64('fooba', 5)", "Zm9vYmE="},
        {"return C:encodeBase64('foobar', 6)", "Zm9vYmFy"},
        {"return C:encodeBase64('a\\0\\255', 3)", "YQD/"},
        {"return C:decodeBase64('Zg==') .. C:decodeBase64('Zm8=') .. C:decodeBase64('Zm9vYmFy')",
         "ffofoobar"},
        {"return C:decodeBase64('Zm9v\\nYmFy')", "foo"},
        {"return C:decodeBase64('YQD/') == 'a\\0\\255'", "true"},
        {"return C:decodeBase64('!!!!')", "nil"},
        {"return C:decodeBase64('')", "nil"},
    });
}

TEST_F(ExtraCryptoScriptTest, Md5DigestsEveryByte)
{
    const std::string file = test::temporaryPath("digested.bin");
    // The count of 10 is needed because the literal contains a zero byte, at which a plain C
    // string would end. A digest that stopped there would differ from md5sum's.
    writeFile(file, std::string("file\0bytes", 10) + std::string(3000, 'z'));
    // md5sum prints the file name after the digest, so only the first 32 characters are kept.
    const std::string fileDigest = commandOutput("md5sum '" + file + "'").substr(0, 32);
    const std::string zeroDigest = commandOutput("printf 'a\\0b' | md5sum").substr(0, 32);
    run("file = '" + file + "'");
    // With true as second argument the digest comes back as 16 raw bytes, otherwise as 32 hex
    // digits. A missing file gives nil, not an error.
    expectResults({
        {"return C:MD5('')", "d41d8cd98f00b204e9800998ecf8427e"},
        {"return C:MD5('abc')", "900150983cd24fb0d6963f7d28e17f72"},
        {"return hex(C:MD5('abc', true))", "900150983cd24fb0d6963f7d28e17f72"},
        {"return #C:MD5('abc', true)", "16"},
        {"return C:MD5('a\\0b')", zeroDigest.c_str()},
        {"return C:MD5File(file)", fileDigest.c_str()},
        {"return C:MD5File(file .. '.missing')", "nil"},
    });
}

TEST_F(ExtraCryptoScriptTest, XxteaRoundTripsAndMatchesTheScriptLoader)
{
    EXPECT_EQ(eval("local c = C:encryptXXTEA('level data', 10, 'key', 3) return C:decryptXXTEA(c, "
                   "#c, 'key', 3)"),
              "level data");
    // Five bytes that did not come from encryption are answered with nil, not with an error.
    EXPECT_EQ(eval("return C:decryptXXTEA('short', 5, 'key', 3)"), "nil");
    // The text is 5 + 1 + 4 = 10 bytes long, counting the zero in the middle.
    run("cipher = C:encryptXXTEA('level\\0data', 10, 'key', 3)");
    lua_getglobal(L, "cipher");
    size_t length = 0;
    // The pointer belongs to the Lua string, so the value stays on the stack until the decryption
    // is done.
    const char* cipher = lua_tolstring(L, -1, &length);
    uint32_t plainLength = 0;
    // Decrypts with the C++ function directly, so a change of format in the binding alone would
    // fail here even though the round trip in Lua still passed.
    unsigned char* plain =
        xxtea_decrypt(reinterpret_cast<const unsigned char*>(cipher), static_cast<uint32_t>(length),
                      reinterpret_cast<const unsigned char*>("key"), 3, &plainLength);
    // Must hold before the string below is built from the pointer.
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(plain), plainLength),
              std::string("level\0data", 10));
    // The decrypted buffer belongs to the caller and is freed with free, after the comparison has
    // copied it.
    std::free(plain);
    lua_settop(L, 0);
}

TEST_F(ExtraCryptoScriptTest, GetFileDataGivesWholeFilesOrNil)
{
    const std::string empty = test::temporaryPath("empty.bin");
    const std::string binary = test::temporaryPath("binary.bin");
    writeFile(empty, "");
    writeFile(binary, std::string("a\0b\0", 4));
    run("empty, binary = '" + empty + "', '" + binary + "'");
    // An empty file and a missing one both give nil, so a script cannot tell them apart by the
    // result.
    expectResults({
        {"return kt.HelperFunc:getFileData(binary) == 'a\\0b\\0'", "true"},
        {"return kt.HelperFunc:getFileData(empty)", "nil"},
        {"return kt.HelperFunc:getFileData(binary .. '.missing')", "nil"},
    });
}

// A stated length may not be negative or longer than the string, and this holds for the key as
// well as for the data: a length of 2 for 'k' is refused. A missing length is different:
// encodeBase64('abc') raises nothing and gives nil, as for empty input.
TEST_F(ExtraCryptoScriptTest, TheLimitsRaiseBeforeTheEngineRuns)
{
    // The request is created but never started, so nothing is sent. It serves as a valid self for
    // the calls below, and its state is still 0 at the end.
    run("live = kt.HTTPRequest:createWithUrl(nil, 'http://127.0.0.1:1/', 0)");
    expectShownErrors({
        {"C:encryptAES256('abc', 10, 'k', 1)",
         "kt.Crypto.encryptAES256: length 10 is longer than the data (3 bytes)"},
        {"C:decryptXXTEA('abc', 3, 'k', 2)",
         "kt.Crypto.decryptXXTEA: length 2 is longer than the data (1 bytes)"},
        {"C:encodeBase64('abc', -1)", "kt.Crypto.encodeBase64: length -1 is negative"},
        {"C:encryptXXTEA(nil, 0, 'k', 1)", "kt.Crypto.encryptXXTEA: argument 1 is not a string"},
        {"C:MD5()", "kt.Crypto.MD5: argument 1 is not a string"},
        {"C:MD5File({})", "kt.Crypto.MD5File: argument 1 is not a string"},
        {"kt.HTTPRequest.start(5)", "kt.HTTPRequest.start: self is not a live HTTPRequest"},
        {"live:addRequestHeader()", "kt.HTTPRequest.addRequestHeader: argument 1 is not a string"},
        {"kt.HTTPRequest:createWithUrl(nil, nil, 0)",
         "kt.HTTPRequest.createWithUrl: argument 2 is not a string"},
        {"kt.HelperFunc:getFileData()", "kt.HelperFunc.getFileData: argument 1 is not a string"},
    });
    // Numbers read as their text; surplus arguments and missing numbers are no error.
    expectResults({
        {"return C:MD5(12)", "c20ad4d76fe97759aa27a0c99bff6710"},
        {"return C:encodeBase64('abc', 3, 'surplus', {})", "YWJj"},
        {"return C:encodeBase64('abc')", "nil"},
        {"live:setTimeout('x') live:addFormFile('f', 'p', {}) return live:getState()", "0"},
    });
}

TEST_F(ExtraCryptoScriptTest, TheModuleRegistersExactlyItsClassesAndConstants)
{
    // The lists are compared whole, so a method added to or removed from these classes needs a
    // change here too. The constants read as three runs: 0 and 1 for the methods, 0 to 2 for the
    // encodings and 0 to 5 for the states. A new request has the type name HTTPRequest, without
    // the kt prefix, and one reference.
    expectResults({
        {"local names = {} for _, class in ipairs({'Crypto', 'HTTPRequest', 'HelperFunc'}) do "
         "names[#names + 1] = class .. ':' .. methodNamesOf(kt[class], ',') end return "
         "table.concat(names, ' ')",
         "Crypto:MD5,MD5File,decodeBase64,decryptAES256,decryptXXTEA,encodeBase64,encryptAES256,"
         "encryptXXTEA,"
         "getAES256KeyLength "
         "HTTPRequest:addFormContents,addFormFile,addPOSTValue,addRequestHeader,cancel,"
         "createWithUrl,getCookieString,getErrorCode,getErrorMessage,getMaxResponseSize,"
         "getRequestUrl,getResponseData,"
         "getResponseDataLength,getResponseHeadersString,getResponseStatusCode,getResponseString,"
         "getState,"
         "saveResponseData,setAcceptEncoding,setCookieString,setMaxResponseSize,setPOSTData,"
         "setRequestUrl,setTimeout,"
         "start "
         "HelperFunc:getFileData"},
        {R"(local values = {}
            for _, name in ipairs({'MethodGET', 'MethodPOST', 'AcceptEncodingIdentity', 'AcceptEncodingGzip',
                'AcceptEncodingDeflate', 'StateIdle', 'StateCleared', 'StateInProgress', 'StateCompleted',
                'StateCancelled', 'StateFailed'}) do
              values[#values + 1] = kt['kKTHTTPRequest' .. name]
            end
            return table.concat(values, ','))",
         "0,1,0,1,2,0,1,2,3,4,5"},
        {"local r = kt.HTTPRequest:createWithUrl(nil, 'http://x/', 0) return tolua.type(r) .. ' ' "
         ".. r:getReferenceCount()",
         "HTTPRequest 1"},
    });
    // The names must be absent from both type maps, with and without the prefix.
    for (const std::string name : {"Crypto", "HTTPRequest", "HelperFunc"})
    {
        // count is used because it only looks, while the index operator would add the missing name
        // to the shared map.
        EXPECT_EQ(luaTypeByClassName.count(name), 0u) << name;
        for (const auto& [key, luaType] : luaTypeByTypeidName)
            EXPECT_TRUE(luaType != name && luaType != "kt." + name) << key;
    }
}

} // namespace
} // namespace kite
