#include "kite/ui/EditBoxText.h"

namespace kite::ui {

namespace {

const char* const kMask = "\xE2\x97\x8F";
const char* const kObjectReplacement = "\xEF\xBF\xBC";

bool isContinuationByte(char byte)
{
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

} // namespace

std::string maskOf(const std::string& utf8)
{
    std::string mask;
    for (char byte : utf8)
        if (!isContinuationByte(byte))
            mask += kMask;
    return mask;
}

size_t lastCharacterStart(const std::string& utf8)
{
    if (utf8.empty())
        return 0;
    size_t start = utf8.size() - 1;
    while (start > 0 && isContinuationByte(utf8[start]))
        --start;
    return start;
}

int utf16Length(const std::string& utf8)
{
    int units = 0;
    for (char byte : utf8)
    {
        const auto lead = static_cast<unsigned char>(byte);
        if (isContinuationByte(byte))
            continue;
        // A four-byte sequence is a pair of surrogates.
        units += lead >= 0xF0 ? 2 : 1;
    }
    return units;
}

std::string withoutObjectReplacement(const std::string& utf8)
{
    std::string text = utf8;
    for (size_t found = text.find(kObjectReplacement); found != std::string::npos;
         found = text.find(kObjectReplacement, found))
        text.erase(found, 3);
    return text;
}

} // namespace kite::ui
