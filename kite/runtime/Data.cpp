/*
 * Manages one malloc'ed block with its size. Copies duplicate the bytes through copy, while moves
 * take the pointer and leave the source empty. Blocks are released through clear, which also
 * resets the fields and so may be called repeatedly.
 */
#include "kite/runtime/Data.h"

#include <cstdlib>
#include <cstring>

namespace kite {

const Data Data::Null;

Data::Data(const Data& other)
{
    copy(other._bytes, other._size);
}

Data::Data(Data&& other) noexcept
    : _bytes(other._bytes)
    , _size(other._size)
{
    other._bytes = nullptr;
    other._size = 0;
}

Data::~Data()
{
    clear();
}

Data& Data::operator=(const Data& other)
{
    if (this != &other)
    {
        copy(other._bytes, other._size);
    }
    return *this;
}

Data& Data::operator=(Data&& other) noexcept
{
    // Without this test, a self-move would free the block and then lose it.
    if (this != &other)
    {
        clear();
        _bytes = other._bytes;
        _size = other._size;
        other._bytes = nullptr;
        other._size = 0;
    }
    return *this;
}

void Data::copy(const unsigned char* bytes, int64_t size)
{
    // Copy into the new block before freeing the old one, so a source inside our own block stays
    // readable.
    unsigned char* fresh = nullptr;
    if (size > 0 && bytes != nullptr)
    {
        fresh = static_cast<unsigned char*>(std::malloc(static_cast<size_t>(size)));
        if (fresh != nullptr)
        {
            std::memcpy(fresh, bytes, static_cast<size_t>(size));
        }
    }
    // Runs whether or not a new block exists: a null source, a size of zero or less, or a failed
    // allocation leaves the object empty.
    clear();
    if (fresh != nullptr)
    {
        _bytes = fresh;
        _size = size;
    }
}

void Data::fastSet(unsigned char* bytes, int64_t size)
{
    _bytes = bytes;
    _size = size;
}

void Data::clear()
{
    std::free(_bytes);
    _bytes = nullptr;
    _size = 0;
}

} // namespace kite
