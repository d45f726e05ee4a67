// Encrypts a script for the engine: writes the sign followed by the XXTEA cipher text of the file.
//
//   kite_encrypt_script <key file> <sign> <input> <output>
//
// The whole key file is the key (no newline is stripped), so it never appears on a command line.

#include "kite/scripting/lua-bindings/manual/xxtea.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

namespace {

bool readFile(const char* path, std::string& contents)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    contents.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

int fail(const char* what, const char* path)
{
    std::fprintf(stderr, "kite_encrypt_script: %s %s\n", what, path);
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 5)
    {
        std::fprintf(stderr, "usage: kite_encrypt_script <key file> <sign> <input> <output>\n");
        return 2;
    }
    const char* keyPath = argv[1];
    const std::string sign = argv[2];
    std::string key;
    std::string script;
    if (!readFile(keyPath, key))
        return fail("cannot read key file", keyPath);
    if (key.empty() || sign.empty())
        return fail("the key and the sign must not be empty:", keyPath);
    if (!readFile(argv[3], script))
        return fail("cannot read", argv[3]);

    uint32_t length = 0;
    std::unique_ptr<unsigned char, decltype(&std::free)> cipher(
        kite::xxtea_encrypt(
            reinterpret_cast<const unsigned char*>(script.data()), uint32_t(script.size()),
            reinterpret_cast<const unsigned char*>(key.data()), uint32_t(key.size()), &length),
        &std::free);

    std::ofstream out(argv[4], std::ios::binary | std::ios::trunc);
    out.write(sign.data(), std::streamsize(sign.size()));
    out.write(reinterpret_cast<const char*>(cipher.get()), std::streamsize(length));
    out.close();
    if (!out)
        return fail("cannot write", argv[4]);
    return 0;
}
