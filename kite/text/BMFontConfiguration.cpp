/*
 * Parses a .fnt bitmap-font description into characters, kerning amounts, line height, padding and
 * the path of the font's image. Creation loads the whole file and picks the binary or text parser
 * from its first three bytes. Both parsers feed the same members, sharing addCharacter and
 * setPageFile, so users of the object need not know which form the file had. A parser that fails
 * makes create return null.
 */
#include "kite/text/BMFontConfiguration.h"

#include "kite/platform/FileUtils.h"
#include "kite/runtime/Data.h"
#include "kite/runtime/FileReader.h"
#include "kite/runtime/Log.h"

#include <cstdio>
#include <cstring>

namespace kite {

namespace {

// A text line is read into a buffer of this size; longer lines are cut.
const size_t kLineBufferSize = 512;

bool startsWith(const char* line, const char* prefix)
{
    return std::strncmp(line, prefix, std::strlen(prefix)) == 0;
}

// Reads the keys of a line in order, each searched for after the previous one.
class KeyReader
{
public:
    explicit KeyReader(const char* line)
        : _cursor(line)
    {
    }

    // Scans the value after the next occurrence of key; false once any key is missing.
    template <typename T>
    bool read(const char* key, const char* format, T* value)
    {
        if (!_cursor)
            return false;
        _cursor = std::strstr(_cursor, key);
        if (!_cursor)
            return false;
        // The cursor stops at the start of the value, and the next search begins there: in "x=12
        // y=7", reading x leaves it at "12 y=7". A missing key leaves it null instead, which makes
        // later reads fail too.
        _cursor += std::strlen(key);
        return std::sscanf(_cursor, format, value) == 1;
    }

private:
    const char* _cursor;
};

// Little-endian reads from a block of known size.
class BinaryReader
{
public:
    BinaryReader(const unsigned char* bytes, size_t size)
        : _bytes(bytes)
        , _size(size)
    {
    }

