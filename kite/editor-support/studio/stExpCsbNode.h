#pragma once

#include <cstdint>

namespace studio {

class CsbLoader;

// One 16-byte node record of a binary JSON file, read in place from the loaded bytes. The record
// has byte alignment, since files place records at any offset; its fields are read byte by byte.
// Every operation takes the loader that read the file, which resolves the offsets.
class stExpCsbNode
{
public:
    static const uint32_t kRecordSize = 16;

    // The JSON type number of the node: 0 null, 1 false, 2 true, 3 object, 4 array, 5 string,
    // 6 number.
    int getType(const CsbLoader* loader) const;
    // The value text; a string value "null" reads as "", without changing the file's bytes.
    const char* getValue(const CsbLoader* loader) const;
    const char* getName(const CsbLoader* loader) const;
    // 0 for an element of an array of plain values, whose count byte holds its type instead.
    int getChildNum() const;
    // The first of getChildNum() consecutive child records, or null when there are none.
    const stExpCsbNode* getChildArray(const CsbLoader* loader) const;

    int16_t getObjectIndex() const;
    int16_t getAttributeIndex() const;
    uint8_t getCountByte() const { return _bytes[4]; }
    uint32_t getValueOffset() const;
    uint32_t getChildrenOffset() const;
    // An element of an array of plain values: its count byte is its type and its children field
    // is the string offset of its name.
    bool isPlainElement() const { return getObjectIndex() < 0 && getAttributeIndex() >= 0; }

private:
    // The type that an "O"/"P" attribute or a plain boolean element takes from its text.
    int booleanType(const CsbLoader* loader) const;

    unsigned char _bytes[kRecordSize];
};

} // namespace studio
