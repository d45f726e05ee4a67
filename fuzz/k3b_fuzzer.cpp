// Reads the bytes as a ".k3b" model file: header, references and every section of every version.
#include "fuzz/FuzzScratchFile.h"
#include "fuzz/ModelFuzzReads.h"

#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static kite::fuzz::FuzzScratchFile file(".k3b");
    // The first reference's id: the header is 10 bytes, then a length-prefixed id.
    std::string firstId;
    if (size >= 14)
    {
        uint32_t length = 0;
        std::memcpy(&length, data + 10, 4);
        if (length <= size - 14)
            firstId.assign(reinterpret_cast<const char*>(data + 14), length);
    }
    kite::fuzz::readEveryModelRecord(file.write(data, size), firstId);
    return 0;
}