    // These reads do no bounds checks: the caller must make sure that the offset plus the width of
    // the read fits in size().
    uint32_t u8(size_t at) const { return _bytes[at]; }
    uint32_t u16(size_t at) const { return _bytes[at] | (_bytes[at + 1] << 8); }
    // Takes the same 16 bits as signed: the bytes FD FF give 65533 from u16 and -3 here.
    int16_t s16(size_t at) const { return static_cast<int16_t>(u16(at)); }
    uint32_t u32(size_t at) const
    {
        return _bytes[at] | (_bytes[at + 1] << 8) | (_bytes[at + 2] << 16)
               | (static_cast<uint32_t>(_bytes[at + 3]) << 24);
    }
    size_t size() const { return _size; }
    const unsigned char* bytes() const { return _bytes; }

private:
    const unsigned char* _bytes;
    size_t _size;
};

} // namespace

BMFontConfiguration* BMFontConfiguration::create(const std::string& fntFile)
{
    auto* configuration = new BMFontConfiguration();
    if (!configuration->parseConfigFile(fntFile))
    {
        configuration->release();
        return nullptr;
    }
    configuration->autorelease();
    return configuration;
}

bool BMFontConfiguration::parseConfigFile(const std::string& fntFile)
{
    FileReader::Kind kind = FileReader::Kind::Missing;
    const Data data = FileUtils::getInstance()->readDataFromFile(fntFile, &kind);
    if (data.isNull())
    {
        FileReader::logWhyNoBytes(kind, "BMFontConfiguration: cannot read \"%s\"", fntFile.c_str());
        return false;
    }
    const bool parsed = data.getSize() >= 3 && std::memcmp(data.getBytes(), "BMF", 3) == 0
                            ? parseBinaryFile(data, fntFile)
                            : parseTextFile(data, fntFile);
    if (!parsed)
        log("BMFontConfiguration: \"%s\" is not a bitmap-font file", fntFile.c_str());
    return parsed;
}

bool BMFontConfiguration::parseTextFile(const Data& data, const std::string& fntFile)
{
    const char* text = reinterpret_cast<const char*>(data.getBytes());
    if (text[0] == 0)
        return false;
    _characterSet = std::make_unique<std::set<unsigned int>>();

    const char* end = text + data.getSize();
    char line[kLineBufferSize];
    // Only lines ended by "\n" are read.
    for (const char* start = text; start < end;)
    {
        const char* newline = static_cast<const char*>(std::memchr(start, '\n', end - start));
        if (!newline)
            break;
        // Leaves one byte for the terminator, so at most 511 characters are kept. The string
        // functions used on the line need that terminator, as the raw file bytes have a newline
        // there.
        const size_t length = std::min(static_cast<size_t>(newline - start), kLineBufferSize - 1);
        std::memcpy(line, start, length);
        line[length] = 0;
        parseTextLine(line, fntFile);
        start = newline + 1;
    }
    return true;
}

void BMFontConfiguration::parseTextLine(const char* line, const std::string& fntFile)
{
    if (startsWith(line, "info face"))
    {
        // The four numbers come in the order top, right, bottom, left, so padding=1,2,3,4 sets
        // left to 4. Without the key the padding keeps its earlier value.
        const char* padding = std::strstr(line, "padding=");
        if (padding)
            std::sscanf(padding + std::strlen("padding="), "%d,%d,%d,%d", &_padding.top,
                        &_padding.right, &_padding.bottom, &_padding.left);
    }
    else if (startsWith(line, "common lineHeight"))
    {
        KeyReader(line).read("lineHeight=", "%d", &_commonHeight);
    }
    else if (startsWith(line, "page id"))
    {
        const char* open = std::strchr(line, '"');
        const char* close = open ? std::strchr(open + 1, '"') : nullptr;
        if (close)
            setPageFile(std::string(open + 1, close), fntFile);
    }
    else if (startsWith(line, "chars c"))
    {
        // The count is implied by the char lines.
    }
    else if (startsWith(line, "char"))
    {
        // A line such as "chars count=95" also starts with "char", but the test above catches it,
        // so the order of these two tests matters.
        BMFontCharacter character;
        float x = 0, y = 0, width = 0, height = 0;
        // The keys must appear in the order read below. The search for "x=" cannot stop at
        // "xoffset=", because the equals sign is part of the key.
        KeyReader keys(line);
        // A line missing any key is not a character.
        if (keys.read("id=", "%u", &character.charId) && keys.read("x=", "%f", &x)
            && keys.read("y=", "%f", &y) && keys.read("width=", "%f", &width)
            && keys.read("height=", "%f", &height)
            && keys.read("xoffset=", "%hd", &character.xOffset)
            && keys.read("yoffset=", "%hd", &character.yOffset)
            && keys.read("xadvance=", "%hd", &character.xAdvance))
        {
            character.rect = Rect(x, y, width, height);
            addCharacter(character);
        }
    }
    else if (startsWith(line, "kerning first"))
    {
        int first = 0, second = 0, amount = 0;
        // The pair becomes one key: first 65 and second 86 give 65 * 65536 + 86 = 4259926. A
        // repeated pair keeps the last amount.
        KeyReader keys(line);
        if (keys.read("first=", "%d", &first) && keys.read("second=", "%d", &second)
            && keys.read("amount=", "%d", &amount))
            _kerningDictionary[(static_cast<unsigned>(first) << 16)
                               | static_cast<unsigned>(second)] = amount;
    }
}

bool BMFontConfiguration::parseBinaryFile(const Data& data, const std::string& fntFile)
{
    _characterSet = std::make_unique<std::set<unsigned int>>();
    const size_t size = static_cast<size_t>(data.getSize());
    // "BMF" and the format version, then blocks of type, size and payload.
    size_t position = 4;
    while (position < size)
    {
        if (size - position < 5)
        {
            log("BMFontConfiguration: \"%s\" ends inside a block header", fntFile.c_str());
            return false;
        }
        const BinaryReader header(data.getBytes() + position, 5);
        const uint32_t type = header.u8(0);
        const uint32_t blockSize = header.u32(1);
        position += 5;
        // Comparing with the bytes left avoids the sum position + blockSize, which could overflow
        // where size_t has 32 bits. With a 100-byte file and position 9, a block may hold up to 91
        // bytes.
        if (blockSize > size - position)
        {
            log("BMFontConfiguration: a block of \"%s\" runs past the end of the file",
                fntFile.c_str());
            return false;
        }
        const BinaryReader block(data.getBytes() + position, blockSize);
        // Moves past the whole payload before it is read, so a case may use part of the block, or
        // none for an unknown type, and the loop still lands on the next header.
        position += blockSize;

        switch (type)
        {
        case 1:
            if (block.size() >= 11)
            {
                _padding.top = static_cast<int>(block.u8(7));
                _padding.right = static_cast<int>(block.u8(8));
                _padding.bottom = static_cast<int>(block.u8(9));
                _padding.left = static_cast<int>(block.u8(10));
            }
            break;
        case 2:
            if (block.size() >= 2)
                _commonHeight = static_cast<int>(block.u16(0));
            break;
        case 3:
        {
            const char* names = reinterpret_cast<const char*>(block.bytes());
            // The length stops at the first zero byte or at the block's end, so an unterminated
            // name is not read past the block, and of several names the first is used.
            setPageFile(std::string(names, strnlen(names, block.size())), fntFile);
            break;
        }
        case 4:
            // Records are 20 bytes each. The condition checks the whole record, so a 50-byte block
            // yields two characters and its last 10 bytes are ignored.
            for (size_t at = 0; at + 20 <= block.size(); at += 20)
            {
                BMFontCharacter character;
                character.charId = block.u32(at);
                character.rect = Rect(block.u16(at + 4), block.u16(at + 6), block.u16(at + 8),
                                      block.u16(at + 10));
                character.xOffset = block.s16(at + 12);
                character.yOffset = block.s16(at + 14);
                character.xAdvance = block.s16(at + 16);
                addCharacter(character);
            }
            break;
        case 5:
            for (size_t at = 0; at + 10 <= block.size(); at += 10)
            {
                const uint32_t first = block.u32(at);
                const uint32_t second = block.u32(at + 4);
                _kerningDictionary[(first << 16) | (second & 0xFFFF)] = block.s16(at + 8);
            }
            break;
        default:
            break;
        }
    }
    return true;
}

// Relies on _characterSet, which both parsers create before their first call here. A repeated id
// is appended to the list again but appears once in the set.
void BMFontConfiguration::addCharacter(const BMFontCharacter& character)
{
    _fontDefDictionary.push_back(character);
    _characterSet->insert(character.charId);
}

// The page name is resolved with the full path of the .fnt file, since it is relative to that
// file. Each call replaces the previous path.
void BMFontConfiguration::setPageFile(const std::string& pageFile, const std::string& fntFile)
{
    FileUtils* files = FileUtils::getInstance();
    _atlasName = files->fullPathFromRelativeFile(pageFile, files->fullPathForFilename(fntFile));
}

} // namespace kite
