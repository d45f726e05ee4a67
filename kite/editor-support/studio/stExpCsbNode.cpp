/*
 * Decodes one node record by reading its raw bytes where they lie and asking the loader for
 * whatever an offset points to. The signs of the two leading indexes give a record one of four
 * shapes, and the shape decides what the count byte and the two offsets mean. Type, name and child
 * lookups therefore test those signs first. Text and child pointers come straight from the loader,
 * so nothing here allocates or frees.
 */
#include "kite/editor-support/studio/stExpCsbNode.h"

#include "kite/editor-support/studio/CsbLoader.h"

#include <cstring>

namespace studio {

static_assert(sizeof(stExpCsbNode) == stExpCsbNode::kRecordSize && alignof(stExpCsbNode) == 1,
              "a node is its file record, at any offset");

namespace {

const int kTypeFalse = 1;
const int kTypeTrue = 2;
const int kTypeObject = 3;
const int kTypeArray = 4;
const int kTypeString = 5;

int16_t readS16(const unsigned char* b)
{
    // The low byte comes first whatever the machine's byte order. Bytes 0xFF 0xFF become -1, the
    // kind of negative index that getType and getName test for.
    return static_cast<int16_t>(uint16_t(b[0]) | uint16_t(b[1]) << 8);
}

uint32_t readU32(const unsigned char* b)
{
    return uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
}

bool isBooleanType(int type)
{
    return type == kTypeFalse || type == kTypeTrue;
}

} // namespace

int16_t stExpCsbNode::getObjectIndex() const
{
    return readS16(_bytes);
}

int16_t stExpCsbNode::getAttributeIndex() const
{
    return readS16(_bytes + 2);
}

uint32_t stExpCsbNode::getValueOffset() const
{
    return readU32(_bytes + 8);
}

uint32_t stExpCsbNode::getChildrenOffset() const
{
    return readU32(_bytes + 12);
}

int stExpCsbNode::getType(const CsbLoader* loader) const
{
    const int objectIndex = getObjectIndex();
    const int attributeIndex = getAttributeIndex();
    if (objectIndex >= 0 && attributeIndex >= 0)
    {
        // The record's first byte is a letter counted from 'N': 'N' gives 0, 'S' gives 5. 'O' and
        // 'P' give 1 and 2, but only say "boolean"; the value text then decides which of the two
        // is returned.
        const int type = loader->getAttributeRecord(objectIndex, attributeIndex)[0] - 'N';
        return isBooleanType(type) ? booleanType(loader) : type;
    }
    if (objectIndex >= 0)
        return kTypeObject;
    if (attributeIndex < 0)
        return kTypeArray;
    const int type = getCountByte();
    return isBooleanType(type) ? booleanType(loader) : type;
}

int stExpCsbNode::booleanType(const CsbLoader* loader) const
{
    // Only the first character counts: "0" is false, and other text, even an empty one, is true.
    return loader->getString(getValueOffset())[0] == '0' ? kTypeFalse : kTypeTrue;
}

const char* stExpCsbNode::getValue(const CsbLoader* loader) const
{
    const char* text = loader->getString(getValueOffset());
    // The file's bytes are never written: a cached or read-only buffer serves every reader alike.
    if (std::strcmp(text, "null") == 0 && getType(loader) == kTypeString)
        return "";
    return text;
}

const char* stExpCsbNode::getName(const CsbLoader* loader) const
{
    const int objectIndex = getObjectIndex();
    const int attributeIndex = getAttributeIndex();
    if (objectIndex >= 0 && attributeIndex >= 0)
        return loader->getString(
            readU32(loader->getAttributeRecord(objectIndex, attributeIndex) + 4));
    if (objectIndex >= 0)
    {
        const char* text = loader->getString(getValueOffset());
        // An object whose own text is empty goes by the name stored for its kind.
        return text[0] ? text : loader->getString(loader->getKindNameOffset(objectIndex));
    }
    if (attributeIndex >= 0)
        return loader->getString(getChildrenOffset());
    return loader->getString(getValueOffset());
}

int stExpCsbNode::getChildNum() const
{
    return isPlainElement() ? 0 : getCountByte();
}

const stExpCsbNode* stExpCsbNode::getChildArray(const CsbLoader* loader) const
{
    if (getChildNum() == 0)
        return nullptr;
    return loader->getNode(getChildrenOffset());
}

} // namespace studio
