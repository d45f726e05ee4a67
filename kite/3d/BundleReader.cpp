/*
 * Copies elements, length-prefixed strings and matrices out of a caller-owned buffer. All reads go
 * through one position, which each read advances and seek() can move. init() must come first,
 * since without a buffer reads and seeks fail.
 */
#include "kite/3d/BundleReader.h"

#include <algorithm>
#include <cstring>

namespace kite {

void BundleReader::init(const unsigned char* buffer, std::ptrdiff_t length)
{
    _buffer = buffer;
    _length = buffer && length > 0 ? length : 0;
    _position = 0;
}

std::ptrdiff_t BundleReader::read(void* destination, std::size_t elementSize, std::size_t count)
{
    if (!_buffer || elementSize == 0 || _position >= _length)
        return 0;
    // Dividing avoids overflow in count * elementSize. With 10 bytes left, 3 elements of 4 bytes
    // give 2.
    const std::size_t whole = std::min(count, bytesLeft() / elementSize);
    std::memcpy(destination, _buffer + _position, whole * elementSize);
    if (whole < count)
    {
        // A cut element is never handed out as if it were whole.
        _position = _length;
    }
    else
    {
        _position += static_cast<std::ptrdiff_t>(whole * elementSize);
    }
    return static_cast<std::ptrdiff_t>(whole);
}

bool BundleReader::readString(std::string& text)
{
    text.clear();
    uint32_t size = 0;
    if (!read(&size))
        return false;
    // Tested before the copy, so an oversized length allocates nothing.
    if (size > bytesLeft())
        return false;
    text.assign(reinterpret_cast<const char*>(_buffer + _position), size);
    _position += size;
    return true;
}

std::string BundleReader::readString()
{
    std::string text;
    readString(text);
    return text;
}

bool BundleReader::readMatrix(float* matrix)
{
    return read(matrix, sizeof(float), 16) == 16;
}

bool BundleReader::seek(std::ptrdiff_t offset, int origin)
{
    if (!_buffer)
        return false;
    std::ptrdiff_t base = 0;
    switch (origin)
    {
    case 0:
        base = 0;
        break;
    case 1:
        base = _position;
        break;
    case 2:
        base = _length;
        break;
    default:
        return false;
    }
    // From base 10, an offset of -10 reaches 0 and -11 is refused. Positions past the end are
    // accepted; reads there give 0.
    if (offset < -base)
        return false;
    _position = base + offset;
    return true;
}

} // namespace kite
