#pragma once

#include <cstdint>

namespace kite {

// An owned block of bytes from the malloc family. Ownership moves with the object; a Data never
// shares its block with another Data.
class Data
{
public:
    static const Data Null;

    Data() = default;
    Data(const Data& other);
    Data(Data&& other) noexcept;
    ~Data();

    Data& operator=(const Data& other);
    Data& operator=(Data&& other) noexcept;

    // Replaces the held bytes by a copy of [bytes, bytes + size). The source may lie inside the
    // current block: it is read before the old block is released.
    void copy(const unsigned char* bytes, int64_t size);
    // Takes ownership of a malloc'ed block without copying. Meant for an empty Data: a block held
    // before is not released.
    void fastSet(unsigned char* bytes, int64_t size);
    void clear();

    bool isNull() const { return _bytes == nullptr || _size == 0; }
    unsigned char* getBytes() const { return _bytes; }
    int64_t getSize() const { return _size; }

private:
    unsigned char* _bytes = nullptr;
    int64_t _size = 0;
};

} // namespace kite
