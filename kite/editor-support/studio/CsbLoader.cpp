/*
 * Opens a binary JSON file and checks it once, so that later reads can follow its offsets without
 * testing them again. Control runs from the header to the body, which is inflated or used in
 * place, then to the four tables, then over the whole node tree. A failure at any step logs a
 * reason and clears the loader. A stored body is not copied, so the caller's buffer must stay
 * alive as long as the loader and its nodes are used.
 */
#include "kite/editor-support/studio/CsbLoader.h"

#include "kite/runtime/Log.h"
#include "kite/runtime/ZipUtils.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

namespace studio {

namespace {

// In a kind record, bytes 4 to 7 hold the offset of its name and bytes 8 to 11 the offset of its
// first attribute record.
const uint32_t kKindRecordSize = 12;
// An attribute record starts with its type letter and holds the offset of its name in bytes 4 to
// 7.
const uint32_t kAttributeRecordSize = 8;

uint32_t readU32(const void* bytes)
{
    // Reading byte by byte works at unaligned addresses and on hosts of either byte order: 58 00
    // 00 00 in hex gives 88. The casts come before the shifts so that the top byte is not shifted
    // into the sign bit of an int.
    const auto* b = static_cast<const unsigned char*>(bytes);
    return uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
}

bool refuse(const std::string& sourceName, const char* reason)
{
    if (sourceName.empty())
        kite::log("CsbLoader: refused a binary JSON file: %s", reason);
    else
        kite::log("CsbLoader: refused the binary JSON file [%s]: %s", sourceName.c_str(), reason);
    return false;
}

} // namespace

bool CsbLoader::readBinaryBuffer(const char* buffer, size_t size)
{
    // A loader that already holds a file reports success without looking at the new buffer.
    if (_body)
        return true;
    if (!buffer || size == 0)
        return refuse(_sourceName, "no buffer");
    if (size < kHeaderSize)
        return refuse(_sourceName, "shorter than the 88-byte header");

    const char* body = inflateBody(buffer, size);
    if (!body)
    {
        clear();
        return false;
    }
    // The body must be set before the next two checks, as both reach nodes through it.
    // validateTree in turn relies on the table bounds that locateTables sets.
    _header = buffer;
    _body = body;
    if (!locateTables(readU32(buffer + 76), readU32(buffer + 80), readU32(buffer + 84))
        || !validateTree())
    {
        clear();
        return false;
    }
    return true;
}

const char* CsbLoader::inflateBody(const char* buffer, size_t size)
{
    const uint32_t compressedSize = readU32(buffer + 68);
    if (compressedSize == 0)
    {
        // A stored body runs to the buffer's end; the declared size is not trusted for it.
        if (size - kHeaderSize > UINT32_MAX)
            return refuse(_sourceName, "a stored body larger than 4 GiB"), nullptr;
        _bodySize = static_cast<uint32_t>(size - kHeaderSize);
        return buffer + kHeaderSize;
    }
    // The size is known to be at least the header's, so the subtraction cannot wrap. A 100-byte
    // buffer leaves 12 bytes, and a declared 13 is refused.
    if (compressedSize > size - kHeaderSize)
        return refuse(_sourceName, "the compressed body runs past the end of the buffer"), nullptr;
    const uint32_t uncompressedSize = readU32(buffer + 64);
    // The limit is tested before the allocation, so a small file cannot claim a huge block.
    if (uncompressedSize > kite::ZipUtils::getInflateLimit())
        return refuse(_sourceName, "the uncompressed size is above the inflate limit"), nullptr;

    std::unique_ptr<char[]> body(new (std::nothrow) char[uncompressedSize ? uncompressedSize : 1]);
    if (!body)
        return refuse(_sourceName, "out of memory for the uncompressed body"), nullptr;
    // length goes in as the capacity and comes back as the bytes written. A stream longer than
    // declared makes uncompress fail; a shorter one is caught by the comparison below.
    uLongf length = uncompressedSize;
    const int result =
        uncompress(reinterpret_cast<Bytef*>(body.get()), &length,
                   reinterpret_cast<const Bytef*>(buffer + kHeaderSize), compressedSize);
    if (result != Z_OK)
        return refuse(_sourceName, "the compressed body does not inflate"), nullptr;
    if (length != uncompressedSize)
        return refuse(_sourceName, "the body inflates shorter than its declared size"), nullptr;
    _bodySize = uncompressedSize;
    _ownedBody = std::move(body);
    return _ownedBody.get();
}

// Each table runs from its offset to the next larger table offset, the last one to the body's end.
bool CsbLoader::locateTables(uint32_t attributes, uint32_t nodes, uint32_t strings)
{
    if (attributes > _bodySize || nodes > _bodySize || strings > _bodySize)
        return refuse(_sourceName, "a table offset lies past the end of the body");
    // The tables may come in any order. With attributes at 24, nodes at 40, strings at 120 and a
    // body of 200 bytes, the sizes are 24 for objects, 16, 80 and 80. Two tables with equal
    // offsets get the same range, since only a larger offset ends a table.
    const uint32_t offsets[] = {0, attributes, nodes, strings};
    auto tableAt = [&](uint32_t begin) {
        uint32_t end = _bodySize;
        for (uint32_t offset : offsets)
            if (offset > begin)
                end = std::min(end, offset);
        Table table;
        table.begin = begin;
        table.size = end - begin;
        return table;
    };
    _objects = tableAt(0);
    _attributes = tableAt(attributes);
    _nodes = tableAt(nodes);
    _strings = tableAt(strings);
    if (!_nodes.holds(0, stExpCsbNode::kRecordSize))
        return refuse(_sourceName, "the node table is empty");
    _root = getNode(0);
    return true;
}

// One walk over every node reachable from the root, each reached once, so that later reads of
// any node, name or value stay inside the checked tables.
bool CsbLoader::validateTree()
{
    // There is one flag for each byte offset in the node table, because child offsets are not
    // required to be multiples of the record size.
    std::vector<bool> reached(_nodes.size, false);
    // An explicit stack keeps deep trees off the call stack. An offset is pushed at most once, so
    // the loop ends.
    std::vector<uint32_t> pending{0};
    reached[0] = true;
    while (!pending.empty())
    {
        const stExpCsbNode& node = *getNode(pending.back());
        pending.pop_back();
        const char* reason = nullptr;
        if (!validateNode(node, &reason))
            return refuse(_sourceName, reason);
        const int count = node.getChildNum();
        if (count == 0)
            continue;
        const uint32_t first = node.getChildrenOffset();
        // Checking the whole block first keeps the offsets in the loop, and the indexes into
        // reached, within the table. The 64-bit product cannot wrap as a 32-bit one could.
        if (!_nodes.holds(first, uint64_t(count) * stExpCsbNode::kRecordSize))
            return refuse(_sourceName, "a child block lies outside the node table");
        for (int i = 0; i < count; ++i)
        {
            const uint32_t offset = first + uint32_t(i) * stExpCsbNode::kRecordSize;
            if (reached[offset])
                return refuse(_sourceName,
                              "a node is reached twice (a cycle or a shared child block)");
            // Nodes are marked when queued, not when visited, so a second reference is noticed
            // even while the first is still waiting.
            reached[offset] = true;
            pending.push_back(offset);
        }
    }
    return true;
}

bool CsbLoader::validateNode(const stExpCsbNode& node, const char** reason) const
{
    // A negative index means the node has no kind or no key, and the checks for it are skipped.
    const int objectIndex = node.getObjectIndex();
    const int attributeIndex = node.getAttributeIndex();
    if (objectIndex >= 0 && !isKind(objectIndex))
        return *reason = "a node's kind lies outside the object table", false;
    if (objectIndex >= 0 && attributeIndex >= 0)
    {
        const unsigned char* attribute = getAttributeRecord(objectIndex, attributeIndex);
        if (!attribute)
            return *reason = "a node's key lies outside the attribute table", false;
        if (attribute[0] < 'N' || attribute[0] > 'T')
            return *reason = "a key's type letter lies outside N to T", false;
        if (!isString(readU32(attribute + 4)))
            return *reason = "a key's name is not a string of the string table", false;
    }
    // In a plain element the children offset field holds the offset of its name instead.
    if (node.isPlainElement() && !isString(node.getChildrenOffset()))
        return *reason = "an array element's name is not a string of the string table", false;
    if (!isString(node.getValueOffset()))
        return *reason = "a node's value is not a string of the string table", false;
    return true;
}

bool CsbLoader::isString(uint32_t offset) const
{
    // A terminating zero must lie inside the table, so reading the text cannot run past its end.
    // In a table of 10 bytes, offset 10 is refused and offset 9 passes only if that last byte is
    // zero.
    return offset < _strings.size
           && std::memchr(_body + _strings.begin + offset, '\0', _strings.size - offset) != nullptr;
}

bool CsbLoader::isKind(int objectIndex) const
{
    return _objects.holds(uint64_t(objectIndex) * kKindRecordSize, kKindRecordSize)
           && isString(getKindNameOffset(objectIndex));
}

const unsigned char* CsbLoader::getAttributeRecord(int objectIndex, int attributeIndex) const
{
    if (objectIndex < 0 || attributeIndex < 0
        || !_objects.holds(uint64_t(objectIndex) * kKindRecordSize, kKindRecordSize))
        return nullptr;
    const char* kind = _body + _objects.begin + uint64_t(objectIndex) * kKindRecordSize;
    // The sum is made in 64 bits so that large values cannot wrap back into range. A first
    // attribute at 16 and index 2 give 16 + 2 * 8 = 32.
    const uint64_t offset =
        uint64_t(readU32(kind + 8)) + uint64_t(attributeIndex) * kAttributeRecordSize;
    if (!_attributes.holds(offset, kAttributeRecordSize))
        return nullptr;
    return reinterpret_cast<const unsigned char*>(_body + _attributes.begin + offset);
}

uint32_t CsbLoader::getKindNameOffset(int objectIndex) const
{
    // Nothing is checked here: the caller must know that the record lies in the object table, as
    // isKind does by testing that first.
    return readU32(_body + _objects.begin + uint64_t(objectIndex) * kKindRecordSize + 4);
}

const stExpCsbNode* CsbLoader::getNode(uint32_t offset) const
{
    // The offset is not checked either, so it must come from a block already found to lie within
    // the node table.
    return reinterpret_cast<const stExpCsbNode*>(_body + _nodes.begin + offset);
}

void CsbLoader::clear()
{
    _header = nullptr;
    // A null body is what lets a later readBinaryBuffer try again instead of returning early. The
    // source name is kept for its messages.
    _body = nullptr;
    _bodySize = 0;
    _ownedBody.reset();
    _root = nullptr;
    _objects = _attributes = _nodes = _strings = Table();
}

} // namespace studio
