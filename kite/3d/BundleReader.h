#pragma once

#include "kite/runtime/Mat4.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace kite {

// A read cursor over a model file held in memory. It never reads outside the buffer: a read that
// meets the end copies the whole elements left, moves to the end and reports only those, so the
// read that meets a cut fails and every later read gives 0.
class BundleReader
{
public:
    // Reads from position 0 of a buffer that the caller keeps alive.
    void init(const unsigned char* buffer, std::ptrdiff_t length);

    // Whole elements copied.
    std::ptrdiff_t read(void* destination, std::size_t elementSize, std::size_t count);
    template <typename T>
    bool read(T* value)
    {
        return read(value, sizeof(T), 1) == 1;
    }
    // "" when the length field cannot be read, is 0 or exceeds the bytes left (then only the length
    // field is consumed).
    std::string readString();
    // False when the length field cannot be read or the bytes cannot follow it: a cut string.
    bool readString(std::string& text);
    bool readMatrix(float* matrix);
    bool readMatrix(Mat4& matrix) { return readMatrix(matrix.m); }

    // Origin 0 from the start, 1 from the position, 2 from the end. A position before the start,
    // an unknown origin or no buffer gives false and leaves the position.
    bool seek(std::ptrdiff_t offset, int origin);

    std::ptrdiff_t tell() const { return _position; }
    std::ptrdiff_t length() const { return _length; }
    std::size_t bytesLeft() const
    {
        return _position < _length ? static_cast<std::size_t>(_length - _position) : 0;
    }
    // Whether `count` elements of at least `smallestSize` bytes each can still follow: a count
    // that cannot is refused before anything is allocated for it.
    bool canHold(std::uint64_t count, std::size_t smallestSize) const
    {
        return count <= bytesLeft() / smallestSize;
    }

private:
    std::ptrdiff_t _position = 0;
    std::ptrdiff_t _length = 0;
    const unsigned char* _buffer = nullptr;
};

} // namespace kite
