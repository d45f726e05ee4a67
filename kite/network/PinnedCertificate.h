#pragma once

#include <string>

namespace kite::network {

// A certificate shipped with the game that a server's chain must end in: "<name>.der" found
// through FileUtils in the game's folders, handed to libcurl as PEM.
class PinnedCertificate
{
public:
    // The PEM text of the certificate named `baseName` (without ".der"), or false with an error
    // text naming the file when it is missing or is not a DER certificate.
    static bool load(const std::string& baseName, std::string* pem, std::string* error);

    // The PEM text of DER bytes; empty when they are not one certificate.
    static std::string pemFromDer(const unsigned char* bytes, size_t size);
};

} // namespace kite::network
